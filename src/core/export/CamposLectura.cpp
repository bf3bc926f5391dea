#include "CamposLectura.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace Q19 {
namespace {
using F = FormaLectura;
const CampoLectura Tabla[] = {
    {Parte::Cabecera, "MsgId", R01::IdFichero, F::Texto, "identificación del fichero"},
    {Parte::Cabecera, "CreDtTm", R01::FechaCreacion, F::Fecha, "fecha de creación"},
    {Parte::Cabecera, "InitgPty/Nm", R01::NombrePresentador, F::Texto, "nombre del presentador"},
    {Parte::Cabecera, "InitgPty/Id/OrgId/Othr/Id", R01::IdPresentador, F::Texto,
     "identificador del presentador"},
    {Parte::Cabecera, "InitgPty/Id/PrvtId/Othr/Id", R01::IdPresentador, F::Texto,
     "identificador del presentador"},

    {Parte::Pago, "PmtTpInf/SeqTp", R03::TipoSecuencia, F::Secuencia, "tipo de secuencia"},
    {Parte::Pago, "PmtTpInf/CtgyPurp/Cd", R03::Categoria, F::Categoria, "categoría del propósito"},
    {Parte::Pago, "ReqdColltnDt", R02::FechaCobro, F::Fecha, "fecha de cobro"},
    {Parte::Pago, "Cdtr/Nm", R02::NombreAcreedor, F::Texto, "nombre del acreedor"},
    {Parte::Pago, "CdtrAcct/Id/IBAN", R02::CuentaAcreedor, F::Texto, "cuenta del acreedor"},
    {Parte::Pago, "CdtrSchmeId/Id/PrvtId/Othr/Id", R02::IdAcreedor, F::Acreedor,
     "identificador del acreedor"},

    {Parte::Adeudo, "PmtId/EndToEndId", R03::Referencia, F::Texto, "referencia del adeudo"},
    {Parte::Adeudo, "PmtTpInf/SeqTp", R03::TipoSecuencia, F::Secuencia, "tipo de secuencia"},
    {Parte::Adeudo, "PmtTpInf/CtgyPurp/Cd", R03::Categoria, F::Categoria, "categoría del propósito"},
    {Parte::Adeudo, "InstdAmt", R03::Importe, F::Importe, "importe"},
    {Parte::Adeudo, "DrctDbtTx/MndtRltdInf/MndtId", R03::RefMandato, F::Texto, "referencia del mandato"},
    {Parte::Adeudo, "DrctDbtTx/MndtRltdInf/DtOfSgntr", R03::FechaFirma, F::Fecha,
     "fecha de firma del mandato"},
    {Parte::Adeudo, "DrctDbtTx/CdtrSchmeId/Id/PrvtId/Othr/Id", R02::IdAcreedor, F::Acreedor,
     "identificador del acreedor"},
    {Parte::Adeudo, "DbtrAgt/FinInstnId/BIC", R03::Bic, F::Texto, "BIC del deudor"},
    {Parte::Adeudo, "DbtrAgt/FinInstnId/BICFI", R03::Bic, F::Texto, "BIC del deudor"},
    {Parte::Adeudo, "Dbtr/Nm", R03::NombreDeudor, F::Texto, "nombre del deudor"},
    {Parte::Adeudo, "Dbtr/Id/OrgId/Othr/Id", R03::IdDeudor, F::IdOrganizacion, "identificación del deudor"},
    {Parte::Adeudo, "Dbtr/Id/OrgId/BICOrBEI", R03::IdDeudor, F::IdOrganizacion, "identificación del deudor"},
    {Parte::Adeudo, "Dbtr/Id/OrgId/AnyBIC", R03::IdDeudor, F::IdOrganizacion, "identificación del deudor"},
    {Parte::Adeudo, "Dbtr/Id/OrgId/Othr/Issr", R03::IdDeudor2, F::IdOrganizacion,
     "emisor de la identificación del deudor"},
    {Parte::Adeudo, "Dbtr/Id/PrvtId/Othr/Id", R03::IdDeudor, F::IdPersona, "identificación del deudor"},
    {Parte::Adeudo, "Dbtr/Id/PrvtId/Othr/Issr", R03::IdDeudor2, F::IdPersona,
     "emisor de la identificación del deudor"},
    {Parte::Adeudo, "DbtrAcct/Id/IBAN", R03::CuentaDeudor, F::CuentaDeudor, "cuenta del deudor"},
    {Parte::Adeudo, "Purp/Cd", R03::Proposito, F::Texto, "propósito del adeudo"},
    {Parte::Adeudo, "RmtInf/Ustrd", R03::Concepto, F::Texto, "concepto"},
};

QString Clave(Parte p, QStringView ruta)
{
    return QString::number(int(p)) + u':' + ruta;
}
} // namespace

const CampoLectura *BuscarCampoLectura(Parte p, const QString &ruta)
{
    static const QHash<QString, const CampoLectura *> indice = [] {
        QHash<QString, const CampoLectura *> h;
        for (const CampoLectura &c : Tabla)
            h.insert(Clave(c.parte, QString::fromLatin1(c.ruta)), &c);
        return h;
    }();
    return indice.value(Clave(p, ruta), nullptr);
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
