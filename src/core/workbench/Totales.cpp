#include "Totales.h"
#include "RegistroQ19.h"

namespace Q19 {
namespace {
// A total record cut short (trailing blanks trimmed by an editor, a file cut off)
// gets its full length first: its fields would otherwise be written only in part
// and the saved totals would be wrong.
QByteArray Completo(const QByteArray &r)
{
    return r.size() < LargoRegistro ? A600(r) : r;
}
} // namespace

qint64 LeerImporte(QByteArrayView texto)
{
    // An amount is whole cents and never negative: a sign is no digit, so it ends
    // the reading like any other character.
    qint64 valor = 0;
    for (const char c : texto) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        // An amount field holds 11 digits; guard anyway so junk cannot overflow.
        if (valor > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

bool ImporteEnCifras(QByteArrayView texto)
{
    if (texto.isEmpty())
        return false;
    for (const char c : texto) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool EsTotal(const QByteArray &r)
{
    return EsTipo(r, "04") || EsTipo(r, "05") || EsTipo(r, "99");
}

bool TotalesEnCurso::Pasar(const QByteArray &r, QByteArray &nuevo)
{
    if (EsTipo(r, "02")) {
        m_fechaCobro = Ver(r, R02::FechaCobro).toByteArray();
        m_grupo = Suma{0, 0, 1};
        ++m_acreedor.registros;
        ++m_fichero.registros;
    } else if (EsTipo03(r)) {
        if (EsAdeudoContable(r)) {
            const qint64 importe = LeerImporte(Ver(r, R03::Importe));
            for (Suma *s : {&m_grupo, &m_acreedor, &m_fichero}) {
                s->importe += importe;
                ++s->adeudos;
            }
        }
        ++m_grupo.registros;
        ++m_acreedor.registros;
        ++m_fichero.registros;
    } else if (EsTipo(r, "04")) {
        ++m_grupo.registros;
        ++m_acreedor.registros;
        ++m_fichero.registros;
        nuevo = Completo(r);
        Escribir(nuevo, R04::FechaCobro, m_fechaCobro);
        Escribir(nuevo, R04::Importe, Ceros(m_grupo.importe, R04::Importe.largo));
        Escribir(nuevo, R04::Adeudos, Ceros(m_grupo.adeudos, R04::Adeudos.largo));
        Escribir(nuevo, R04::Registros, Ceros(m_grupo.registros, R04::Registros.largo));
        return true;
    } else if (EsTipo(r, "05")) {
        ++m_acreedor.registros;
        ++m_fichero.registros;
        nuevo = Completo(r);
        Escribir(nuevo, R05::Importe, Ceros(m_acreedor.importe, R05::Importe.largo));
        Escribir(nuevo, R05::Adeudos, Ceros(m_acreedor.adeudos, R05::Adeudos.largo));
        Escribir(nuevo, R05::Registros, Ceros(m_acreedor.registros, R05::Registros.largo));
        m_acreedor = Suma{};
        return true;
    } else if (EsTipo(r, "99")) {
        ++m_fichero.registros;
        nuevo = Completo(r);
        Escribir(nuevo, R99::Importe, Ceros(m_fichero.importe, R99::Importe.largo));
        Escribir(nuevo, R99::Adeudos, Ceros(m_fichero.adeudos, R99::Adeudos.largo));
        // Plus one: the "01" header, which the walk does not count.
        Escribir(nuevo, R99::Registros, Ceros(m_fichero.registros + 1, R99::Registros.largo));
        return true;
    }
    return false;
}

void RecalcularTotales(Remesa &lista)
{
    TotalesEnCurso totales;
    QByteArray nuevo;
    const qsizetype n = lista.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (totales.Pasar(lista.linea(i), nuevo))
            lista.cambiar(i, nuevo);
    }
}

qsizetype InicioTotalesFinales(const QByteArrayList &lineas)
{
    qsizetype i = lineas.size();
    while (i > 0 && !EsTipo(lineas[i - 1], "01") && !EsTipo(lineas[i - 1], "02") && !EsTipo03(lineas[i - 1]))
        --i;
    return i;
}

QByteArrayList QuitarTotalesRemesa(Remesa &lista)
{
    QByteArrayList quitadas;
    for (qsizetype i = lista.size() - 1, desde = InicioTotalesFinales(lista.lineas()); i >= desde; --i) {
        if (EsTotal(lista.linea(i))) {
            quitadas.prepend(lista.linea(i));
            lista.eliminar(i);
        }
    }
    return quitadas;
}
} // namespace Q19
