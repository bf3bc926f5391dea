// The remittance check on any lines. Up to three sources, separated by a line "|||".
// Whatever they hold, every finding must point into its own source (line 0 or one of
// its lines, a field inside the record), come in source and line order, and the
// errors-first view must hold the very same findings; and the findings queue, with a
// budget so small that it spills run after run, must give them in the same order.
#include "check/ColaHallazgos.h"
#include "check/Comprobar.h"
#include "workbench/FicheroQ19.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Fallo(const char *que)
{
    std::fprintf(stderr, "fuzz_comprobacion: %s\n", que);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray entrada(reinterpret_cast<const char *>(datos), qsizetype(n));
    QList<Q19::FuenteRemesa> fuentes;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype corte = fuentes.size() < 2 ? entrada.indexOf("|||\n", desde) : -1;
        const QByteArray parte = entrada.mid(desde, corte < 0 ? -1 : corte - desde);
        fuentes.append({QStringLiteral("f%1.q19").arg(fuentes.size()), Q19::PartirLineas(parte)});
        if (corte < 0)
            break;
        desde = corte + 4;
    }

    const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa(fuentes, QDate(2026, 1, 10));
    qsizetype anterior = -1, lineaAnterior = -1;
    for (const Q19::Hallazgo &x : h) {
        qsizetype i = 0;
        while (i < fuentes.size() && fuentes[i].fichero != x.fichero)
            ++i;
        if (i == fuentes.size())
            Fallo("hallazgo de un fichero que no es ninguna fuente");
        if (x.linea < 0 || x.linea > fuentes[i].lineas.size())
            Fallo("línea fuera de su fuente");
        if (x.campo.largo > 0 &&
            (x.campo.inicio < 1 || x.campo.inicio + x.campo.largo - 1 > Q19::LargoRegistro))
            Fallo("campo fuera del registro");
        if (x.texto.isEmpty() || Q19::TextoHallazgo(x).isEmpty())
            Fallo("hallazgo sin texto");
        if (i < anterior || (i == anterior && x.linea < lineaAnterior))
            Fallo("hallazgos fuera de orden");
        anterior = i;
        lineaAnterior = x.linea;
    }
    if (Q19::ContarErrores(h) + Q19::ContarAvisos(h) != h.size())
        Fallo("errores y avisos no suman los hallazgos");

    const QList<Q19::Hallazgo> e = Q19::ErroresPrimero(h);
    if (e.size() != h.size() || Q19::ContarErrores(e) != Q19::ContarErrores(h))
        Fallo("la vista de errores primero no tiene los mismos hallazgos");
    const auto primerAviso = std::find_if(
        e.cbegin(), e.cend(), [](const Q19::Hallazgo &x) { return x.gravedad == Q19::Gravedad::Aviso; });
    if (std::any_of(primerAviso, e.cend(),
                    [](const Q19::Hallazgo &x) { return x.gravedad == Q19::Gravedad::Error; }))
        Fallo("un error tras un aviso en la vista de errores primero");
    if (Q19::ResumenHallazgos(h, fuentes.size()).isEmpty())
        Fallo("resumen vacío");

    Q19::ColaHallazgos cola(512);
    Q19::ComprobarRemesa(
        fuentes, QDate(2026, 1, 10),
        [&cola](qsizetype f, qsizetype parte, Q19::Hallazgo &&x) { cola.Anadir(f, x, parte); });
    qsizetype k = 0;
    const bool dado = cola.Dar([&](qsizetype f, const Q19::Hallazgo &x) {
        if (k >= h.size() || fuentes[f].fichero != x.fichero ||
            Q19::TextoHallazgo(x) != Q19::TextoHallazgo(h[k]) || x.campo.inicio != h[k].campo.inicio ||
            x.campo.largo != h[k].campo.largo || x.tipo != h[k].tipo || x.nombreCampo != h[k].nombreCampo)
            Fallo("la cola no da los hallazgos en el orden de la comprobación");
        ++k;
    });
    if (!dado || k != h.size() || cola.Errores() != Q19::ContarErrores(h))
        Fallo("la cola ha perdido hallazgos");
    return 0;
}
