// Cost of the remittance listing from the accumulated lines to the last page: the
// layout of a long remittance, and the print engine over it on the recording surface
// (every cell measured, cut and placed, as on a printer).
#include "RemesaBench.h"
#include "listing/MotorImpresion.h"
#include "listing/Rejilla.h"
#include "listing/SuperficieGrabadora.h"
#include "workbench/Listado.h"
#include "workbench/RegistroQ19.h"

#include <benchmark/benchmark.h>

namespace {
QByteArrayList Remesa(qsizetype adeudos)
{
    QByteArray r01 = Banco::Registro("0119143001");
    Q19::Escribir(r01, Q19::R01::FechaCreacion, u"20260110");
    QByteArray r02 = Banco::Registro("0219143002");
    Q19::Escribir(r02, Q19::R02::NombreAcreedor, u"ACREEDOR DE PRUEBA SL");
    Q19::Escribir(r02, Q19::R02::CuentaAcreedor, u"ES9121000418450200051332");
    // Its debits are numbered from 1.
    return Banco::Montar(r01, r02, adeudos, [](QByteArray &r, qsizetype n) {
        const qsizetype i = n + 1;
        Q19::Escribir(r, Q19::R03::Referencia, QStringView(QStringLiteral("REF%1").arg(i)));
        Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(i * 137 % 10000000, 11));
        Q19::Escribir(r, Q19::R03::NombreDeudor, QStringView(QStringLiteral("DEUDOR NUMERO %1").arg(i)));
        Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES7921000813610123456789");
        Q19::Escribir(r, Q19::R03::Concepto, u"CUOTA MENSUAL DE ENERO DE 2026 CURSO DE INGLES");
    });
}

void PrepararListadoLargo(benchmark::State &state)
{
    const QByteArrayList lineas = Remesa(state.range(0));
    for (auto _ : state) {
        Rejilla g;
        benchmark::DoNotOptimize(PrepararListado(g, lineas, false).filas);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PrepararListadoLargo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ImprimirListadoLargo(benchmark::State &state)
{
    const QByteArrayList lineas = Remesa(state.range(0));
    Rejilla g;
    const DatosListado datos = PrepararListado(g, lineas, false);
    int paginas = 0;
    for (auto _ : state) {
        SuperficieGrabadora s;
        ImprimirListado(s, g, datos, QStringLiteral("/DATOS/REMESA.Q19"));
        paginas = s.Pagina();
    }
    state.counters["paginas"] = paginas;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ImprimirListadoLargo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What q19 listado does: from the lines to the last page a piece of rows at a time,
// with no grid of every row.
void ImprimirListadoPorTramosLargo(benchmark::State &state)
{
    const QByteArrayList lineas = Remesa(state.range(0));
    int paginas = 0;
    for (auto _ : state) {
        SuperficieGrabadora s;
        ImprimirListadoPorTramos(s, lineas, false, QStringLiteral("/DATOS/REMESA.Q19"));
        paginas = s.Pagina();
    }
    state.counters["paginas"] = paginas;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ImprimirListadoPorTramosLargo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
