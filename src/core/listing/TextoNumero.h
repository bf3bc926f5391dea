#pragma once
// The two text forms of a number. The plain form has a decimal point ("1244.56") and
// is what record fields and sums produce; the display form uses the regional
// separators ("1.244,56"). FormatoImporte goes from plain to display, TextoConPunto
// from display back to plain so that shown amounts can be added up again.
#include "listing/Decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace TextoNumero {
inline constexpr auto PatronImporte = "#,##0.00";
inline constexpr auto PatronEntero = "#,##0";
inline constexpr auto PatronPlano = "0.00";

// Lenient reader of plain number texts: blanks are skipped, then an optional sign,
// digits and one decimal point with digits; reading stops at the first character
// that cannot continue the number. Nothing read gives 0. More than four decimals are
// rounded, halves away from zero.
Decimal LeerNumero(QStringView texto);

// A text written with the regional separators ("1.234,56", " -7 ", ",5"), or nothing
// when the whole text is no such number.
std::optional<Decimal> LeerNumeroRegional(QStringView texto);

// The value laid out by a numeric pattern: "0" a digit always shown, "#" a digit shown
// when significant, "," thousands grouping, "." the decimal position. Output uses the
// regional separators; the value is rounded to the pattern's decimals, halves away
// from zero. Characters around the digit positions are copied as they are.
QString FormatearNumero(Decimal valor, const QString &patron);

// An amount of cents written as decimal digits (leading zeros allowed), in display
// form with every digit: no arithmetic, so no size limit. Nothing when the text is
// not all digits; zero gives the empty text unless mostrarCero.
std::optional<QString> FormatoCentimos(QStringView cifras, bool mostrarCero = false);
} // namespace TextoNumero

// Plain number text to display text; an empty pattern means "#,##0.00". With
// mostrarCero false a value that reads as 0 gives the empty text.
QString FormatoImporte(const QString &valor, const QString &patron = QString(), bool mostrarCero = true);
QString FormatoImporte(Decimal valor, const QString &patron = QString(), bool mostrarCero = true);

// Display text to plain text with a decimal point; an empty pattern means "0.00".
// With ancho of 1 or more the result is right-justified in that many characters and
// cut at the left when longer. A text that is no number comes back unchanged.
QString TextoConPunto(const QString &valor, int ancho = 0, const QString &patron = QString());
