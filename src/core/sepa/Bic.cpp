#include "Bic.h"

namespace SEPA {
ErrorBic ComprobarBic(QStringView bic)
{
    if (bic.size() != 8 && bic.size() != 11)
        return ErrorBic::Longitud;
    for (qsizetype i = 0; i < bic.size(); ++i) {
        const QChar c = bic[i];
        const bool letra = c >= u'A' && c <= u'Z';
        const bool cifra = c >= u'0' && c <= u'9';
        if (i < 6 ? !letra : !(letra || cifra))
            return ErrorBic::Formato;
    }
    return ErrorBic::Ninguno;
}
} // namespace SEPA
