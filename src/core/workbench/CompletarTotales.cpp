/*
 * Adds total records to a list that has none and then has their values computed. CompletarTotales
 * feeds the lines in list order to TotalesQueFaltan, whose running shape tells when a header
 * closes what was open: Antes gives the records due above a line, Cierre those due after the last
 * one. The new records carry only their type and creditor until RecalcularTotales runs.
 */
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
    return ClaseDe(r) == ClaseLinea::Cabecera && m_forma.Grupo() >= 0;
}

QByteArrayList TotalesQueFaltan::Antes(const QByteArray &r)
{
    // The shape says where a group and a block end: a "02" ends the open group, and
    // the open block too when it begins another (another creditor).
    const qsizetype grupo = m_forma.Grupo();
    const QByteArray acreedor = m_forma.AcreedorBloque();
    const ClaveGrupo clave = m_forma.Clave();
    m_forma.Pasar(r);
    QByteArrayList totales;
    if (!m_forma.GrupoNuevo() || grupo < 0)
        return totales;
    // The "04" goes before the "05", since a block's sums include its groups' totals. Headers A,
    // A, B give a "04" above the second and a "04" and a "05" above the third.
    totales.append(Total("04", R04::IdAcreedor, clave.acreedor));
    if (m_forma.BloqueNuevo())
        totales.append(Total("05", R05::IdAcreedor, acreedor));
    return totales;
}

QByteArrayList TotalesQueFaltan::Cierre()
{
    QByteArrayList totales;
    if (m_forma.Grupo() >= 0) {
        totales.append(Total("04", R04::IdAcreedor, m_forma.Clave().acreedor));
        totales.append(Total("05", R05::IdAcreedor, m_forma.AcreedorBloque()));
    }
    // A field of length 0 makes Total skip the creditor, so only the type is written.
    totales.append(Total("99", Campo{1, 0}, {}));
    // Starts afresh, so the object can take another list.
    m_forma = EstructuraEnCurso();
    return totales;
}

bool CompletarTotales(Remesa &lista)
{
    const QByteArrayList &lineas = lista.lineas();
    const auto hay = [&lineas](std::initializer_list<ClaseLinea> clases) {
        return std::any_of(lineas.cbegin(), lineas.cend(), [clases](const QByteArray &r) {
            return std::find(clases.begin(), clases.end(), ClaseDe(r)) != clases.end();
        });
    };
    const bool datos = hay({ClaseLinea::Presentador, ClaseLinea::Cabecera, ClaseLinea::Adeudo});
    const bool totales = hay({ClaseLinea::Total04, ClaseLinea::Total05, ClaseLinea::Total99});
    // A single total record of whatever type is enough to leave the list as it is.
    if (!datos || totales)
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
