// Editing a record from the main window: a double-click on a line of Acumulado opens
// the editor on that line alone, and the totals follow whatever it stored.
#include "EnModal.h"
#include "ResponderFichero.h"
#include "Teclado.h"
#include "VentanaPrueba.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "support/IniFiles.h"
#include "ResponderBox.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

namespace {
constexpr int FilaImporte = 8;
constexpr int FilaNombre = 11;

qint64 Numero(const QByteArray &registro, Q19::Campo c)
{
    return Q19::Leer(registro, c).toLongLong();
}

// The lines with their totals made by the full pass: what moving them by the
// difference must come to.
QByteArrayList ConTotalesRecalculados(const QByteArrayList &l)
{
    ::Remesa r;
    r.anadir(l);
    Q19::RecalcularTotales(r);
    return r.lineas();
}

// Answers the amount box the editor opens: the amount typed over what it shows, then
// accepted.
EnModal::Accion EscribirImporte(const QString &importe)
{
    return [importe](QWidget *) {
        QLineEdit *c = MyBox::Instancia().CampoTexto;
        c->selectAll();
        QTest::keyClicks(c, importe);
        QTest::mouseClick(MyBox::Instancia().Boton[1], Qt::LeftButton);
    };
}

// Presses the button of the open message box that carries this caption.
void PulsarEnCaja(const QString &caption)
{
    for (QPushButton *b : MyBox::Instancia().Boton)
        if (b->isVisible() && b->text() == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}
} // namespace

// Three debits of 1000, 2000 and 3000 cents (rows 2 to 4), loaded from the command
// line, with the record sections the program ships.
class frmUnirQ19Editor : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        ASSERT_NO_FATAL_FAILURE(AjustesConSecciones());
        lineas = Fixtura::RemesaSimple({1000, 2000, 3000});
        Abrir(Remesa(QStringLiteral("tres.q19"), lineas));
        ASSERT_EQ(Acumulado(), lineas);
    }

    void DobleClic(int fila)
    {
        QAbstractItemView *l = ventana->Acumulado->Vista();
        const QModelIndex i = l->model()->index(fila, 0);
        // The first click of a double-click is a click of its own, as with a real mouse.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(i).center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(i).center());
    }
    QList<int> Seleccionadas() const
    {
        QList<int> r;
        for (const QModelIndex &i : ventana->Acumulado->selectionModel()->selectedRows())
            r.append(i.row());
        std::sort(r.begin(), r.end());
        return r;
    }

    QByteArrayList lineas;
};

TEST_F(frmUnirQ19Editor, CambiarNombreEImporteYLosTotalesLoSiguen)
{
    ClicLinea(0);
    ClicLinea(4, Qt::ControlModifier);
    QList<int> alAbrir;
    QString titulo;
    EnModal m({[&](QWidget *w) {
                   auto *ed = qobject_cast<EdiSEPA *>(w);
                   ASSERT_NE(ed, nullptr);
                   alAbrir = Seleccionadas();
                   titulo = ed->cpo[0]->text();
                   Prueba::Teclear(ed->cpo[FilaNombre], QStringLiteral("Muñoz Martín, Ana"));
                   QTest::mouseClick(ed->edi[FilaImporte], Qt::LeftButton);
                   QTest::qWait(20);
                   QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
               },
               EscribirImporte(QStringLiteral("25,50"))});
    DobleClic(3);
    EXPECT_EQ(m.Ejecutadas(), 2);
    EXPECT_EQ(m.Forzadas(), 0);
    EXPECT_EQ(alAbrir, QList<int>{3}); // only the double-clicked line
    EXPECT_EQ(titulo, u"Adeudo individual");

    const QByteArrayList ahora = Acumulado(); // what the list shows
    ASSERT_EQ(ahora.size(), lineas.size());
    EXPECT_EQ(Q19::Leer(ahora[3], Q19::R03::NombreDeudor).trimmed(), u"MUNOZ MARTIN, ANA");
    EXPECT_EQ(Numero(ahora[3], Q19::R03::Importe), 2550);
    EXPECT_EQ(Q19::Leer(ahora[3], Q19::R03::Referencia), Q19::Leer(lineas[3], Q19::R03::Referencia));
    for (int i : {0, 1, 2, 4})
        EXPECT_EQ(ahora[i], lineas[i]) << i;
    const qint64 total = 1000 + 2550 + 3000;
    EXPECT_EQ(Numero(ahora[5], Q19::R04::Importe), total);
    EXPECT_EQ(Numero(ahora[6], Q19::R05::Importe), total);
    EXPECT_EQ(Numero(ahora[7], Q19::R99::Importe), total);
    EXPECT_EQ(Numero(ahora[7], Q19::R99::Adeudos), 3);
}

TEST_F(frmUnirQ19Editor, SalirNoGuardaPeroLosTotalesSeRecalculan)
{
    // Start-up loads totals as they stand: spoil the "99" first.
    Pulsar(ventana->Empezar);
    QByteArrayList malas = lineas;
    malas[7] = Fixtura::Registro99().importe(1).adeudos(9).registros(9);
    Abrir(Remesa(QStringLiteral("mal.q19"), malas));
    EnModal m({[&](QWidget *w) {
                   auto *ed = qobject_cast<EdiSEPA *>(w);
                   Prueba::Teclear(ed->cpo[FilaNombre], QStringLiteral("NO SE GUARDA"));
                   QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
               },
               [&](QWidget *) { PulsarEnCaja(QStringLiteral("No")); }});
    DobleClic(2);
    EXPECT_EQ(m.Ejecutadas(), 2);
    const QByteArrayList ahora = Acumulado();
    EXPECT_EQ(ahora[2], lineas[2]);
    EXPECT_EQ(Numero(ahora[7], Q19::R99::Importe), 6000);
    EXPECT_EQ(Numero(ahora[7], Q19::R99::Adeudos), 3);
}

TEST_F(frmUnirQ19Editor, LaFechaDeCobroCambiadaPasaAlTotal04)
{
    EnModal m({[&](QWidget *w) {
        auto *ed = qobject_cast<EdiSEPA *>(w);
        EXPECT_EQ(ed->cpo[0]->text(), u"Cabecera del acreedor");
        Prueba::Teclear(ed->cpo[5], QStringLiteral("20260227"), false); // full: moves on by itself
        QTest::qWait(20);
        QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
    }});
    DobleClic(1);
    const QByteArrayList ahora = Acumulado();
    EXPECT_EQ(Q19::Leer(ahora[1], Q19::R02::FechaCobro), u"20260227");
    EXPECT_EQ(Q19::Leer(ahora[5], Q19::R04::FechaCobro), u"20260227");
}

// As a user would: a remittance from examples/, a debit edited from the list, the
// totals after it, and the saved file carrying all of it.
TEST_F(frmUnirQ19Editor, EjemploEditadoYGuardado)
{
    const QString ejemplo = QDir(remesas).filePath(QStringLiteral("REMESA_ENERO_A.Q19"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/REMESA_ENERO_A.Q19"), ejemplo));
    Pulsar(ventana->Empezar);
    Abrir(ejemplo);
    const QByteArrayList antes = Acumulado();
    ASSERT_EQ(antes.size(), 11);
    const qint64 totalAntes = Numero(antes[10], Q19::R99::Importe);
    const qint64 importeAntes = Numero(antes[3], Q19::R03::Importe);

    EnModal m({[&](QWidget *w) {
                   auto *ed = qobject_cast<EdiSEPA *>(w);
                   ASSERT_NE(ed, nullptr);
                   ed->cpo[FilaNombre]->selectAll();
                   Prueba::Teclear(ed->cpo[FilaNombre], QStringLiteral("Peña Ibáñez, Sofía"));
                   QTest::mouseClick(ed->edi[FilaImporte], Qt::LeftButton);
                   QTest::qWait(20);
                   QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
               },
               EscribirImporte(QStringLiteral("1234,5"))});
    DobleClic(3);
    EXPECT_EQ(m.Forzadas(), 0);

    QByteArrayList esperadas = antes;
    QByteArray &editada = esperadas[3];
    Q19::Escribir(editada, Q19::R03::Importe, QStringLiteral("00000123450"));
    Q19::Escribir(editada, Q19::R03::NombreDeudor, QStringLiteral("PENA IBANEZ, SOFIA").leftJustified(70));
    const qint64 total = totalAntes - importeAntes + 123450;
    Q19::Escribir(esperadas[8], Q19::R04::Importe, Q19::Ceros(total, 17));
    Q19::Escribir(esperadas[9], Q19::R05::Importe, Q19::Ceros(total, 17));
    Q19::Escribir(esperadas[10], Q19::R99::Importe, Q19::Ceros(total, 17));
    const QByteArrayList ahora = Acumulado();
    ASSERT_EQ(ahora.size(), esperadas.size());
    for (qsizetype i = 0; i < ahora.size(); ++i)
        EXPECT_EQ(ahora[i], esperadas[i]) << "line " << i;

    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("editada")));
    Pulsar(ventana->Guardar);
    QFile guardado(QDir(destino).filePath(QStringLiteral("editada.Q19")));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    const QByteArray bytes = guardado.readAll();
    ASSERT_EQ(bytes.size(), 11 * 602);
    const QList<QByteArray> escritas = bytes.split('\n');
    EXPECT_EQ(escritas[3].left(600), esperadas[3].left(600));
    EXPECT_EQ(escritas[10].left(600), esperadas[10].left(600));
}

// Once the totals are right, each edit from the window moves them by the difference:
// after an edited amount, an inserted and a removed debit the list is still what the
// full pass makes of it.
TEST_F(frmUnirQ19Editor, EdicionesSeguidasDejanLosTotalesDeUnRecalculoCompleto)
{
    auto editarImporte = [&](int fila, const QString &importe) {
        EnModal m({[&](QWidget *w) {
                       auto *ed = qobject_cast<EdiSEPA *>(w);
                       ASSERT_NE(ed, nullptr);
                       QTest::mouseClick(ed->edi[FilaImporte], Qt::LeftButton);
                       QTest::qWait(20);
                       QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
                   },
                   EscribirImporte(importe)});
        DobleClic(fila);
        EXPECT_EQ(m.Ejecutadas(), 2);
    };
    editarImporte(2, QStringLiteral("7,25")); // the first edit after start-up: full pass
    editarImporte(4, QStringLiteral("12,34"));
    EXPECT_EQ(Numero(Acumulado()[4], Q19::R03::Importe), 1234);
    EXPECT_EQ(Acumulado(), ConTotalesRecalculados(Acumulado()));
    EXPECT_EQ(Numero(Acumulado()[7], Q19::R99::Importe), 725 + 2000 + 1234);

    ClicLinea(3);
    Pulsar(ventana->cmdInsertar);
    ASSERT_EQ(Acumulado().size(), lineas.size() + 1);
    EXPECT_EQ(Acumulado(), ConTotalesRecalculados(Acumulado()));
    EXPECT_EQ(Numero(Acumulado()[8], Q19::R99::Importe), 725 + 2000 + 2000 + 1234);

    ventana->Acumulado->selectionModel()->clearSelection();
    ClicLinea(2);
    {
        ResponderBox r("Si");
        Pulsar(ventana->cmdEliminar);
    }
    ASSERT_EQ(Acumulado().size(), lineas.size());
    EXPECT_EQ(Acumulado(), ConTotalesRecalculados(Acumulado()));
    EXPECT_EQ(Numero(Acumulado()[7], Q19::R99::Importe), 2000 + 2000 + 1234);
    EXPECT_EQ(Numero(Acumulado()[7], Q19::R99::Adeudos), 3);
}

// Undo gives back the totals as they were read, wrong ones included; the edit after
// it must then make the full pass again, not move them by the difference.
TEST_F(frmUnirQ19Editor, TrasDeshacerLosTotalesLeidosSeRecalculanEnLaSiguienteEdicion)
{
    QByteArrayList malas = lineas;
    malas[7] = Fixtura::Registro99().importe(1).adeudos(9).registros(9);
    Abrir(Remesa(QStringLiteral("mal.q19"), malas));
    ASSERT_EQ(Acumulado(), malas);

    ClicLinea(3);
    Pulsar(ventana->cmdInsertar);
    EXPECT_EQ(Acumulado(), ConTotalesRecalculados(Acumulado()));
    ventana->Historial()->undo();
    ASSERT_EQ(Acumulado(), malas);

    ventana->Acumulado->selectionModel()->clearSelection();
    ClicLinea(2);
    Pulsar(ventana->cmdInsertar);
    ASSERT_EQ(Acumulado().size(), malas.size() + 1);
    EXPECT_EQ(Acumulado(), ConTotalesRecalculados(Acumulado()));
}
