// The streaming merge against the workbench's, on any input: up to four files
// separated by a line "|||", as for fuzz_remesa. Both must refuse the same files,
// stop at the same one and give the same lines, totals included; the totals also
// agree with a recomputation here, with signed, blank and lettered amounts.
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
    const QByteArrayList ficheros = ConImportesRaros(FicherosDeEntrada(entrada), n > 0 ? datos[n - 1] : 0);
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
    // Each "99" holds the sum of the debits above it, read as the rule reads them,
    // in digits; every debit warned about has an amount that is not all digits.
    long long suma = 0, adeudos = 0;
    for (const QByteArray &l : std::as_const(lineas)) {
        const QByteArray r = l.leftJustified(600, ' ');
        if (r.startsWith("03") && r.mid(7, 3) == "003") {
            suma += ImporteLeido(r.mid(88, 11));
            ++adeudos;
        } else if (r.startsWith("99")) {
            if (!SoloCifras(r.mid(2, 17)) || r.mid(2, 17).toLongLong() != suma ||
                r.mid(19, 8).toLongLong() != adeudos)
                Fallo("total 99 distinto de la suma de los adeudos");
        }
    }
    for (const Q19::ImporteDudoso &d : f.importesDudosos)
        if (SoloCifras(d.campo) || d.linea < 1)
            Fallo("aviso de un importe que son solo cifras");
    return 0;
}
