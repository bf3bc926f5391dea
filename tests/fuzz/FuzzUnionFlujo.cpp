// The streaming merge against the workbench's, on any input: up to four files
// separated by a line "|||", as for fuzz_remesa. Both must refuse the same files,
// stop at the same one and give the same lines, totals included.
#include "CarpetaTemporal.h"
#include "EntradaFuzz.h"
#include "workbench/GuardaGrupos.h"
#include "workbench/Importacion.h"
#include "workbench/UnionEnFlujo.h"

#include <QByteArrayList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Fallo(const char *que)
{
    std::fprintf(stderr, "fuzz_union_flujo: %s\n", que);
    std::abort();
}

// Another creditor stops the merge when the input's first byte is odd, as without --forzar.
bool Guarda(bool forzar, const QList<Q19::ClaveGrupo> &a, const QList<Q19::ClaveGrupo> &b)
{
    return forzar || !Q19::CompararGrupos(a, b).otroAcreedor;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray entrada(reinterpret_cast<const char *>(datos), qsizetype(n));
    const bool forzar = n > 0 && (datos[0] & 1) != 0;
    const QByteArrayList ficheros = FicherosDeEntrada(entrada);
    QStringList nombres;
    for (qsizetype i = 0; i < ficheros.size(); ++i) {
        // An empty file stands for the first one again: the same file twice.
        nombres.append(ficheros[i].isEmpty() && i > 0
                           ? nombres.first()
                           : EscribirFuzz(QStringLiteral("u%1.q19").arg(i), ficheros[i]));
    }

    MesaTrabajo mesa;
    const Q19::ResultadoUnion u =
        Q19::UnirFicheros(mesa, nombres, [forzar](const MesaTrabajo &m, const QString &) {
            return Guarda(forzar, Q19::ClavesDe(m.Acumulado.lineas()), Q19::ClavesDe(m.Preview.lineas()));
        });
    QByteArrayList lineas;
    const Q19::ResultadoEnFlujo f = Q19::UnirEnFlujo(
        nombres,
        [&lineas](const QByteArray &l) {
            lineas.append(l);
            return true;
        },
        [forzar](const QList<Q19::ClaveGrupo> &a, const QList<Q19::ClaveGrupo> &b, const QString &) {
            return Guarda(forzar, a, b);
        });

    if (f.union_.rechazos.size() != u.rechazos.size() || f.union_.estado != u.estado ||
        f.union_.detenida != u.detenida || f.union_.fichero != u.fichero)
        Fallo("otro resultado de la unión");
    if (f.ficheroActual != mesa.FicheroActual)
        Fallo("otro fichero actual");
    if (!u.correcto())
        return 0;
    if (f.union_.totalesAnadidos != u.totalesAnadidos)
        Fallo("totales añadidos distintos");
    if (lineas != mesa.Acumulado.lineas())
        Fallo("líneas distintas");
    return 0;
}
