#pragma once
// The field tag: a short text kept in a text field's "Tag" property that describes
// the field, made of entries key, opening bracket, value, closing bracket, separated
// by blanks, in any order, e.g. "T(F) A(D) L(10) +[01/03/2024]".
//
//   T  type letter (N n C D F f H M X I; anything else is free text)   required
//   L  length, the most characters the field takes                   required
//   A  alignment of type "D": D right/blanks, I left/blanks, C right/zeros  required
//   D  decimals of "N" and "n" (empty means 2)
//   +  default value, in square brackets
//   P  the field's own background colour while it has the focus (decimal)
//
// Keys match with exact case. An entry is the first occurrence of key + opening
// bracket; its value runs to the first closing bracket after it, or to the end of
// the tag when that bracket is missing.
#include <QString>

// Value of `clave` in `tag`, or a null QString when absent. `corchetes` is the pair
// of brackets; empty means "[]" for "+" and "()" for every other key. Looking up a
// missing T, A or L raises the required-entry notice (through Aviso) on every call.
QString LeerTag(const QString &tag, const QString &clave, const QString &corchetes = QString());

// `tag` with the value of `clave` replaced, or with " clave(valor)" appended.
QString PonerTag(const QString &tag, const QString &clave, const QString &valor,
                 const QString &corchetes = QString());

// The whole-number part of a text read leniently (blanks skipped, reading stops at
// the first character that cannot continue a number): "10" is 10, "" or "x" is 0.
qsizetype EnteroDe(const QString &texto);

// EnteroDe of the entry's value: how the L of a tag and the D of a number are read.
qsizetype LeerTagEntero(const QString &tag, const QString &clave);
