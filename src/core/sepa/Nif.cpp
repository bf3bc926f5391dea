#include "Nif.h"

#include <QString>

namespace SEPA {
namespace {
bool Cifras(QStringView v)
{
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            return false;
    return !v.isEmpty();
}

// The letter of a DNI number: its value modulo 23.
QChar LetraDni(QStringView cifras)
{
    static constexpr char16_t Letras[] = u"TRWAGMYFPDXBNJZSQVHLCKE";
    int r = 0;
    for (QChar c : cifras)
        r = (r * 10 + (c.unicode() - u'0')) % 23;
    return QChar(Letras[r]);
}

// A company's CIF: Luhn over the seven digits gives a digit, and the letter the same
// digit stands for in "JABCDEFGHI"; either is accepted.
bool CifValido(QStringView nif)
{
    if (!QStringView(u"ABCDEFGHJNPQRSUVW").contains(nif[0]))
        return false;
    int suma = 0;
    for (qsizetype i = 0; i < 7; ++i) {
        int d = nif[1 + i].unicode() - u'0';
        if (i % 2 == 0 && (d *= 2) > 9)
            d -= 9;
        suma += d;
    }
    const int control = (10 - suma % 10) % 10;
    const QChar ultimo = nif[8];
    return ultimo == QChar(u'0' + control) || ultimo == QChar(u"JABCDEFGHI"[control]);
}
} // namespace

bool NifValido(QStringView nif)
{
    if (nif.size() != 9 || !Cifras(nif.sliced(1, 7)))
        return false;
    const QChar primero = nif[0];
    if (primero == u'K' || primero == u'L' || primero == u'M')
        return nif[8] == LetraDni(nif.sliced(1, 7));
    if (primero >= u'0' && primero <= u'9')
        return nif[8] == LetraDni(nif.first(8));
    if (primero == u'X' || primero == u'Y' || primero == u'Z') {
        const QString numero = QString(QChar(u'0' + (primero.unicode() - u'X'))) + nif.sliced(1, 7);
        return nif[8] == LetraDni(numero);
    }
    return CifValido(nif);
}
} // namespace SEPA
