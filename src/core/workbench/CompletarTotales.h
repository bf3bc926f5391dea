#pragma once
// A remittance cut short, or written by a program that leaves the totals to the bank,
// carries no "04", "05" or "99" at all; saved as it is, the bank rejects it. Such a
// list gets its total records here: a "04" closing each collection-date group, a
// "05" closing each creditor, one "99" at the end, then their values are computed.
#include "Estructura.h"
#include "Remesa.h"

#include <QByteArrayList>
#include <QString>

namespace Q19 {
// What the user is told when the totals were added.
inline const QString MensajeTotalesAnadidos =
    QStringLiteral("La remesa no traía los registros de totales (04, 05 y 99)\nse han añadido y calculado");

// True when the list has headers or debits and not one total record: it then gets
// them (the "04", "05" and "99" records) and RecalcularTotales fills them in.
// A list with any total record, or an empty one, is left alone.
bool CompletarTotales(Remesa &lista);

// The records CompletarTotales adds, for lines that go by one at a time: those that
// go before each line, then those that close the list. Their values are left to
// RecalcularTotales (or TotalesEnCurso).
class TotalesQueFaltan {
public:
    // Whether a total goes before r, without taking r.
    bool AntesDe(const QByteArray &r) const;
    // Takes r and gives the totals that go before it.
    QByteArrayList Antes(const QByteArray &r);
    QByteArrayList Cierre();

private:
    EstructuraEnCurso m_forma; // the lines taken so far
};
} // namespace Q19
