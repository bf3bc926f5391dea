/*
 * Converts the text a record field holds into something a clerk can read or type, and back,
 * branching on the field's Clase. Dates go through FechaAAAAMMDD, whose empty result
 * DatoIncorrecto takes as a refusal; MotivoIncorrecto then repeats its checks to name the part
 * that failed. TextoTecleado settles what was typed straight into the field, while TagEntrada,
 * ValorEntrada and TextoDesdeEntrada serve the input box. No state is kept here: the current date
 * and the field length come in as arguments.
 */
#include "ValorCampo.h"

#include "sepa/SEPA.h"
#include "listing/TextoNumero.h"

namespace Editor {
namespace {
// A number of one to four digits with blanks around, as the date parts are read.
std::optional<int> LeerParte(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The trim only clears the ends, so "1 2" is refused here, and so is a sign.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toInt();
}

Decimal Centimos(const QString &texto)
{
    return TextoNumero::LeerNumero(texto);
}

// Fills on the left to exactly largo characters: "4500" in 11 gives "00000004500". A longer text
// keeps only its last largo characters, so TextoTecleado compares sizes before calling.
QString Ceros(const QString &texto, qsizetype largo)
{
    return QString(QString(largo, u'0') + texto).right(largo);
}
} // namespace

QString FechaAAAAMMDD(const QString &s, const QDate &hoy)
{
    const QString t = s + QString(8, u' ');
    const auto mes = LeerParte(t.mid(4, 2));
    const auto dia = LeerParte(s.mid(6, 2));
    const auto anio = LeerParte(t.mid(0, 4));
    if (!mes || !dia || !anio || *mes < 1 || *mes > 12 || *dia < 1 || *dia > 31 || *anio > hoy.year() + 1)
        return QString();
    // Catches what the ranges above let through: 31 April, 29 February outside leap years, and
    // year 0, which QDate does not have.
    if (!QDate(*anio, *mes, *dia).isValid())
        return QString();
    return s.mid(6, 2) + u'/' + t.mid(4, 2) + u'/' + t.mid(0, 4);
}

QString TextoLegible(Clase clase, const QString &texto, const QDate &hoy)
{
    switch (clase) {
    case Clase::Fecha:
        return FechaAAAAMMDD(texto, hoy);
    case Clase::Iban:
        return SEPA::IbanTexto(texto, false);
    case Clase::Euros: {
        // The field counts cents, so its value is divided by 100 while still in ten-thousandths:
        // "4500" reads as 45000000, becomes 450000, and that is 45 euros.
        const Decimal euros = Decimal::DesdeDiezmilesimas(Centimos(texto).Diezmilesimas() / 100);
        return FormatoImporte(euros, QString::fromLatin1(TextoNumero::PatronImporte), false);
    }
    case Clase::Numero:
        return FormatoImporte(Centimos(texto), QString::fromLatin1(TextoNumero::PatronEntero), false);
    case Clase::Ninguna:
        break;
    }
    return QString();
}

bool DatoIncorrecto(Clase clase, const QString &texto, const QDate &hoy)
{
    switch (clase) {
    case Clase::Fecha:
        return FechaAAAAMMDD(texto, hoy).isEmpty();
    case Clase::Iban:
        return !SEPA::IbanValido(QString(texto + QString(24, u' ')).left(24));
    case Clase::Euros:
        return Centimos(texto).EsCero();
    case Clase::Numero:
    case Clase::Ninguna:
        break;
    }
    return false;
}

QString MotivoIncorrecto(Clase clase, const QString &texto, const QDate &hoy)
{
    if (!DatoIncorrecto(clase, texto, hoy))
        return QString();
    switch (clase) {
    case Clase::Fecha: {
        const QString t = texto + QString(8, u' ');
        const auto anio = LeerParte(t.mid(0, 4));
        const auto mes = LeerParte(t.mid(4, 2));
        const auto dia = LeerParte(texto.mid(6, 2));
        if (!anio || !mes || !dia)
            return QStringLiteral("Fecha: escriba año, mes y día en cifras (AAAAMMDD)");
        if (*mes < 1 || *mes > 12)
            return QStringLiteral("Fecha: el mes %1 no existe").arg(*mes);
        if (*anio > hoy.year() + 1)
            return QStringLiteral("Fecha: el año %1 es posterior a %2").arg(*anio).arg(hoy.year() + 1);
        if (*anio < 1)
            return QStringLiteral("Fecha: el año %1 no existe").arg(*anio);
        // Month and year have passed by now, so the day is at fault: 20240230 reports day 30 in
        // month 2. A new check in FechaAAAAMMDD needs its own message above, or it would be
        // reported as a wrong day.
        return QStringLiteral("Fecha: el día %1 no existe en el mes %2").arg(*dia).arg(*mes);
    }
    case Clase::Iban:
        return QStringLiteral("IBAN: dígitos de control incorrectos");
    case Clase::Euros:
        return QStringLiteral("Importe: no puede ser cero");
    case Clase::Numero:
    case Clase::Ninguna:
        break;
    }
    return QString();
}

QString TextoTecleado(Clase clase, const QString &texto, qsizetype largo)
{
    const QString t = texto.trimmed();
    if (clase == Clase::Iban) {
        QString sinBlancos = t;
        sinBlancos.remove(u' ');
        return sinBlancos.toUpper();
    }
    if (clase != Clase::Euros || t.isEmpty() || largo <= 2)
        return texto;
    if (t.contains(u',') || t.contains(u'.')) {
        const std::optional<Decimal> euros = TextoNumero::LeerNumeroRegional(t);
        if (!euros || euros->EsNegativo())
            return texto;
        // Ten-thousandths to cents: 45.5 euros is 455000, so 4550, stored as "00000004550" in a
        // field of 11. An amount too long for the field comes back as typed instead of losing its
        // leading digits.
        const qint64 centimos = euros->Redondeado(2).Diezmilesimas() / 100;
        const QString cifras = QString::number(centimos);
        return cifras.size() > largo ? texto : Ceros(cifras, largo);
    }
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return texto;
    // A full-width text is already cents. The results built here are full width too, so a second
    // pass leaves them unchanged.
    if (t.size() >= largo)
        return texto;
    // Whole euros: two more digits for the cents, as long as the field holds them.
    QString cifras = t + QStringLiteral("00");
    // Typed leading zeros give way to the two cents digits: in a field of 11, "0000000045" grows
    // to 12 digits, loses one zero and ends as "00000004500".
    while (cifras.size() > largo && cifras.startsWith(u'0'))
        cifras.remove(0, 1);
    return cifras.size() > largo ? texto : Ceros(cifras, largo);
}

QString TagEntrada(Clase clase, qsizetype largo)
{
    switch (clase) {
    case Clase::Fecha:
        // Ten is the length of dd/mm/yyyy as shown in the box, not of the eight digits stored.
        return QStringLiteral("T(F) A(D) L(10)");
    case Clase::Iban:
        return QStringLiteral("T(M) A(I) L(%1)").arg(largo);
    case Clase::Euros:
        return QStringLiteral("T(n) A(D) L(%1)").arg(largo);
    case Clase::Numero:
        return QStringLiteral("T(D) A(D) L(%1)").arg(largo);
    case Clase::Ninguna:
        break;
    }
    return QString();
}

QString ValorEntrada(Clase clase, const QString &texto, const QDate &hoy)
{
    if (clase == Clase::Numero) {
        const Decimal n = Centimos(texto);
        return n.EsCero() ? QString() : n.Texto();
    }
    return TextoLegible(clase, texto, hoy);
}

std::optional<QString> TextoDesdeEntrada(Clase clase, const QString &respuesta, qsizetype largo)
{
    const QString r = respuesta.trimmed();
    if (r.isEmpty())
        return std::nullopt;
    switch (clase) {
    case Clase::Fecha: {
        const QDate f = QDate::fromString(r, QStringLiteral("d/M/yyyy"));
        if (!f.isValid())
            return std::nullopt;
        return f.toString(QStringLiteral("yyyyMMdd"));
    }
    case Clase::Euros:
        return Ceros(QString(r).remove(u'.'), largo);
    case Clase::Iban: {
        // Blanks go first, then the word that TextoLegible puts in front: "IBAN ES65 2100" becomes
        // "ES652100".
        QString t = QString(r).remove(u' ');
        if (t.startsWith(QStringLiteral("IBAN")))
            t.remove(0, 4);
        return t;
    }
    case Clase::Numero:
        return Ceros(r, largo);
    case Clase::Ninguna:
        break;
    }
    return std::nullopt;
}
} // namespace Editor
