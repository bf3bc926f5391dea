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
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (EsTipo03(lista.linea(i)) && !seleccion.contains(i))
            return true;
    return false;
}

qsizetype SuprimirDeudores(Remesa &lista, const QSet<qsizetype> &seleccion, bool totalesAlDia)
{
    // Marks first, from the last line to the first, keeping at least one debit.
    qsizetype quedan = ContarDeudores(lista);
    QList<bool> quitar(lista.size(), false);
    qsizetype tramos = 0;
    for (qsizetype i = lista.size() - 1; i >= 0; --i) {
        if (quedan > 1 && seleccion.contains(i) && EsTipo03(lista.linea(i))) {
            quitar[i] = true;
            --quedan;
            if (i + 1 >= lista.size() || !quitar[i + 1])
                ++tramos;
        }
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
        for (qsizetype i = lista.size() - 1; i >= 0;) {
            if (!quitar[i]) {
                --i;
                continue;
            }
            qsizetype inicio = i;
            while (inicio > 0 && quitar[inicio - 1])
                --inicio;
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
