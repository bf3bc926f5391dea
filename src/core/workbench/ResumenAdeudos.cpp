#include "ResumenAdeudos.h"
#include "RegistroQ19.h"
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
} // namespace

ResumenAdeudos ResumirAdeudos(const QByteArrayList &lineas, const std::vector<qsizetype> *filas)
{
    ResumenAdeudos r;
    r.filtrado = filas != nullptr;
    auto siguiente = filas ? filas->begin() : std::vector<qsizetype>::const_iterator();
    qsizetype fecha = -1;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QByteArray &l = lineas.at(i);
        if (EsTipo(l, "02")) {
            const QByteArray f = Ver(l, R02::FechaCobro).toByteArray();
            fecha = -1;
            for (size_t k = 0; k < r.fechas.size(); ++k)
                if (r.fechas[k].fecha == f)
                    fecha = qsizetype(k);
            if (fecha < 0) {
                r.fechas.push_back({f, {}});
                fecha = qsizetype(r.fechas.size()) - 1;
            }
            continue;
        }
        if (!EsAdeudoContable(l))
            continue;
        const qint64 importe = LeerImporte(Ver(l, R03::Importe));
        ++r.todos.adeudos;
        r.todos.importe += importe;
        bool visto = true;
        if (filas) {
            while (siguiente != filas->end() && *siguiente < i)
                ++siguiente;
            visto = siguiente != filas->end() && *siguiente == i;
        }
        if (!visto)
            continue;
        ++r.vistos.adeudos;
        r.vistos.importe += importe;
        if (fecha >= 0) {
            ++r.fechas[size_t(fecha)].cuenta.adeudos;
            r.fechas[size_t(fecha)].cuenta.importe += importe;
        }
    }
    return r;
}

QString TextoResumen(const ResumenAdeudos &r)
{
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
    for (const ResumenAdeudos::PorFecha &f : r.fechas)
        t.append(QStringLiteral("%1: %2 · %3")
                     .arg(TextoFecha(f.fecha))
                     .arg(f.cuenta.adeudos)
                     .arg(Euros(f.cuenta.importe)));
    return t;
}
} // namespace Q19
