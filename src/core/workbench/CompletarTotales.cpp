#include "CompletarTotales.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include <algorithm>

namespace Q19 {
namespace {
QByteArray Total(const char *tipo, Campo id, const QByteArray &acreedor)
{
    QByteArray r(LargoRegistro, ' ');
    Escribir(r, Tipo, QByteArrayView(tipo));
    if (id.largo > 0)
        Escribir(r, id, QByteArrayView(acreedor));
    return r;
}
} // namespace

bool CompletarTotales(Remesa &lista)
{
    const QByteArrayList &lineas = lista.lineas();
    const bool datos = std::any_of(lineas.cbegin(), lineas.cend(), [](const QByteArray &r) {
        return EsTipo(r, "01") || EsTipo(r, "02") || EsTipo03(r);
    });
    if (!datos || std::any_of(lineas.cbegin(), lineas.cend(), EsTotal))
        return false;

    QByteArrayList nuevas;
    nuevas.reserve(lineas.size() + 3);
    QByteArray acreedor; // of the open creditor; null when none is open
    bool grupoAbierto = false;
    const auto cerrarGrupo = [&] {
        if (grupoAbierto)
            nuevas.append(Total("04", R04::IdAcreedor, acreedor));
        grupoAbierto = false;
    };
    const auto cerrarAcreedor = [&] {
        cerrarGrupo();
        if (!acreedor.isNull())
            nuevas.append(Total("05", R05::IdAcreedor, acreedor));
        acreedor = QByteArray();
    };
    for (const QByteArray &r : lineas) {
        if (EsTipo(r, "02")) {
            const QByteArray id = Ver(r, R02::IdAcreedor).toByteArray();
            if (!acreedor.isNull() && id != acreedor)
                cerrarAcreedor();
            cerrarGrupo();
            acreedor = id;
            grupoAbierto = true;
        }
        nuevas.append(r);
    }
    cerrarAcreedor();
    nuevas.append(Total("99", Campo{1, 0}, {}));
    lista.reemplazar(std::move(nuevas));
    RecalcularTotales(lista);
    return true;
}
} // namespace Q19
