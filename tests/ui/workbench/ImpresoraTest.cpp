// The printer dialog against a private spooler of its own: the queues it lists, what
// accepting or cancelling does to the program's printer, and real jobs read back.
#include "Registros.h"
#include "EntornoSpooler.h"
#include "listing/SuperficieImpresora.h"
#include "support/Formulario.h"
#include "workbench/Impresora.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace EntornoSpooler;

namespace {
// Adds nothing to ConSpooler; it gives these tests a suite name of their own, with a fresh daemon
// started by each test and stopped in TearDown.
class ImpresoraSpooler : public ConSpooler {};

// The order matters: tests choose by index (0 is Almacen, 2 is UnirPDF) and compare the whole list
// with the combo box. UnirPDF is the one queue the PDF filter is expected to keep.
const QStringList Colas{QStringLiteral("Almacen"), QStringLiteral("Oficina"), QStringLiteral("UnirPDF"),
                        QStringLiteral("Zeta")};

TEST_F(ImpresoraSpooler, ListaLasColasEnOrdenYCuentaUnaMenos)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    qsizetype n = 0;
    EXPECT_EQ(Impresora::ListaDeImpresoras(n), Colas);
    EXPECT_EQ(n, 4);

    Impresora d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("  Selección de Impresora"));
    // The label shows one fewer than the queues listed: four entries, "Impresoras (3)".
    EXPECT_EQ(d.Etiqueta->text(), QStringLiteral("Impresoras (3)"));
    EXPECT_EQ(Impresora::ClaveImagen(d.Imagen), QStringLiteral("Impresora"));
    EXPECT_EQ(Elementos(d.ListaImpresoras), Colas);
    EXPECT_EQ(d.ListaImpresoras->currentText(), QStringLiteral("Oficina")) << "la actual va preseleccionada";
    EXPECT_EQ(d.ListaImpresoras->toolTip(), QStringLiteral("Oficina"));
    EXPECT_EQ(d.cmdPropiedades->toolTip(), QStringLiteral("Propiedades de Impresora"));
    EXPECT_EQ(LeerTag(d.ModoPapel), QStringLiteral("Vertical"));
    EXPECT_EQ(d.ModoPapel->toolTip(), QStringLiteral("Papel Vertical"));
    EXPECT_EQ(Impresora::ClaveImagen(d.ModoPapel), QStringLiteral("Vertical"));

    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.grab().save(Fixtura::RutaCaptura(QStringLiteral("impresora.png")));

    // Choosing an entry shows it in the tooltip.
    d.ListaImpresoras->setFocus();
    // From Oficina at index 1, one press of Down lands on index 2, UnirPDF.
    QTest::keyClick(d.ListaImpresoras, Qt::Key_Down);
    EXPECT_EQ(d.ListaImpresoras->currentText(), QStringLiteral("UnirPDF"));
    EXPECT_EQ(d.ListaImpresoras->toolTip(), QStringLiteral("UnirPDF"));
}

TEST_F(ImpresoraSpooler, CancelarDejaImpresoraYOrientacion)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    // The answer is armed before ElegirImpresora is called, because that call does not return
    // until the dialog closes; the timer acts from inside the dialog's own event loop.
    EnElDialogo(
        [](Impresora &d) {
            // Both the queue and the paper are changed, so that cancelling has something to
            // discard in each.
            d.ListaImpresoras->setCurrentIndex(2);
            QTest::mouseClick(d.ModoPapel, Qt::LeftButton);
        },
        "cmdCancelar");
    EXPECT_FALSE(ElegirImpresora(false));
    EXPECT_TRUE(ImpresionCancelada);
    EXPECT_EQ(ImpresoraActual().printerName(), QStringLiteral("Oficina"));
    EXPECT_EQ(ImpresoraActual().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(ImpresoraSpooler, CerrarConEscapeEsCancelar)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    // A first use accepted; closing the next one by Escape must not print anyway.
    EnElDialogo(nullptr);
    ASSERT_TRUE(ElegirImpresora(false));
    // Uses AlAbrirse directly, since EnElDialogo would end by clicking a button and here the key
    // alone has to close the dialog.
    AlAbrirse([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(ElegirImpresora(false));
}

TEST_F(ImpresoraSpooler, AceptarSinTocarConservaLaActual)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    // With no action, the helper just presses cmdAceptar.
    EnElDialogo(nullptr);
    EXPECT_TRUE(ElegirImpresora(false));
    EXPECT_EQ(ImpresoraElegida, QStringLiteral("Oficina"));
    EXPECT_EQ(OrientacionElegida, QStringLiteral("Vertical"));
    EXPECT_EQ(ImpresoraActual().printerName(), QStringLiteral("Oficina"));
    EXPECT_EQ(ImpresoraActual().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(ImpresoraSpooler, ApaisadaAbreEnHorizontalYUnClicLaVuelveVertical)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    // Turned before the dialog is built, because the dialog takes its starting paper from the
    // current printer.
    ImpresoraActual().setPageOrientation(QPageLayout::Landscape);
    Impresora d;
    EXPECT_EQ(LeerTag(d.ModoPapel), QStringLiteral("Horizontal"));
    EXPECT_EQ(d.ModoPapel->toolTip(), QStringLiteral("Papel Horizontal"));
    QTest::mouseClick(d.ModoPapel, Qt::LeftButton);
    EXPECT_EQ(LeerTag(d.ModoPapel), QStringLiteral("Vertical"));
    EXPECT_EQ(d.ModoPapel->toolTip(), QStringLiteral("Papel Vertical"));
    EXPECT_EQ(Impresora::ClaveImagen(d.ModoPapel), QStringLiteral("Vertical"));

    // Proposing landscape on a portrait printer starts the dialog in landscape.
    ImpresoraActual().setPageOrientation(QPageLayout::Portrait);
    EnElDialogo([](Impresora &d) { EXPECT_EQ(LeerTag(d.ModoPapel), QStringLiteral("Horizontal")); });
    // The printer is portrait and nobody clicks the paper, so the landscape it ends with can only
    // come from the argument.
    EXPECT_TRUE(ElegirImpresora(true));
    EXPECT_EQ(ImpresoraActual().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(ImpresoraSpooler, FiltroPdfYVuelta)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    Impresora d;
    d.show();
    QTest::mouseClick(d.Etiqueta, Qt::LeftButton);
    EXPECT_EQ(d.Etiqueta->text(), QStringLiteral("PDF"));
    EXPECT_EQ(Impresora::ClaveImagen(d.Imagen), QStringLiteral("PrintPdf"));
    EXPECT_EQ(Elementos(d.ListaImpresoras), QStringList{QStringLiteral("UnirPDF")});
    EXPECT_EQ(d.ListaImpresoras->currentText(), QStringLiteral("UnirPDF")) << "la primera PDF, no la actual";
    // Refilling the list selects UnirPDF but leaves the tooltip on the current printer, unlike a
    // choice made with the keyboard.
    EXPECT_EQ(d.ListaImpresoras->toolTip(), QStringLiteral("Oficina"));
    d.grab().save(Fixtura::RutaCaptura(QStringLiteral("impresora-pdf.png")));

    QTest::mouseClick(d.Imagen, Qt::LeftButton); // the picture acts as the label
    EXPECT_EQ(d.Etiqueta->text(), QStringLiteral("Impresoras (3)"));
    EXPECT_EQ(Impresora::ClaveImagen(d.Imagen), QStringLiteral("Impresora"));
    EXPECT_EQ(Elementos(d.ListaImpresoras), Colas);
    EXPECT_EQ(d.ListaImpresoras->currentText(), QStringLiteral("Oficina"));
}

TEST_F(ImpresoraSpooler, SinImpresorasPdfLaListaQuedaVaciaYNadaCambia)
{
    ARRANCAR_SPOOLER({QStringLiteral("Almacen"), QStringLiteral("Oficina")}, QStringLiteral("Oficina"));
    // With two queues and neither kept by the PDF filter, the dialog is accepted with no entry
    // selected.
    EnElDialogo([](Impresora &d) {
        QTest::mouseClick(d.Etiqueta, Qt::LeftButton);
        EXPECT_EQ(d.ListaImpresoras->count(), 0);
        EXPECT_EQ(d.ListaImpresoras->currentIndex(), -1);
        QTest::mouseClick(d.ModoPapel, Qt::LeftButton);
    });
    EXPECT_TRUE(ElegirImpresora(false));
    EXPECT_EQ(ImpresoraElegida, QString());
    EXPECT_EQ(ImpresoraActual().printerName(), QStringLiteral("Oficina"));
    // The paper click still counts with an empty list: the printer stays Oficina, but its
    // orientation turns.
    EXPECT_EQ(ImpresoraActual().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(ImpresoraSpooler, ConMasDeCincuentaLaElegidaPasaASerPredeterminada)
{
    QStringList colas;
    // Padded to two digits, so 1 gives Cola01, the name passed as default below, and 60 gives
    // Cola60.
    for (int i = 1; i <= 60; ++i)
        colas << QStringLiteral("Cola%1").arg(i, 2, 10, QLatin1Char('0'));
    ARRANCAR_SPOOLER(colas, QStringLiteral("Cola01"));
    // Checks the starting default, so that finding Cola37 later proves the dialog changed it.
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("Cola01"));
    EnElDialogo([](Impresora &d) {
        EXPECT_EQ(d.Etiqueta->text(), QStringLiteral("Impresoras (59)"));
        d.ListaImpresoras->setCurrentIndex(d.ListaImpresoras->findText(QStringLiteral("Cola37")));
    });
    EXPECT_TRUE(ElegirImpresora(false));
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("Cola37"));
    EXPECT_EQ(ImpresoraActual().printerName(), QStringLiteral("Cola37"));
    // The choice was written in this test's own client folders, nowhere else.
    QByteArray opciones;
    // Either file may hold the default, so whatever exists is joined and searched as one. Arrancar
    // removed both beforehand, so an entry found here was written during this test.
    for (const QString &f : FicherosOpciones) {
        QFile fichero(CarpetaCliente() + f);
        if (fichero.open(QIODevice::ReadOnly))
            opciones += fichero.readAll();
    }
    EXPECT_TRUE(opciones.contains("Default Cola37")) << opciones.toStdString();
}

TEST_F(ImpresoraSpooler, ConPocasNoCambiaLaPredeterminada)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    // Four queues, against the sixty of the previous test: the choice moves the program's printer
    // to Almacen and leaves the user's default on Oficina.
    EnElDialogo([](Impresora &d) { d.ListaImpresoras->setCurrentIndex(0); });
    EXPECT_TRUE(ElegirImpresora(false));
    EXPECT_EQ(ImpresoraActual().printerName(), QStringLiteral("Almacen"));
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("Oficina"));
    // Arrancar deleted these files, so one that exists now would mean the dialog had written a
    // default.
    for (const QString &f : FicherosOpciones)
        EXPECT_FALSE(QFile::exists(CarpetaCliente() + f)) << f.toStdString();
}

TEST_F(ImpresoraSpooler, FalloDeOrientacionOfreceReintentarYCancelar)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    int intentos = 0;
    // The first call fails without touching the printer; from the second on, the real setter
    // decides. The function replaced is kept to be put back at the end.
    const Orientador anterior = InstalarOrientador([&intentos](QPrinter &p, QPageLayout::Orientation o) {
        return ++intentos > 1 && p.setPageOrientation(o);
    });
    QString titulo;
    EnElDialogo([&titulo](Impresora &d) {
        QTest::mouseClick(d.ModoPapel, Qt::LeftButton);
        // Armed inside the action because the helper clicks cmdAceptar as soon as the action
        // returns, and that click opens the message box. The printer dialog is passed as the
        // window to ignore: it is modal too, and the timer would otherwise take it for the box.
        AlAbrirse(
            [&titulo](QWidget *w) {
                auto *caja = qobject_cast<QMessageBox *>(w);
                ASSERT_NE(caja, nullptr);
                titulo = caja->windowTitle();
                EXPECT_EQ(caja->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
                caja->button(QMessageBox::Retry)->click();
            },
            &d);
    });
    EXPECT_TRUE(ElegirImpresora(false));
    EXPECT_EQ(titulo, QStringLiteral("Activación Impresora Oficina"));
    // One refusal and one retry: the box appeared once and Retry ran the setter again.
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(ImpresoraActual().pageLayout().orientation(), QPageLayout::Landscape);

    // Now it fails on each call. The paper is not clicked this time, yet the box is still
    // expected, since accepting sets the orientation even when it was not changed.
    InstalarOrientador([](QPrinter &, QPageLayout::Orientation) { return false; });
    EnElDialogo([](Impresora &d) {
        AlAbrirse([](QWidget *w) { qobject_cast<QMessageBox *>(w)->button(QMessageBox::Cancel)->click(); },
                  &d);
    });
    // Cancelling the box makes the whole choice fail, although the dialog itself was accepted.
    EXPECT_FALSE(ElegirImpresora(false));
    // Keeps the failing setter from reaching later tests in the same process.
    InstalarOrientador(anterior);
}

TEST_F(ImpresoraSpooler, PropiedadesDeUnaImpresora)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    bool abierto = false;
    // The timer is kept because no window should open, and it deletes itself only after finding
    // one.
    QTimer *vigia = AlAbrirse([&abierto](QWidget *w) {
        abierto = true;
        w->close();
    });
    EXPECT_FALSE(Impresora::ShowPrinterProperties(QStringLiteral("NoExiste"), nullptr));
    EXPECT_FALSE(abierto) << "una impresora desconocida no abre diálogo";
    // Left running, it would catch the page setup dialog opened below and close it before the
    // intended answer.
    delete vigia;

    // The result has to follow how the dialog was closed: false for reject, true for accept.
    for (const bool aceptar : {false, true}) {
        AlAbrirse([aceptar](QWidget *w) {
            auto *d = qobject_cast<QPageSetupDialog *>(w);
            ASSERT_NE(d, nullptr);
            aceptar ? d->accept() : d->reject();
        });
        EXPECT_EQ(Impresora::ShowPrinterProperties(QStringLiteral("Zeta"), nullptr), aceptar);
    }
}

// Paper turned in the current printer's properties only counts once the dialog is
// accepted: cancelling leaves the printer as it was.
TEST_F(ImpresoraSpooler, PropiedadesAceptadasYDialogoCanceladoNoCambianNada)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    EnElDialogo(
        [](Impresora &d) {
            // Three windows' worth of order: this answer is armed first, the click on
            // cmdPropiedades then blocks until the page setup closes, and only afterwards does the
            // helper press cmdCancelar. Passing the printer dialog keeps the timer from taking it
            // for the page setup.
            AlAbrirse(
                [](QWidget *w) {
                    auto *p = qobject_cast<QPageSetupDialog *>(w);
                    ASSERT_NE(p, nullptr);
                    // Found by the object name the button has inside Qt's own dialog; the check
                    // below stops the test if that name is not there.
                    auto *apaisado = p->findChild<QAbstractButton *>(QStringLiteral("landscape"));
                    ASSERT_NE(apaisado, nullptr);
                    apaisado->click();
                    p->accept();
                },
                &d);
            QTest::mouseClick(d.cmdPropiedades, Qt::LeftButton);
        },
        "cmdCancelar");
    EXPECT_FALSE(ElegirImpresora(false));
    EXPECT_EQ(ImpresoraActual().printerName(), QStringLiteral("Oficina"));
    EXPECT_EQ(ImpresoraActual().pageLayout().orientation(), QPageLayout::Portrait);
}

// A page printed through the dialog's choice reaches the chosen queue, in the chosen
// orientation, as a PDF that reads back.
TEST_F(ImpresoraSpooler, LaColaYLaOrientacionElegidasSeUsan)
{
    ARRANCAR_SPOOLER(Colas, QStringLiteral("Oficina"));
    EnElDialogo([](Impresora &d) {
        // Neither choice matches the starting state, Oficina in portrait, so a job that ignored
        // the dialog would show in its queue or its page size.
        d.ListaImpresoras->setCurrentIndex(d.ListaImpresoras->findText(QStringLiteral("UnirPDF")));
        QTest::mouseClick(d.ModoPapel, Qt::LeftButton);
    });
    ASSERT_TRUE(ElegirImpresora(false));
    {
        SuperficieImpresora s(ImpresoraActual());
        ASSERT_TRUE(s.Valida());
        s.Imprimir(1000, 1000, QStringLiteral("Prueba de cola apaisada"));
        ASSERT_TRUE(s.Terminar());
    }
    // The daemon handles the job in its own process and time, so the test waits for it; the
    // server's log is shown if it does not arrive. It also guarantees the list below is not empty
    // when its first element is taken.
    ASSERT_TRUE(m_servidor.EsperarTrabajos(QStringLiteral("UnirPDF"), 1))
        << m_servidor.Registro().toStdString();
    EXPECT_TRUE(m_servidor.Trabajos(QStringLiteral("Oficina")).isEmpty());
    const QString trabajo = m_servidor.Trabajos(QStringLiteral("UnirPDF")).constFirst();
    // The "-" sends the text to standard output, which is what Ejecutar returns.
    EXPECT_TRUE(Ejecutar(QStringLiteral("pdftotext"), {trabajo, QStringLiteral("-")})
                    .contains(QStringLiteral("Prueba de cola apaisada")));
    const QString info = Ejecutar(QStringLiteral("pdfinfo"), {trabajo});
    const auto m = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+)")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // Sizes are in points, 72 to the inch: 297 mm / 25.4 x 72 is 841.9 and 210 mm gives 595.3, so
    // a tolerance of 1 absorbs the rounding. Width comes first, so a portrait page would fail both
    // checks.
    EXPECT_NEAR(m.captured(1).toDouble(), 842, 1) << "A4 apaisado";
    EXPECT_NEAR(m.captured(2).toDouble(), 595, 1);
}
} // namespace
