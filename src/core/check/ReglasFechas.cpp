/*
 * Checks the dates in 01, 02 and 03 records: each must be a real date, the collection may not
 * precede the file's creation, and a mandate may not be signed after its collection. One helper
 * parses and reports a missing or invalid date, then gives -1, so the rules compare only when both
 * sides are known. The other side of each comparison comes from the record's source, which must
 * already hold the creation date, today and the current group's collection date. The rules keep no
 * state.
 */
#include "Familias.h"

namespace Q19::Reglas {
namespace {
// The field's date as YYYYMMDD when it holds a real one; otherwise says so, -1.
// adeudo: a debit's date, and the text says whose.
qint64 FechaReal(const Registro &r, Campo c, const QString &nombre, Informe &inf, bool adeudo = false)
{
    const QByteArrayView v = r.campo(c);
    const qint64 n = NumeroFecha(v);
    if (n >= 0)
        return n;
    const QString de = adeudo ? DelAdeudo(r) : QString();
    const QString quien = de.isEmpty() ? nombre : nombre + u' ' + de;
    if (EsBlanco(v))
        inf.Anotar(r, c, QStringLiteral("falta la %1").arg(quien));
    else
        inf.Anotar(r, c,
                   (de.isEmpty() ? QStringLiteral("%1 %2: no es una fecha válida")
                                 : QStringLiteral("%1, %2: no es una fecha válida"))
                       .arg(quien, Mostrar(v)));
    return -1;
}

void FechaCreacion(const Registro &r, Informe &inf)
{
    FechaReal(r, R01::FechaCreacion, QStringLiteral("fecha de creación"), inf);
}

void FechaCobro(const Registro &r, Informe &inf)
{
    // As YYYYMMDD numbers, dates compare in calendar order: 20240115 < 20240120 is a finding. A
    // negative value on either side skips the comparison, so a bad date is reported once, not
    // twice.
    const qint64 cobro = FechaReal(r, R02::FechaCobro, QStringLiteral("fecha de cobro"), inf);
    const qint64 creacion = r.fuente().creacion;
    // Collected on the day the file is made is in time.
    if (cobro >= 0 && creacion >= 0 && cobro < creacion)
        inf.Anotar(
            r, R02::FechaCobro,
            QStringLiteral("fecha de cobro %1 anterior a la fecha de creación %2")
                .arg(Fecha(r.campo(R02::FechaCobro)), Fecha(Campo_(r.cabecera(), R01::FechaCreacion))));
}

void CobroPasado(const Registro &r, Informe &inf)
{
    // An unreadable date is passed over here, since FechaCobro already reports it as an error.
    const QDate cobro = LeerFecha(r.campo(R02::FechaCobro));
    const QDate hoy = r.fuente().hoy;
    if (cobro.isValid() && hoy.isValid() && cobro < hoy)
        inf.Anotar(r, R02::FechaCobro,
                   QStringLiteral("fecha de cobro %1 anterior a hoy (%2)")
                       .arg(Fecha(r.campo(R02::FechaCobro)), hoy.toString(QStringLiteral("dd/MM/yyyy"))));
}

void FechaFirma(const Registro &r, Informe &inf)
{
    const qint64 firma =
        FechaReal(r, R03::FechaFirma, QStringLiteral("fecha de firma del mandato"), inf, true);
    // The limit is the collection date of the debit's own group, not of the file.
    const qint64 cobro = r.fuente().cobroGrupo;
    // Signed on the collection day is in time.
    if (firma >= 0 && cobro >= 0 && firma > cobro)
        inf.Anotar(r, R03::FechaFirma,
                   QStringLiteral("fecha de firma del mandato %1, %2: posterior a la fecha de cobro %3")
                       .arg(DelAdeudo(r), Fecha(r.campo(R03::FechaFirma)),
                            Fecha(Campo_(r.grupo(), R02::FechaCobro))));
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
