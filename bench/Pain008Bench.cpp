// The pain.008.001.02 export at 1,000 to 1,000,000 debits: from a list in memory
// (the workbench), and streamed from a file to a file (q19), beside its bare peer
// bench/pares/pain008_xml.cpp (see bench/pain008.sh for time and peak memory).
//     Pain008Bench [benchmark options]
//     Pain008Bench --generar FICHERO ADEUDOS   writes a remittance with every element
//     Pain008Bench --exportar FICHERO SALIDA   the streamed export, as measured
#include "RemesaBench.h"
#include "export/Pain008.h"
#include "workbench/RegistroQ19.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
using Banco::Registro;

// Every debit carries the optional data too, such as address, category and debtor id, so the
// export has all those elements to write. The totals are not worked out here, unlike in
// ComprobarBench.cpp.
QByteArrayList Lineas(qsizetype n)
{
    QByteArray r01 = Registro("0119143001ES02000B26547315");
    Q19::Escribir(r01, Q19::R01::FechaCreacion, u"20260110");
    Q19::Escribir(r01, Q19::R01::NombrePresentador, u"ACADEMIA DE PRUEBA SL");
    Q19::Escribir(r01, Q19::R01::IdFichero, u"PRE20260110120000000001");
    QByteArray r02 = Registro("0219143002ES02000B26547315");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    Q19::Escribir(r02, Q19::R02::NombreAcreedor, u"ACADEMIA DE PRUEBA SL");
    Q19::Escribir(r02, Q19::R02::Direccion1, u"PLAZA DEL MERCADO 1");
    Q19::Escribir(r02, Q19::R02::Direccion2, u"26001 LOGRONO");
    Q19::Escribir(r02, Q19::R02::Pais, u"ES");
    Q19::Escribir(r02, Q19::R02::CuentaAcreedor, u"ES9121000418450200051332");
    // No creditor id is passed to Montar, so records 04 and 05 start with their bare codes.
    return Banco::Montar(r01, r02, n, [](QByteArray &r, qsizetype i) {
        Q19::Escribir(r, Q19::R03::Referencia,
                      QStringView(QString(QStringLiteral("R") + QString::number(i))));
        Q19::Escribir(r, Q19::R03::RefMandato,
                      QStringView(QString(QStringLiteral("M") + QString::number(i))));
        Q19::Escribir(r, Q19::R03::TipoSecuencia, u"RCUR");
        Q19::Escribir(r, Q19::R03::Categoria, u"SUPP");
        // Amounts from 1000 to 9999, repeating every 9,000 debits.
        Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
        Q19::Escribir(r, Q19::R03::FechaFirma, u"20250901");
        // Only odd debits have a BIC: debit 0 has none, debit 1 has one. The export thus meets
        // both cases in equal parts.
        Q19::Escribir(r, Q19::R03::Bic, i % 2 ? u"CAIXESBBXXX" : u"");
        Q19::Escribir(r, Q19::R03::NombreDeudor, u"GARCIA LOPEZ MARIA");
        Q19::Escribir(r, Q19::R03::Direccion1, u"CALLE MAYOR 14");
        Q19::Escribir(r, Q19::R03::Direccion2, u"26001 LOGRONO");
        Q19::Escribir(r, Q19::R03::Direccion3, u"LA RIOJA");
        Q19::Escribir(r, Q19::R03::Pais, u"ES");
        Q19::Escribir(r, Q19::R03::TipoId, u"2");
        Q19::Escribir(r, Q19::R03::IdDeudor, u"12345678Z");
        Q19::Escribir(r, Q19::R03::TipoCuenta, u"A");
        Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES9121000418450200051332");
        Q19::Escribir(r, Q19::R03::Concepto, u"CUOTA ENERO 2026");
    });
}

// Measures the conversion alone: the lines are ready before the loop, and each pass builds the
// whole document in memory and drops it.
void BM_DocumentoPain008(benchmark::State &state)
{
    const QByteArrayList l = Lineas(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Q19::DocumentoPain008(l));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentoPain008)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same lines as above, but saved to disk. All passes use one path, so from the second on the
// save finds the previous file already there.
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

// Writes one record per line, ended by CR LF. The whole list is held in memory while it is
// written, which is why generating is a run of its own: its memory does not count in the peak of a
// later --exportar. False when the file cannot be opened or the final flush fails.
bool Generar(const QString &fichero, qsizetype n)
{
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &l : Lineas(n))
        f.write(l + "\r\n");
    return f.flush();
}
} // namespace

// The two file modes are tried first and need exactly two values after the option. With fewer or
// more, as in "--generar FICHERO" alone, the arguments fall through to the benchmark library,
// which reports them as unrecognized, and the exit code is 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--generar")
        return Generar(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong()) ? 0 : 1;
    if (argc == 4 && QByteArray(argv[1]) == "--exportar") {
        // The source is the file itself through RecorrerFichero, not a QByteArrayList as in
        // BM_GuardarXml, so this function never builds the list of lines.
        const auto r = Q19::GuardarXml(Q19::RecorrerFichero(QString::fromLocal8Bit(argv[2])),
                                       QString::fromLocal8Bit(argv[3]));
        if (!r.correcto())
            std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return r.correcto() ? 0 : 1;
    }
    // Initialize takes the options it knows out of argv; whatever is left after it is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
