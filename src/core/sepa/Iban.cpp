#include "Iban.h"

#include <array>

namespace SEPA {
namespace {
// The SEPA countries with their own IBAN prefix. Territories that use another
// country's IBAN (the Channel Islands, the French overseas departments) are under it.
constexpr std::array<PaisIban, 41> Registro{{
    {"AD", 24, "4n4n12c"},   {"AL", 28, "8n16c"},      {"AT", 20, "5n11n"},     {"BE", 16, "3n7n2n"},
    {"BG", 22, "4a4n2n8c"},  {"CH", 21, "5n12c"},      {"CY", 28, "3n5n16c"},   {"CZ", 24, "4n6n10n"},
    {"DE", 22, "8n10n"},     {"DK", 18, "4n9n1n"},     {"EE", 20, "2n2n11n1n"}, {"ES", 24, "4n4n1n1n10n"},
    {"FI", 18, "3n11n"},     {"FR", 27, "5n5n11c2n"},  {"GB", 22, "4a6n8n"},    {"GI", 23, "4a15c"},
    {"GR", 27, "3n4n16c"},   {"HR", 21, "7n10n"},      {"HU", 28, "3n4n1n15n1n"}, {"IE", 22, "4a6n8n"},
    {"IS", 26, "4n2n6n10n"}, {"IT", 27, "1a5n5n12c"},  {"LI", 21, "5n12c"},     {"LT", 20, "5n11n"},
    {"LU", 20, "3n13c"},     {"LV", 21, "4a13c"},      {"MC", 27, "5n5n11c2n"}, {"MD", 24, "2c18c"},
    {"ME", 22, "3n13n2n"},   {"MK", 19, "3n10c2n"},    {"MT", 31, "4a5n18c"},   {"NL", 18, "4a10n"},
    {"NO", 15, "4n6n1n"},    {"PL", 28, "8n16n"},      {"PT", 25, "4n4n11n2n"}, {"RO", 24, "4a16c"},
    {"SE", 24, "3n16n1n"},   {"SI", 19, "5n8n2n"},     {"SK", 24, "4n6n10n"},   {"SM", 27, "1a5n5n12c"},
    {"VA", 22, "3n15n"},
}};

bool EsCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
bool EsCifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool SigueEstructura(QStringView bban, const char *estructura)
{
    qsizetype i = 0;
    for (const char *p = estructura; *p;) {
        int n = 0;
        while (*p >= '0' && *p <= '9')
            n = n * 10 + (*p++ - '0');
        const char clase = *p++;
        for (int k = 0; k < n; ++k, ++i) {
            if (i >= bban.size())
                return false;
            const QChar c = bban[i];
            const bool bien = clase == 'n' ? EsCifra(c) : clase == 'a' ? EsCapital(c) : EsCifra(c) || EsCapital(c);
            if (!bien)
                return false;
        }
    }
    return i == bban.size();
}

// Adds the digits that stand for one character to a running MOD 97.
int Sumar(int resto, QChar c)
{
    if (EsCifra(c))
        return (resto * 10 + (c.unicode() - u'0')) % 97;
    const int v = c.unicode() - u'A' + 10;
    return (resto * 100 + v) % 97;
}
} // namespace

const PaisIban *BuscarPaisIban(QStringView pais)
{
    for (const PaisIban &p : Registro)
        if (pais == QLatin1StringView(p.codigo))
            return &p;
    return nullptr;
}

int RestoIban(QStringView iban)
{
    int resto = 0;
    const qsizetype n = iban.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = iban[(k + 4) % n];
        if (!EsCifra(c) && !EsCapital(c))
            return -1;
        resto = Sumar(resto, c);
    }
    return resto;
}

int DigitoControlCcc(QStringView diez)
{
    static constexpr int Pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    if (diez.size() != 10)
        return -1;
    int suma = 0;
    for (int i = 0; i < 10; ++i) {
        if (!EsCifra(diez[i]))
            return -1;
        suma += (diez[i].unicode() - u'0') * Pesos[i];
    }
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

ErrorIban ComprobarIban(QStringView iban)
{
    for (QChar c : iban)
        if (!EsCifra(c) && !EsCapital(c))
            return ErrorIban::Caracteres;
    const PaisIban *pais = BuscarPaisIban(iban.left(2));
    if (!pais)
        return ErrorIban::Pais;
    if (iban.size() != pais->largo)
        return ErrorIban::Longitud;
    if (!EsCifra(iban[2]) || !EsCifra(iban[3]) || !SigueEstructura(iban.mid(4), pais->estructura))
        return ErrorIban::Formato;
    if (RestoIban(iban) != 1)
        return ErrorIban::Control;
    if (iban.startsWith(u"ES")) {
        // ES cc EEEE OOOO D D NNNNNNNNNN
        const QString primero = QStringLiteral("00") + iban.mid(4, 8);
        if (DigitoControlCcc(primero) != iban[12].unicode() - u'0' ||
            DigitoControlCcc(iban.mid(14, 10)) != iban[13].unicode() - u'0')
            return ErrorIban::ControlNacional;
    }
    return ErrorIban::Ninguno;
}
} // namespace SEPA
