#include "Familias.h"
#include "sepa/SEPA.h"
#include "support/Cp1252.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// The compile-time half of the choice: the wide version can be built here. ConAvx2 decides at run
// time whether it may be called.
#define UNIRQ19_AVX2 1
#endif

namespace Q19::Reglas {
namespace {
// For debits only, as the text ends by saying whose field is missing.
void NoBlanco(const Registro &r, Campo c, const char *falta, Informe &inf)
{
    if (EsBlanco(r.campo(c)))
        inf.Anotar(r, c, QStringLiteral("%1 %2").arg(QString::fromUtf8(falta), DelAdeudo(r)));
}
void Referencia(const Registro &r, Informe &inf)
{
    NoBlanco(r, R03::Referencia, "falta la referencia", inf);
}
void Mandato(const Registro &r, Informe &inf)
{
    NoBlanco(r, R03::RefMandato, "falta la referencia del mandato", inf);
}
void NombreDeudor(const Registro &r, Informe &inf)
{
    NoBlanco(r, R03::NombreDeudor, "falta el nombre del deudor", inf);
}

// A field and its name as the report shows it, in UTF-8; the name is converted only when there is
// something to report.
struct CampoTexto {
    Campo campo;
    const char *nombre;
};

// Which bytes of Windows-1252 are in the SEPA character set.
constexpr std::array<bool, 256> JuegoSepa = [] {
    // Filled from SEPA::CaracteresSEPA at compile time. Each character is cut to one byte, which
    // is right only for those whose Unicode value equals their Windows-1252 byte, as in ASCII. The
    // vector versions below spell out their ranges by hand and do not follow a change to that
    // list.
    std::array<bool, 256> t{};
    for (const char16_t *p = SEPA::CaracteresSEPA; *p; ++p)
        t[static_cast<unsigned char>(*p)] = true;
    return t;
}();

} // namespace

#if defined(__SSE2__)
// Sixteen bytes at a time: every text field of every debit is scanned. Signed bytes,
// so that bytes from 0x80 are negative and fail every range below.
namespace {
// Gives 0xFF for each byte in the set and 0x00 for the others, so a good block has all sixteen
// mask bits set.
__m128i BienSepa(__m128i c)
{
    // The compares are strict, so the limits move out by one: 'a' to 'z' becomes above 0x60 and
    // below 0x7B.
    const auto entre = [](__m128i v, char desde, char hasta) {
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(desde - 1))),
                             _mm_cmplt_epi8(v, _mm_set1_epi8(char(hasta + 1))));
    };
    // Setting bit 0x20 sends A-Z onto a-z and nothing else there.
    const __m128i letra = entre(_mm_or_si128(c, _mm_set1_epi8(0x20)), 'a', 'z');
    // ' ( ) + , - . / 0-9 : is 0x27-0x3A without *
    const __m128i signo = _mm_andnot_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('*')), entre(c, 0x27, 0x3A));
    const __m128i suelto =
        _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(c, _mm_set1_epi8('?')));
    return _mm_or_si128(letra, _mm_or_si128(signo, suelto));
}

#if defined(UNIRQ19_AVX2)
// The same, thirty-two bytes at a time, where the processor has them.
__attribute__((target("avx2"))) bool TodoSepa32(const char *p, qsizetype n)
{
    // Needs n of at least 32, or the first offset would be negative. With n = 40 the blocks start
    // at 0 and 8, and the second ends the loop.
    for (qsizetype i = 0;; i += 32) {
        const qsizetype desde = std::min(i, n - 32);
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + desde));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(' '))) != -1) {
            const __m256i minuscula = _mm256_or_si256(c, _mm256_set1_epi8(0x20));
            // There is only a greater-than compare for bytes in AVX2, so the upper limit is tested
            // with its operands swapped.
            const __m256i letra = _mm256_and_si256(_mm256_cmpgt_epi8(minuscula, _mm256_set1_epi8('a' - 1)),
                                                   _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), minuscula));
            // Both limits are exclusive: this is the range 0x27-0x3A of BienSepa, and the two must
            // change together.
            const __m256i rango = _mm256_and_si256(_mm256_cmpgt_epi8(c, _mm256_set1_epi8(0x26)),
                                                   _mm256_cmpgt_epi8(_mm256_set1_epi8(0x3B), c));
            const __m256i signo = _mm256_andnot_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('*')), rango);
            const __m256i suelto = _mm256_or_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(' ')),
                                                   _mm256_cmpeq_epi8(c, _mm256_set1_epi8('?')));
            if (_mm256_movemask_epi8(_mm256_or_si256(letra, _mm256_or_si256(signo, suelto))) != -1)
                return false;
        }
        if (desde == n - 32)
            return true;
    }
}
// Worked out during static initialisation, when the processor model may not be read yet.
const bool ConAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif
} // namespace

bool TodoSepa(QByteArrayView v)
{
    const char *p = v.data();
    const qsizetype n = v.size();
#if defined(UNIRQ19_AVX2)
    // Called before ConAvx2 has been initialised, this still reads false, and the sixteen-byte
    // loop gives the answer.
    if (n >= 32 && ConAvx2)
        return TodoSepa32(p, n);
#endif
    // Too short for one block, which would reach outside the field. An empty field passes.
    if (n < 16) {
        for (char b : v)
            if (!JuegoSepa[static_cast<unsigned char>(b)])
                return false;
        return true;
    }
    // With n = 40 the blocks start at 0, 16 and 24: the third step, 32, is pulled back to n - 16.
    // Bytes read twice do no harm, as the test has no memory.
    for (qsizetype i = 0;; i += 16) {
        // The last block ends at the field's end, overlapping the one before.
        const qsizetype desde = std::min(i, n - 16);
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + desde));
        // Text fields end in blanks: a block of blanks needs no further look.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8(' '))) != 0xFFFF &&
            _mm_movemask_epi8(BienSepa(c)) != 0xFFFF)
            return false;
        if (desde == n - 16)
            return true;
    }
}
#else
// Without SSE2 the table alone decides, whatever the length.
bool TodoSepa(QByteArrayView v)
{
    for (char b : v)
        if (!JuegoSepa[static_cast<unsigned char>(b)])
            return false;
    return true;
}
#endif

namespace {

// adeudo: the fields are a debit's, and the text says whose.
void CaracteresSepa(const Registro &r, const CampoTexto *campos, qsizetype n, Informe &inf,
                    bool adeudo = false)
{
    for (qsizetype k = 0; k < n; ++k) {
        // Most fields are clean: look for a first stranger before building any text,
        // over fields that follow each other at once.
        qsizetype hasta = k + 1;
        // Grows the run while a field starts where the last one ended: one at 10 with length 5 is
        // joined by one at 15. A gap, or a list out of record order, only makes the runs shorter.
        while (hasta < n &&
               campos[hasta].campo.inicio == campos[hasta - 1].campo.inicio + campos[hasta - 1].campo.largo)
            ++hasta;
        const Campo tramo{campos[k].campo.inicio, campos[hasta - 1].campo.inicio +
                                                      campos[hasta - 1].campo.largo - campos[k].campo.inicio};
        if (TodoSepa(r.campo(tramo))) {
            // The loop's own increment then moves on to the first field after the run.
            k = hasta - 1;
            continue;
        }
        // Something in the run is foreign, perhaps not in this field. Only this field is settled
        // now; the next turn starts a new run at the following one.
        const QByteArrayView v = r.campo(campos[k].campo);
        if (TodoSepa(v))
            continue;
        QString fuera;
        for (char b : v) {
            const unsigned char u = static_cast<unsigned char>(b);
            if (JuegoSepa[u])
                continue;
            // Control characters would not show in the report, so they are written as their byte,
            // such as 0x09 for a tab. Only the digits are put in upper case, not the x.
            const QChar c = Cp1252::Caracter(u);
            const QString nombre =
                c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
                    ? QStringLiteral("0x") + QStringLiteral("%1").arg(u, 2, 16, QLatin1Char('0')).toUpper()
                    : QString(c);
            // Whole names are compared, so each stranger is listed once, in order of appearance:
            // ñ, ç, ñ gives "ñ ç".
            if (!fuera.split(u' ').contains(nombre))
                fuera += (fuera.isEmpty() ? QString() : QStringLiteral(" ")) + nombre;
        }
        // Empty only if a vector version refused a byte that the table accepts; with nothing to
        // name, nothing is reported.
        if (fuera.isEmpty())
            continue;
        const QString nombre = QString::fromUtf8(campos[k].nombre);
        if (adeudo)
            inf.Anotar(r, campos[k].campo,
                       QStringLiteral("%1 %2, %3: caracteres fuera del juego SEPA: %4")
                           .arg(nombre, DelAdeudo(r, campos[k].campo.inicio != R03::NombreDeudor.inicio),
                                Mostrar(Recortado(v)), fuera));
        else
            inf.Anotar(r, campos[k].campo,
                       QStringLiteral("%1 %2: caracteres fuera del juego SEPA: %3")
                           .arg(nombre, Mostrar(Recortado(v)), fuera));
    }
}

void TextosSepa01(const Registro &r, Informe &inf)
{
    static const CampoTexto campos[] = {{R01::NombrePresentador, "nombre del presentador"}};
    CaracteresSepa(r, campos, std::size(campos), inf);
}
void TextosSepa02(const Registro &r, Informe &inf)
{
    static const CampoTexto campos[] = {{R02::NombreAcreedor, "nombre del acreedor"},
                                        {R02::Direccion1, "dirección del acreedor"},
                                        {R02::Direccion2, "población del acreedor"},
                                        {R02::Direccion3, "provincia del acreedor"}};
    CaracteresSepa(r, campos, std::size(campos), inf);
}
void TextosSepa03(const Registro &r, Informe &inf)
{
    // Kept in one list so that neighbouring fields can be scanned as one run; each still gets its
    // own finding under its own name.
    static const CampoTexto campos[] = {{R03::Referencia, "referencia del adeudo"},
                                        {R03::RefMandato, "referencia del mandato"},
                                        {R03::NombreDeudor, "nombre del deudor"},
                                        {R03::Direccion1, "dirección del deudor"},
                                        {R03::Direccion2, "población del deudor"},
                                        {R03::Direccion3, "provincia del deudor"},
                                        {R03::Concepto, "concepto"}};
    CaracteresSepa(r, campos, std::size(campos), inf, true);
}

} // namespace

Familia FamiliaTextos()
{
    // A missing text is an error, a foreign character a warning. The two do not overlap on a field
    // of blanks, since the blank belongs to the set.
    return {{
                {"01", Gravedad::Aviso, TextosSepa01},
                {"02", Gravedad::Aviso, TextosSepa02},
                {"03", Gravedad::Error, Referencia},
                {"03", Gravedad::Error, Mandato},
                {"03", Gravedad::Error, NombreDeudor},
                {"03", Gravedad::Aviso, TextosSepa03},
            },
            {},
            {}};
}
} // namespace Q19::Reglas
