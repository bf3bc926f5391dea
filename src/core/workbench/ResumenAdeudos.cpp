/*
 * Counts debits and adds up their amounts, in total and per collection date, and words the result.
 * The full count comes from the groups LeerEstructura finds, which also leave a list of header
 * lines with their date entries. ResumirVistos needs that list, so it runs on a summary already
 * made from the same lines, and can run again for each new filter without a full recount.
 */
#include "ResumenAdeudos.h"
#include "RegistroQ19.h"
#include "Estructura.h"
#include "TextosFila.h"
#include "Totales.h"

namespace Q19 {
namespace {
QString Euros(qint64 centimos)
{
    return TextoCentimos(centimos) + QStringLiteral(" €");
}

QString Adeudos(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 adeudo") : QStringLiteral("%1 adeudos").arg(n);
}

void Sumar(CuentaAdeudos &c, qint64 importe)
{
    ++c.adeudos;
    c.importe += importe;
}

// Gives an index, not a pointer, because push_back may move the entries. Groups with the same date
// share one entry.
size_t EntradaFecha(ResumenAdeudos &r, const QByteArray &fecha)
{
    for (size_t k = 0; k < r.fechas.size(); ++k)
        if (r.fechas[k].fecha == fecha)
            return k;
    r.fechas.push_back({fecha, {}, {}});
    return r.fechas.size() - 1;
}
} // namespace

ResumenAdeudos ResumirAdeudos(const QByteArrayList &lineas)
{
    // The groups of the shape carry their sums: a date's count is that of its groups.
    const Estructura e = LeerEstructura(lineas);
    ResumenAdeudos r;
    r.todos = {e.suma.adeudos, e.suma.importe};
    for (const GrupoCobro &g : e.grupos) {
        const size_t k = EntradaFecha(r, g.clave.fecha);
        r.cabeceras.push_back({g.cabecera, k});
        // The group's own sums count its "04" among the records, not among the debits.
        r.fechas[k].todos.adeudos += g.suma.adeudos;
        r.fechas[k].todos.importe += g.suma.importe;
    }
    return r;
}

void ResumirVistos(ResumenAdeudos &r, const QByteArrayList &lineas, const std::vector<qsizetype> *filas)
{
    r.filtrado = filas != nullptr;
    r.vistos = {};
    for (ResumenAdeudos::PorFecha &f : r.fechas)
        f.vistos = {};
    if (!filas)
        return;
    auto cabecera = r.cabeceras.cbegin();
    ResumenAdeudos::PorFecha *fecha = nullptr;
    for (const qsizetype i : *filas) {
        while (cabecera != r.cabeceras.cend() && cabecera->linea < i)
            fecha = &r.fechas[(cabecera++)->fecha];
        if (i < 0 || i >= lineas.size() || !EsAdeudoContable(lineas.at(i)))
            continue;
        const qint64 importe = LeerImporte(Ver(lineas.at(i), R03::Importe));
        Sumar(r.vistos, importe);
        // A debit above the first header counts in the total but under no date.
        if (fecha)
            Sumar(fecha->vistos, importe);
    }
}

ResumenAdeudos ResumirAdeudos(const QByteArrayList &lineas, const std::vector<qsizetype> *filas)
{
    ResumenAdeudos r = ResumirAdeudos(lineas);
    ResumirVistos(r, lineas, filas);
    return r;
}

QString TextoResumen(const ResumenAdeudos &r)
{
    // The noun follows the total, so a single debit filtered out reads "0 de 1 adeudo".
    if (r.filtrado)
        return QStringLiteral("%1 de %2 · %3")
            .arg(r.vistos.adeudos)
            .arg(Adeudos(r.todos.adeudos), Euros(r.vistos.importe));
    return Adeudos(r.todos.adeudos) + QStringLiteral(" · ") + Euros(r.todos.importe);
}

QStringList TextosPorFecha(const ResumenAdeudos &r)
{
    QStringList t;
    if (r.fechas.size() < 2)
        return t;
    for (const ResumenAdeudos::PorFecha &f : r.fechas) {
        const CuentaAdeudos &c = r.filtrado ? f.vistos : f.todos;
        t.append(QStringLiteral("%1: %2 · %3").arg(TextoFecha(f.fecha)).arg(c.adeudos).arg(Euros(c.importe)));
    }
    return t;
}
QString TextoEscrito(const QString &que, const QString &fichero, const CuentaAdeudos &c)
{
    // Joined rather than filled in with arg, so a "%1" in a file name stays as it is.
    return que + u' ' + fichero + QStringLiteral(": ") + Adeudos(c.adeudos) + QStringLiteral(", ") +
           Euros(c.importe);
}
} // namespace Q19
