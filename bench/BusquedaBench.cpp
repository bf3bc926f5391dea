// The core of the workbench's filter and count on 100,000 debits: one text searched
// through every line, and the count and total with and without a filter's rows.
#include "RemesaBench.h"
#include "workbench/BusquedaAdeudos.h"
#include "workbench/ResumenAdeudos.h"

#include <benchmark/benchmark.h>

namespace {
constexpr qsizetype Adeudos = 100000;

const QByteArrayList &Lineas()
{
    static const QByteArrayList l = Banco::Lineas(Adeudos);
    return l;
}

// 0: a letter every debit has; 1: a word none has; 2: an amount.
void BM_Buscar(benchmark::State &state)
{
    const char *textos[] = {"g", "paredes", "12,34"};
    const Q19::BusquedaAdeudos b(QString::fromLatin1(textos[state.range(0)]));
    const QByteArrayList &l = Lineas();
    qsizetype n = 0;
    for (auto _ : state) {
        n = qsizetype(b.Buscar(l).size());
        benchmark::DoNotOptimize(n);
    }
    state.counters["encontrados"] = double(n);
}
BENCHMARK(BM_Buscar)->ArgName("texto")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 0: every debit; 1: with a filter showing every tenth.
void BM_Resumir(benchmark::State &state)
{
    const QByteArrayList &l = Lineas();
    std::vector<qsizetype> filas;
    for (qsizetype i = 2; i < l.size() - 3; i += 10)
        filas.push_back(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(Q19::ResumirAdeudos(l, state.range(0) ? &filas : nullptr));
}
BENCHMARK(BM_Resumir)->ArgName("filtro")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
