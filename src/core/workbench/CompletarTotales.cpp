#include "CompletarTotales.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include <algorithm>

namespace Q19 {
namespace {
QString Total(const char *tipo, Campo id, const QString &acreedor)
{
    QString r(LargoRegistro, u' ');
    Escribir(r, Tipo, QString::fromLatin1(tipo));
    if (id.largo > 0)
        Escribir(r, id, acreedor);
    return r;
}
} // namespace

bool CompletarTotales(Remesa &lista)
{
    const QStringList &lineas = lista.lineas();
    const bool datos = std::any_of(lineas.cbegin(), lineas.cend(), [](const QString &r) {
        return EsTipo(r, "01") || EsTipo(r, "02") || EsTipo03(r);
    });
    if (!datos || std::any_of(lineas.cbegin(), lineas.cend(), EsTotal))
        return false;

    QStringList nuevas;
    nuevas.reserve(lineas.size() + 3);
    QString acreedor;       // of the open creditor; empty when none is open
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
        acreedor = QString();
    };
    for (const QString &r : lineas) {
        if (EsTipo(r, "02")) {
            const QString id = Leer(r, R02::IdAcreedor);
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
    lista.reemplazar(nuevas);
    RecalcularTotales(lista);
    return true;
}
} // namespace Q19
