// Reading, import, totals and saving at 1,000, 10,000 and 100,000 debit records: each
// step must grow linearly, whatever the line ends. Also writes the input files of
// bench/comparar.sh:
//     bench_remesa --generar CARPETA FICHEROS ADEUDOS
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
QByteArray Registro(const char *inicio)
{
    return Q19::A600(QByteArray(inicio));
}

// A well-formed remittance of n debits; totals are left for RecalcularTotales.
QByteArrayList Lineas(qsizetype n, const QString &prefijo = QStringLiteral("R"))
{
    QByteArrayList l;
    l.reserve(n + 5);
    l.append(Registro("0119143001ES02000B26547315"));
    QByteArray r02 = Registro("0219143002ES02000B26547315");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    l.append(r02);
    for (qsizetype i = 0; i < n; ++i) {
        QByteArray r = Registro("0319143003");
        Q19::Escribir(r, Q19::R03::Referencia, QStringView(QString(prefijo + QString::number(i))));
        Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
        Q19::Escribir(r, Q19::R03::NombreDeudor, u"GARCIA LOPEZ MARIA");
        Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES9121000418450200051332");
        l.append(r);
    }
    l << Registro("04ES02000B26547315") << Registro("05ES02000B26547315") << Registro("99");
    return l;
}

QString EscribirFichero(const QString &carpeta, const QString &nombre, qsizetype n, const QString &prefijo)
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    Remesa r;
    r.anadir(Lineas(n, prefijo));
    Q19::RecalcularTotales(r);
    if (!Q19::GuardarRemesa(r.lineas(), ruta).correcto())
        return {};
    return Q19::NombreFinal(ruta);
}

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
