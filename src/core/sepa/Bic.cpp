#include "Bic.h"

namespace SEPA {
namespace {
char16_t U(QChar c)
{
    return c.unicode();
}
char16_t U(char c)
{
    return static_cast<unsigned char>(c);
}

template <class V> ErrorBic Comprobar(V bic)
{
    if (bic.size() != 8 && bic.size() != 11)
        return ErrorBic::Longitud;
    for (qsizetype i = 0; i < bic.size(); ++i) {
        const char16_t c = U(bic[i]);
        const bool letra = c >= u'A' && c <= u'Z';
        const bool cifra = c >= u'0' && c <= u'9';
        if (i < 6 ? !letra : !(letra || cifra))
            return ErrorBic::Formato;
    }
    return ErrorBic::Ninguno;
}
} // namespace

ErrorBic ComprobarBic(QStringView bic)
{
    return Comprobar(bic);
}

ErrorBic ComprobarBic(QByteArrayView bic)
{
    return Comprobar(bic);
}
} // namespace SEPA
