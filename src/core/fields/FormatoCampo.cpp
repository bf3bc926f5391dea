/*
 * Converts a field's value between the form being typed and the form shown, choosing the
 * conversion by the type letter in the tag. The way back is shorter than the way out: numbers,
 * IBANs and dates are undone, while the other types return as they are shown. The result depends
 * on the value and the tag, and for dates also on the run's reference date, which a conversion
 * sets if it is still unset.
 */
#include "FormatoCampo.h"

#include "sepa/SEPA.h"
#include "fields/Etiquetas.h"
#include "fields/Fechas.h"
#include "fields/Nif.h"
#include "listing/TextoNumero.h"
#include "support/Regional.h"

#include <QRegularExpression>

namespace {
bool EnBlanco(const QString &s)
{
    return s.trimmed().isEmpty();
}

// Must give the same count as the key filter, or the field would show a different number of
// decimals from the one it lets the user type.
QString Decimales(const QString &tag, const QString &tipo)
{
    const QString d = LeerTag(tag, QStringLiteral("D"));
    return d.isEmpty() && tipo.toUpper() == u"N" ? QStringLiteral("2") : d;
}

QString FormatearNumeroCampo(const QString &valor, const QString &tag, const QString &tipo)
{
    const qsizetype d = EnteroDe(Decimales(tag, tipo));
    // A blank field stays blank and is not shown as a zero.
    if (EnBlanco(valor))
        return QString();
    // Two decimals give the pattern "#,##0.00".
    const QString patron = d <= 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(d, u'0');
    return FormatoImporte(valor, patron, true);
}

QString FormatearDigitos(const QString &valor, qsizetype largo, const QString &ajuste)
{
    if (EnBlanco(valor))
        return QString();
    // A negative length becomes 0, because right() and left() return the whole text for a negative
    // count.
    const qsizetype l = qMax<qsizetype>(largo, 0);
    qsizetype inicio = 0;
    while (inicio < valor.size() && valor.at(inicio) == u' ')
        ++inicio;
    const QString sinBlancosIzquierda = valor.mid(inicio);
    // The filling is put in front and the last l characters are kept: "42" with length 5 and "C"
    // becomes "0000042", then "00042". A longer value loses its first characters here, but its
    // last ones under "I". Any other alignment gives the empty text.
    if (ajuste == u"D")
        return QString(QString(l, u' ') + sinBlancosIzquierda).right(l);
    if (ajuste == u"C")
        return QString(QString(l, u'0') + sinBlancosIzquierda).right(l);
    if (ajuste == u"I")
        return QString(valor.trimmed() + QString(l, u' ')).left(l);
    return QString();
}

QString FormatearFecha(const QString &valor, const QString &tag, bool conAnio)
{
    const QString defecto = LeerTag(tag, QStringLiteral("+"));
    QString v = valor.trimmed();
    // The day needs two digits before a month is joined to it: "5" with month "03" must become
    // "0503", since "503" would be cut as day 50, month 3.
    if (v.size() == 1)
        v.prepend(u'0');
    // Characters 3 and 4 of a default such as "01/03/2024" are the month. Only the month is taken
    // from the default; the year still comes from the reference date.
    if (!defecto.isEmpty() && v.size() == 2)
        v += defecto.mid(3, 2);
    const std::optional<QDate> fecha = LeerFechaNumerica(CompletarFecha(v));
    if (!fecha)
        return QString();
    const QString dia = QString::number(fecha->day()).rightJustified(2, u'0');
    if (conAnio)
        return dia + u' ' + Regional::MesCorto(fecha->month()) + u' ' + QString::number(fecha->year());
    return dia + u' ' + Regional::MesLargo(fecha->month());
}

// The last two digits of a whole number, as the clock face shows them.
QString DosCifras(qint64 n)
{
    // The second remainder brings negative numbers into 0 to 99: -5 gives 95. A number of three
    // digits loses the first, so 123 gives "23".
    return QString::number(((n % 100) + 100) % 100).rightJustified(2, u'0');
}

QString FormatearHora(const QString &valor)
{
    // Without a colon the whole value is the hours, and the empty minutes read as 0: "9" gives
    // "09:00".
    const qsizetype c = valor.indexOf(u':');
    const QString antes = c < 0 ? valor : valor.left(c);
    const QString despues = c < 0 ? QString() : valor.mid(c + 1);
    const qint64 horas = TextoNumero::LeerNumero(antes).Diezmilesimas() / Decimal::Escala;
    const qint64 minutos = TextoNumero::LeerNumero(despues).Diezmilesimas() / Decimal::Escala;
    return DosCifras(horas) + u':' + DosCifras(minutos);
}

QString DesformatearNumero(const QString &valor, const QString &tag, const QString &tipo)
{
    const qsizetype d = EnteroDe(Decimales(tag, tipo));
    if (valor.isEmpty())
        return valor;
    // Only a number written the way the display form writes it: a point is a
    // thousands mark only in front of exactly three digits.
    static const QRegularExpression regional(
        QStringLiteral(R"(^\s*[+-]?(\d{1,3}(\.\d{3})+|\d*)(,\d*)?\s*$)"));
    // "1.234,50" matches, but "1234.50" does not and comes back untouched, as it is already in
    // edit form.
    if (!regional.match(valor).hasMatch())
        return valor;
    const std::optional<Decimal> numero = TextoNumero::LeerNumeroRegional(valor);
    if (!numero)
        return valor;
    const qsizetype decimales = qMax<qsizetype>(d, 0);
    // The rounding stops at four places, the most a Decimal holds; further decimals asked for by
    // the tag are filled with zeros below.
    const Decimal r = numero->Redondeado(int(qMin<qsizetype>(decimales, 4)));
    const qint64 diez = r.Diezmilesimas();
    // The digits are worked out without the sign, which is put back at the end. "-1.234,50" with
    // two decimals is -12345000 ten-thousandths: the whole part is 1234, the fraction "5000" is
    // cut to "50", and the text becomes "-1234.50".
    const quint64 magnitud = diez < 0 ? quint64(-diez) : quint64(diez);
    const quint64 entero = magnitud / Decimal::Escala;
    QString fraccion = QString::number(magnitud % Decimal::Escala).rightJustified(4, u'0');
    fraccion = decimales <= 4 ? fraccion.left(decimales) : fraccion + QString(decimales - 4, u'0');

    QString texto = entero == 0 ? QString() : QString::number(entero);
    if (decimales > 0)
        texto += u'.' + fraccion;
    if (texto.isEmpty())
        return texto; // zero without decimals: nothing to type
    if (diez < 0)
        texto.prepend(u'-');
    if (texto.startsWith(u'.'))
        texto.prepend(u'0');
    return texto;
}

// Day, month and optional year, the month by number or by name; "15 mar 2024",
// "15 de marzo", "5/3/24", "15-03-2024". A missing year is the reference year.
std::optional<QDate> LeerFechaTexto(const QString &valor)
{
    static const QRegularExpression separadores(QStringLiteral(R"([\s/.\-]+)"));
    QStringList partes = valor.trimmed().toLower().split(separadores, Qt::SkipEmptyParts);
    // Comes after the lower-casing and before the count, so "15 de marzo de 2024" is left with
    // three parts.
    partes.removeAll(QStringLiteral("de"));
    if (partes.size() < 2 || partes.size() > 3)
        return std::nullopt;
    static const QRegularExpression cifras(QStringLiteral(R"(^\d{1,2}$)"));
    // The day has to come first; a text that starts with the month's name is refused.
    if (!cifras.match(partes[0]).hasMatch())
        return std::nullopt;
    int mes = 0;
    if (cifras.match(partes[1]).hasMatch())
        mes = partes[1].toInt();
    else
        mes = Regional::BuscarMes(partes[1]);
    if (mes < 1 || mes > 12)
        return std::nullopt;
    QString anio;
    if (partes.size() == 3) {
        anio = partes[2];
    } else {
        if (!FechaReferencia().isValid())
            CompletarFecha(QString()); // fixes the reference date as a completion would
        anio = QString::number(FechaReferencia().year());
    }
    // Going back through the numeric reader applies the same year window and calendar check as
    // typed dates: "5 mar 24" becomes "5/3/24" and then 5 March 2024.
    return LeerFechaNumerica(partes[0] + u'/' + QString::number(mes) + u'/' + anio);
}
} // namespace

QString FormatearCampo(const QString &valor, const QString &tag)
{
    const QString tipo = LeerTag(tag, QStringLiteral("T"));
    // Length and alignment are read for every type, though only "D" uses them, so a tag without L
    // or A raises its notice whatever the type.
    const qsizetype largo = LeerTagEntero(tag, QStringLiteral("L"));
    const QString ajuste = LeerTag(tag, QStringLiteral("A"));

    if (tipo == u"N" || tipo == u"n")
        return FormatearNumeroCampo(valor, tag, tipo);
    if (tipo == u"D")
        return FormatearDigitos(valor, largo, ajuste);
    if (tipo == u"I") {
        // Blanks are taken out first, so an IBAN that is already grouped can be passed in again.
        QString iban = valor;
        iban.remove(u' ');
        return SEPA::IbanTexto(iban, true);
    }
    if (tipo == u"F" || tipo == u"f")
        return FormatearFecha(valor, tag, tipo == u"F");
    if (tipo == u"X") {
        // LetraNif changes the text it is given, as ExpandirCodigo does below, so each works on a
        // copy.
        QString nif = valor;
        LetraNif(nif);
        return nif;
    }
    if (tipo == u"H")
        return FormatearHora(valor);
    if (tipo == u"C") {
        QString codigo = valor;
        ExpandirCodigo(codigo);
        return codigo;
    }
    return valor;
}

// Only T is looked up here, plus D for numbers, so a missing L or A raises no notice in this
// direction.
QString DesformatearCampo(const QString &valor, const QString &tag)
{
    const QString tipo = LeerTag(tag, QStringLiteral("T"));
    if (tipo == u"N" || tipo == u"n")
        return DesformatearNumero(valor, tag, tipo);
    if (tipo == u"I") {
        QString iban = valor;
        iban.remove(u' ');
        return iban;
    }
    if (tipo == u"F" || tipo == u"f") {
        if (valor.isEmpty())
            return valor;
        // The display form of "f" carries no year, so "15 marzo" comes back with the year of the
        // reference date, whatever year the value had before.
        const std::optional<QDate> fecha = LeerFechaTexto(valor);
        return fecha ? fecha->toString(QStringLiteral("dd/MM/yyyy")) : valor;
    }
    return valor;
}
