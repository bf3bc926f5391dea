#pragma once
// The control totals of a remittance. After every change the "04", "05" and "99"
// records are rewritten from the records above them in one pass, so the remittance
// is always ready to be saved. Only those lines change, through Remesa::cambiar,
// so a view repaints just their rows.
#include "Remesa.h"

#include <QStringView>

namespace Q19 {
// Amount field read leniently: blanks are skipped wherever they stand, reading stops
// at the first character that cannot continue the number, no digits reads as 0.
qint64 LeerImporte(QStringView texto);

// Rewrites amount, debit count, record count and date of every total record.
void RecalcularTotales(Remesa &lista);

// Removes every "04", "05" and "99" line.
void QuitarTotalesRemesa(Remesa &lista);

bool EsTotal(const QString &registro);
} // namespace Q19
