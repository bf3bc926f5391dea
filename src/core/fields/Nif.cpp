#include "Nif.h"

#include "listing/TextoNumero.h"

#include <QStringList>

namespace {
// Each entry: the first two decimals of r / 23, then the letter of remainder r.
QString TablaLetras()
{
    return QStringLiteral("00T 04R 08W 13A 17G 21M 26Y 30F 34P 39D 43X 47B ") +
           QStringLiteral("52N 56J 60Z 65S 69Q 73V 78H 82L 86C 91K 95E");
}

// First two decimals of the fractional part of n / 23, taken exactly on the
// ten-thousandths of n (also for negative or fractional numbers).
int DosDecimalesEntre23(Decimal n)
{
    constexpr qint64 Periodo = 23 * Decimal::Escala;
    qint64 resto = n.Diezmilesimas() % Periodo;
    if (resto < 0)
        resto += Periodo;
    return int(resto * 100 / Periodo);
}

QChar Letra(Decimal n)
{
    const QString clave = QString::number(DosDecimalesEntre23(n) + 100).right(2);
    const QString tabla = TablaLetras();
    for (qsizetype i = 0; i + 2 < tabla.size(); i += 4) {
        if (tabla.mid(i, 2) == clave)
            return tabla[i + 2];
    }
    return u'?';
}
} // namespace

void LetraNif(QString &texto)
{
    if (!texto.endsWith(u'?') || texto.endsWith(QStringLiteral("(?")))
        return;
    const QChar letra = Letra(TextoNumero::LeerNumero(texto));
    texto.chop(1);
    if (TextoNumero::LeerNumero(texto) > Decimal())
        texto += letra;
}

void ExpandirCodigo(QString &texto)
{
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return;
    qsizetype p = s.indexOf(u'.');
    if (p < 0)
        p = s.indexOf(u',');
    constexpr qsizetype Largo = 8;
    if (p < 0) {
        if (s.size() > Largo)
            return;
        if (s.size() <= 2) {
            texto = s.leftJustified(Largo, u'0');
            return;
        }
        static const QStringList cortos{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("43"),
                                        QStringLiteral("44")};
        const qsizetype k = cortos.contains(s.left(2)) ? 2 : 3;
        texto = s.left(k) + QString(Largo - s.size(), u'0') + s.mid(k);
        return;
    }
    // p is 0-based here: p characters before the separator, Largo - p kept after it
    if (p > Largo)
        return;
    const qsizetype resto = Largo - p;
    texto = s.left(p) + s.mid(p + 1).rightJustified(resto, u'0').right(resto);
}
