#pragma once
// The control totals after one edit, by the difference. A full RecalcularTotales walks
// every line (16 ms on 100,000 debits); after an insertion, a removal or one changed
// record, only the "04" of that date group, the "05" of that creditor and the "99"
// after it move, each by the same amounts. The result is byte for byte what the full
// pass writes, provided the totals were right before the edit; where the difference
// cannot be sure of that result (a header or total line added, removed or changed in
// its type, a sum that would not fit its field, a total field that is not plain
// digits) the full pass runs instead.
#include "MesaTrabajo.h"
#include "Remesa.h"

#include <QByteArrayList>

namespace Q19 {
// One edit, as it left the list: at `pos` the lines `quitadas` gave way to the
// `puestas` lines that now stand there. An insertion has no quitadas, a removal no
// puestas, a changed record one of each.
struct CambioLineas {
    qsizetype pos = 0;
    QByteArrayList quitadas;
    qsizetype puestas = 0;
};

// Brings the totals up to date after the edit, which is already in the list; the
// totals must have been those of a full pass before it. Returns false when it ran
// the full pass instead of the difference.
bool AjustarTotales(Remesa &lista, const CambioLineas &cambio);

// The same for the accumulated remittance of the workbench, which knows whether its
// totals are right: a file loaded straight into it keeps the totals it was read with
// until the first edit, which then gets the full pass. Afterwards they are right.
void CuadrarTotales(MesaTrabajo &mesa, const CambioLineas &cambio);
} // namespace Q19
