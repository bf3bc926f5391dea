#pragma once
// The BIC (ISO 9362): four letters of the institution, two of its country, two
// letters or digits of the location and optionally three of the branch, in capitals.
#include <QByteArrayView>
#include <QStringView>

namespace SEPA {
enum class ErrorBic { Ninguno, Longitud, Formato };

ErrorBic ComprobarBic(QStringView bic);
ErrorBic ComprobarBic(QByteArrayView bic); // on the bytes of a record field
} // namespace SEPA
