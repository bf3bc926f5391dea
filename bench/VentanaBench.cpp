// The main window on a remittance of 100,000 debits, offscreen, against the frame of a
// 60 Hz screen (16.7 ms): the preview of a file, one debit inserted, edited or removed
// (totals and repaint), and "Guardar" after its dialog beside the core save of the
// same lines.
#include "RemesaBench.h"
#include "support/IniFiles.h"
#include "support/ListasDisco.h"
#include "workbench/AjusteTotales.h"
#include "workbench/Deudores.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"
#include "workbench/VistaRemesa.h"
#include "workbench/frmUnirQ19.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr qsizetype Adeudos = 100000;

// A folder with the settings and one remittance, and the window open on it.
struct Mesa {
    QTemporaryDir dir;
    QString fichero;
    std::unique_ptr<frmUnirQ19> ventana;

    Mesa()
    {
        const QString ini = dir.filePath(QStringLiteral("Mervo.INI"));
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write(
                QStringLiteral("[Comunes]\r\nOrigenQ19=%1\r\nDestinoQ19=%1\r\n").arg(dir.path()).toUtf8());
        f.close();
        IniFiles::PonerRutaAjustes(ini);
        fichero = Banco::EscribirFichero(dir.path(), QStringLiteral("GRANDE"), Adeudos);
        ventana = std::make_unique<frmUnirQ19>();
        ventana->show();
        Pintar();
        ElegirFichero();
    }
    // Picks the remittance in the file list, as a click would; true when it is listed.
    bool ElegirFichero()
    {
        QListView *l = ventana->Ficheros;
        for (int i = 0; i < l->model()->rowCount(); ++i) {
            const QModelIndex fila = l->model()->index(i, 0);
            if (fila.data().toString() == QStringLiteral("GRANDE.Q19")) {
                l->setCurrentIndex(fila);
                return true;
            }
        }
        return false;
    }
    // What reaches the screen: the events an edit leaves (the lists' layout, then
    // the paint of what changed, which the offscreen platform does as a screen would).
    void Pintar() { QCoreApplication::processEvents(); }
};

void BM_VistaPrevia(benchmark::State &state)
{
    Mesa m;
    if (!m.ElegirFichero())
        state.SkipWithError("the file list does not show the remittance");
    for (auto _ : state) {
        m.ventana->Ficheros_Click();
        m.Pintar();
    }
    if (m.ventana->Mesa().Preview.size() != Adeudos + 5)
        state.SkipWithError("preview not loaded");
}
BENCHMARK(BM_VistaPrevia)->Unit(benchmark::kMillisecond);

// "Insertar" on the middle line of an imported remittance: the copy, the totals and
// the repaint of both lists.
void BM_InsertarEnVentana(benchmark::State &state)
{
    Mesa m;
    m.ventana->Ficheros_Click();
    m.ventana->Importar_Click();
    m.Pintar();
    for (auto _ : state) {
        m.ventana->Acumulado->SeleccionarLineas({Adeudos / 2});
        m.ventana->cmdInsertar_Click();
        m.Pintar();
    }
    if (m.ventana->Mesa().Acumulado.size() != Adeudos + 5 + qsizetype(state.iterations()))
        state.SkipWithError("nothing inserted");
}
BENCHMARK(BM_InsertarEnVentana)->Unit(benchmark::kMillisecond);

// What the window does once the editor or the removal question has closed: a debit's
// amount stored (0) or the middle debit removed (1), the totals moved by the
// difference, and the repaint. The editor and the box themselves wait for a person.
void BM_EdicionEnVentana(benchmark::State &state)
{
    Mesa m;
    m.ventana->Ficheros_Click();
    m.ventana->Importar_Click();
    m.Pintar();
    MesaTrabajo &mesa = m.ventana->Mesa();
    const qsizetype medio = mesa.Acumulado.size() / 2;
    qint64 importe = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            const QByteArray antes = mesa.Acumulado.linea(medio);
            QByteArray nueva = antes;
            Q19::Escribir(nueva, Q19::R03::Importe, Q19::Ceros(++importe % 100000, 11));
            mesa.Acumulado.cambiar(medio, nueva);
            Q19::CuadrarTotales(mesa, {medio, {antes}, 1});
        } else {
            Q19::SuprimirDeudores(mesa.Acumulado, {medio}, mesa.TotalesAlDia);
        }
        m.Pintar();
    }
}
BENCHMARK(BM_EdicionEnVentana)->ArgName("quitar")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Guardar" after the dialog (0) and the core's Guardar of the same lines (1).
void BM_Guardar(benchmark::State &state)
{
    Mesa m;
    Remesa origen;
    origen.anadir(Banco::Lineas(Adeudos));
    Q19::RecalcularTotales(origen);
    const QString destino = m.dir.filePath(QStringLiteral("UNIDA"));
    MesaTrabajo nucleo;
    for (auto _ : state) {
        state.PauseTiming();
        // Lines of their own each time, as read from files, so that emptying the
        // list after the save frees them as it would.
        QByteArrayList lineas;
        lineas.reserve(origen.size());
        for (const QByteArray &l : origen.lineas())
            lineas.append(QByteArray(l.constData(), l.size()));
        QFile::remove(Q19::NombreFinal(destino));
        MesaTrabajo &mesa = state.range(0) == 0 ? m.ventana->Mesa() : nucleo;
        mesa.Acumulado.reemplazar(std::move(lineas));
        m.Pintar();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            m.ventana->GuardarComo(destino);
            m.Pintar();
        } else if (!Q19::Guardar(nucleo, destino).correcto()) {
            state.SkipWithError("save failed");
        }
        if (!mesa.Acumulado.isEmpty())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Guardar)->ArgName("nucleo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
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
