/*
 * Drives the main window through inserting and deleting debits, saving the remittance, and one
 * insertion in a very large file. Each test builds records, writes them to a temporary folder,
 * opens the window on that file and presses the real buttons. The result is then read back from
 * the Acumulado table or from the bytes on disk. Boxes and file dialogs block the click that opens
 * them, so the helper that answers must be set up before Pulsar is called.
 */
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "VentanaPrueba.h"
#include "workbench/Deudores.h"
#include "workbench/Guardado.h"
#include "workbench/RegistroQ19.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using Fixtura::RemesaSimple;

namespace {
// The message constants mark a new line with ";", while a box reports its text with real line
// breaks. Converting lets a test compare against the program's constant instead of a copy of it.
QString enLineas(QString mensaje)
{
    return mensaje.replace(u';', u'\n');
}

// Leading zeros of a fixed-width field do no harm here, but text that is not a number gives 0, so
// a 0 in a failure may mean an unreadable field.
qint64 numero(const QByteArray &registro, Q19::Campo c)
{
    return Q19::Leer(registro, c).toLongLong();
}

} // namespace

// Three debits of 1000, 2000 and 3000 cents: rows 0 "01", 1 "02", 2-4 "03", 5 "04",
// 6 "05", 7 "99", loaded from the command line.
class frmUnirQ19Deudores : public VentanaPrueba {
protected:
    // The base goes first, because it prepares the folder that Remesa writes to.
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        lineas = RemesaSimple({1000, 2000, 3000});
        Abrir(Remesa(QStringLiteral("tres.q19"), lineas));
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on row
        // numbers matching lineas.
        ASSERT_EQ(Acumulado(), lineas);
    }
    QByteArrayList lineas;
};

TEST_F(frmUnirQ19Deudores, InsertCopiesTheCurrentDebitBelowItAndMakesTheCopyCurrent)
{
    ClicLinea(1); // the "02" header: no debit, nothing to copy, and the box says why
    {
        ResponderBox r("Aceptar");
        Pulsar(ventana->cmdInsertar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(
            r.Vistas()[0].mensaje,
            QStringLiteral("Insertar copia un adeudo: elija antes la línea del adeudo que quiere copiar."));
    }
    EXPECT_EQ(Acumulado(), lineas);

    ClicLinea(4); // the last debit
    Pulsar(ventana->cmdInsertar);
    const QByteArrayList ahora = Acumulado();
    // Eight lines plus the copy. The copy takes row 5 and pushes the "04" to 6, the "05" to 7 and
    // the "99" to 8.
    ASSERT_EQ(ahora.size(), 9);
    EXPECT_EQ(ahora[5], lineas[4]) << "an exact copy, directly below";
    EXPECT_EQ(FilaActual(ventana->Acumulado), 5);
    // The copy alone: an earlier selection would go with the next Supr.
    EXPECT_EQ(FilasSeleccionadas(ventana->Acumulado), (QList<int>{5}));
    // The "04" now counts the copy too.
    EXPECT_EQ(numero(ahora[6], Q19::R04::Importe), 9000);
    // Four debits now: 1000 + 2000 + 3000 and the copied 3000 make 9000.
    EXPECT_EQ(numero(ahora[6], Q19::R04::Adeudos), 4);
    // The group's record count takes in its own header and total: "02", four debits and "04" make
    // 6. The "99" counts the whole file, hence 9.
    EXPECT_EQ(numero(ahora[6], Q19::R04::Registros), 6);
    EXPECT_EQ(numero(ahora[8], Q19::R99::Registros), 9);
}

TEST_F(frmUnirQ19Deudores, DeleteAsksAndNoKeepsEverything)
{
    ClicLinea(2);
    ClicLinea(3, Qt::ControlModifier);
    ResponderBox r("No");
    Pulsar(ventana->cmdEliminar);
    ASSERT_EQ(r.Vistas().size(), 1u);
    const CajaVista &v = r.Vistas()[0];
    // The question adds how many debits would go and their names. Both come from the same builder,
    // so the name appears twice.
    EXPECT_EQ(v.mensaje, enLineas(Q19::MensajeConfirmarEliminar) +
                             QStringLiteral("\nSe eliminarán 2 adeudos: DEUDOR DE PRUEBA, DEUDOR DE PRUEBA"));
    EXPECT_EQ(v.titulo, QString());
    EXPECT_EQ(v.icono, 16);
    EXPECT_EQ(v.botones, (QStringList{QStringLiteral("Si"), QStringLiteral("No")}));
    EXPECT_EQ(Acumulado(), lineas);
    // After No the selection is still there, so the user can go on from where they were.
    EXPECT_EQ(FilasSeleccionadas(ventana->Acumulado), (QList<int>{2, 3}));
}

TEST_F(frmUnirQ19Deudores, DeleteRemovesSelectedDebitsKeepsOtherLinesAndClearsTheSelection)
{
    ClicLinea(2);
    ClicLinea(3, Qt::ControlModifier);
    ClicLinea(5, Qt::ControlModifier); // a selected "04" only loses its selection
    ResponderBox r("Si");
    Pulsar(ventana->cmdEliminar);
    ASSERT_EQ(r.Vistas().size(), 1u);
    const QByteArrayList ahora = Acumulado();
    // Two of eight lines are gone. The "04" was selected too, yet it is still in the file, now at
    // row 3 behind the one debit left.
    ASSERT_EQ(ahora.size(), 6);
    EXPECT_EQ(Fixtura::ReferenciaDe(ahora[2]), QStringLiteral("A3"));
    EXPECT_EQ(Q19::TipoDe(ahora[3]), QByteArrayView("04"));
    EXPECT_EQ(numero(ahora[3], Q19::R04::Importe), 3000);
    EXPECT_EQ(numero(ahora[3], Q19::R04::Adeudos), 1);
    // The totals follow the deletion: one debit of 3000 in the "04", six lines in the "99".
    EXPECT_EQ(numero(ahora[5], Q19::R99::Registros), 6);
    EXPECT_TRUE(FilasSeleccionadas(ventana->Acumulado).isEmpty());
}

TEST_F(frmUnirQ19Deudores, DeletingEveryDebitIsRefused)
{
    ClicLinea(0); // other lines may stay unselected: only debits count
    // Rows 2 to 4 are all the debits there are.
    for (int fila : {2, 3, 4})
        ClicLinea(fila, Qt::ControlModifier);
    ResponderBox r("Aceptar");
    Pulsar(ventana->cmdEliminar);
    // A single box with only Aceptar: the refusal takes the place of the confirmation, so there is
    // no Si that could empty the remittance.
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].mensaje, enLineas(Q19::MensajeNoSuprimirTodos));
    EXPECT_EQ(r.Vistas()[0].icono, 1);
    EXPECT_EQ(r.Vistas()[0].botones, QStringList{QStringLiteral("Aceptar")});
    EXPECT_EQ(Acumulado(), lineas);
}

TEST_F(frmUnirQ19Deudores, DeleteWithNothingSelectedStillPutsTheTotalsRight)
{
    // Start-up loads totals as they stand; spoil the "04" first.
    Pulsar(ventana->Empezar);
    QByteArrayList malas = lineas;
    // The right values for these three debits would be 6000, 3 and 5.
    malas[5] = Fixtura::Registro04().importe(1).adeudos(7).registros(7);
    Abrir(Remesa(QStringLiteral("mal.q19"), malas));
    ResponderBox r("Si");
    Pulsar(ventana->cmdEliminar);
    ASSERT_EQ(r.Vistas().size(), 1u);
    const QByteArrayList ahora = Acumulado();
    // No line was removed, so the corrected figures come from the recount alone, which runs after
    // Si even with nothing to delete.
    ASSERT_EQ(ahora.size(), 8);
    EXPECT_EQ(numero(ahora[5], Q19::R04::Importe), 6000);
    EXPECT_EQ(numero(ahora[5], Q19::R04::Adeudos), 3);
}

class frmUnirQ19Guardar : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        // Seven lines: "01", "02", two debits, "04", "05" and "99". The debits at 2 and 3 are then
        // given wrong lengths, 580 and 610 bytes.
        lineas = RemesaSimple({1000, 2000});
        lineas[2] = lineas[2].left(580);             // short lines are padded,
        lineas[3] = lineas[3] + QByteArray(10, 'X'); // long ones cut
        fuente = Remesa(QStringLiteral("fuente.q19"), lineas);
    }
    // An ASSERT in here returns only from this helper: the failure is recorded, but the calling
    // test goes on.
    void AbrirConFuente()
    {
        Abrir(fuente);
        ASSERT_TRUE(ClicFichero(QStringLiteral("fuente.q19"))); // the preview stays after saving
    }
    QByteArrayList lineas;
    QString fuente;
};

TEST_F(frmUnirQ19Guardar, SaveDialogThenFileWithTheQ19ExtensionAndAFreshStart)
{
    AbrirConFuente();
    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("unida")), &visto);
    Pulsar(ventana->Guardar);

    EXPECT_EQ(visto.titulo, QStringLiteral("Guardar Fichero"));
    EXPECT_EQ(visto.filtros, QStringList{QStringLiteral("Ficheros (*.q19)")});
    EXPECT_EQ(visto.carpeta, destino);
    EXPECT_EQ(visto.nombreInicial, QStringLiteral("fuente_unida")) << "named after the first file merged";

    const QByteArray bytes = Fixtura::LeerBytes(QDir(destino).filePath(QStringLiteral("unida.Q19")));
    // 600 bytes a record plus CR and LF, so 7 × 602 = 4214. Only padding the short line and
    // cutting the long one can give this size, and the check does not lean on TextoRemesa.
    EXPECT_EQ(bytes.size(), lineas.size() * 602);
    EXPECT_EQ(bytes, Q19::TextoRemesa(lineas));
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    // A successful save empties the workbench and the list of imported files, while the preview
    // still shows the file's lines at their original lengths.
    EXPECT_TRUE(Acumulado().isEmpty());
    EXPECT_TRUE(ventana->Importados().isEmpty());
    EXPECT_FALSE(ImportadoVisible());
    EXPECT_EQ(Preview(), lineas);
}

TEST_F(frmUnirQ19Guardar, TheChosenExtensionBecomesQ19)
{
    // The folder's own dot is the trap: cutting the path at its last dot would turn
    // con.punto/dentro into con.Q19. Only the file name may lose an extension.
    QDir(destino).mkdir(QStringLiteral("con.punto"));
    struct Caso {
        const char *elegido, *escrito;
    };
    const Caso casos[] = {
        {"sin", "sin.Q19"},
        {"otra.txt", "otra.Q19"},
        {"minus.q19", "minus.Q19"},
        {"con.punto/dentro", "con.punto/dentro.Q19"},
    };
    for (const auto &c : casos) {
        // Saving empties the workbench, so each case loads the source again.
        Abrir(fuente);
        Prueba::ResponderFichero(QDir(destino).filePath(QLatin1String(c.elegido)));
        Pulsar(ventana->Guardar);
        EXPECT_TRUE(QFileInfo(QDir(destino).filePath(QLatin1String(c.escrito))).isFile()) << c.elegido;
        EXPECT_TRUE(Acumulado().isEmpty()) << c.elegido;
    }
    // The extension is replaced before writing, so no second file is left under the name as typed.
    EXPECT_FALSE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("otra.txt"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("minus.q19"))));
}

TEST_F(frmUnirQ19Guardar, ReplacingAnExistingFileIsAskedFirst)
{
    const QString existente = QDir(destino).filePath(QStringLiteral("vieja.Q19"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido anterior");
    }
    struct Caso {
        const char *respuesta;
        bool reemplaza;
    };
    // The order matters: No must find the old contents untouched, and Si then overwrites them.
    for (const Caso c : {Caso{"No", false}, Caso{"Si", true}}) {
        Abrir(fuente);
        // Created inside the callback but read after the save, so it is held out here to outlive
        // the callback.
        std::unique_ptr<ResponderBox> r;
        Prueba::DialogoVisto otra;
        // Typed in lower case: the file it would replace is still vieja.Q19. "No"
        // opens the dialog again, for another name (here none: it is cancelled).
        Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("vieja.q19")), nullptr, {}, [&] {
            // The question comes after the file dialog, so its answer is prepared only once that
            // dialog is being answered.
            r = std::make_unique<ResponderBox>(c.respuesta);
            if (!c.reemplaza)
                Prueba::ResponderFichero(QString(), &otra);
        });
        Pulsar(ventana->Guardar);
        // otra gets a title only if a second dialog opened, which happens after No and not after
        // Si.
        EXPECT_EQ(otra.titulo.isEmpty(), c.reemplaza) << c.respuesta;
        ASSERT_TRUE(r) << c.respuesta;
        ASSERT_EQ(r->Vistas().size(), 1u) << c.respuesta;
        const CajaVista &v = r->Vistas()[0];
        EXPECT_TRUE(v.mensaje.contains(existente)) << v.mensaje.toStdString();
        EXPECT_EQ(v.botones, (QStringList{QStringLiteral("Si"), QStringLiteral("No")}));
        EXPECT_EQ(v.foco, QStringLiteral("No")) << "the safe answer is the default";

        const QByteArray bytes = Fixtura::LeerBytes(existente);
        if (c.reemplaza) {
            EXPECT_EQ(bytes, Q19::TextoRemesa(lineas));
            EXPECT_TRUE(Acumulado().isEmpty());
        } else {
            EXPECT_EQ(bytes, QByteArray("contenido anterior"));
            EXPECT_EQ(Acumulado(), lineas) << "the workbench is kept";
        }
    }
}

TEST_F(frmUnirQ19Guardar, AFailedWriteIsToldAndKeepsTheWorkbench)
{
    // Two ways to fail: a folder already holds the name carpeta.Q19, and no_existe is a folder
    // that is not there.
    QDir(destino).mkdir(QStringLiteral("carpeta.Q19"));
    for (const char *elegido : {"carpeta", "no_existe/remesa"}) {
        AbrirConFuente();
        std::unique_ptr<ResponderBox> r;
        Prueba::ResponderFichero(QDir(destino).filePath(QLatin1String(elegido)), nullptr, {},
                                 [&] { r = std::make_unique<ResponderBox>("Aceptar"); });
        Pulsar(ventana->Guardar);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->Vistas().size(), 1u) << elegido;
        const CajaVista &v = r->Vistas()[0];
        EXPECT_EQ(v.clase, QStringLiteral("MyBox"));
        // The expected text comes from making the same failing save directly, so the test follows
        // the program's wording. The check for an empty message below keeps two blank texts from
        // passing as equal.
        EXPECT_EQ(v.mensaje,
                  (Q19::GuardarRemesa(lineas, QDir(destino).filePath(QLatin1String(elegido))).mensaje));
        EXPECT_FALSE(v.mensaje.isEmpty());
        EXPECT_EQ(v.botones, QStringList{QStringLiteral("Aceptar")});
        EXPECT_EQ(Acumulado(), lineas) << elegido;
        // Lines and imported files both survive, so the user can save again under another name.
        EXPECT_FALSE(ventana->Importados().isEmpty()) << elegido;
    }
}

TEST_F(frmUnirQ19Guardar, CancelWritesNothing)
{
    AbrirConFuente();
    Prueba::DialogoVisto visto;
    // A null name stands for cancelling the dialog.
    Prueba::ResponderFichero(QString(), &visto);
    Pulsar(ventana->Guardar);
    // Without this the checks below would also pass if the dialog had never opened.
    EXPECT_TRUE(visto.abierto);
    EXPECT_EQ(Acumulado(), lineas);
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
}

TEST_F(frmUnirQ19Guardar, EmptyDestinationStartsInTheHomeFolder)
{
    // Only the origin folder is set, so the window has no destination to offer.
    Ajustes(QStringLiteral("OrigenQ19=%1\r\n").arg(remesas));
    Abrir(fuente);
    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(QString(), &visto);
    Pulsar(ventana->Guardar);
    EXPECT_EQ(visto.carpeta, QDir::homePath());
}

TEST_F(frmUnirQ19Guardar, StartUpFileIsSavedWithTheTotalsItHad)
{
    // Nothing recomputes a file loaded at start-up before it is saved.
    QByteArrayList malas = RemesaSimple({1000, 2000});
    // For debits of 1000 and 2000 the right figures would be 3000, 2 and 4 here, and 3000, 2 and 7
    // in the "99". Any recount would therefore show in the saved bytes.
    malas[4] = Fixtura::Registro04().importe(1).adeudos(7).registros(7);
    malas[6] = Fixtura::Registro99().importe(2).adeudos(8).registros(8);
    Abrir(Remesa(QStringLiteral("mal.q19"), malas));
    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("tal_cual")));
    {
        // The check before saving finds the wrong totals; the user saves anyway.
        ResponderBox r("Si");
        // The question about errors comes before the file dialog, whose answer is already waiting.
        // Only the start of the message is compared, leaving the number of errors open.
        Pulsar(ventana->Guardar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_TRUE(r.Vistas()[0].mensaje.startsWith(QStringLiteral("La remesa tiene ")))
            << r.Vistas()[0].mensaje.toStdString();
    }
    EXPECT_EQ(Fixtura::LeerBytes(QDir(destino).filePath(QStringLiteral("tal_cual.Q19"))),
              Q19::TextoRemesa(malas));
}

class frmUnirQ19Grande : public VentanaPrueba {};

TEST_F(frmUnirQ19Grande, OneInsertionInAHundredThousandLinesTouchesOnlyItsRows)
{
    // 99995 debits of 150 cents plus "01", "02", "04", "05" and "99" make exactly 100000 lines.
    const QByteArrayList lineas = RemesaSimple(QList<qint64>(99995, 150));
    ASSERT_EQ(lineas.size(), 100000);
    Abrir(Remesa(QStringLiteral("grande.q19"), lineas));
    ASSERT_EQ(ventana->Acumulado->model()->rowCount(), 100000);

    ClicLinea(50000);
    QAbstractItemModel *m = ventana->Acumulado->model();
    // The spies start after loading and clicking, so they count only what the insertion causes.
    QSignalSpy insertadas(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy cambiadas(m, &QAbstractItemModel::dataChanged);
    QSignalSpy reinicios(m, &QAbstractItemModel::modelReset);
    Pulsar(ventana->cmdInsertar);

    ASSERT_EQ(insertadas.count(), 1);
    // rowsInserted carries parent, first and last, so argument 1 is the first new row: 50001,
    // directly below the debit copied.
    EXPECT_EQ(insertadas.at(0).at(1).toInt(), 50001);
    // A reset would make the view rebuild everything, which is just what must not happen at this
    // size.
    EXPECT_EQ(reinicios.count(), 0);
    EXPECT_EQ(cambiadas.count(), 3) << "the 04, 05 and 99 records";
    EXPECT_EQ(FilaActual(ventana->Acumulado), 50001);
    EXPECT_EQ(m->rowCount(), 100001);
}
