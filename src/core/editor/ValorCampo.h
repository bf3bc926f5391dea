#pragma once
// What a field's kind of value adds in the record editor: the readable value shown
// beside the field, the check made when the field is left, and the round trip
// through the input box (its field tag, the value it starts from, and how its
// answer goes back into the record's own form).
#include "editor/DefCampos.h"

#include <QDate>
#include <QString>
#include <optional>

namespace Editor {
// "dd/mm/yyyy" for a YYYYMMDD text that is a real date no later than next year,
// else the empty text.
QString FechaAAAAMMDD(const QString &s, const QDate &hoy = QDate::currentDate());

// The readable value: a date, "IBAN " and groups of four, euros with two decimals or
// a grouped number; amounts and numbers of zero give the empty text. Empty for
// fields without a kind.
QString TextoLegible(Clase clase, const QString &texto, const QDate &hoy = QDate::currentDate());

// True when the field text would be refused on leaving: no date, a wrong IBAN
// (only the first 24 characters count) or an amount of zero.
bool DatoIncorrecto(Clase clase, const QString &texto, const QDate &hoy = QDate::currentDate());

// What is wrong with a field text that DatoIncorrecto refuses, in a line of the
// refusal message ("IBAN: dígitos de control incorrectos", "Fecha: el mes 24 no
// existe"); empty when the text is accepted.
QString MotivoIncorrecto(Clase clase, const QString &texto, const QDate &hoy = QDate::currentDate());

// What a clerk typed, in the field's own form, as the field is left: an IBAN without
// its blanks ("ES65 2100 …" as the editor shows it), an amount written with a decimal
// comma as its cents, and a whole number shorter than the amount field as euros
// (45 → 4500 cents); the field's full 11 digits stay cents as stored. Other texts
// come back as they are.
QString TextoTecleado(Clase clase, const QString &texto, qsizetype largo);

// Field tag handed to the input box, with the field's own length.
QString TagEntrada(Clase clase, qsizetype largo);

// The value the input box starts from: the readable value, except for plain
// numbers, which start from their digits so that no grouping mark comes back.
QString ValorEntrada(Clase clase, const QString &texto, const QDate &hoy = QDate::currentDate());

// The input box's answer in the field's own form (YYYYMMDD, zero-filled cents,
// IBAN without blanks, zero-filled digits), or nothing when the answer is empty or
// cannot be read, so that the field stays as it was.
std::optional<QString> TextoDesdeEntrada(Clase clase, const QString &respuesta, qsizetype largo);
} // namespace Editor
