#pragma once
// The regional notation the program shows to the user: Spanish separators and month
// names. Kept in one place so that number and date texts agree everywhere. Texts
// inside records and plain number texts always use "." as decimal point instead.
#include <QChar>
#include <QString>

namespace Regional {
inline constexpr QChar SeparadorMiles = u'.';
inline constexpr QChar SeparadorDecimal = u',';

// An amount in cents in the regional notation, every digit kept: "1.244,56",
// "-0,05", "92.233.720.368.547.758,07".
QString ImporteCentimos(qint64 centimos);

// Month names, 1 = January. Out-of-range months give an empty text.
QString MesCorto(int mes); // "ene" ... "dic"
QString MesLargo(int mes); // "enero" ... "diciembre"

// The month (1 to 12) whose short or long name matches, letter case ignored; 0 if none.
int BuscarMes(const QString &nombre);
} // namespace Regional
