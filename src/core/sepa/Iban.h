#pragma once
// The IBAN of the SEPA countries (ISO 13616): the registry of each country's length
// and account layout, the MOD 97-10 check (check digits 02 to 98), and the account's
// own check digits where they are public: Spain's two (CCC), Belgium, Montenegro
// and Norway. Values are compact: capitals, no blanks.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace SEPA {
struct PaisIban {
    const char *codigo;     // ISO 3166 alpha-2
    int largo;              // characters of the whole IBAN
    const char *estructura; // the account part: counts of n (digit), a (capital), c (either)
};

// The country's entry, or nullptr when it is not a SEPA country.
const PaisIban *BuscarPaisIban(QStringView pais);

enum class ErrorIban {
    Ninguno,
    Caracteres,      // not only capitals and digits
    Pais,            // not a SEPA country
    Longitud,        // not the length the country fixes
    Formato,         // the account part does not follow the country's layout
    Control,         // MOD 97 is not 1, or check digits 00, 01 or 99
    ControlNacional, // the account's own check digits (ES, BE, ME, NO)
};

ErrorIban ComprobarIban(QStringView iban);
// The same on the bytes of a record field (Windows-1252).
ErrorIban ComprobarIban(QByteArrayView iban);

// One check digit of a Spanish account over ten digits: weights 1 2 4 8 5 10 9 7 3 6,
// 11 gives 0 and 10 gives 1. -1 when the text is not ten digits.
int DigitoControlCcc(QStringView diez);

// MOD 97 of the IBAN turned round (country and check digits at the end), letters
// as 10 to 35; -1 when it holds anything but capitals and digits.
int RestoIban(QStringView iban);
} // namespace SEPA
