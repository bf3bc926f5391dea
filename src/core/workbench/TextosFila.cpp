/*
 * Turns a raw record into the text of one table cell. TextoFila finds the kind of the record with
 * ClaseDe and then goes by column to a helper, which picks the field by kind, since the same
 * column sits at different positions in different record types. Fields are decoded from the bytes
 * on each call and nothing is kept between calls. A column that a kind lacks gives an empty text.
 */
#include "TextosFila.h"
#include "RegistroQ19.h"
#include "Totales.h"
#include "listing/TextoNumero.h"
#include "sepa/SEPA.h"

#include <QDate>

namespace Q19 {
namespace {
// Ver stops at the end of the record, so a field that lies beyond it comes out empty.
QString Recortado(const QByteArray &r, Campo c)
{
    return Leer(r, c).trimmed();
}

QString Importe(const QByteArray &r, Campo c)
{
    const QByteArrayView v = Ver(r, c);
    // A blank field stays empty instead of passing for an amount of zero.
    if (v.trimmed().isEmpty())
        return {};
    return TextoCentimos(LeerImporte(v));
}

// Takes the amount parser's number as a plain count: 1 gives "1 adeudo", 0 gives "0 adeudos".
QString Adeudos(const QByteArray &r, Campo c)
{
    const qint64 n = LeerImporte(Ver(r, c));
    return n == 1 ? QStringLiteral("1 adeudo") : QStringLiteral("%1 adeudos").arg(n);
}

QString Iban(const QByteArray &r, Campo c)
{
    // A 24-character IBAN leaves 10 blanks in the 34-byte field; they go before formatting.
    return SEPA::IbanTexto(Recortado(r, c), true);
}

// A presenter shows its file identifier, from 124, not its own at 11. A "99" has no identifier and
// falls to the empty default.
QString Referencia(const QByteArray &r, ClaseLinea k)
{
    switch (k) {
    case ClaseLinea::Presentador:
        return Recortado(r, R01::IdFichero);
    case ClaseLinea::Cabecera:
        return Recortado(r, R02::IdAcreedor);
    case ClaseLinea::Adeudo:
        return Recortado(r, R03::Referencia);
    case ClaseLinea::Total04:
        return Recortado(r, R04::IdAcreedor);
    case ClaseLinea::Total05:
        return Recortado(r, R05::IdAcreedor);
    default:
        return {};
    }
}

// The name of whose record it is; on a total, how many debits it sums.
QString Nombre(const QByteArray &r, ClaseLinea k)
{
    switch (k) {
    case ClaseLinea::Presentador:
        return Recortado(r, R01::NombrePresentador);
    case ClaseLinea::Cabecera:
        return Recortado(r, R02::NombreAcreedor);
    case ClaseLinea::Adeudo:
        return Recortado(r, R03::NombreDeudor);
    // The count starts at 63 in a "04", at 55 in a "05" and at 20 in a "99", hence a field for
    // each kind.
    case ClaseLinea::Total04:
        return Adeudos(r, R04::Adeudos);
    case ClaseLinea::Total05:
        return Adeudos(r, R05::Adeudos);
    case ClaseLinea::Total99:
        return Adeudos(r, R99::Adeudos);
    default:
        return {};
    }
}

// Headers carry no amount and give an empty cell. The field is 11 bytes wide in a debit and 17 in
// the totals.
QString ImporteFila(const QByteArray &r, ClaseLinea k)
{
    switch (k) {
    case ClaseLinea::Adeudo:
        return Importe(r, R03::Importe);
    case ClaseLinea::Total04:
        return Importe(r, R04::Importe);
    case ClaseLinea::Total05:
        return Importe(r, R05::Importe);
    case ClaseLinea::Total99:
        return Importe(r, R99::Importe);
    default:
        return {};
    }
}

// The date differs in meaning by kind: creation of the file, collection, or the signature on a
// debit. "05" and "99" records have none.
QString Fecha(const QByteArray &r, ClaseLinea k)
{
    switch (k) {
    case ClaseLinea::Presentador:
        return TextoFecha(Ver(r, R01::FechaCreacion));
    case ClaseLinea::Cabecera:
        return TextoFecha(Ver(r, R02::FechaCobro));
    case ClaseLinea::Adeudo:
        return TextoFecha(Ver(r, R03::FechaFirma));
    case ClaseLinea::Total04:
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
    // Reached only by a value outside the enumerators above.
    return {};
}

QString TextoClase(ClaseLinea clase, const QByteArray &registro)
{
    switch (clase) {
    case ClaseLinea::Presentador:
        return QStringLiteral("Presentador");
    case ClaseLinea::Cabecera:
        return QStringLiteral("Acreedor");
    case ClaseLinea::Adeudo:
        return QStringLiteral("Adeudo");
    case ClaseLinea::Total04:
        return QStringLiteral("Total fecha");
    case ClaseLinea::Total05:
        return QStringLiteral("Total acreedor");
    case ClaseLinea::Total99:
        return QStringLiteral("Total general");
    case ClaseLinea::Desconocida:
        break;
    }
    // An unknown line shows its own first two characters, or fewer when it is shorter.
    return Cp1252::Decodificar(TipoDe(registro));
}

QString TextoFila(const QByteArray &r, qsizetype fila, Columna c)
{
    const ClaseLinea k = ClaseDe(r);
    const bool adeudo = k == ClaseLinea::Adeudo;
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
        // The account sits at 266 in a creditor header and at 404 in a debit, so the kind decides
        // the field.
        if (k == ClaseLinea::Cabecera)
            return Iban(r, R02::CuentaAcreedor);
        return adeudo ? Iban(r, R03::CuentaDeudor) : QString();
    case Columna::Importe:
        return ImporteFila(r, k);
    case Columna::Fecha:
        return Fecha(r, k);
    case Columna::Secuencia:
        // Guarded by kind because bytes 81 to 84 of a "02" belong to the creditor's name.
        return adeudo ? Recortado(r, R03::TipoSecuencia) : QString();
    case Columna::Mandato:
        return adeudo ? Recortado(r, R03::RefMandato) : QString();
    case Columna::Concepto:
        return adeudo ? Recortado(r, R03::Concepto) : QString();
    case Columna::Registro:
        // Left untrimmed, so character positions still match the record layout.
        return Cp1252::Decodificar(r);
    }
    return {};
}

QString TextoCentimos(qint64 centimos)
{
    // 5744072 cents read "57.440,72"; callers add the currency sign.
    return FormatoImporte(Decimal::DesdeCentimos(centimos));
}

QString TextoFecha(QByteArrayView f)
{
    const QString t = Cp1252::Decodificar(f).trimmed();
    // Only a real calendar date is rearranged: "20270115" becomes "15/01/2027", while "20270230"
    // is shown as it stands, so a wrong date stays visible. The length test also guards the fixed
    // slices FechaDMA takes unchecked.
    if (t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid())
        return FechaDMA(t);
    return t;
}
} // namespace Q19
