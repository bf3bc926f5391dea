// Cost of laying out and totalling a long listing in the grid model, and of the
// number texts every amount cell goes through.
#include "listing/Columnas.h"
#include "listing/TextoNumero.h"
#include "listing/TotalesRejilla.h"

#include <benchmark/benchmark.h>

namespace {
// The order here fixes the column numbers used in Llenar, Nombre being 0 and Referencia 4.
// Totalizar and OcultarColumnas are given columns by these names, so a rename must be made there
// too.
const QString Lista = QStringLiteral("Nombre#25;Importe#8>;IBAN#25=;Concepto#30;Referencia#10<");

// Data rows start at 1; row 0 is not written here. Amounts stay under 1,000,000 cents: row 1 gets
// 137, and row 7300 gets 1000100 % 1000000 = 100.
void Llenar(Rejilla &g, qsizetype filas)
{
    DefinirColumnas(g, Lista);
    for (qsizetype r = 1; r <= filas; ++r) {
        PonerCelda(g, r, 0, QStringLiteral("DEUDOR NUMERO %1").arg(r));
        PonerCelda(g, r, 1, FormatoImporte(Decimal::DesdeCentimos(r * 137 % 1000000)));
        PonerCelda(g, r, 2, QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"));
        PonerCelda(g, r, 3, QStringLiteral("Cuota mensual"));
        PonerCelda(g, r, 4, QStringLiteral("REF%1").arg(r));
    }
}

// Each pass starts from a new grid, so the figure covers defining, filling, totalling and hiding.
void ListadoCompleto(benchmark::State &state)
{
    const qsizetype filas = state.range(0);
    for (auto _ : state) {
        Rejilla g;
        Llenar(g, filas);
        Totalizar(QString(), g, QStringLiteral("Total"), QStringLiteral("Nombre"), QStringLiteral("NOSORT"),
                  {QStringLiteral("Importe")});
        OcultarColumnas(g, false, {QStringLiteral("Referencia")});
        benchmark::DoNotOptimize(g.TextMatrix(g.Rows() - 1, 1));
    }
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(ListadoCompleto)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The grid is filled once, untimed, and never reset: from the second pass on, Totalizar works on a
// grid it has already totalled.
void TotalizarOtraVez(benchmark::State &state)
{
    Rejilla g;
    Llenar(g, state.range(0));
    for (auto _ : state)
        Totalizar(QString(), g, QStringLiteral("Total"), QStringLiteral("Nombre"), QStringLiteral("NOSORT"),
                  {QStringLiteral("Importe")});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TotalizarOtraVez)->Arg(100000)->Unit(benchmark::kMillisecond);

void FormatoYVuelta(benchmark::State &state)
{
    // The amount grows by 12345 cents a pass (123.45, then 246.90), so no text repeats and the
    // numbers slowly get longer.
    qint64 centimos = 0;
    for (auto _ : state) {
        const QString visto = FormatoImporte(Decimal::DesdeCentimos(centimos += 12345));
        benchmark::DoNotOptimize(TextoNumero::LeerNumero(TextoConPunto(visto)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatoYVuelta);
} // namespace

BENCHMARK_MAIN();
