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

bool TotalesQueFaltan::AntesDe(const QByteArray &r) const
{
    return EsTipo(r, "02") && m_grupoAbierto;
}

QByteArrayList TotalesQueFaltan::Antes(const QByteArray &r)
{
    QByteArrayList totales;
    if (!EsTipo(r, "02"))
        return totales;
    const QByteArray id = Ver(r, R02::IdAcreedor).toByteArray();
    if (m_grupoAbierto)
        totales.append(Total("04", R04::IdAcreedor, m_acreedor));
    if (!m_acreedor.isNull() && id != m_acreedor)
        totales.append(Total("05", R05::IdAcreedor, m_acreedor));
    m_acreedor = id;
    m_grupoAbierto = true;
    return totales;
}

QByteArrayList TotalesQueFaltan::Cierre()
{
    QByteArrayList totales;
    if (m_grupoAbierto)
        totales.append(Total("04", R04::IdAcreedor, m_acreedor));
    if (!m_acreedor.isNull())
        totales.append(Total("05", R05::IdAcreedor, m_acreedor));
    totales.append(Total("99", Campo{1, 0}, {}));
    m_acreedor = QByteArray();
    m_grupoAbierto = false;
    return totales;
}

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
    TotalesQueFaltan faltan;
    for (const QByteArray &r : lineas) {
        nuevas.append(faltan.Antes(r));
        nuevas.append(r);
    }
    nuevas.append(faltan.Cierre());
    lista.reemplazar(std::move(nuevas));
    RecalcularTotales(lista);
    return true;
}
} // namespace Q19
