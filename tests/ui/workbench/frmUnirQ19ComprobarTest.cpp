// The check in the main window: the "Comprobar remesa" button and its findings, and
// the question before saving a remittance with errors. Run headless, answered by helpers.
#include "EnModal.h"
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "VentanaPrueba.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "workbench/RegistroQ19.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

using Fixtura::RemesaSimple;

namespace {
// Collected far ahead, so that no "anterior a hoy" aviso depends on the day.
QByteArrayList Futura(std::initializer_list<qint64> importes, const QString &prefijo,
                      const char *fecha = "20991231")
{
    // Both the "02" and the "04" carry a collection date, so both are rewritten: changing one
    // alone would leave the group with two different dates. Other record types pass through as
    // RemesaSimple made them.
    QByteArrayList l = RemesaSimple(importes, prefijo);
    for (QByteArray &r : l) {
        if (Q19::EsTipo(r, "02"))
            Q19::Escribir(r, Q19::R02::FechaCobro, QByteArrayView(fecha));
        if (Q19::EsTipo(r, "04"))
            Q19::Escribir(r, Q19::R04::FechaCobro, QByteArrayView(fecha));
    }
    return l;
}

// Hidden entries of Boton are skipped, so a leftover text on a button the box does not show cannot
// match. Returns null when no visible button has exactly this text; callers click the result
// without testing it, so the text must be one the box offers.
QPushButton *BotonConTexto(MyBox &caja, const QString &texto)
{
    for (QPushButton *b : caja.Boton)
        if (b->isVisible() && b->text() == texto)
            return b;
    return nullptr;
}

const QString OtroAcreedor = QStringLiteral("ES45000B26547317");
} // namespace

class frmUnirQ19Comprobar : public VentanaPrueba {};

// Pins the order along the row: Imprimir, Comprobar, RefI, Importado. right() is the last pixel
// inside a rectangle, so a strict comparison against the next x is enough to prove that two
// controls do not overlap.
TEST_F(frmUnirQ19Comprobar, TheButtonStandsBesidePrint)
{
    Abrir();
    QToolButton *b = ventana->cmdComprobar;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QStringLiteral("Comprobar remesa"));
    EXPECT_FALSE(b->icon().pixmap(32).isNull());
    EXPECT_EQ(b->y(), ventana->cmdImprimir->y());
    EXPECT_GT(b->x(), ventana->cmdImprimir->geometry().right());
    EXPECT_LT(b->geometry().right(), ventana->RefI->x());
    EXPECT_LT(ventana->RefI->geometry().right(), ventana->Importado->x());
}

TEST_F(frmUnirQ19Comprobar, ACleanRemittanceIsSaid)
{
    Abrir(Remesa(QStringLiteral("limpia.q19"), Futura({1000, 2000}, QStringLiteral("a"))));
    ResponderBox r("Aceptar");
    Pulsar(ventana->cmdComprobar);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].mensaje, QStringLiteral("La remesa no tiene errores ni avisos."));
    EXPECT_EQ(r.Vistas()[0].icono, 5) << "the tick, not the stop sign";
}

// The grid's icon follows the worst finding: the stop sign for errors, the warning
// sign when there are avisos only.
TEST_F(frmUnirQ19Comprobar, TheFindingsIconFollowsTheWorstFinding)
{
    struct Caso {
        const char *nombre;
        bool conError;
        int icono;
    } casos[] = {{"avisos only", false, 2}, {"an error", true, 1}};
    for (const Caso &c : casos) {
        QByteArrayList l = Futura({1000, 2000}, QStringLiteral("a"));
        // The Ñ is outside the SEPA character set, which gives an aviso and not an error. Padding
        // to 70 lays blanks over the rest of the builder's name, so nothing of it trails after
        // MUÑOZ.
        Q19::Escribir(l[2], Q19::R03::NombreDeudor, QStringView(QStringLiteral("MUÑOZ").leftJustified(70)));
        if (c.conError)
            Q19::Escribir(l[3], Q19::R03::CuentaDeudor, QByteArrayView("ES7921000813610123456788"));
        Abrir(Remesa(QStringLiteral("iconos.q19"), l));
        ResponderBox r("Cancelar");
        Pulsar(ventana->cmdComprobar);
        ASSERT_EQ(r.Vistas().size(), 1u) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].icono, c.icono) << c.nombre;
        // The window goes before the next case writes iconos.q19 again and opens it afresh.
        ventana.reset();
    }
}

// Errors first in the grid; picking a finding selects and shows its line.
TEST_F(frmUnirQ19Comprobar, FindingsInAGridPickALine)
{
    // Rows are 0 "01", 1 "02", 2 to 4 the debits a1 to a3, then the trailers. The aviso goes on a1
    // and the error on a3, so file order and severity order differ and the grid has to choose
    // between them.
    QByteArrayList l = Futura({1000, 2000, 3000}, QStringLiteral("a"));
    Q19::Escribir(l[2], Q19::R03::NombreDeudor, QStringView(QStringLiteral("MUÑOZ").leftJustified(70)));
    Q19::Escribir(l[4], Q19::R03::CuentaDeudor, QByteArrayView("ES7921000813610123456788"));
    Abrir(Remesa(QStringLiteral("mal.q19"), l));

    // Filled in while the box is open and checked after it has closed, because the box cannot be
    // read any more once Pulsar returns.
    QString titulo;
    QStringList filas;
    // The step has to be registered before the button is pressed: the click does not return until
    // the box closes, and it is this step that closes it.
    EnModal m({[&](QWidget *w) {
        auto &caja = static_cast<MyBox &>(*w);
        titulo = caja.windowTitle();
        const QAbstractItemModel *modelo = caja.VisorMini->model();
        for (int f = 0; f < modelo->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < modelo->columnCount(); ++c)
                celdas.append(modelo->index(f, c).data().toString().trimmed());
            filas.append(celdas.join(u'|'));
        }
        // The second row: the aviso on line 3.
        const QPoint punto = caja.VisorMini->visualRect(modelo->index(1, 0)).center();
        // The click only moves the grid to the aviso; Aceptar then picks whatever row is current.
        // Coordinates from visualRect belong to the viewport, so the mouse events go there and not
        // to the grid.
        QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    }});
    Pulsar(ventana->cmdComprobar);
    ASSERT_EQ(m.Ejecutadas(), 1);
    EXPECT_EQ(m.Forzadas(), 0);
    EXPECT_EQ(titulo, QStringLiteral("Comprobar remesa: 1 error y 1 aviso"));
    // The first cell counts lines from 1, so row 4 reads "5" and row 2 reads "3". The error comes
    // first although its line is later in the file.
    EXPECT_EQ(
        filas,
        (QStringList{
            QStringLiteral(
                "5|03|Cuenta deudor|Error: IBAN del adeudo a3 (DEUDOR DE PRUEBA), ES79 2100 0813 6101 "
                "2345 6788: dígitos de control incorrectos"),
            QStringLiteral(
                "3|03|Nombre deudor|Aviso: nombre del deudor del adeudo a1, MUÑOZ: caracteres fuera del "
                "juego SEPA: Ñ"),
        }));
    ASSERT_TRUE(ventana->LineaActual().has_value());
    EXPECT_EQ(*ventana->LineaActual(), 2);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2}));
}

TEST_F(frmUnirQ19Comprobar, SavingWithErrorsAsksAndNoKeepsEverything)
{
    QByteArrayList l = Futura({1000, 2000}, QStringLiteral("a"));
    // Gives the second debit the reference of the first, a1. A repeated reference is one error,
    // which is the count the question quotes.
    Q19::Escribir(l[3], Q19::R03::Referencia, QByteArrayView(QByteArray("a1").leftJustified(35)));
    Abrir(Remesa(QStringLiteral("doble.q19"), l));
    {
        ResponderBox r("No");
        Pulsar(ventana->Guardar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje,
                  QString::fromUtf8("La remesa tiene 1 error. ¿Guardar de todos modos?"));
        EXPECT_EQ(r.Vistas()[0].botones, (QStringList{QStringLiteral("Si"), QStringLiteral("No")}));
        // With the focus on No, a stray Enter does not save a remittance that has errors.
        EXPECT_EQ(r.Vistas()[0].foco, QStringLiteral("No"));
    }
    // No file dialog was offered, nothing written, the workbench as it was.
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Acumulado(), l);
}

// With the record definitions a finding names its field as the editor does; picked
// straight from the table (double-click or Enter) it opens the editor on that field;
// Escape leaves the box with nothing picked; the line is marked in the table.
TEST_F(frmUnirQ19Comprobar, FindingsNameTheirFieldAndLeadIntoTheEditor)
{
    AjustesConSecciones();
    QByteArrayList l = Futura({1000, 2000, 3000}, QStringLiteral("a"));
    Q19::Escribir(l[4], Q19::R03::CuentaDeudor, QByteArrayView("ES7921000813610123456788"));
    Q19::Escribir(l[2], Q19::R03::NombreDeudor, QStringView(QStringLiteral("MUÑOZ").leftJustified(70)));
    Abrir(Remesa(QStringLiteral("mal.q19"), l));

    // Gives the centre of a finding's first cell in viewport coordinates, ready for a mouse event
    // on the viewport.
    const auto filaDeHallazgo = [](MyBox &caja, int fila) {
        const QAbstractItemModel *modelo = caja.VisorMini->model();
        return caja.VisorMini->visualRect(modelo->index(fila, 0)).center();
    };
    // Each case picks grid row 1 in its own way, or leaves with Escape; editor says whether the
    // record editor must follow.
    const struct Caso {
        const char *nombre;
        std::function<void(MyBox &)> elegir;
        bool editor;
    } casos[] = {
        {"doble clic",
         [&](MyBox &caja) {
             const QPoint p = filaDeHallazgo(caja, 1);
             QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, p);
         },
         true},
        {"Intro",
         [&](MyBox &caja) {
             // The click makes row 1 current first, since Enter acts on the current row. The key
             // goes to the grid itself, the mouse to its viewport.
             QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, filaDeHallazgo(caja, 1));
             QTest::keyClick(caja.VisorMini, Qt::Key_Return);
         },
         true},
        {"Escape", [&](MyBox &caja) { QTest::keyClick(caja.VisorMini, Qt::Key_Escape); }, false},
    };
    for (const Caso &c : casos) {
        ventana->Acumulado->SeleccionarLineas({0});
        QStringList campos;
        QString enfocado;
        // Two steps for two windows: the box, then the editor it leads to. After Escape no editor
        // opens, so the second step never runs and Ejecutadas stays at 1.
        EnModal m({[&](QWidget *w) {
                       auto &caja = static_cast<MyBox &>(*w);
                       // The field names are read before elegir, which closes the box.
                       for (int f : {0, 1})
                           campos.append(caja.VisorMini->model()->index(f, 2).data().toString().trimmed());
                       c.elegir(caja);
                   },
                   [&](QWidget *w) {
                       auto *ed = qobject_cast<EdiSEPA *>(w);
                       ASSERT_NE(ed, nullptr);
                       QWidget *foco = QApplication::focusWidget();
                       // cpo and eti share their index, so the control that has the focus leads to
                       // the label of its field. If none matches, enfocado stays empty.
                       for (int i = 1; i < EdiSEPA::Filas; ++i)
                           if (ed->cpo[i] == foco)
                               enfocado = ed->eti[i]->text();
                       // Leaves without touching the record, so the next case finds the same two
                       // findings.
                       QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
                   }});
        Pulsar(ventana->cmdComprobar);
        EXPECT_EQ(campos, (QStringList{"Cuenta deudor", "Nombre deudor"})) << c.nombre;
        EXPECT_EQ(m.Ejecutadas(), c.editor ? 2 : 1) << c.nombre;
        EXPECT_EQ(m.Forzadas(), 0) << c.nombre;
        // One comparison serves all cases: after Escape enfocado is empty, startsWith gives false,
        // and that equals editor.
        EXPECT_EQ(enfocado.startsWith(QStringLiteral("Nombre deudor")), c.editor) << c.nombre;
        EXPECT_EQ(ventana->LineaActual(), c.editor ? 2 : 0) << c.nombre;
    }

    // The table marks the line of the error, its text in the tooltip.
    const QModelIndex marca = ventana->Acumulado->IndiceDeLinea(4);
    EXPECT_TRUE(marca.data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(marca.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Error: IBAN")));
    EXPECT_FALSE(ventana->Acumulado->IndiceDeLinea(3).data(Qt::DecorationRole).isValid());
}
