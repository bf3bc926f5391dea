#pragma once
// The SEPA creditor identifier (AT-02): country code, two check digits, a business
// code of three characters and the national identifier. The check digits are ISO
// 7064 MOD 97-10 over the national identifier, the country and "00", letters as 10
// to 35; the business code takes no part.
#include <QString>
#include <QStringView>

namespace SEPA {
enum class ErrorIdAcreedor {
    Ninguno,
    Longitud,   // fewer than eight characters: nothing after the business code
    Caracteres, // not only capitals and digits
    Pais,       // the first two are not letters
    Control,
};

ErrorIdAcreedor ComprobarIdAcreedor(QStringView id);

// The two check digits the identifier should carry, or the empty text when it is
// not of the form above.
QString ControlIdAcreedor(QStringView id);
} // namespace SEPA
