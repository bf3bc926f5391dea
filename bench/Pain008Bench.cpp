// The pain.008.001.02 export at 1,000, 10,000 and 100,000 debits: in memory, and
// written to a file, which includes waiting for the disk before the file is replaced.
#include "RemesaBench.h"
#include "export/Pain008.h"
#include "workbench/RegistroQ19.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
using Banco::Registro;

QByteArrayList Lineas(qsizetype n)
{
    QByteArray r01 = Registro("0119143001ES02000B26547315");
    Q19::Escribir(r01, Q19::R01::FechaCreacion, u"20260110");
    Q19::Escribir(r01, Q19::R01::NombrePresentador, u"ACADEMIA DE PRUEBA SL");
    QByteArray r02 = Registro("0219143002ES02000B26547315");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    Q19::Escribir(r02, Q19::R02::CuentaAcreedor, u"ES9121000418450200051332");
    return Banco::Montar(r01, r02, n, [](QByteArray &r, qsizetype i) {
        Q19::Escribir(r, Q19::R03::Referencia,
                      QStringView(QString(QStringLiteral("R") + QString::number(i))));
        Q19::Escribir(r, Q19::R03::RefMandato,
                      QStringView(QString(QStringLiteral("M") + QString::number(i))));
        Q19::Escribir(r, Q19::R03::TipoSecuencia, i % 3 ? u"RCUR" : u"FRST");
        Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
        Q19::Escribir(r, Q19::R03::FechaFirma, u"20250901");
        Q19::Escribir(r, Q19::R03::NombreDeudor, u"GARCIA LOPEZ MARIA");
        Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES9121000418450200051332");
        Q19::Escribir(r, Q19::R03::Concepto, u"CUOTA ENERO 2026");
    });
}

void BM_DocumentoPain008(benchmark::State &state)
{
    const QByteArrayList l = Lineas(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Q19::DocumentoPain008(l));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentoPain008)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GuardarXml(benchmark::State &state)
{
    const QByteArrayList l = Lineas(state.range(0));
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("remesa.xml"));
    for (auto _ : state)
        if (!Q19::GuardarXml(l, f).correcto())
            state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GuardarXml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
