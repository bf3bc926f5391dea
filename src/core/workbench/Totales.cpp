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

namespace {
void EscribirSuma(QByteArray &r, Campo importe, Campo adeudos, Campo registros, const SumaRegistros &s,
                  qsizetype mas = 0)
{
    Escribir(r, importe, QByteArrayView(Ceros(s.importe, importe.largo)));
    Escribir(r, adeudos, QByteArrayView(Ceros(s.adeudos, adeudos.largo)));
    Escribir(r, registros, QByteArrayView(Ceros(s.registros + mas, registros.largo)));
}
} // namespace

bool TotalesEnCurso::Pasar(const QByteArray &r, QByteArray &nuevo)
{
    switch (m_forma.Pasar(r)) {
    case ClaseLinea::Total04:
        nuevo = Completo(r);
        if (m_forma.Grupo() >= 0) {
            Escribir(nuevo, R04::IdAcreedor, QByteArrayView(m_forma.Clave().acreedor));
            Escribir(nuevo, R04::FechaCobro, QByteArrayView(m_forma.Clave().fecha));
        }
        EscribirSuma(nuevo, R04::Importe, R04::Adeudos, R04::Registros, m_forma.SumaGrupo());
        return true;
    case ClaseLinea::Total05:
        nuevo = Completo(r);
        if (m_forma.Bloque() >= 0)
            Escribir(nuevo, R05::IdAcreedor, QByteArrayView(m_forma.AcreedorBloque()));
        EscribirSuma(nuevo, R05::Importe, R05::Adeudos, R05::Registros, m_forma.SumaBloque());
        return true;
    case ClaseLinea::Total99:
        nuevo = Completo(r);
        // Plus one: the "01" header, which the walk does not count.
        EscribirSuma(nuevo, R99::Importe, R99::Adeudos, R99::Registros, m_forma.SumaFichero(), 1);
        return true;
    default:
        return false;
    }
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

} // namespace Q19
