#pragma once
// Insertion and deletion of debtor ("03") records in the accumulated remittance.
// The window asks and shows the messages; these routines decide and change the list,
// and end by recomputing the totals.
#include "Remesa.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace Q19 {
inline const QString MensajeNoSuprimirTodos =
    QStringLiteral(" ¿ No se pueden suprimir todos los registros de deudores ? ");
inline const QString MensajeConfirmarEliminar =
    QStringLiteral(" ¿ Confirma que desea eliminar deudor(es) seleccionados ? ");

// Lines whose characters 1-2 are "03".
qsizetype ContarDeudores(const Remesa &lista);

// Puts an exact copy of the current line directly below it when it is a debit record
// that insertion accepts, and recomputes the totals. Returns the copy's position (the
// new current line), or nothing when no line is current or it is not such a record.
// When the totals were right before (totalesAlDia), they move by the difference.
std::optional<qsizetype> InsertarDeudor(Remesa &lista, std::optional<qsizetype> actual,
                                        bool totalesAlDia = false);

// False when no debit record would be left unselected: every debit is selected, or
// there is none. The window then shows MensajeNoSuprimirTodos and stops.
bool SePuedenSuprimir(const Remesa &lista, const QSet<qsizetype> &seleccion);

// The selected lines that are debit records, in list order: the ones SuprimirDeudores
// takes out once SePuedenSuprimir has agreed.
QList<qsizetype> DeudoresSeleccionados(const Remesa &lista, const QSet<qsizetype> &seleccion);

// MensajeConfirmarEliminar and, on a line of its own, how many debits go and the
// names of the first three ("Se eliminarán 2 adeudos: GARCIA LOPEZ MARIA, ...").
QString MensajeEliminarDeudores(const Remesa &lista, const QSet<qsizetype> &seleccion);

// Removes the selected debit records, never the last debit, and recomputes the
// totals (also when nothing was removed). Selected lines of other types stay. Every
// remaining line is to be shown unselected. Returns how many lines were removed.
// When the totals were right before (totalesAlDia), one removed run of lines moves
// them by the difference; scattered runs get the full pass.
qsizetype SuprimirDeudores(Remesa &lista, const QSet<qsizetype> &seleccion, bool totalesAlDia = false);
} // namespace Q19
