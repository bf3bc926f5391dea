// The file list filters a whole folder by the pattern each time it is shown: a folder
// of 100,000 names must still list at once.
#include "support/FiltroFicheros.h"

#include <QStringList>
#include <benchmark/benchmark.h>

static void FiltrarCarpeta(benchmark::State &estado)
{
    QStringList nombres;
    const int n = int(estado.range(0));
    nombres.reserve(n);
    for (int i = 0; i < n; ++i)
        nombres.append(QStringLiteral("REMESA_%1_%2.%3")
                           .arg(i)
                           .arg(i % 12)
                           .arg(i % 3 == 0   ? QStringLiteral("q19")
                                : i % 3 == 1 ? QStringLiteral("Q19")
                                             : QStringLiteral("txt")));
    const QStringList patron = FiltroFicheros::Mascaras(QStringLiteral("*.Q19;ENERO*.TXT"));
    for (auto _ : estado) {
        qsizetype coinciden = 0;
        for (const QString &nombre : nombres)
            coinciden += FiltroFicheros::Coincide(nombre, patron);
        benchmark::DoNotOptimize(coinciden);
    }
    estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(FiltrarCarpeta)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
