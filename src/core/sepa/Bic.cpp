#include "Bic.h"

#include <array>

namespace SEPA {
namespace {
char16_t U(QChar c)
{
    return c.unicode();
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
    // Every debit's BIC, twice (its own rule and the country against the IBAN's):
    // a table of the two classes instead of ranges.
    static constexpr auto Clase = [] {
        std::array<quint8, 256> t{}; // 1 capital, 2 digit
        for (int c = 'A'; c <= 'Z'; ++c)
            t[size_t(c)] = 1;
        for (int c = '0'; c <= '9'; ++c)
            t[size_t(c)] = 2;
        return t;
    }();
    if (bic.size() != 8 && bic.size() != 11)
        return ErrorBic::Longitud;
    for (qsizetype i = 0; i < bic.size(); ++i) {
        const quint8 c = Clase[static_cast<unsigned char>(bic[i])];
        if (i < 6 ? c != 1 : c == 0)
            return ErrorBic::Formato;
    }
    return ErrorBic::Ninguno;
}
} // namespace SEPA
