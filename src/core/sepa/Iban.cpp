#include "Iban.h"

#include <array>

namespace SEPA {
namespace {
// The SEPA countries with their own IBAN prefix. Territories that use another
// country's IBAN (the Channel Islands, the French overseas departments) are under it.
constexpr std::array<PaisIban, 41> Registro{{
    {"AD", 24, "4n4n12c"},   {"AL", 28, "8n16c"},     {"AT", 20, "5n11n"},       {"BE", 16, "3n7n2n"},
    {"BG", 22, "4a4n2n8c"},  {"CH", 21, "5n12c"},     {"CY", 28, "3n5n16c"},     {"CZ", 24, "4n6n10n"},
    {"DE", 22, "8n10n"},     {"DK", 18, "4n9n1n"},    {"EE", 20, "2n2n11n1n"},   {"ES", 24, "4n4n1n1n10n"},
    {"FI", 18, "3n11n"},     {"FR", 27, "5n5n11c2n"}, {"GB", 22, "4a6n8n"},      {"GI", 23, "4a15c"},
    {"GR", 27, "3n4n16c"},   {"HR", 21, "7n10n"},     {"HU", 28, "3n4n1n15n1n"}, {"IE", 22, "4a6n8n"},
    {"IS", 26, "4n2n6n10n"}, {"IT", 27, "1a5n5n12c"}, {"LI", 21, "5n12c"},       {"LT", 20, "5n11n"},
    {"LU", 20, "3n13c"},     {"LV", 21, "4a13c"},     {"MC", 27, "5n5n11c2n"},   {"MD", 24, "2c18c"},
    {"ME", 22, "3n13n2n"},   {"MK", 19, "3n10c2n"},   {"MT", 31, "4a5n18c"},     {"NL", 18, "4a10n"},
    {"NO", 15, "4n6n1n"},    {"PL", 28, "8n16n"},     {"PT", 25, "4n4n11n2n"},   {"RO", 24, "4a16c"},
    {"SE", 24, "3n16n1n"},   {"SI", 19, "5n8n2n"},    {"SK", 24, "4n6n10n"},     {"SM", 27, "1a5n5n12c"},
    {"VA", 22, "3n15n"},
}};

// The checks run on text and on the bytes of a record alike.
char16_t U(QChar c)
{
    return c.unicode();
}
char16_t U(char c)
{
    return static_cast<unsigned char>(c);
}
template <class C> bool EsCapital(C c)
{
    return U(c) >= u'A' && U(c) <= u'Z';
}
template <class C> bool EsCifra(C c)
{
    return U(c) >= u'0' && U(c) <= u'9';
}

// A character's class: 1 digit, 2 capital, 0 anything else. On bytes a table, as
// every debit's account goes through here.
constexpr std::array<quint8, 256> ClaseByte = [] {
    std::array<quint8, 256> t{};
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = 1;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[size_t(c)] = 2;
    return t;
}();
quint8 Clase(char c)
{
    return ClaseByte[static_cast<unsigned char>(c)];
}
quint8 Clase(QChar c)
{
    return EsCifra(c) ? 1 : EsCapital(c) ? 2 : 0;
}

// Each country's account layout as one class per position (1 digit, 2 capital, 3
// either), worked out once from the registry: every IBAN is held against it.
struct Plantilla {
    std::array<quint8, 34> clase{};
    qsizetype largo = 0;
};
const std::array<Plantilla, Registro.size()> &Plantillas()
{
    static const std::array<Plantilla, Registro.size()> plantillas = [] {
        std::array<Plantilla, Registro.size()> t{};
        for (size_t k = 0; k < Registro.size(); ++k) {
            Plantilla &pl = t[k];
            for (const char *p = Registro[k].estructura; *p;) {
                int n = 0;
                while (*p >= '0' && *p <= '9')
                    n = n * 10 + (*p++ - '0');
                const char clase = *p++;
                for (int i = 0; i < n && pl.largo < qsizetype(pl.clase.size()); ++i)
                    pl.clase[size_t(pl.largo++)] = clase == 'n' ? 1 : clase == 'a' ? 2 : 3;
            }
        }
        return t;
    }();
    return plantillas;
}

template <class V> bool SigueEstructura(V bban, const Plantilla &pl)
{
    if (bban.size() != pl.largo)
        return false;
    for (qsizetype i = 0; i < bban.size(); ++i) {
        if (!(Clase(bban[i]) & pl.clase[size_t(i)]))
            return false;
    }
    return true;
}

// Country letters to registry entry, built once: every IBAN is looked up.
const std::array<qint8, 26 * 26> &IndicePaises()
{
    static const std::array<qint8, 26 * 26> indice = [] {
        std::array<qint8, 26 * 26> t;
        t.fill(-1);
        for (size_t k = 0; k < Registro.size(); ++k)
            t[size_t((Registro[k].codigo[0] - 'A') * 26 + (Registro[k].codigo[1] - 'A'))] = qint8(k);
        return t;
    }();
    return indice;
}

template <class V> const PaisIban *Buscar(V pais)
{
    if (pais.size() != 2 || !EsCapital(pais[0]) || !EsCapital(pais[1]))
        return nullptr;
    const qint8 k = IndicePaises()[size_t((U(pais[0]) - u'A') * 26 + (U(pais[1]) - u'A'))];
    return k < 0 ? nullptr : &Registro[size_t(k)];
}

template <class V> int Resto(V iban)
{
    // Turned round: the account part first, then country and check digits (a text
    // shorter than that as it stands). Reduced only when the running value could
    // overflow: one division every dozen characters instead of one each.
    quint64 resto = 0;
    const qsizetype giro = iban.size() < 4 ? 0 : 4;
    for (V parte : {iban.sliced(giro), iban.first(giro)}) {
        for (qsizetype k = 0; k < parte.size(); ++k) {
            const auto c = parte[k];
            const quint8 clase = Clase(c);
            if (clase == 1)
                resto = resto * 10 + (U(c) - u'0');
            else if (clase == 2)
                resto = resto * 100 + (U(c) - u'A' + 10);
            else
                return -1;
            if (resto >= (quint64(1) << 56))
                resto %= 97;
        }
    }
    return int(resto % 97);
}

template <class V> int Ccc(V diez, bool conCeros)
{
    static constexpr int Pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    // conCeros: the first digit uses "00" + bank + office, given as eight digits
    const qsizetype desde = conCeros ? 2 : 0;
    if (diez.size() != 10 - desde)
        return -1;
    int suma = 0;
    for (qsizetype i = 0; i < diez.size(); ++i) {
        if (!EsCifra(diez[i]))
            return -1;
        suma += (U(diez[i]) - u'0') * Pesos[i + desde];
    }
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

// ISO 13616 leaves 00, 01 and 99 unused: MOD 97 alone would let them through.
template <class V> bool DigitosControlPosibles(V iban)
{
    const int cd = (U(iban[2]) - u'0') * 10 + (U(iban[3]) - u'0');
    return cd >= 2 && cd <= 98;
}

// The value of a run of digits modulo m.
template <class V> int Modulo(V cifras, int m)
{
    int r = 0;
    for (qsizetype i = 0; i < cifras.size(); ++i)
        r = (r * 10 + (U(cifras[i]) - u'0')) % m;
    return r;
}

// The account's own check digits where the country has them and they are public:
// Belgium (MOD 97 of the first ten digits, 97 for 0), Montenegro (the whole account
// MOD 97 is 1), Norway (weights 6 7 8 9 4 5 6 7 8 9 MOD 11 on eleven digits; an
// account of the old postal giro, 0000 and seven digits, by Luhn). Spain's CCC has
// its own path. The layout has made every place a digit.
template <class V> bool ControlNacionalBien(V iban)
{
    const char16_t a = U(iban[0]), b = U(iban[1]);
    const V bban = iban.sliced(4);
    if (a == u'B' && b == u'E') {
        const int r = Modulo(bban.first(10), 97);
        return (r == 0 ? 97 : r) == Modulo(bban.sliced(10), 100);
    }
    if (a == u'M' && b == u'E')
        return Modulo(bban, 97) == 1;
    if (a == u'N' && b == u'O') {
        const auto d = [&bban](qsizetype i) { return int(U(bban[i]) - u'0'); };
        if (d(0) == 0 && d(1) == 0 && d(2) == 0 && d(3) == 0) {
            int suma = 0;
            for (qsizetype i = 0; i < 7; ++i) {
                int v = d(10 - i);
                if (i % 2 == 1 && (v *= 2) > 9)
                    v -= 9;
                suma += v;
            }
            return suma % 10 == 0;
        }
        static constexpr int Pesos[] = {6, 7, 8, 9, 4, 5, 6, 7, 8, 9};
        int suma = 0;
        for (qsizetype i = 0; i < 10; ++i)
            suma += d(i) * Pesos[i];
        return suma % 11 == d(10);
    }
    return true;
}

template <class V> ErrorIban Comprobar(V iban)
{
    for (qsizetype i = 0; i < iban.size(); ++i)
        if (!Clase(iban[i]))
            return ErrorIban::Caracteres;
    const PaisIban *pais = Buscar(iban.first(std::min<qsizetype>(2, iban.size())));
    if (!pais)
        return ErrorIban::Pais;
    if (iban.size() != pais->largo)
        return ErrorIban::Longitud;
    if (Clase(iban[2]) != 1 || Clase(iban[3]) != 1 ||
        !SigueEstructura(iban.sliced(4), Plantillas()[size_t(pais - Registro.data())]))
        return ErrorIban::Formato;
    if (Resto(iban) != 1 || !DigitosControlPosibles(iban))
        return ErrorIban::Control;
    if (!ControlNacionalBien(iban))
        return ErrorIban::ControlNacional;
    // ES cc EEEE OOOO D D NNNNNNNNNN
    if (U(iban[0]) == u'E' && U(iban[1]) == u'S' &&
        (Ccc(iban.sliced(4, 8), true) != U(iban[12]) - u'0' ||
         Ccc(iban.sliced(14, 10), false) != U(iban[13]) - u'0'))
        return ErrorIban::ControlNacional;
    return ErrorIban::Ninguno;
}
} // namespace

const PaisIban *BuscarPaisIban(QStringView pais)
{
    return Buscar(pais);
}

int RestoIban(QStringView iban)
{
    return Resto(iban);
}

int DigitoControlCcc(QStringView diez)
{
    return Ccc(diez, false);
}

ErrorIban ComprobarIban(QStringView iban)
{
    return Comprobar(iban);
}

ErrorIban ComprobarIban(QByteArrayView iban)
{
    // Every debit's account comes here, and nearly all are well formed: one pass
    // checks the form against the country's layout and sums MOD 97 as it goes. Any
    // fault in the form goes to the full check, which names the first one.
    const PaisIban *pais = iban.size() >= 2 ? Buscar(iban.first(2)) : nullptr;
    if (!pais || iban.size() != pais->largo)
        return Comprobar(iban);
    const Plantilla &pl = Plantillas()[size_t(pais - Registro.data())];
    if (pl.largo != iban.size() - 4)
        return Comprobar(iban);
    // Without branches: a digit shifts the sum by 10, a letter (10 to 35) by 100.
    static constexpr auto Peso = [] {
        std::array<quint8, 256> t{};
        for (int c = '0'; c <= '9'; ++c)
            t[size_t(c)] = 10;
        for (int c = 'A'; c <= 'Z'; ++c)
            t[size_t(c)] = 100;
        return t;
    }();
    static constexpr auto Valor = [] {
        std::array<quint8, 256> t{};
        for (int c = '0'; c <= '9'; ++c)
            t[size_t(c)] = quint8(c - '0');
        for (int c = 'A'; c <= 'Z'; ++c)
            t[size_t(c)] = quint8(c - 'A' + 10);
        return t;
    }();
    quint64 resto = 0;
    int pendientes = 0;
    const auto sumar = [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        resto = resto * Peso[u] + Valor[u];
        // below 97 * 100^7 < 2^63 after seven steps
        if (++pendientes == 7) {
            resto %= 97;
            pendientes = 0;
        }
    };
    for (qsizetype i = 4; i < iban.size(); ++i) {
        if (!(Clase(iban[i]) & pl.clase[size_t(i - 4)]))
            return Comprobar(iban);
        sumar(iban[i]);
    }
    // The country's letters passed the look-up; the check digits must be digits.
    if (Clase(iban[2]) != 1 || Clase(iban[3]) != 1)
        return Comprobar(iban);
    for (qsizetype i = 0; i < 4; ++i)
        sumar(iban[i]);
    if (resto % 97 != 1 || !DigitosControlPosibles(iban))
        return ErrorIban::Control;
    if (!ControlNacionalBien(iban))
        return ErrorIban::ControlNacional;
    if (iban[0] == 'E' && iban[1] == 'S') {
        // The layout made these digits: the weights need no checks on the way.
        static constexpr int Pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
        const auto digito = [](const char *p, const int *pesos, int n) {
            int suma = 0;
            for (int i = 0; i < n; ++i)
                suma += (p[i] - '0') * pesos[i];
            const int d = 11 - suma % 11;
            return d == 11 ? 0 : d == 10 ? 1 : d;
        };
        if (digito(iban.data() + 4, Pesos + 2, 8) != iban[12] - '0' ||
            digito(iban.data() + 14, Pesos, 10) != iban[13] - '0')
            return ErrorIban::ControlNacional;
    }
    return ErrorIban::Ninguno;
}
} // namespace SEPA
