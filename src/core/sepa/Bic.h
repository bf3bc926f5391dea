#pragma once
// The BIC (ISO 9362): four letters of the institution, two of its country, two
// letters or digits of the location and optionally three of the branch, in capitals;
// the country one that ISO 3166 assigns.
#include <QByteArrayView>
#include <QStringView>

namespace SEPA {
enum class ErrorBic {
    Ninguno,
    Longitud,
    Formato,
    Pais, // letters 5 and 6 are no ISO 3166 country
};

ErrorBic ComprobarBic(QStringView bic);
ErrorBic ComprobarBic(QByteArrayView bic); // on the bytes of a record field
} // namespace SEPA
