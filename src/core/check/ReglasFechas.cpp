#include "Familias.h"

namespace Q19::Reglas {
namespace {
// The field's date as YYYYMMDD when it holds a real one; otherwise says so, -1.
qint64 FechaReal(const Registro &r, Campo c, const QString &nombre, Informe &inf)
{
    const QByteArrayView v = r.campo(c);
    const qint64 n = NumeroFecha(v);
    if (n >= 0)
        return n;
    if (EsBlanco(v))
        inf.Anotar(r, c, QStringLiteral("falta la %1").arg(nombre));
    else
        inf.Anotar(r, c, QStringLiteral("%1 %2: no es una fecha válida").arg(nombre, Mostrar(v)));
    return -1;
}

void FechaCreacion(const Registro &r, Informe &inf)
{
    FechaReal(r, R01::FechaCreacion, QStringLiteral("fecha de creación"), inf);
}

void FechaCobro(const Registro &r, Informe &inf)
{
    const qint64 cobro = FechaReal(r, R02::FechaCobro, QStringLiteral("fecha de cobro"), inf);
    const qint64 creacion = r.fuente().creacion;
    if (cobro >= 0 && creacion >= 0 && cobro < creacion)
        inf.Anotar(
            r, R02::FechaCobro,
            QStringLiteral("fecha de cobro %1 anterior a la fecha de creación %2")
                .arg(Fecha(r.campo(R02::FechaCobro)), Fecha(Campo_(r.cabecera(), R01::FechaCreacion))));
}

void CobroPasado(const Registro &r, Informe &inf)
{
    const QDate cobro = LeerFecha(r.campo(R02::FechaCobro));
    const QDate hoy = r.fuente().hoy;
    if (cobro.isValid() && hoy.isValid() && cobro < hoy)
        inf.Anotar(r, R02::FechaCobro,
                   QStringLiteral("fecha de cobro %1 anterior a hoy (%2)")
                       .arg(Fecha(r.campo(R02::FechaCobro)), hoy.toString(QStringLiteral("dd/MM/yyyy"))));
}

void FechaFirma(const Registro &r, Informe &inf)
{
    const qint64 firma = FechaReal(r, R03::FechaFirma, QStringLiteral("fecha de firma del mandato"), inf);
    const qint64 cobro = r.fuente().cobroGrupo;
    if (firma >= 0 && cobro >= 0 && firma > cobro)
        inf.Anotar(r, R03::FechaFirma,
                   QStringLiteral("fecha de firma del mandato %1 posterior a la fecha de cobro %2")
                       .arg(Fecha(r.campo(R03::FechaFirma)), Fecha(Campo_(r.grupo(), R02::FechaCobro))));
}

} // namespace

Familia FamiliaFechas()
{
    return {{
                {"01", Gravedad::Error, FechaCreacion},
                {"02", Gravedad::Error, FechaCobro},
                {"02", Gravedad::Aviso, CobroPasado},
                {"03", Gravedad::Error, FechaFirma},
            },
            {},
            {}};
}
} // namespace Q19::Reglas
