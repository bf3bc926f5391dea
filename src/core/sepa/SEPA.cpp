#include "SEPA.h"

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
    grupos = grupos.trimmed();
    return sinPrefijo ? grupos : QStringLiteral("IBAN ") + grupos;
}

bool IbanValido(const QString &iban)
{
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
    return QString::number(Alfabeto().indexOf(caracter) + 1 + 9);
}

int Modulo97(QStringView cifras)
{
    int r = 0;
    for (QChar c : cifras) {
        // only digit texts reach here; anything else counts as a 0 digit
        const int d = c >= u'0' && c <= u'9' ? c.digitValue() : 0;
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
        switch (c.unicode()) {
        case u'ñ':
            c = u'n';
            break;
        case u'Ñ':
            c = u'N';
            break;
        case u'ç':
            c = u'c';
            break;
        case u'Ç':
            c = u'C';
            break;
        default:
            break;
        }
        r += permitidos.contains(c) ? c : u'0';
    }
    return r;
}
} // namespace SEPA
