// Reading, import, totals and saving at 1,000, 10,000 and 100,000 debit records: each
// step must grow linearly, whatever the line ends. Also writes the input files of
// bench/comparar.sh:
//     bench_remesa --generar CARPETA FICHEROS ADEUDOS
#include "RemesaBench.h"
#include "workbench/AjusteTotales.h"
#include "workbench/FicheroQ19.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
using Banco::EscribirFichero;
using Banco::Lineas;

void BM_RecalcularTotales(benchmark::State &state)
{
    Remesa r;
    r.anadir(Lineas(state.range(0)));
    qsizetype i = 2;
    for (auto _ : state) {
        // One edited debit per pass, as after the record editor, so the totals change.
        QByteArray d = r.linea(i);
        Q19::Escribir(d, Q19::R03::Importe, Q19::Ceros(i, 11));
        r.cambiar(i, d);
        Q19::RecalcularTotales(r);
        i = i + 1 < r.size() - 3 ? i + 1 : 2;
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcularTotales)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same edit with the totals moved by the difference, as the window now does it:
// an amount changed (range 1 = 0), a debit inserted (1) or removed (2) in the middle.
void BM_AjustarTotales(benchmark::State &state)
{
    Remesa r;
    r.anadir(Lineas(state.range(0)));
    Q19::RecalcularTotales(r);
    const qsizetype medio = r.size() / 2;
    qint64 importe = 1;
    for (auto _ : state) {
        Q19::CambioLineas c{medio, {}, 1};
        if (state.range(1) == 0) {
            c.quitadas = {r.linea(medio)};
            QByteArray d = r.linea(medio);
            Q19::Escribir(d, Q19::R03::Importe, Q19::Ceros(++importe % 100000, 11));
            r.cambiar(medio, d);
        } else if (state.range(1) == 1) {
            r.insertar(medio, r.linea(medio));
        } else {
            c = {medio, {r.linea(medio)}, 0};
            r.eliminar(medio);
        }
        if (!Q19::AjustarTotales(r, c))
            state.SkipWithError("fell back to the full pass");
        // Insertions and removals take turns, so the list keeps its size.
        if (state.range(1) == 1) {
            state.PauseTiming();
            const QByteArray copia = r.linea(medio);
            r.eliminar(medio);
            Q19::AjustarTotales(r, {medio, {copia}, 0});
            state.ResumeTiming();
        } else if (state.range(1) == 2) {
            state.PauseTiming();
            r.insertar(medio, r.linea(medio));
            Q19::AjustarTotales(r, {medio, {}, 1});
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AjustarTotales)
    ->ArgNames({"adeudos", "edicion"})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMicrosecond);

// The same file with CR LF (range 1 = 0) or bare LF ends (1): a bare LF must cost
// no more than the usual end. Both inputs are made the same way, so that the
// allocator starts alike.
void BM_LeerLineas(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile entrada(
        EscribirFichero(dir.path(), QStringLiteral("ENTRADA"), state.range(0), QStringLiteral("R")));
    QFile salida(dir.filePath(QStringLiteral("FINALES")));
    if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly))
        state.SkipWithError("cannot write the input");
    QByteArray bytes = entrada.readAll();
    if (state.range(1))
        bytes.replace("\r\n", "\n");
    if (salida.write(bytes) != bytes.size() || !salida.flush())
        state.SkipWithError("cannot write the input");
    const QString fichero = salida.fileName();
    for (auto _ : state) {
        const auto lineas = Q19::LeerLineas(fichero);
        if (!lineas || lineas->size() != state.range(0) + 5)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lineas);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * (state.range(0) + 5) * 602);
}
BENCHMARK(BM_LeerLineas)
    ->ArgNames({"adeudos", "lf"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ImportarTotalesGuardar(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString entrada =
        EscribirFichero(dir.path(), QStringLiteral("ENTRADA"), state.range(0), QStringLiteral("R"));
    const QString salida = dir.filePath(QStringLiteral("SALIDA"));
    for (auto _ : state) {
        MesaTrabajo mesa;
        const bool unido = Q19::UnirFicheros(mesa, {entrada}).correcto();
        const bool guardado = Q19::Guardar(mesa, salida).correcto();
        if (!unido || !guardado)
            state.SkipWithError("import or save failed");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * (state.range(0) + 5) * 602);
}
BENCHMARK(BM_ImportarTotalesGuardar)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--generar") {
        const QString carpeta = QString::fromLocal8Bit(argv[2]);
        const int ficheros = QByteArray(argv[3]).toInt();
        const int adeudos = QByteArray(argv[4]).toInt();
        QDir().mkpath(carpeta);
        for (int f = 1; f <= ficheros; ++f) {
            const QString nombre = QStringLiteral("REMESA_%1").arg(f, 2, 10, QLatin1Char('0'));
            if (EscribirFichero(carpeta, nombre, adeudos, QStringLiteral("F%1-").arg(f)).isEmpty()) {
                std::fprintf(stderr, "No se ha podido escribir %s\n", qPrintable(nombre));
                return 1;
            }
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
