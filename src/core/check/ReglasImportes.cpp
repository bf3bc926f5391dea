#include "Familias.h"

#include <cstring>

namespace Q19::Reglas {
namespace {
void ImporteAdeudo(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(R03::Importe);
    const qint64 n = v.size() == R03::Importe.largo ? Numero(v) : -1;
    if (n < 0)
        inf.Anotar(r, R03::Importe, QStringLiteral("importe «%1»: deben ser once cifras").arg(Mostrar(v)));
    else if (n == 0)
        inf.Anotar(r, R03::Importe, QStringLiteral("importe 0,00: debe ser mayor que cero"));
}

void Secuencia(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(R03::TipoSecuencia);
    if (v.size() == 4)
        for (const char *s : {"FRST", "RCUR", "OOFF", "FNAL"})
            if (std::memcmp(v.data(), s, 4) == 0)
                return;
    inf.Anotar(r, R03::TipoSecuencia,
               QStringLiteral("tipo de secuencia «%1»: debe ser FRST, RCUR, OOFF o FNAL").arg(Mostrar(v)));
}

} // namespace

Familia FamiliaImportes()
{
    return {{
                {"03", Gravedad::Error, Secuencia},
                {"03", Gravedad::Error, ImporteAdeudo},
            },
            {},
            {}};
}
} // namespace Q19::Reglas
