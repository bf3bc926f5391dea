/*
 * Both halves work one character at a time. The IBAN check turns the text into digits and takes
 * their remainder by 97; the two text reductions test each character against CaracteresSEPA and
 * ask LetraBase for a substitute.
 */
#include "SEPA.h"

#include <array>

namespace SEPA {
namespace {
const QString &Alfabeto()
{
    static const QString a = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return a;
}
} // namespace

QString IbanTexto(const QString &iban, bool sinPrefijo)
{
    if (iban.trimmed().isEmpty())
        return QString();
    QString grupos;
    for (qsizetype i = 0; i < iban.size(); i += 4)
        grupos += u' ' + iban.mid(i, 4);
    // The loop puts a blank before each group, so the first one is trimmed off.
    grupos = grupos.trimmed();
    return sinPrefijo ? grupos : QStringLiteral("IBAN ") + grupos;
}

bool IbanValido(const QString &iban)
{
    // The first four characters go to the end before the digits are read. A blank is not skipped
    // but counts as 9, so the IBAN must come ungrouped.
    const QString girado = iban.mid(4) + iban.left(4);
    QString cifras;
    cifras.reserve(girado.size() * 2);
    for (QChar c : girado)
        cifras += IbanDigitos(c);
    return Modulo97(cifras) == 1;
}

QString IbanDigitos(QChar caracter)
{
    if (caracter >= u'0' && caracter <= u'9')
        return QString(caracter);
    // indexOf gives -1 for anything but a capital, hence 9; "A" gives 0 + 1 + 9 = 10.
    return QString::number(Alfabeto().indexOf(caracter) + 1 + 9);
}

int Modulo97(QStringView cifras)
{
    int r = 0;
    for (QChar c : cifras) {
        // only digit texts reach here; anything else counts as a 0 digit
        const int d = c >= u'0' && c <= u'9' ? c.digitValue() : 0;
        // Reducing at each digit keeps the value at 96 * 10 + 9 = 969 at most, whatever the
        // length.
        r = (r * 10 + d) % 97;
    }
    return r;
}

QString TextoSEPA(const QString &texto)
{
    static const QString permitidos = QString::fromUtf16(CaracteresSEPA);
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (!permitidos.contains(c) && c.isLetter())
            c = LetraBase(c);
        // Tested again because LetraBase returns a letter such as "Ω" unchanged, and that must end
        // as "0".
        r += permitidos.contains(c) ? c : u'0';
    }
    return r;
}

QString TextoReducido(const QString &texto)
{
    // Looked up by code, not searched: every name and address of an export comes here.
    static const auto enSepa = [] {
        std::array<bool, 128> t{};
        for (const char16_t *c = CaracteresSEPA; *c; ++c)
            t[*c] = true;
        return t;
    }();
    QString r = texto;
    for (QChar &c : r) {
        if (c.unicode() < 128 && enSepa[c.unicode()])
            continue;
        // Used only when c itself is a letter: "™" decomposes to "TM" but becomes a blank.
        const QChar base = LetraBase(c);
        if (c == u'&')
            c = u'Y';
        else if (c.isLetter() && base.unicode() < 128 && enSepa[base.unicode()])
            c = base;
        else
            c = u' ';
    }
    return r;
}

QChar LetraBase(QChar letra)
{
    // Letters without a decomposition that still have a plain Latin form.
    switch (letra.unicode()) {
    case u'Æ':
        return u'A';
    case u'æ':
        return u'a';
    case u'Ð':
        return u'D';
    case u'ð':
        return u'd';
    case u'Ø':
        return u'O';
    case u'ø':
        return u'o';
    case u'Þ':
        return u'T';
    case u'þ':
        return u't';
    case u'ß':
        return u's';
    case u'Œ':
        return u'O';
    case u'œ':
        return u'o';
    case u'ƒ':
        return u'f';
    default:
        break;
    }
    // Accented letters (and "ª", "º") decompose into their base letter first.
    const QString partes = letra.decomposition();
    // "½" decomposes to a text that starts with the digit "1", so it is returned as it is.
    if (!partes.isEmpty() && partes.at(0).unicode() < 128 && partes.at(0).isLetter())
        return partes.at(0);
    return letra;
}
} // namespace SEPA
