#include "TextosFila.h"
#include "RegistroQ19.h"
#include "Totales.h"
#include "listing/TextoNumero.h"
#include "sepa/SEPA.h"

#include <QDate>

namespace Q19 {
namespace {
QString Recortado(const QByteArray &r, Campo c)
{
    return Leer(r, c).trimmed();
}

QString Importe(const QByteArray &r, Campo c)
{
    const QByteArrayView v = Ver(r, c);
    if (v.trimmed().isEmpty())
        return {};
    return TextoCentimos(LeerImporte(v));
}

QString Adeudos(const QByteArray &r, Campo c)
{
    const qint64 n = LeerImporte(Ver(r, c));
    return n == 1 ? QStringLiteral("1 adeudo") : QStringLiteral("%1 adeudos").arg(n);
}

QString Iban(const QByteArray &r, Campo c)
{
    return SEPA::IbanTexto(Recortado(r, c), true);
}

QString Referencia(const QByteArray &r, ClaseFila k)
{
    switch (k) {
    case ClaseFila::Presentador:
        return Recortado(r, R01::IdFichero);
    case ClaseFila::Acreedor:
        return Recortado(r, R02::IdAcreedor);
    case ClaseFila::Adeudo:
        return Recortado(r, R03::Referencia);
    case ClaseFila::TotalFecha:
        return Recortado(r, R04::IdAcreedor);
    case ClaseFila::TotalAcreedor:
        return Recortado(r, R05::IdAcreedor);
    default:
        return {};
    }
}

// The name of whose record it is; on a total, how many debits it sums.
QString Nombre(const QByteArray &r, ClaseFila k)
{
    switch (k) {
    case ClaseFila::Presentador:
        return Recortado(r, R01::NombrePresentador);
    case ClaseFila::Acreedor:
        return Recortado(r, R02::NombreAcreedor);
    case ClaseFila::Adeudo:
        return Recortado(r, R03::NombreDeudor);
    case ClaseFila::TotalFecha:
        return Adeudos(r, R04::Adeudos);
    case ClaseFila::TotalAcreedor:
        return Adeudos(r, R05::Adeudos);
    case ClaseFila::TotalGeneral:
        return Adeudos(r, R99::Adeudos);
    default:
        return {};
    }
}

QString ImporteFila(const QByteArray &r, ClaseFila k)
{
    switch (k) {
    case ClaseFila::Adeudo:
        return Importe(r, R03::Importe);
    case ClaseFila::TotalFecha:
        return Importe(r, R04::Importe);
    case ClaseFila::TotalAcreedor:
        return Importe(r, R05::Importe);
    case ClaseFila::TotalGeneral:
        return Importe(r, R99::Importe);
    default:
        return {};
    }
}

QString Fecha(const QByteArray &r, ClaseFila k)
{
    switch (k) {
    case ClaseFila::Presentador:
        return TextoFecha(Ver(r, R01::FechaCreacion));
    case ClaseFila::Acreedor:
        return TextoFecha(Ver(r, R02::FechaCobro));
    case ClaseFila::Adeudo:
        return TextoFecha(Ver(r, R03::FechaFirma));
    case ClaseFila::TotalFecha:
        return TextoFecha(Ver(r, R04::FechaCobro));
    default:
        return {};
    }
}
} // namespace

QString TituloColumna(Columna c)
{
    switch (c) {
    case Columna::Linea:
        return QStringLiteral("Línea");
    case Columna::Tipo:
        return QStringLiteral("Tipo");
    case Columna::Referencia:
        return QStringLiteral("Referencia");
    case Columna::Nombre:
        return QStringLiteral("Nombre");
    case Columna::Iban:
        return QStringLiteral("IBAN");
    case Columna::Importe:
        return QStringLiteral("Importe");
    case Columna::Fecha:
        return QStringLiteral("Fecha");
    case Columna::Secuencia:
        return QStringLiteral("Secuencia");
    case Columna::Mandato:
        return QStringLiteral("Mandato");
    case Columna::Concepto:
        return QStringLiteral("Concepto");
    case Columna::Registro:
        return QStringLiteral("Registro");
    }
    return {};
}

ClaseFila ClaseDeFila(const QByteArray &r)
{
    if (EsTipo(r, "01"))
        return ClaseFila::Presentador;
    if (EsTipo(r, "02"))
        return ClaseFila::Acreedor;
    if (EsTipo(r, "03"))
        return ClaseFila::Adeudo;
    if (EsTipo(r, "04"))
        return ClaseFila::TotalFecha;
    if (EsTipo(r, "05"))
        return ClaseFila::TotalAcreedor;
    if (EsTipo(r, "99"))
        return ClaseFila::TotalGeneral;
    return ClaseFila::Otra;
}

QString TextoClase(ClaseFila clase, const QByteArray &registro)
{
    switch (clase) {
    case ClaseFila::Presentador:
        return QStringLiteral("Presentador");
    case ClaseFila::Acreedor:
        return QStringLiteral("Acreedor");
    case ClaseFila::Adeudo:
        return QStringLiteral("Adeudo");
    case ClaseFila::TotalFecha:
        return QStringLiteral("Total fecha");
    case ClaseFila::TotalAcreedor:
        return QStringLiteral("Total acreedor");
    case ClaseFila::TotalGeneral:
        return QStringLiteral("Total general");
    case ClaseFila::Otra:
        break;
    }
    return Cp1252::Decodificar(TipoDe(registro));
}

QString TextoFila(const QByteArray &r, qsizetype fila, Columna c)
{
    const ClaseFila k = ClaseDeFila(r);
    const bool adeudo = k == ClaseFila::Adeudo;
    switch (c) {
    case Columna::Linea:
        return QString::number(fila + 1);
    case Columna::Tipo:
        return TextoClase(k, r);
    case Columna::Referencia:
        return Referencia(r, k);
    case Columna::Nombre:
        return Nombre(r, k);
    case Columna::Iban:
        if (k == ClaseFila::Acreedor)
            return Iban(r, R02::CuentaAcreedor);
        return adeudo ? Iban(r, R03::CuentaDeudor) : QString();
    case Columna::Importe:
        return ImporteFila(r, k);
    case Columna::Fecha:
        return Fecha(r, k);
    case Columna::Secuencia:
        return adeudo ? Recortado(r, R03::TipoSecuencia) : QString();
    case Columna::Mandato:
        return adeudo ? Recortado(r, R03::RefMandato) : QString();
    case Columna::Concepto:
        return adeudo ? Recortado(r, R03::Concepto) : QString();
    case Columna::Registro:
        return Cp1252::Decodificar(r);
    }
    return {};
}

QString TextoCentimos(qint64 centimos)
{
    return FormatoImporte(Decimal::DesdeCentimos(centimos));
}

QString TextoFecha(QByteArrayView f)
{
    const QString t = Cp1252::Decodificar(f).trimmed();
    if (t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid())
        return FechaDMA(t);
    return t;
}
} // namespace Q19
