/*
 * Counts, copies and removes debit lines of a remittance and words the question asked before a
 * removal. DeudoresSeleccionados turns the raw selection into sorted, valid debit rows, and the
 * check, the message and the removal all build on it, so they agree on what is affected. Each
 * change to the list ends by bringing the totals up to date: by difference when the caller says
 * they were right, otherwise by a full pass.
 */
#include "Deudores.h"
#include "AjusteTotales.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include <algorithm>

namespace Q19 {
qsizetype ContarDeudores(const Remesa &lista)
{
    return std::count_if(lista.lineas().cbegin(), lista.lineas().cend(), EsTipo03);
}

std::optional<qsizetype> InsertarDeudor(Remesa &lista, std::optional<qsizetype> actual, bool totalesAlDia)
{
    if (!actual || *actual < 0 || *actual >= lista.size())
        return std::nullopt;
    // A copy of its own, because the insertion below shifts the list it is read from.
    const QByteArray copia = lista.linea(*actual);
    if (!EsAdeudoListable(copia))
        return std::nullopt;
    lista.insertar(*actual + 1, copia);
    if (totalesAlDia)
        AjustarTotales(lista, {*actual + 1, {}, 1});
    else
        RecalcularTotales(lista);
    return *actual + 1;
}

bool SePuedenSuprimir(const Remesa &lista, const QSet<qsizetype> &seleccion)
{
    // With 3 debits, selecting 2 passes (3 > 2) and selecting 3 does not; a list without debits
    // fails too (0 > 0).
    return ContarDeudores(lista) > DeudoresSeleccionados(lista, seleccion).size();
}

// Positions outside the list and lines of other types are dropped, so a stale or mixed selection
// does no harm here. A QSet has no order, hence the sort that SuprimirDeudores and the message
// depend on.
QList<qsizetype> DeudoresSeleccionados(const Remesa &lista, const QSet<qsizetype> &seleccion)
{
    QList<qsizetype> filas;
    for (const qsizetype i : seleccion)
        if (i >= 0 && i < lista.size() && EsTipo03(lista.linea(i)))
            filas.append(i);
    std::sort(filas.begin(), filas.end());
    return filas;
}

QString MensajeEliminarDeudores(const Remesa &lista, const QSet<qsizetype> &seleccion)
{
    const QList<qsizetype> filas = DeudoresSeleccionados(lista, seleccion);
    if (filas.isEmpty())
        return MensajeConfirmarEliminar;
    QStringList nombres;
    // At most three names are shown: 5 selected debits give three names and " y 2 más".
    for (qsizetype k = 0; k < std::min<qsizetype>(filas.size(), 3); ++k) {
        const QString nombre = Leer(lista.linea(filas[k]), R03::NombreDeudor).trimmed();
        nombres.append(nombre.isEmpty() ? QStringLiteral("(sin nombre)") : nombre);
    }
    QString cuantos = filas.size() == 1 ? QStringLiteral("Se eliminará 1 adeudo: ")
                                        : QStringLiteral("Se eliminarán %1 adeudos: ").arg(filas.size());
    QString texto = cuantos + nombres.join(QStringLiteral(", "));
    if (filas.size() > 3)
        texto += QStringLiteral(" y %1 más").arg(filas.size() - 3);
    // A ";" inside a name would break the line in two.
    return MensajeConfirmarEliminar + u';' + texto.replace(u';', u',');
}

qsizetype SuprimirDeudores(Remesa &lista, const QSet<qsizetype> &seleccion, bool totalesAlDia)
{
    // Marks first, from the last line to the first, keeping at least one debit.
    qsizetype quedan = ContarDeudores(lista);
    QList<bool> quitar(lista.size(), false);
    qsizetype tramos = 0;
    const QList<qsizetype> elegidos = DeudoresSeleccionados(lista, seleccion);
    for (auto k = elegidos.crbegin(); k != elegidos.crend(); ++k) {
        const qsizetype i = *k;
        if (quedan <= 1)
            break;
        quitar[i] = true;
        --quedan;
        // Going upwards, a line opens a new run unless the line below it is already marked. Rows
        // 4, 5 and 8 give two runs: 8 opens one, 5 another, and 4 joins 5.
        if (i + 1 >= lista.size() || !quitar[i + 1])
            ++tramos;
    }
    qsizetype quitadas = 0;
    if (tramos > 256) {
        // Scattered selections on a long list: one rebuild beats thousands of shifts.
        QByteArrayList resto;
        resto.reserve(lista.size());
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (!quitar[i])
                resto.append(lista.linea(i));
        quitadas = lista.size() - resto.size();
        lista.reemplazar(std::move(resto));
    } else {
        // Runs are removed from the bottom up, so the positions in quitar still match the lines
        // above that are yet to be visited.
        for (qsizetype i = lista.size() - 1; i >= 0;) {
            if (!quitar[i]) {
                --i;
                continue;
            }
            qsizetype inicio = i;
            while (inicio > 0 && quitar[inicio - 1])
                --inicio;
            // The removed lines are copied out first because AjustarTotales needs them to work out
            // the difference. This is the only run, so returning here skips nothing but the full
            // recomputation.
            if (tramos == 1 && totalesAlDia) {
                const QByteArrayList tramo = lista.lineas().mid(inicio, i - inicio + 1);
                lista.eliminar(inicio, tramo.size());
                AjustarTotales(lista, {inicio, tramo, 0});
                return tramo.size();
            }
            lista.eliminar(inicio, i - inicio + 1);
            quitadas += i - inicio + 1;
            i = inicio - 1;
        }
    }
    RecalcularTotales(lista);
    return quitadas;
}
} // namespace Q19
