/*
 * Sorts the lines of successive files into groups and creditor blocks and gives them back in the
 * shape of one remittance. EmpezarFichero must come before the lines of each file; Pasar then
 * moves m_destino from header to header, and debits and totals are filed where it stands. Recorrer
 * walks blocks, then their groups, asking the caller for debits by group number. UnionEnLista
 * couples the plan with lists of debits in memory.
 */
#include "UnionGrupos.h"
#include "RegistroQ19.h"

namespace Q19 {
namespace {
// A total record the files did not bring: its type and creditor, the rest blank.
QByteArray TotalEnBlanco(const char *tipo, Campo id = {3, 0}, const QByteArray &acreedor = {})
{
    QByteArray r(LargoRegistro, ' ');
    Escribir(r, Tipo, QByteArrayView(tipo));
    Escribir(r, id, QByteArrayView(acreedor));
    return r;
}
} // namespace

void UnionGrupos::EmpezarFichero(ModoUnion modo)
{
    // Judged by what was kept, not by a count of files: after a file that brought nothing usable,
    // the next one is still the first and may bring the "01". A first file has no group to join,
    // so CabeceraUnica does not apply to it.
    m_primera = Vacia();
    m_modo = m_primera ? ModoUnion::Grupos : modo;
    // Debits above every "02" of a later file have no header of their own: they take
    // the merge's first one, as under one header.
    m_destino = m_primera || m_grupos.isEmpty() ? Sueltas : 1;
    m_lineaFichero = 0;
    m_descartadas.clear();
    m_marcaFin = -1;
}

// Gives the number of the group with this key, making it if new. Numbers follow arrival, not the
// order of the result: keys A/day 1, B/day 1, A/day 2 become 1, 2, 3, but the blocks hold {1, 3}
// and {2}, so the result runs 1, 3, 2.
qsizetype UnionGrupos::GrupoPara(const QByteArray &cabecera)
{
    const ClaveGrupo clave = ClaveDe(cabecera);
    for (qsizetype i = 0; i < m_grupos.size(); ++i)
        if (m_grupos[i].clave == clave)
            return i + 1;
    qsizetype b = 0;
    while (b < m_bloques.size() && m_bloques[b].acreedor != clave.acreedor)
        ++b;
    if (b == m_bloques.size())
        m_bloques.append(Bloque{clave.acreedor, {}, {}});
    m_grupos.append(Grupo{clave, cabecera, {}, b});
    m_bloques[b].grupos.append(m_grupos.size());
    return m_grupos.size();
}

qsizetype UnionGrupos::Pasar(const QByteArray &r)
{
    const qsizetype linea = m_lineaFichero++;
    // A DOS end-of-file mark is dropped without a word, but only as the file's last line.
    if (m_marcaFin >= 0) {
        // Another line followed the mark, so it was not the end of the file and counts as dropped
        // after all.
        m_descartadas.append(m_marcaFin);
        m_marcaFin = -1;
    }
    switch (ClaseDe(r)) {
    case ClaseLinea::Presentador:
        // Only as the first file's first line: anything else would come before it.
        if (m_primera && linea == 0)
            m_presentador = r;
        return -1;
    case ClaseLinea::Cabecera:
        // Under CabeceraUnica the "02" is left out and m_destino stays where EmpezarFichero put
        // it.
        if (m_modo == ModoUnion::Grupos)
            m_destino = GrupoPara(r);
        return -1;
    case ClaseLinea::Adeudo:
        m_hayDatos = true;
        return m_destino;
    case ClaseLinea::Total04:
        m_traeTotales = true;
        if (m_destino != Sueltas)
            m_grupos[m_destino - 1].total04 = r;
        return -1;
    case ClaseLinea::Total05:
        m_traeTotales = true;
        // A "05" closes the block of the group passed last. Above the first "02" there is no
        // block, so the record is not kept, though m_traeTotales still notes it.
        if (m_destino != Sueltas)
            m_bloques[m_grupos[m_destino - 1].bloque].total05 = r;
        return -1;
    case ClaseLinea::Total99:
        m_traeTotales = true;
        m_total99 = r;
        return -1;
    case ClaseLinea::Desconocida:
        if (r == QByteArrayView("\x1A"))
            m_marcaFin = linea;
        else
            m_descartadas.append(linea);
        return -1;
    }
    return -1;
}

void UnionGrupos::Recorrer(const Salida &salida,
                           const std::function<void(qsizetype, const Salida &)> &adeudos,
                           bool cabezaDada) const
{
    if (Vacia())
        return;
    if (!m_presentador.isNull() && !cabezaDada)
        salida(m_presentador);
    if (!cabezaDada)
        adeudos(Sueltas, salida);
    for (const Bloque &b : m_bloques) {
        for (const qsizetype g : b.grupos) {
            const Grupo &x = m_grupos[g - 1];
            // Group 1 is always the first of the first block. Its "04" is given even when its
            // debits went out earlier, since a later file may have added to them.
            if (!cabezaDada || g != 1) {
                salida(x.cabecera);
                adeudos(g, salida);
            }
            salida(x.total04.isNull() ? TotalEnBlanco("04", R04::IdAcreedor, x.clave.acreedor) : x.total04);
        }
        salida(b.total05.isNull() ? TotalEnBlanco("05", R05::IdAcreedor, b.acreedor) : b.total05);
    }
    salida(m_total99.isNull() ? TotalEnBlanco("99") : m_total99);
}

QList<ClaveGrupo> UnionGrupos::Claves() const
{
    QList<ClaveGrupo> l;
    for (const Bloque &b : m_bloques)
        for (const qsizetype g : b.grupos)
            l.append(m_grupos[g - 1].clave);
    return l;
}

void UnionEnLista::Anadir(const QByteArrayList &lineas, ModoUnion modo)
{
    m_plan.EmpezarFichero(modo);
    for (const QByteArray &r : lineas) {
        const qsizetype g = m_plan.Pasar(r);
        if (g < 0)
            continue;
        // The list index is the group number, Sueltas at 0: a first debit for group 3 makes four
        // lists. Groups without debits may lie past the end, which Lineas checks for.
        if (g >= m_adeudos.size())
            m_adeudos.resize(g + 1);
        m_adeudos[g].append(r);
    }
}

QByteArrayList UnionEnLista::Lineas() const
{
    QByteArrayList l;
    m_plan.Recorrer([&l](const QByteArray &r) { l.append(r); },
                    [this](qsizetype g, const UnionGrupos::Salida &salida) {
                        if (g < m_adeudos.size())
                            for (const QByteArray &r : m_adeudos[g])
                                salida(r);
                    });
    return l;
}
} // namespace Q19
