#include "CamposLectura.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace Q19 {
namespace {
QString Prefijo(Parte p)
{
    switch (p) {
    case Parte::Cabecera:
        return QStringLiteral("GrpHdr/");
    case Parte::Pago:
        return QStringLiteral("PmtInf/");
    case Parte::Adeudo:
        break;
    }
    return QStringLiteral("PmtInf/DrctDbtTxInf/");
}

// Other spellings of a path the table holds, as messages of other programs write them.
QString Sinonimo(Parte p, QString ruta)
{
    if (ruta.endsWith(u"/FinInstnId/BICFI")) // version .08
        ruta.chop(2);
    if (p == Parte::Cabecera && ruta == u"InitgPty/Id/PrvtId/Othr/Id")
        return QStringLiteral("InitgPty/Id/OrgId/Othr/Id");
    if (p == Parte::Adeudo && (ruta == u"Dbtr/Id/OrgId/BICOrBEI" || ruta == u"Dbtr/Id/OrgId/AnyBIC"))
        return QStringLiteral("Dbtr/Id/OrgId/Othr/Id");
    return ruta;
}

char TipoId(const QString &ruta)
{
    return ruta.contains(u"/OrgId/") ? IdOrganizacion : ruta.contains(u"/PrvtId/") ? IdPersona : 0;
}

FormaLectura Forma(const CampoPain008 &c)
{
    switch (c.valor) {
    case ValorPain008::Fecha:
        return FormaLectura::Fecha;
    case ValorPain008::Importe:
        return FormaLectura::Importe;
    case ValorPain008::Fijo:
        return FormaLectura::Fijo;
    case ValorPain008::Calculado:
        // The file id has its field; the counts and sums are checked; the rest is the
        // export's own.
        if (c.registro)
            return FormaLectura::Texto;
        return QLatin1StringView(c.ruta).endsWith(u"NbOfTxs") ||
                       QLatin1StringView(c.ruta).endsWith(u"CtrlSum")
                   ? FormaLectura::Control
                   : FormaLectura::Nada;
    default:
        break;
    }
    if (c.campo.inicio == R02::IdAcreedor.inicio && QByteArrayView(c.registro) == "02")
        return FormaLectura::Acreedor;
    if (c.campo.inicio == R03::TipoSecuencia.inicio && QByteArrayView(c.registro) == "03")
        return FormaLectura::Secuencia;
    if (c.campo.inicio == R03::Categoria.inicio && QByteArrayView(c.registro) == "03")
        return FormaLectura::Categoria;
    if (c.campo.inicio == R03::CuentaDeudor.inicio && QByteArrayView(c.registro) == "03")
        return FormaLectura::Cuenta;
    if (c.tipoId)
        return FormaLectura::IdDeudor;
    return FormaLectura::Texto;
}
} // namespace

std::optional<CampoLectura> BuscarCampoLectura(Parte p, const QString &ruta, int vez)
{
    const QString propia = Sinonimo(p, ruta);
    // The moment of creation is the export's own; its date is the 01's.
    if (p == Parte::Cabecera && propia == u"CreDtTm")
        return CampoLectura{R01::FechaCreacion, FormaLectura::Fecha, "fecha de creación"};
    const CampoPain008 *c = BuscarCampoPain008(QString(Prefijo(p) + propia), TipoId(propia), vez);
    // The sequence type and category of a payment information or of a transaction
    // are the same field, and so is the creditor identifier of either.
    if (!c && p == Parte::Adeudo && !propia.startsWith(u"Dbtr"))
        c = BuscarCampoPain008(QString(Prefijo(Parte::Pago) + propia), 0, vez);
    if (!c && p == Parte::Pago)
        c = BuscarCampoPain008(QString(Prefijo(Parte::Adeudo) + propia), 0, vez);
    if (!c && p == Parte::Adeudo && propia == u"DrctDbtTx/CdtrSchmeId/Id/PrvtId/Othr/Id")
        c = &Pain008::IdAcreedor;
    if (!c && p == Parte::Adeudo && propia == u"DrctDbtTx/CdtrSchmeId/Id/PrvtId/Othr/SchmeNm/Prtry")
        c = &Pain008::Esquema;
    // Another of a value the records hold once: the field, where the second is reported.
    if (!c && vez > 0)
        return BuscarCampoLectura(p, ruta, 0);
    if (!c)
        return std::nullopt;
    return CampoLectura{c->campo, Forma(*c), c->nombre, c->fijo, c->tipoId};
}

std::optional<qint64> CentimosPain008(const QString &texto)
{
    const qsizetype punto = texto.indexOf(u'.');
    const QStringView entera = QStringView(texto).left(punto < 0 ? texto.size() : punto);
    const QStringView decimales = punto < 0 ? QStringView() : QStringView(texto).mid(punto + 1);
    auto digitos = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // The schema's 18 digits in all, at most 5 of them decimals.
    if (entera.isEmpty() || !digitos(entera) || !digitos(decimales) || (punto >= 0 && decimales.isEmpty()) ||
        decimales.size() > 5 || entera.size() + decimales.size() > 18)
        return std::nullopt;
    qsizetype ceros = 0;
    while (ceros + 1 < entera.size() && entera[ceros] == u'0')
        ++ceros;
    // Far beyond any field: a sum that does not wrap, to be refused by its size.
    if (entera.size() - ceros > 15)
        return std::numeric_limits<qint64>::max();
    const QString cent = QString(decimales.toString() + QStringLiteral("00")).left(2);
    return entera.toLongLong() * 100 + cent.toLongLong();
}

QString ImportePain008(qint64 centimos)
{
    return QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}
} // namespace Q19
