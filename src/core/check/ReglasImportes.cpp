/*
 * Checks the fixed-form fields of header and debit records: edition mark, data code, sequence type
 * and amount. Every rule looks at one record alone, compares the raw bytes without trimming, and
 * writes its finding straight to the report. The edition and data code rules serve all three
 * record types, while the other two apply to debits only.
 */
#include "Familias.h"

#include <algorithm>
#include <cstring>

namespace Q19::Reglas {
namespace {
void ImporteAdeudo(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(R03::Importe);
    // A field cut short by a short line counts as no amount, even if what is left is all digits.
    const qint64 n = v.size() == R03::Importe.largo ? Numero(v) : -1;
    if (n < 0) {
        // The sums read such a field as no amount; say what stands in the way.
        const auto hay = [&v](char c) { return std::find(v.begin(), v.end(), c) != v.end(); };
        // A sign is named before blanks, so a field with both is reported for its sign.
        const char *motivo = hay('-') || hay('+') ? "lleva signo; deben ser once cifras"
                             : hay(' ')           ? "tiene blancos; deben ser once cifras"
                                                  : "deben ser once cifras";
        inf.Anotar(
            r, R03::Importe,
            QStringLiteral("importe %1, «%2»: %3").arg(DelAdeudo(r), Mostrar(v), QString::fromUtf8(motivo)));
    } else if (n == 0) {
        // Eleven zeros are a readable number, yet no amount to collect.
        inf.Anotar(r, R03::Importe,
                   QStringLiteral("importe %1, 0,00: debe ser mayor que cero").arg(DelAdeudo(r)));
    }
}

void Secuencia(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(R03::TipoSecuencia);
    // The size test comes first because memcmp reads four bytes. Lower case and blank fields match
    // nothing and are reported.
    if (v.size() == 4)
        for (const char *s : {"FRST", "RCUR", "OOFF", "FNAL"})
            if (std::memcmp(v.data(), s, 4) == 0)
                return;
    inf.Anotar(r, R03::TipoSecuencia,
               QStringLiteral("tipo de secuencia %1, «%2»: debe ser FRST, RCUR, OOFF o FNAL")
                   .arg(DelAdeudo(r), Mostrar(v)));
}

// Every header and debit carries the edition it follows, and the data code of its
// kind: a bank reads a record by them.
void Edicion_(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(Edicion);
    if (v != QByteArrayView(MarcaEdicion))
        inf.Anotar(r, Edicion,
                   QStringLiteral("marca de edición «%1» del registro %2: debe ser %3")
                       .arg(Mostrar(v), Mostrar(r.campo(Tipo)), QLatin1StringView(MarcaEdicion)));
}

void CodigoDato_(const Registro &r, Informe &inf)
{
    const QByteArrayView tipo = r.campo(Tipo);
    // The second digit of the type makes the code: 03 expects 003. This needs a type of two bytes,
    // which holds for the types this rule is registered for. The closing zero serves only the
    // message; the comparison takes three bytes.
    const char esperado[] = {'0', '0', tipo[1], '\0'};
    const QByteArrayView v = r.campo(CodigoDato);
    if (v != QByteArrayView(esperado, 3))
        inf.Anotar(r, CodigoDato,
                   QStringLiteral("código de dato «%1» del registro %2: debe ser %3")
                       .arg(Mostrar(v), Mostrar(tipo), QLatin1StringView(esperado)));
}
} // namespace

Familia FamiliaImportes()
{
    return {{
                {"01", Gravedad::Error, Edicion_},
                {"01", Gravedad::Error, CodigoDato_},
                {"02", Gravedad::Error, Edicion_},
                {"02", Gravedad::Error, CodigoDato_},
                {"03", Gravedad::Error, Edicion_},
                {"03", Gravedad::Error, CodigoDato_},
                {"03", Gravedad::Error, Secuencia},
                {"03", Gravedad::Error, ImporteAdeudo},
            },
            {},
            {}};
}
} // namespace Q19::Reglas
