/*
 * Completes partly typed dates and reads numeric ones. Completion only cuts and fills in text,
 * then asks the numeric reader whether the result is a real date, so the two agree on what is
 * accepted. The reference date is a single value shared by the whole program; the first completion
 * sets it unless a caller has done so before.
 */
#include "Fechas.h"

#include <QStringList>

namespace {
// Returned by reference, so the getter, the setter and the completion all work on the same date.
QDate &Referencia()
{
    static QDate fecha;
    return fecha;
}

bool SoloDigitos(const QString &s, qsizetype minimo, qsizetype maximo)
{
    // With the length bounded and only ASCII digits let through, the later toInt calls can neither
    // fail nor overflow.
    if (s.size() < minimo || s.size() > maximo)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

QString FechaHoy()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QDate FechaReferencia()
{
    return Referencia();
}

void PonerFechaReferencia(const QDate &fecha)
{
    Referencia() = fecha;
}

int AnioCompleto(int anio)
{
    if (anio >= 0 && anio <= 29)
        return 2000 + anio;
    if (anio >= 30 && anio <= 99)
        return 1900 + anio;
    return anio;
}

std::optional<QDate> LeerFechaNumerica(const QString &texto)
{
    const QStringList partes = texto.split(u'/');
    if (partes.size() != 3 || !SoloDigitos(partes[0], 1, 2) || !SoloDigitos(partes[1], 1, 2) ||
        !SoloDigitos(partes[2], 1, 4))
        return std::nullopt;
    int anio = partes[2].toInt();
    // A year written with one or two digits goes through the window; "0024" is 24 AD
    // and no date the program deals in, so longer forms below 100 are refused.
    if (partes[2].size() <= 2)
        anio = AnioCompleto(anio);
    else if (anio < 100)
        return std::nullopt;
    // Impossible days such as 31/2 pass the digit checks and are caught by isValid.
    const QDate fecha(anio, partes[1].toInt(), partes[0].toInt());
    if (!fecha.isValid())
        return std::nullopt;
    return fecha;
}

QString CompletarFecha(const QString &texto)
{
    const qsizetype barras = texto.count(u'/');
    // Done before the text is looked at, so even an empty text fixes the reference date.
    // LeerFechaTexto in FormatoCampo.cpp relies on this.
    if (!Referencia().isValid())
        Referencia() = QDate::fromString(FechaHoy(), QStringLiteral("dd/MM/yyyy"));
    const QString mes = QString::number(Referencia().month());
    const QString anio = QString::number(Referencia().year());
    const qsizetype n = texto.size();

    QString candidato;
    // Without slashes the digits are cut by position. With a reference in March 2024, "15" gives
    // "15/3/2024", "1504" gives "15/04/2024" and "150424" gives "15/04/24".
    if (barras == 0) {
        if (n == 1 || n == 2)
            candidato = texto + u'/' + mes + u'/' + anio;
        else if (n == 3 || n == 4)
            candidato = texto.left(2) + u'/' + texto.mid(2) + u'/' + anio;
        else
            candidato = texto.left(2) + u'/' + texto.mid(2, 2) + u'/' + texto.mid(4);
    } else if (barras == 1) {
        // "15/" lacks month and year, "15/4" only the year.
        candidato = texto.endsWith(u'/') ? QString(texto + mes + u'/' + anio) : QString(texto + u'/' + anio);
    } else if (barras == 2 && texto.endsWith(u'/')) {
        candidato = texto + anio;
    } else {
        candidato = texto;
    }
    // The text is returned as built, so a two-digit year stays two digits long.
    return LeerFechaNumerica(candidato) ? candidato : QString();
}
