// The workbench's table on 100,000 debits, offscreen, against the frame of a 60 Hz
// screen (16.7 ms): one page scrolled in the table and in the record lines, and one
// character typed into the filter (the first one, one more that narrows, and one
// taken back, which looks at every line again), each with the count and the repaint.
#include "RemesaBench.h"
#include "support/IniFiles.h"
#include "workbench/FiltroRemesa.h"
#include "workbench/VistaRemesa.h"
#include "workbench/frmUnirQ19.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr qsizetype Adeudos = 100000;

// Debtors of fifty surnames, so a letter finds some of them and a word few.
QByteArrayList Lineas()
{
    static const char *const apellidos[] = {
        "GARCIA",  "LOPEZ",   "MUNOZ",    "PEREZ",   "SANCHEZ",  "MARTIN",    "GOMEZ",   "RUIZ",   "DIAZ",
        "MORENO",  "ALVAREZ", "ROMERO",   "NAVARRO", "TORRES",   "DOMINGUEZ", "VAZQUEZ", "RAMOS",  "GIL",
        "SERRANO", "BLANCO",  "MOLINA",   "MORALES", "SUAREZ",   "ORTEGA",    "DELGADO", "CASTRO", "ORTIZ",
        "RUBIO",   "MARIN",   "SANZ",     "NUNEZ",   "IGLESIAS", "MEDINA",    "GARRIDO", "CORTES", "CASTILLO",
        "SANTOS",  "LOZANO",  "GUERRERO", "CANO",    "PRIETO",   "MENDEZ",    "CRUZ",    "CALVO",  "GALLEGO",
        "VIDAL",   "LEON",    "HERRERA",  "MARQUEZ", "PENA"};
    QByteArray r02 = Banco::Registro("0219143002ES02000B26547315");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    return Banco::Montar(
        Banco::Registro("0119143001ES02000B26547315"), r02, Adeudos,
        [](QByteArray &r, qsizetype i) {
            Q19::Escribir(r, Q19::R03::Referencia,
                          QStringView(QStringLiteral("ENE26-%1").arg(qlonglong(i), 6, 10, QChar(u'0'))));
            Q19::Escribir(r, Q19::R03::RefMandato, QStringView(QStringLiteral("MAND-%1").arg(i)));
            Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
            const QString nombre =
                QStringLiteral("%1 %2, ANA")
                    .arg(QLatin1String(apellidos[i % 50]), QLatin1String(apellidos[(i / 50) % 50]));
            Q19::Escribir(r, Q19::R03::NombreDeudor, QStringView(nombre));
            Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES9121000418450200051332");
        },
        "ES02000B26547315");
}

struct Mesa {
    QTemporaryDir dir;
    std::unique_ptr<frmUnirQ19> ventana;

    Mesa()
    {
        const QString ini = dir.filePath(QStringLiteral("Mervo.INI"));
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[Comunes]\r\nOrigenQ19=%1\r\n").arg(dir.path()).toUtf8());
        f.close();
        IniFiles::PonerRutaAjustes(ini);
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        ventana = std::make_unique<frmUnirQ19>();
        ventana->resize(1300, 750);
        ventana->show();
        Remesa lineas;
        lineas.anadir(Lineas());
        Q19::RecalcularTotales(lineas);
        ventana->Mesa().Acumulado.reemplazar(lineas.lineas());
        Pintar();
    }
    // The lists' layout, the count, and the paint of the visible rows.
    void Pintar()
    {
        QCoreApplication::processEvents();
        ventana->Acumulado->Vista()->viewport()->repaint();
    }
};

void BM_PaginaTabla(benchmark::State &state)
{
    Mesa m;
    m.ventana->PonerVistaRegistros(state.range(0) == 1);
    m.Pintar();
    QScrollBar *barra = m.ventana->Acumulado->Vista()->verticalScrollBar();
    for (auto _ : state) {
        if (barra->value() >= barra->maximum())
            barra->setValue(0);
        barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
        m.Pintar();
    }
    if (barra->maximum() < 1000)
        state.SkipWithError("the list does not hold the remittance");
}
BENCHMARK(BM_PaginaTabla)->ArgName("registros")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: "M" typed into an empty filter; 1: "MUNOZ G" after "MUNOZ "; 2: "MUNOZ" after
// "MUNOZ G", the text made shorter.
void BM_LetraFiltro(benchmark::State &state)
{
    Mesa m;
    const struct {
        const char *antes, *despues;
    } casos[] = {{"", "M"}, {"MUNOZ ", "MUNOZ G"}, {"MUNOZ G", "MUNOZ"}};
    const auto &c = casos[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        m.ventana->Buscar->setText(QString::fromLatin1(c.antes));
        m.Pintar();
        state.ResumeTiming();
        m.ventana->Buscar->setText(QString::fromLatin1(c.despues));
        m.Pintar();
    }
    state.counters["filas"] = double(m.ventana->Acumulado->model()->rowCount());
}
BENCHMARK(BM_LetraFiltro)->ArgName("caso")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
