// The remittance check at 1,000, 10,000 and 100,000 debits, next to reading the same
// file from disk: checking must cost less than reading. The debits are well formed,
// so every rule runs its whole way.
#include "RemesaBench.h"
#include "check/Comprobar.h"
#include "workbench/FicheroQ19.h"
#include "workbench/Guardado.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
using Banco::Registro;

// Montar puts three closing records after the n debits, so the result is n + 5 lines: 1,000 debits
// give 1,005.
QByteArrayList Lineas(qsizetype n)
{
    QByteArray r01 = Registro("0119143001ES11000B12345674");
    Q19::Escribir(r01, Q19::R01::NombrePresentador, u"ACADEMIA DE PRUEBA SL");
    Q19::Escribir(r01, Q19::R01::FechaCreacion, u"20260110");
    QByteArray r02 = Registro("0219143002ES11000B12345674");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    Q19::Escribir(r02, Q19::R02::NombreAcreedor, u"ACADEMIA DE PRUEBA SL");
    Q19::Escribir(r02, Q19::R02::CuentaAcreedor, u"ES9121000418450200051332");
    // Montar calls this once per debit with i counted from 0, so no two debits share a reference
    // or a mandate: the first gets REF0 and M-REF0, the next REF1 and M-REF1.
    const auto debito = [](QByteArray &r, qsizetype i) {
        const QString ref = QStringLiteral("REF%1").arg(i);
        Q19::Escribir(r, Q19::R03::Referencia, QStringView(ref));
        Q19::Escribir(r, Q19::R03::RefMandato, QStringView(QString(QStringLiteral("M-") + ref)));
        Q19::Escribir(r, Q19::R03::TipoSecuencia, u"RCUR");
        // The amounts run from 1000 to 9999 and then start again: i = 8999 gives 9999, i = 9000
        // gives 1000.
        Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
        Q19::Escribir(r, Q19::R03::FechaFirma, u"20250901");
        Q19::Escribir(r, Q19::R03::Bic, u"CAIXESBBXXX");
        Q19::Escribir(r, Q19::R03::NombreDeudor, u"GARCIA LOPEZ MARIA");
        Q19::Escribir(r, Q19::R03::Direccion1, u"CALLE PORTALES 21 2 IZDA");
        Q19::Escribir(r, Q19::R03::TipoCuenta, u"A");
        Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES7921000813610123456789");
        Q19::Escribir(r, Q19::R03::Concepto, u"CUOTA ENERO 2026 CURSO DE INGLES");
    };
    // Montar leaves the closing records without totals. They are worked out on a Remesa before the
    // lines are handed over, because the benchmark below takes any finding of the check as an
    // error.
    Remesa remesa;
    remesa.anadir(Banco::Montar(r01, r02, n, debito, "ES11000B12345674"));
    Q19::RecalcularTotales(remesa);
    return remesa.lineas();
}

void BM_ComprobarRemesa(benchmark::State &state)
{
    // Built once, before the loop, so the cost of making the debits stays out of the figure.
    const QList<Q19::FuenteRemesa> fuentes{{QStringLiteral("R.Q19"), Lineas(state.range(0))}};
    for (auto _ : state) {
        // The reference date is fixed, and earlier than the creation date (10 January 2026) and
        // the charge date (15 January), so the outcome does not depend on the day the benchmark is
        // run.
        const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa(fuentes, QDate(2026, 1, 1));
        // The input is meant to pass every rule; a finding marks the run as failed, with the text
        // of the first one as the reason.
        if (!h.isEmpty())
            state.SkipWithError(Q19::TextoHallazgo(h.first()).toStdString().c_str());
        benchmark::DoNotOptimize(h);
    }
    // N is the number of debits, not of lines, for the linear fit that Complexity asks for as well
    // as for the items per second.
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComprobarRemesa)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The peer: the same remittance read from its file, as q19 comprobar reads it.
void BM_LeerQ19(benchmark::State &state)
{
    // The folder is deleted with its contents when dir is destroyed, so it has to live until the
    // last read.
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("R.Q19"));
    if (!Q19::GuardarRemesa(Lineas(state.range(0)), fichero).correcto())
        state.SkipWithError("cannot write the input");
    // Each pass reads the same file again, so after the first one the system will usually serve it
    // from its file cache, and the figure is then mostly reading calls and parsing.
    for (auto _ : state) {
        const Q19::LecturaQ19 l = Q19::LeerQ19(fichero);
        if (!l.aceptada())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(l);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeerQ19)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace

BENCHMARK_MAIN();
