// A slip in the main window costs nothing: every change of Acumulado is undone and
// redone from the keyboard, unsaved work is asked about before it is dropped, the
// selection follows each change, and the buttons answer their keys.
#include "Registros.h"
#include "EnModal.h"
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "Teclado.h"
#include "VentanaPrueba.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "support/IniFiles.h"
#include "workbench/Deudores.h"
#include "workbench/Guardado.h"
#include "workbench/RegistroQ19.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <functional>

using Fixtura::RemesaSimple;

namespace {
const QString Pregunta = QStringLiteral("La remesa tiene cambios sin guardar. ¿Desea guardarlos?");
constexpr int FilaNombre = 11;

QList<int> Seleccionadas(const VistaRemesa *l)
{
    QList<int> filas;
    for (const QModelIndex &i : l->selectionModel()->selectedRows())
        filas.append(i.row());
    std::sort(filas.begin(), filas.end());
    return filas;
}

} // namespace

// Two files in the folder the window starts in, with the record sections the program
// ships: a.q19 with three debits (01 02 A1 A2 A3 04 05 99), b.q19 with two.
class frmUnirQ19Historial : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        ASSERT_NO_FATAL_FAILURE(AjustesConSecciones());
        a = RemesaSimple({1000, 2000, 3000}, QStringLiteral("A"));
        b = RemesaSimple({400, 500}, QStringLiteral("B"));
        Remesa(QStringLiteral("a.q19"), a);
        Remesa(QStringLiteral("b.q19"), b);
    }

    void AbrirActiva(const QString &lineaOrdenes = QString())
    {
        Abrir(lineaOrdenes);
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    void ImportarFichero(const QString &nombre)
    {
        ASSERT_TRUE(ClicFichero(nombre));
        Pulsar(ventana->Importar);
    }
    void Deshacer() { Tecla(Qt::Key_Z, Qt::ControlModifier); }
    void RehacerY() { Tecla(Qt::Key_Y, Qt::ControlModifier); }
    void RehacerZ() { Tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // Double-clicks a line, types a new debtor name and accepts.
    void EditarNombre(int fila, const QString &nombre)
    {
        EnModal m({[&](QWidget *w) {
            auto *ed = qobject_cast<EdiSEPA *>(w);
            ASSERT_NE(ed, nullptr);
            Prueba::Teclear(ed->cpo[FilaNombre], nombre);
            QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
        }});
        QAbstractItemView *l = ventana->Acumulado->Vista();
        const QPoint p = l->visualRect(l->model()->index(fila, 0)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(m.Ejecutadas(), 1);
    }

    QByteArrayList a, b;
};

// Each change from a prepared state: Ctrl+Z gives back exactly the lines (totals
// included) and the imported files it had; Ctrl+Y and Ctrl+Shift+Z bring the change
// back.
TEST_F(frmUnirQ19Historial, EveryChangeIsUndoneAndRedoneExactly)
{
    const struct Caso {
        const char *nombre;
        std::function<void()> preparar, cambiar;
    } casos[] = {
        {"first import", [] {}, [this] { ImportarFichero(QStringLiteral("a.q19")); }},
        {"second import", [this] { ImportarFichero(QStringLiteral("a.q19")); },
         [this] { ImportarFichero(QStringLiteral("b.q19")); }},
        {"insertion by Insert", [this] { ImportarFichero(QStringLiteral("a.q19")); },
         [this] {
             ClicLinea(3);
             Tecla(Qt::Key_Insert);
         }},
        {"deletion by Supr", [this] { ImportarFichero(QStringLiteral("a.q19")); },
         [this] {
             ClicLinea(2);
             ClicLinea(4, Qt::ControlModifier);
             ResponderBox r("Si");
             Tecla(Qt::Key_Delete);
             EXPECT_EQ(r.Vistas().size(), 1u);
         }},
        {"record stored by the editor", [this] { ImportarFichero(QStringLiteral("a.q19")); },
         [this] { EditarNombre(3, QStringLiteral("Muñoz Pérez, José")); }},
        {"Empezar", [this] { ImportarFichero(QStringLiteral("a.q19")); },
         [this] {
             ResponderBox r("Descartar");
             Pulsar(ventana->Empezar);
             EXPECT_EQ(r.Vistas().size(), 1u);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AbrirActiva();
        c.preparar();
        const QByteArrayList antes = Acumulado();
        const QString importadosAntes = ventana->Importados();
        c.cambiar();
        const QByteArrayList despues = Acumulado();
        const QString importadosDespues = ventana->Importados();
        ASSERT_NE(despues, antes) << "the change changed nothing";

        Deshacer();
        EXPECT_EQ(Acumulado(), antes);
        EXPECT_EQ(ventana->Importados(), importadosAntes);
        RehacerY();
        EXPECT_EQ(Acumulado(), despues);
        EXPECT_EQ(ventana->Importados(), importadosDespues);
        Deshacer();
        RehacerZ();
        EXPECT_EQ(Acumulado(), despues);
        // Back to the very start, step by step.
        while (ventana->Historial()->canUndo())
            Deshacer();
        EXPECT_TRUE(Acumulado().isEmpty());
        EXPECT_TRUE(ventana->Importados().isEmpty());
    }
}

TEST_F(frmUnirQ19Historial, AnUndoneImportCanBeImportedAgainAndTheMarkFollows)
{
    AbrirActiva();
    ImportarFichero(QStringLiteral("a.q19"));
    EXPECT_TRUE(ImportadoVisible());
    Deshacer();
    EXPECT_FALSE(ImportadoVisible()) << "the file shown is no longer imported";
    Pulsar(ventana->Importar);
    EXPECT_EQ(Acumulado(), a);
    EXPECT_TRUE(ImportadoVisible());
}

// After an edit, an insertion or an undo exactly the lines concerned are selected:
// nothing left from before goes with the next Supr.
TEST_F(frmUnirQ19Historial, TheSelectionFollowsEachChange)
{
    AbrirActiva();
    ImportarFichero(QStringLiteral("a.q19"));
    VistaRemesa *l = ventana->Acumulado;

    ClicLinea(2);
    ClicLinea(4, Qt::ControlModifier);
    EditarNombre(3, QStringLiteral("NUEVO"));
    EXPECT_EQ(Seleccionadas(l), QList<int>{3}) << "after an edit";
    EXPECT_EQ(FilaActual(l), 3);

    ClicLinea(2, Qt::ControlModifier); // selected with 3, and current
    Tecla(Qt::Key_Insert);
    EXPECT_EQ(Seleccionadas(l), QList<int>{3}) << "after an insertion: the copy alone";
    EXPECT_EQ(FilaActual(l), 3);

    Deshacer();
    EXPECT_EQ(Seleccionadas(l), QList<int>{2}) << "the undone insertion selects its original";
    EXPECT_EQ(FilaActual(l), 2);

    ClicLinea(4, Qt::ControlModifier);
    {
        ResponderBox r("Si");
        Tecla(Qt::Key_Delete);
    }
    EXPECT_TRUE(Seleccionadas(l).isEmpty()) << "after a deletion";
    Deshacer();
    EXPECT_EQ(Seleccionadas(l), (QList<int>{2, 4})) << "the debits brought back";
    RehacerY();
    EXPECT_TRUE(Seleccionadas(l).isEmpty());
}

TEST_F(frmUnirQ19Historial, DeletionQuestionNamesTheDebtors)
{
    QByteArrayList lineas = RemesaSimple({100, 200, 300});
    Q19::Escribir(lineas[2], Q19::R03::NombreDeudor, QStringLiteral("GARCIA LOPEZ MARIA").leftJustified(70));
    Q19::Escribir(lineas[4], Q19::R03::NombreDeudor,
                  QStringLiteral("FERNANDEZ RUIZ JAVIER").leftJustified(70));
    AbrirActiva(Remesa(QStringLiteral("nombres.q19"), lineas));
    ClicLinea(2);
    ClicLinea(4, Qt::ControlModifier);
    ResponderBox r("No");
    Tecla(Qt::Key_Delete);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].mensaje,
              QString(Q19::MensajeConfirmarEliminar).replace(u';', u'\n') +
                  QStringLiteral("\nSe eliminarán 2 adeudos: GARCIA LOPEZ MARIA, FERNANDEZ RUIZ JAVIER"));
    EXPECT_EQ(Acumulado(), lineas);
}

// Empezar, Salir and the close box ask before unsaved changes go; "No" (the default)
// keeps everything, "Si" goes on. Without changes nothing is asked.
TEST_F(frmUnirQ19Historial, UnsavedChangesAreAskedAbout)
{
    enum class Accion { Empezar, Salir, Cierre };
    const struct {
        Accion accion;
        const char *nombre;
    } acciones[] = {{Accion::Empezar, "Empezar"}, {Accion::Salir, "Salir"}, {Accion::Cierre, "close box"}};
    for (const auto &ac : acciones) {
        for (const char *respuesta : {"Cancelar", "Descartar"}) {
            SCOPED_TRACE(ac.nombre);
            SCOPED_TRACE(respuesta);
            AbrirActiva();
            ImportarFichero(QStringLiteral("a.q19"));
            ResponderBox r(respuesta);
            switch (ac.accion) {
            case Accion::Empezar:
                Pulsar(ventana->Empezar);
                break;
            case Accion::Salir:
                Pulsar(ventana->Salir);
                break;
            case Accion::Cierre:
                ventana->close();
                break;
            }
            ASSERT_EQ(r.Vistas().size(), 1u);
            const CajaVista &v = r.Vistas()[0];
            EXPECT_EQ(v.clase, QStringLiteral("MyBox"));
            EXPECT_EQ(v.mensaje, Pregunta);
            EXPECT_EQ(v.botones, (QStringList{QStringLiteral("Guardar"), QStringLiteral("Descartar"),
                                              QStringLiteral("Cancelar")}));
            EXPECT_EQ(v.foco, QStringLiteral("Cancelar"));
            const bool descarta = QByteArray(respuesta) == "Descartar";
            if (ac.accion == Accion::Empezar)
                EXPECT_EQ(Acumulado().isEmpty(), descarta);
            else
                EXPECT_EQ(ventana->isVisible(), !descarta);
            if (!descarta) {
                EXPECT_EQ(Acumulado(), a);
                EXPECT_FALSE(ventana->Importados().isEmpty());
            }
        }
    }

    // Nothing changed since the start, a load from the command line, or an Empezar.
    for (const char *como : {"fresh", "loaded", "after Empezar"}) {
        SCOPED_TRACE(como);
        if (QByteArray(como) == "loaded") {
            AbrirActiva(QDir(remesas).filePath(QStringLiteral("a.q19")));
        } else {
            AbrirActiva();
            if (QByteArray(como) == "after Empezar") {
                ImportarFichero(QStringLiteral("a.q19"));
                ResponderBox r("Descartar");
                Pulsar(ventana->Empezar);
            }
        }
        ResponderBox r("No");
        Pulsar(ventana->Empezar);
        Pulsar(ventana->Salir);
        EXPECT_TRUE(r.Vistas().empty());
        EXPECT_FALSE(ventana->isVisible());
    }
}

// Ctrl+S saves through "Guardar Fichero"; the save ends the history, so nothing is
// left to ask about or to undo, and the file list shows the new file.
TEST_F(frmUnirQ19Historial, SaveByCtrlSEndsTheHistoryAndListsTheFile)
{
    AbrirActiva();
    ImportarFichero(QStringLiteral("a.q19"));
    ImportarFichero(QStringLiteral("b.q19"));
    const QByteArrayList unidas = Acumulado();
    ventana->Acumulado->setFocus();
    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(QDir(remesas).filePath(QStringLiteral("unida")), &visto);
    Tecla(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(visto.titulo, QStringLiteral("Guardar Fichero"));
    EXPECT_EQ(Fixtura::LeerBytes(QDir(remesas).filePath(QStringLiteral("unida.Q19"))),
              Q19::TextoRemesa(unidas));
    EXPECT_TRUE(ventana->Ficheros->Nombres().contains(QStringLiteral("unida.Q19")));
    EXPECT_EQ(ventana->Ficheros->Fichero(), QStringLiteral("b.q19")) << "the file chosen stays chosen";

    EXPECT_FALSE(ventana->Historial()->canUndo());
    EXPECT_FALSE(ventana->CambiosSinGuardar());
    Deshacer();
    EXPECT_TRUE(Acumulado().isEmpty());
    ResponderBox r("No");
    Pulsar(ventana->Salir);
    EXPECT_TRUE(r.Vistas().empty());
}

TEST_F(frmUnirQ19Historial, EnterOnALineOpensTheEditorAndCtrlPPrints)
{
    AbrirActiva(QDir(remesas).filePath(QStringLiteral("a.q19")));
    ClicLinea(3);
    // The click gives the list the focus, as a user's does.
    QAbstractItemView *l = ventana->Acumulado->Vista();
    ASSERT_EQ(QApplication::focusWidget(), l);
    QString titulo;
    EnModal m({[&](QWidget *w) {
        auto *ed = qobject_cast<EdiSEPA *>(w);
        ASSERT_NE(ed, nullptr);
        titulo = ed->cpo[0]->text();
        QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
    }});
    Tecla(Qt::Key_Return);
    EXPECT_EQ(m.Ejecutadas(), 1);
    EXPECT_EQ(titulo, u"Adeudo individual");

    QSignalSpy imprimir(ventana->cmdImprimir, &QToolButton::clicked);
    ResponderBox cerrar(std::vector<Respuesta>{Respuesta("Cancelar"), Respuesta("Cancelar")});
    Tecla(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(imprimir.count(), 1);
}

// One undo in 100,000 lines touches its own rows only: the view keeps its place.
TEST_F(frmUnirQ19Historial, UndoInAHundredThousandLinesTouchesOnlyItsRows)
{
    const QByteArrayList lineas = RemesaSimple(QList<qint64>(99995, 150));
    AbrirActiva(Remesa(QStringLiteral("grande.q19"), lineas));
    ClicLinea(50000);
    Tecla(Qt::Key_Insert);
    ASSERT_EQ(ventana->Acumulado->model()->rowCount(), 100001);

    QAbstractItemModel *m = ventana->Acumulado->model();
    QSignalSpy quitadas(m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reinicios(m, &QAbstractItemModel::modelReset);
    Deshacer();
    EXPECT_EQ(quitadas.count(), 1);
    EXPECT_EQ(reinicios.count(), 0);
    EXPECT_EQ(Acumulado(), lineas);
    EXPECT_EQ(Seleccionadas(ventana->Acumulado), QList<int>{50000});
}

// As a new user would: a debit selected, Supr and "Si", Ctrl+Z and it is back; Ctrl+S
// saves every debit through "Guardar Fichero"; a change then Salir asks first; a
// click into the BIC and a new BIC typed changes the BIC and nothing else.
TEST_F(frmUnirQ19Historial, ANewUsersSlipsCostNothing)
{
    AbrirActiva();
    ImportarFichero(QStringLiteral("a.q19"));
    ImportarFichero(QStringLiteral("b.q19"));
    const QByteArrayList unidas = Acumulado();
    ASSERT_EQ(Fixtura::Forma(unidas), QStringLiteral("01 02 A1 A2 A3 B1 B2 04 05 99"));

    ClicLinea(3);
    {
        ResponderBox r("Si");
        Tecla(Qt::Key_Delete);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_TRUE(
            r.Vistas()[0].mensaje.endsWith(QStringLiteral("Se eliminará 1 adeudo: DEUDOR DE PRUEBA")));
    }
    EXPECT_EQ(Fixtura::Forma(Acumulado()), QStringLiteral("01 02 A1 A3 B1 B2 04 05 99"));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Acumulado(), unidas) << "the debit is back, totals included";
    EXPECT_EQ(Seleccionadas(ventana->Acumulado), QList<int>{3});
    EXPECT_TRUE(ventana->grab().save(Fixtura::RutaCaptura(QStringLiteral("deshacer.png"))));

    // The BIC of the debit on line 4, by a click into its full field.
    EnModal m({[&](QWidget *w) {
        auto *ed = qobject_cast<EdiSEPA *>(w);
        ASSERT_NE(ed, nullptr);
        QLineEdit *bic = ed->cpo[10];
        bic->setText(QStringLiteral("CAIXESBBXXX"));
        QTest::mouseClick(bic, Qt::LeftButton, {}, QPoint(bic->width() - 4, bic->height() / 2));
        Prueba::Teclas(bic, QStringLiteral("BBVAESMMXXX"));
        QTest::qWait(20);
        EXPECT_TRUE(ed->grab().save(Fixtura::RutaCaptura(QStringLiteral("bic.png"))));
        QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
    }});
    ClicLinea(4);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(m.Ejecutadas(), 1);
    QByteArrayList esperadas = unidas;
    Q19::Escribir(esperadas[4], Q19::R03::Bic, QStringLiteral("BBVAESMMXXX"));
    EXPECT_EQ(Acumulado(), esperadas) << "the BIC and nothing else";

    // A change, then Salir: asked first; "Cancelar" keeps the window and the work.
    {
        ResponderBox r("Cancelar");
        Pulsar(ventana->Salir);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje, Pregunta);
    }
    EXPECT_TRUE(ventana->isVisible());

    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("mes")));
    Tecla(Qt::Key_S, Qt::ControlModifier);
    const QByteArray guardado = Fixtura::LeerBytes(QDir(destino).filePath(QStringLiteral("mes.Q19")));
    EXPECT_EQ(guardado, Q19::TextoRemesa(esperadas));
    EXPECT_EQ(guardado.count("\r\n03"), 5) << "every debit";
    ResponderBox r("No");
    Pulsar(ventana->Salir);
    EXPECT_TRUE(r.Vistas().empty()) << "nothing unsaved after the save";
    EXPECT_FALSE(ventana->isVisible());
}

// The "IMPORTADO" mark follows undo and redo of an import of a file whose name is in
// small letters, as most are on this system.
TEST_F(frmUnirQ19Historial, TheImportedMarkFollowsUndoAndRedo)
{
    AbrirActiva();
    ImportarFichero(QStringLiteral("a.q19"));
    ASSERT_TRUE(ImportadoVisible());
    Deshacer();
    EXPECT_FALSE(ImportadoVisible());
    RehacerY();
    EXPECT_TRUE(ImportadoVisible());
}

// "Guardar" in the unsaved-work question saves through its dialog and then goes on;
// the dialog cancelled keeps the window and the work.
TEST_F(frmUnirQ19Historial, GuardarInTheUnsavedQuestionSavesFirst)
{
    AbrirActiva();
    ImportarFichero(QStringLiteral("a.q19"));
    {
        ResponderBox r("Guardar");
        Prueba::ResponderFichero(QString()); // the dialog cancelled
        Pulsar(ventana->Salir);
        ASSERT_EQ(r.Vistas().size(), 1u);
    }
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Acumulado(), a);
    ResponderBox r("Guardar");
    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("antes")));
    Pulsar(ventana->Salir);
    EXPECT_EQ(Fixtura::LeerBytes(QDir(destino).filePath(QStringLiteral("antes.Q19"))), Q19::TextoRemesa(a));
    EXPECT_FALSE(ventana->isVisible());
}
