// The cost of the history itself on a big remittance: recording one insertion (with
// the totals it rewrites) and undoing and redoing it must not grow with the list, and
// undoing an import costs its own lines, not the whole list.
#include "RemesaBench.h"
#include "workbench/CambioMesa.h"
#include "workbench/Deudores.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace {
QByteArrayList Lineas(qsizetype n)
{
    return Banco::Montar(
        Q19::A600("0119143001ES02000B26547315"), Q19::A600("0219143002ES02000B26547315"), n,
        [](QByteArray &r, qsizetype i) {
            Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
        },
        "ES02000B26547315");
}

// One debit copied in the middle, recorded as the window records it; then undone.
// RecalcularTotales is the list-long part and is left out of the figure.
void BM_InsercionRegistradaYDeshecha(benchmark::State &state)
{
    MesaTrabajo mesa;
    mesa.Acumulado.anadir(Lineas(state.range(0)));
    Q19::RecalcularTotales(mesa.Acumulado);
    QUndoStack historial;
    const qsizetype medio = mesa.Acumulado.size() / 2;
    for (auto _ : state) {
        std::vector<PasoRemesa> pasos;
        {
            GrabadorRemesa grabador(mesa.Acumulado);
            mesa.Acumulado.insertar(medio + 1, mesa.Acumulado.linea(medio));
            state.PauseTiming();
            Q19::RecalcularTotales(mesa.Acumulado);
            state.ResumeTiming();
            pasos = std::move(grabador).Pasos();
        }
        historial.push(new CambioMesa(QStringLiteral("Insertar"), mesa, std::move(pasos), mesa.Importados,
                                      {medio}, {medio + 1}, {}));
        historial.undo();
        benchmark::DoNotOptimize(mesa.Acumulado.size());
    }
}
BENCHMARK(BM_InsercionRegistradaYDeshecha)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// An import of n debits onto a list of 100,000, recorded, undone and redone.
void BM_ImportacionDeshechaYRehecha(benchmark::State &state)
{
    MesaTrabajo mesa;
    mesa.Acumulado.anadir(Lineas(100000));
    const QByteArrayList nuevas = Lineas(state.range(0)).mid(2, state.range(0));
    QUndoStack historial;
    {
        GrabadorRemesa grabador(mesa.Acumulado);
        mesa.Acumulado.insertar(mesa.Acumulado.size() - 3, nuevas);
        historial.push(new CambioMesa(QStringLiteral("Importar"), mesa, std::move(grabador).Pasos(),
                                      mesa.Importados, {}, {}, {}));
    }
    for (auto _ : state) {
        historial.undo();
        historial.redo();
        benchmark::DoNotOptimize(mesa.Acumulado.size());
    }
}
BENCHMARK(BM_ImportacionDeshechaYRehecha)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
