/*
 * Turns number texts into Decimal values and lays Decimal values out as text. Both readers feed
 * their digits one by one to the same accumulator, so they share its rounding and saturation and
 * differ only in which characters they accept. Going the other way, a pattern is first parsed into
 * counts and flags, and the rounded value is then built up as digit strings. FormatoCentimos stays
 * apart from this and works on the characters alone. The functions keep no state between calls.
 */
#include "TextoNumero.h"

#include "support/Regional.h"

#include <limits>

namespace TextoNumero {
namespace {
bool EsBlanco(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool EsCifra(QChar c)
{
    // Only ASCII digits count; QChar's own digit test would also accept those of other scripts.
    return c >= u'0' && c <= u'9';
}

// Builds a value from its digits, saturating and rounding the fifth decimal on.
class Acumulador {
public:
    void Entero(int cifra)
    {
        // Once full, the accumulator stays full: later digits are ignored and Valor returns the
        // limit instead of a wrapped number.
        if (lleno_)
            return;
        // one whole unit below the top, so that the four decimals still fit
        if (entero_ > (std::numeric_limits<qint64>::max() / Decimal::Escala - 1 - cifra) / 10)
            lleno_ = true;
        else
            entero_ = entero_ * 10 + cifra;
    }
    void Fraccion(int cifra)
    {
        // Four decimals are kept, the fifth only decides the rounding and the rest are dropped:
        // 1.23456 leaves 2345 with rounding up, so 1.2346.
        if (decimales_ < 4)
            fraccion_ = fraccion_ * 10 + cifra;
        else if (decimales_ == 4)
            redondeo_ = cifra >= 5;
        ++decimales_;
    }
    Decimal Valor(bool negativo) const
    {
        if (lleno_) {
            // The negative limit is -max rather than the type's minimum, so its sign can be turned
            // round without overflow.
            const qint64 tope = std::numeric_limits<qint64>::max();
            return Decimal::DesdeDiezmilesimas(negativo ? -tope : tope);
        }
        // Scales short fractions to ten-thousandths: a single digit 5 becomes 5000.
        qint64 f = fraccion_;
        for (int i = decimales_; i < 4; ++i)
            f *= 10;
        Decimal d = Decimal::DesdeDiezmilesimas(entero_ * Decimal::Escala + f) +
                    Decimal::DesdeDiezmilesimas(redondeo_ ? 1 : 0);
        // The sign goes on after rounding the magnitude, which is what sends halves away from zero
        // on both sides.
        return negativo ? -d : d;
    }

private:
    qint64 entero_ = 0;
    qint64 fraccion_ = 0;
    int decimales_ = 0;
    bool redondeo_ = false;
    bool lleno_ = false;
};

struct Patron {
    QString prefijo, sufijo;
    bool agrupar = false;
    int minimoEnteros = 0;
    int minimoDecimales = 0;
    int maximoDecimales = 0;
};

bool EsMarcaPatron(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Splits a pattern into the text before its first mark, the text after its last one and the counts
// between. "#,##0.00" gives grouping, one compulsory whole digit and exactly two decimals. A "#"
// before the point adds nothing, since significant whole digits are always written.
Patron AnalizarPatron(const QString &texto)
{
    Patron p;
    qsizetype inicio = 0;
    while (inicio < texto.size() && !EsMarcaPatron(texto[inicio]))
        ++inicio;
    qsizetype fin = texto.size();
    while (fin > inicio && !EsMarcaPatron(texto[fin - 1]))
        --fin;
    p.prefijo = texto.left(inicio);
    p.sufijo = texto.mid(fin);
    bool enDecimales = false;
    for (qsizetype i = inicio; i < fin; ++i) {
        const QChar c = texto[i];
        if (c == u'.') {
            enDecimales = true;
        } else if (enDecimales) {
            if (c == u'0')
                ++p.minimoDecimales, ++p.maximoDecimales;
            else if (c == u'#')
                ++p.maximoDecimales;
        } else if (c == u',') {
            p.agrupar = true;
        } else if (c == u'0') {
            ++p.minimoEnteros;
        }
    }
    return p;
}

QString Agrupar(const QString &cifras)
{
    QString r;
    r.reserve(cifras.size() + cifras.size() / 3);
    for (qsizetype i = 0; i < cifras.size(); ++i) {
        // A separator goes wherever a multiple of three digits remains: in "1234567" before the 2
        // and the 5.
        if (i > 0 && (cifras.size() - i) % 3 == 0)
            r += Regional::SeparadorMiles;
        r += cifras[i];
    }
    return r;
}
} // namespace

Decimal LeerNumero(QStringView texto)
{
    Acumulador a;
    bool negativo = false, signo = false, punto = false;
    for (QChar c : texto) {
        // Blanks are skipped even between digits and before the sign is settled, so "- 1 234"
        // reads as -1234.
        if (EsBlanco(c))
            continue;
        if (!signo && (c == u'-' || c == u'+')) {
            negativo = c == u'-';
            signo = true;
        } else if (EsCifra(c)) {
            punto ? a.Fraccion(c.digitValue()) : a.Entero(c.digitValue());
        } else if (c == u'.' && !punto) {
            punto = true;
        } else {
            break;
        }
        signo = true; // a sign only counts before the first digit or point
    }
    return a.Valor(negativo);
}

std::optional<Decimal> LeerNumeroRegional(QStringView texto)
{
    // Only the outer blanks are dropped; one inside the number makes the whole text fail.
    const QStringView t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    Acumulador a;
    bool cifras = false, decimal = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (EsCifra(c)) {
            decimal ? a.Fraccion(c.digitValue()) : a.Entero(c.digitValue());
            // Needed so that a lone sign or separator is refused instead of reading as 0.
            cifras = true;
        } else if (c == Regional::SeparadorMiles && !decimal) {
            // grouping marks carry no value, wherever they stand
        } else if (c == Regional::SeparadorDecimal && !decimal) {
            decimal = true;
        } else {
            return std::nullopt;
        }
    }
    if (!cifras)
        return std::nullopt;
    return a.Valor(negativo);
}

QString FormatearNumero(Decimal valor, const QString &patron)
{
    const Patron p = AnalizarPatron(patron);
    // Decimal holds four decimals, so rounding goes no further; a longer pattern gets zeros added
    // below.
    const int decimales = qMin(p.maximoDecimales, 4);
    const Decimal r = valor.Redondeado(decimales);
    const qint64 d = r.Diezmilesimas();
    const quint64 magnitud = d < 0 ? quint64(-d) : quint64(d);

    // A zero whole part starts out empty, and only the pattern's compulsory digits bring a 0 back:
    // 0.5 gives ",5" with "#.0" but "0,5" with "0.0".
    QString enteros =
        magnitud / Decimal::Escala == 0 ? QString() : QString::number(magnitud / Decimal::Escala);
    // Padding comes before grouping so that the added zeros are grouped too: 7 with "0,000" gives
    // "0.007".
    if (enteros.size() < p.minimoEnteros)
        enteros = enteros.rightJustified(p.minimoEnteros, u'0');
    if (p.agrupar)
        enteros = Agrupar(enteros);

    // The remainder has lost its leading zeros and must regain them before the cut: 0.05 leaves
    // 500, then "0500", then "05" for two decimals.
    QString fraccion = QString::number(magnitud % Decimal::Escala).rightJustified(4, u'0').left(decimales);
    fraccion = fraccion.leftJustified(p.maximoDecimales, u'0');
    // Drops zeros only down to the compulsory decimals: with "0.0#", 1.50 becomes "1,5" and 2
    // stays "2,0".
    while (fraccion.size() > p.minimoDecimales && fraccion.endsWith(u'0'))
        fraccion.chop(1);

    QString texto = p.prefijo + enteros;
    if (!fraccion.isEmpty())
        texto += Regional::SeparadorDecimal + fraccion;
    texto += p.sufijo;
    // The sign is taken from the rounded value, so -0.001 with "0.00" shows no minus; it goes in
    // front of the prefix.
    return r.EsNegativo() ? u'-' + texto : texto;
}

std::optional<QString> FormatoCentimos(QStringView cifras, bool mostrarCero)
{
    if (cifras.isEmpty())
        return std::nullopt;
    for (QChar c : cifras)
        if (!EsCifra(c))
            return std::nullopt;
    qsizetype ceros = 0;
    while (ceros < cifras.size() && cifras[ceros] == u'0')
        ++ceros;
    if (ceros == cifras.size() && !mostrarCero)
        return QString();
    // At least three digits leave one for the whole part: "5" becomes "005" and then "0,05", while
    // "00123456" gives "1.234,56".
    QString significativas = cifras.mid(ceros).toString().rightJustified(3, u'0');
    const qsizetype enteros = significativas.size() - 2;
    return Agrupar(significativas.left(enteros)) + Regional::SeparadorDecimal + significativas.mid(enteros);
}
} // namespace TextoNumero

QString FormatoImporte(Decimal valor, const QString &patron, bool mostrarCero)
{
    // The test is on the value before the pattern rounds it, so 0.001 still appears as "0,00" with
    // mostrarCero false.
    if (!mostrarCero && valor.EsCero())
        return QString();
    return TextoNumero::FormatearNumero(
        valor, patron.isEmpty() ? QString::fromLatin1(TextoNumero::PatronImporte) : patron);
}

QString FormatoImporte(const QString &valor, const QString &patron, bool mostrarCero)
{
    return FormatoImporte(TextoNumero::LeerNumero(valor), patron, mostrarCero);
}

QString TextoConPunto(const QString &valor, int ancho, const QString &patron)
{
    const QString p = patron.isEmpty() ? QString::fromLatin1(TextoNumero::PatronPlano) : patron;
    const std::optional<Decimal> numero = TextoNumero::LeerNumeroRegional(valor);
    QString s = numero ? TextoNumero::FormatearNumero(*numero, p) : valor;
    if (ancho >= 1)
        s = QString(QString(ancho, u' ') + s).right(ancho);
    // Only the first comma is changed, which is enough for a pattern without grouping, where the
    // decimal one is the only comma.
    const qsizetype coma = s.indexOf(u',');
    if (coma >= 0)
        s[coma] = u'.';
    return s;
}
