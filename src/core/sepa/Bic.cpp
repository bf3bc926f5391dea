/*
 * Checks a BIC's length, then its characters, then its country, and returns the first fault found.
 * The text and byte overloads apply the same rules; the byte one classifies characters through a
 * table, and both end in PaisAsignado. That lookup indexes a table by two letters without a range
 * check, so the character pass must come before it.
 */
#include "Bic.h"

#include <array>

namespace SEPA {
namespace {
char16_t U(QChar c)
{
    return c.unicode();
}
// Through unsigned char, as plain char may be signed and a byte of 0x80 or above would then widen
// to a wrong code unit.
char16_t U(char c)
{
    return static_cast<unsigned char>(c);
}

// The ISO 3166-1 alpha-2 codes, two letters each, in order.
constexpr char Paises3166[] = "ADAEAFAGAIALAMAOAQARASATAUAWAXAZBABBBDBE"
                              "BFBGBHBIBJBLBMBNBOBQBRBSBTBVBWBYBZCACCCD"
                              "CFCGCHCICKCLCMCNCOCRCUCVCWCXCYCZDEDJDKDM"
                              "DODZECEEEGEHERESETFIFJFKFMFOFRGAGBGDGEGF"
                              "GGGHGIGLGMGNGPGQGRGSGTGUGWGYHKHMHNHRHTHU"
                              "IDIEILIMINIOIQIRISITJEJMJOJPKEKGKHKIKMKN"
                              "KPKRKWKYKZLALBLCLILKLRLSLTLULVLYMAMCMDME"
                              "MFMGMHMKMLMMMNMOMPMQMRMSMTMUMVMWMXMYMZNA"
                              "NCNENFNGNINLNONPNRNUNZOMPAPEPFPGPHPKPLPM"
                              "PNPRPSPTPWPYQARERORSRURWSASBSCSDSESGSHSI"
                              "SJSKSLSMSNSOSRSSSTSVSXSYSZTCTDTFTGTHTJTK"
                              "TLTMTNTOTRTTTVTWTZUAUGUMUSUYUZVAVCVEVGVI"
                              "VNVUWFWSYEYTZAZMZW";

// Country letters to whether ISO 3166 assigns them, built once.
const std::array<bool, 26 * 26> &PaisesAsignados()
{
    static const std::array<bool, 26 * 26> t = [] {
        std::array<bool, 26 * 26> a{};
        // The bound stops before the terminating NUL could be taken as a letter. Each pair sets
        // one place: "ES" sets 4 * 26 + 18 = 122.
        for (size_t i = 0; i + 1 < sizeof(Paises3166); i += 2)
            a[size_t((Paises3166[i] - 'A') * 26 + (Paises3166[i + 1] - 'A'))] = true;
        return a;
    }();
    return t;
}

// Positions 5 and 6, already known to be capitals.
template <class V> bool PaisAsignado(V bic)
{
    return PaisesAsignados()[size_t((U(bic[4]) - u'A') * 26 + (U(bic[5]) - u'A'))];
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
    // ABCDESMM passes with ES, while ABCDXXMM is well formed but fails here, XX not being in the
    // list.
    return PaisAsignado(bic) ? ErrorBic::Ninguno : ErrorBic::Pais;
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
        // Positions 0 to 5 must be capitals; from 6 on either class will do, and 0 marks every
        // other byte.
        if (i < 6 ? c != 1 : c == 0)
            return ErrorBic::Formato;
    }
    return PaisAsignado(bic) ? ErrorBic::Ninguno : ErrorBic::Pais;
}
} // namespace SEPA
