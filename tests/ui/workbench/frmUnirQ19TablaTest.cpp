// The workbench as a clerk reads it: the remittance as a table, the filter above it,
// the count and total under it, Ctrl+R to the record lines and back, ordinary
// selection, and a layout that gives the lists what the window grows by.
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "Teclado.h"
#include "VentanaPrueba.h"
#include "workbench/FiltroRemesa.h"
#include "workbench/RegistroQ19.h"
#include "workbench/TextosFila.h"
#include "support/Recuerdos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashSeed>
#include <QHeaderView>
#include <sys/stat.h>
#include <utility>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace Fixtura;

namespace {
// importe is in cents, so 4500 is shown as 45,00. The mandate is derived from the reference (ENE-1
// gives M-ENE-1). Whatever is not set here, such as the date, the sequence and the concept, comes
// from the defaults of Registro03, and the expected table below relies on them.
QByteArray Adeudo(const char *ref, const QString &nombre, qint64 importe, const char *iban)
{
    return Registro03()
        .referencia(ref)
        .mandato(QStringLiteral("M-") + ref)
        .nombre(nombre)
        .importe(importe)
        .cuenta(iban);
}
} // namespace

// 01 02 three debits 04 05 99, their totals right, loaded from the command line.
class frmUnirQ19Tabla : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        // An ASSERT inside a helper returns from that helper alone; this wrapper makes SetUp stop
        // too if the settings could not be prepared.
        ASSERT_NO_FATAL_FAILURE(AjustesConSecciones());
        // The totals agree with the debits: 4500 + 123456 + 1000 = 128956. The record counts grow
        // with what each total covers: 5 for the 02, the three debits and the 04 itself, 6 with
        // the 05, 8 for all the lines. Tests that change a debit work out their expected sums from
        // these figures.
        lineas = {Registro01(),
                  Registro02().fechaCobro("20270115"),
                  Adeudo("ENE-1", QStringLiteral("GARCÍA LÓPEZ, LUIS"), 4500, "ES6521005050120200789780"),
                  Adeudo("ENE-2", QStringLiteral("MUÑOZ PÉREZ, ANA"), 123456, "ES7921000813610123456789"),
                  Adeudo("ENE-3", QStringLiteral("GARCIA RUIZ, EVA"), 1000, "ES9121000418450200051332"),
                  Registro04().fechaCobro("20270115").importe(128956).adeudos(3).registros(5),
                  Registro05().importe(128956).adeudos(3).registros(6),
                  Registro99().importe(128956).adeudos(3).registros(8)};
        Abrir(Remesa(QStringLiteral("tres.q19"), lineas));
        // Key presses and the focus check need an active window, so the set-up waits for it before
        // any test begins.
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        ASSERT_EQ(Acumulado(), lineas);
    }
    // The count once the window has caught up with the change.
    QString Cuenta()
    {
        QCoreApplication::processEvents();
        return ventana->Cuenta->text();
    }
    // Typing adds to the text already in the box, so it is emptied first. A test that wants to go
    // on from the previous text calls Prueba::Teclas directly.
    void Buscar(const QString &texto)
    {
        ventana->Buscar->clear();
        Prueba::Teclas(ventana->Buscar, texto);
    }
    // Gives the Referencia column of the rows the model holds at the moment, not the record types.
    // Under a filter those are just the rows that pass, which makes the result a short way to say
    // what is on view.
    QStringList Tipos()
    {
        QStringList t;
        for (int f = 0; f < ventana->Acumulado->model()->rowCount(); ++f)
            t.append(TextosFila(f).at(int(Q19::Columna::Referencia)));
        return t;
    }

    // The lines exactly as loaded, counted from 0: 2 to 4 are the debits and 7 is the closing 99.
    // Tests compare Acumulado() with it to show that nothing changed or that an undo was complete.
    QByteArrayList lineas;
};

TEST_F(frmUnirQ19Tabla, EveryRecordIsARowAClerkCanRead)
{
    // The first column counts from 1 while the indexes used elsewhere count from 0, so the row
    // shown as 3 is lineas[2]. Cells that a record type has no value for are expected empty, not
    // filled with zeros or blanks.
    const QList<QStringList> filas = {
        {"1", "Presentador", "PRE20260110120000000001", "ACADEMIA DE PRUEBA SL", "", "", "10/01/2026", "", "",
         ""},
        {"2", "Acreedor", "ES11000B12345674", "ACADEMIA DE PRUEBA SL", "ES91 2100 0418 4502 0005 1332", "",
         "15/01/2027", "", "", ""},
        {"3", "Adeudo", "ENE-1", "GARCÍA LÓPEZ, LUIS", "ES65 2100 5050 1202 0078 9780", "45,00", "01/09/2025",
         "RCUR", "M-ENE-1", "CUOTA ENERO 2026"},
        {"4", "Adeudo", "ENE-2", "MUÑOZ PÉREZ, ANA", "ES79 2100 0813 6101 2345 6789", "1.234,56",
         "01/09/2025", "RCUR", "M-ENE-2", "CUOTA ENERO 2026"},
        {"5", "Adeudo", "ENE-3", "GARCIA RUIZ, EVA", "ES91 2100 0418 4502 0005 1332", "10,00", "01/09/2025",
         "RCUR", "M-ENE-3", "CUOTA ENERO 2026"},
        {"6", "Total fecha", "ES11000B12345674", "3 adeudos", "", "1.289,56", "15/01/2027", "", "", ""},
        {"7", "Total acreedor", "ES11000B12345674", "3 adeudos", "", "1.289,56", "", "", "", ""},
        {"8", "Total general", "", "3 adeudos", "", "1.289,56", "", "", "", ""},
    };
    // The row count is asserted first, so the loop does not ask for the texts of rows that are not
    // there.
    ASSERT_EQ(ventana->Acumulado->model()->rowCount(), filas.size());
    for (int f = 0; f < filas.size(); ++f)
        EXPECT_EQ(TextosFila(f), filas[f]) << f;
    // The texts the record builders wrote, accents included where the code page holds them.
    QTableView *t = ventana->Acumulado->Tabla;
    EXPECT_TRUE(t->isVisible());
    EXPECT_FALSE(ventana->Acumulado->Registros->isVisible());
    // Registro comes after the ten readable columns, so its value also serves as their number in
    // the loop over the titles. A new column placed before it needs a title in the list below.
    EXPECT_TRUE(t->isColumnHidden(int(Q19::Columna::Registro)));
    QStringList titulos;
    for (int c = 0; c < int(Q19::Columna::Registro); ++c)
        titulos.append(t->model()->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(titulos, (QStringList{"Línea", "Tipo", "Referencia", "Nombre", "IBAN", "Importe", "Fecha",
                                    "Secuencia", "Mandato", "Concepto"}));
    // Each column wide enough for what it shows, the name's column the widest of text.
    const QFontMetrics m(t->font());
    for (int c : {int(Q19::Columna::Tipo), int(Q19::Columna::Iban), int(Q19::Columna::Importe)})
        EXPECT_GE(t->columnWidth(c), m.horizontalAdvance(filas[6][c])) << c;
    EXPECT_GE(t->columnWidth(int(Q19::Columna::Nombre)), m.horizontalAdvance(filas[1][3]));
    EXPECT_EQ(Cuenta(), QStringLiteral("3 adeudos · 1.289,56 €"));
}

TEST_F(frmUnirQ19Tabla, TheFilterShowsTheDebitsThatMatchAsOneTypesAndEscapeClearsIt)
{
    Tecla(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), ventana->Buscar);
    EXPECT_EQ(ventana->Buscar->placeholderText(),
              QStringLiteral("Buscar nombre, referencia, mandato, IBAN o importe"));

    // Two debits match, ENE-1 and ENE-3, and the count adds up just those: 45,00 + 10,00 = 55,00.
    Prueba::Teclas(ventana->Buscar, QStringLiteral("garc"));
    EXPECT_EQ(Tipos(), (QStringList{"ENE-1", "ENE-3"}))
        << "accents and case ignored, headers and totals left out";
    EXPECT_EQ(Cuenta(), QStringLiteral("2 de 3 adeudos · 55,00 €"));
    // Typed on after "garc", this makes "garcía ru". It finds GARCIA RUIZ, written without the
    // accent, and drops GARCÍA LÓPEZ.
    Prueba::Teclas(ventana->Buscar, QStringLiteral("ía ru"));
    EXPECT_EQ(Tipos(), QStringList{"ENE-3"});

    // The IBAN is found with or without its blanks, the amount as it is displayed, and the mandate
    // in lower case. "nadie" has to stay last: the count checked after the loop is the one its
    // empty result leaves.
    const struct Caso {
        const char *texto;
        QStringList encontrados;
    } casos[] = {
        {"ES79 2100 0813", {"ENE-2"}}, {"ES7921000813", {"ENE-2"}}, {"1.234,56", {"ENE-2"}},
        {"45,00", {"ENE-1"}},          {"m-ene-3", {"ENE-3"}},      {"nadie", {}},
    };
    for (const Caso &c : casos) {
        Buscar(QString::fromUtf8(c.texto));
        EXPECT_EQ(Tipos(), c.encontrados) << c.texto;
    }
    EXPECT_EQ(Cuenta(), QStringLiteral("0 de 3 adeudos · 0,00 €"));

    QTest::keyClick(ventana->Buscar, Qt::Key_Escape);
    EXPECT_TRUE(ventana->Buscar->text().isEmpty());
    EXPECT_EQ(Acumulado(), lineas) << "the filter never changed the remittance";
    EXPECT_EQ(Cuenta(), QStringLiteral("3 adeudos · 1.289,56 €"));
    // Filtering is a matter of the view, so it must not count as an unsaved change.
    EXPECT_FALSE(ventana->CambiosSinGuardar());
}

TEST_F(frmUnirQ19Tabla, OnAFilteredTableSuprDeletesOnlyTheSelectedVisibleRowsAndUndoBringsThemBack)
{
    ClicLinea(3); // ENE-2, then hidden by the filter
    Buscar(QStringLiteral("garcia"));
    ASSERT_EQ(Tipos(), (QStringList{"ENE-1", "ENE-3"}));
    EXPECT_TRUE(ventana->Seleccion().isEmpty()) << "a hidden line is no part of the selection";

    ClicLinea(0);
    ClicLinea(1, Qt::ShiftModifier);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2, 4}))
        << "lines of the remittance, not rows of the view";
    {
        ResponderBox r("Si");
        Tecla(Qt::Key_Delete);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_TRUE(r.Vistas()[0].mensaje.endsWith(
            QStringLiteral("Se eliminarán 2 adeudos: GARCÍA LÓPEZ, LUIS, GARCIA RUIZ, EVA")))
            << r.Vistas()[0].mensaje.toStdString();
    }
    // The filter is still "garcia" here, so the view is empty although ENE-2 remains in the
    // remittance. The count says so with "0 de 1", and with the singular for one debit.
    EXPECT_EQ(Forma(Lineas(ventana->Acumulado)), QString()) << "nothing left that the filter finds";
    EXPECT_EQ(Cuenta(), QStringLiteral("0 de 1 adeudo · 0,00 €"));
    ventana->Buscar->clear();
    const QByteArrayList ahora = Acumulado();
    EXPECT_EQ(Forma(ahora), QStringLiteral("01 02 ENE-2 04 05 99"));
    // The totals were worked out again after the deletion: 128956 - 4500 - 1000 = 123456.
    EXPECT_EQ(Q19::Leer(ahora.last(), Q19::R99::Importe).toLongLong(), 123456);
    EXPECT_EQ(Cuenta(), QStringLiteral("1 adeudo · 1.234,56 €"));

    Buscar(QStringLiteral("garcia"));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tipos(), (QStringList{"ENE-1", "ENE-3"}))
        << "undone under the filter, the rows come back into it";
    EXPECT_EQ(FilasSeleccionadas(ventana->Acumulado), (QList<int>{0, 1}));
    ventana->Buscar->clear();
    EXPECT_EQ(Acumulado(), lineas);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2, 4}))
        << "the selection keeps through the filter's change";
}

TEST_F(frmUnirQ19Tabla, AClickSelectsOneRowCtrlAddsOneShiftARange)
{
    ClicLinea(2);
    ClicLinea(4);
    EXPECT_EQ(ventana->Seleccion(), QSet<qsizetype>{4}) << "a later Supr takes only the row clicked last";
    ClicLinea(2, Qt::ControlModifier);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2, 4}));
    ClicLinea(2, Qt::ControlModifier);
    EXPECT_EQ(ventana->Seleccion(), QSet<qsizetype>{4});
    ClicLinea(1);
    ClicLinea(5, Qt::ShiftModifier);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{1, 2, 3, 4, 5}));
}

TEST_F(frmUnirQ19Tabla, CtrlRSwitchesBothListsToTheRecordLinesAndBackAndIsRemembered)
{
    // Choosing the file fills Preview as well, so that both lists have something to show when the
    // view is switched.
    ClicFichero(QStringLiteral("tres.q19"));
    ClicLinea(3);
    Tecla(Qt::Key_R, Qt::ControlModifier);
    for (VistaRemesa *v : {ventana->Acumulado, ventana->Preview}) {
        EXPECT_TRUE(v->ViendoRegistros()) << v->objectName().toStdString();
        EXPECT_TRUE(v->Registros->isVisible());
        EXPECT_FALSE(v->Tabla->isVisible());
    }
    EXPECT_TRUE(ventana->VerRegistros->isChecked());
    QListView *l = ventana->Acumulado->Registros;
    // The record view shows the raw line decoded from code page 1252, without the formatting the
    // table gives to dates and amounts.
    EXPECT_EQ(l->model()->index(3, l->modelColumn()).data().toString(), Cp1252::Decodificar(lineas[3]));
    EXPECT_EQ(ventana->Seleccion(), QSet<qsizetype>{3}) << "the same line chosen in both views";
    EXPECT_EQ(ventana->LineaActual(), 3);

    // Keys and clicks go on in the record view.
    Tecla(Qt::Key_Down);
    EXPECT_EQ(ventana->LineaActual(), 4);
    ClicLinea(2, Qt::ControlModifier);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2, 4}));

    // The switch beside "Referencia" goes back, and the choice outlives the window.
    ventana->VerRegistros->click();
    EXPECT_FALSE(ventana->Acumulado->ViendoRegistros());
    EXPECT_FALSE(ventana->Preview->ViendoRegistros());
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2, 4}));
    // Switches to the record lines once more, so that the state left at the exit differs from the
    // table view the window started with. Destroying the window before Abrir makes the new one
    // depend on what was stored.
    Tecla(Qt::Key_R, Qt::ControlModifier);
    ventana.reset();
    Abrir();
    EXPECT_TRUE(ventana->Acumulado->ViendoRegistros());
    EXPECT_TRUE(ventana->VerRegistros->isChecked());
}

TEST_F(frmUnirQ19Tabla, TheCountFollowsEveryChangeAndGivesEachDateWhenThereAreSeveral)
{
    ClicLinea(2);
    Tecla(Qt::Key_Insert);
    EXPECT_EQ(Cuenta(), QStringLiteral("4 adeudos · 1.334,56 €"));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cuenta(), QStringLiteral("3 adeudos · 1.289,56 €"));

    // A remittance of two collection dates: each has its line.
    ventana.reset();
    // No amounts are set on the 04, 05 and 99 records, so the expected figures are sums of the
    // debits: 1.289,56 for the first date and 20,00 for the second, 1.309,56 together.
    Abrir(Remesa(QStringLiteral("dos.q19"),
                 {Registro01(), Registro02().fechaCobro("20270115"), lineas[2], lineas[3], lineas[4],
                  Registro04(), Registro02().fechaCobro("20270120"),
                  Registro03().referencia("FEB-1").importe(2000), Registro04(), Registro05(), Registro99()}));
    const QString cuenta = Cuenta();
    EXPECT_TRUE(cuenta.startsWith(QStringLiteral("4 adeudos · 1.309,56 €"))) << cuenta.toStdString();
    EXPECT_LT(cuenta.indexOf(QStringLiteral("15/01/2027")), cuenta.indexOf(QStringLiteral("20/01/2027")));
    EXPECT_TRUE(cuenta.contains(QStringLiteral("15/01/2027: 3 · 1.289,56 €"))) << cuenta.toStdString();
    EXPECT_TRUE(cuenta.contains(QStringLiteral("20/01/2027: 1 · 20,00 €"))) << cuenta.toStdString();
}

TEST_F(frmUnirQ19Tabla, GrowingTheWindowGivesTheListsTheSpace)
{
    const QSize antes = ventana->size();
    const QRect acumulado = ventana->Acumulado->geometry(), preview = ventana->Preview->geometry(),
                ficheros = ventana->Ficheros->geometry(), salir = ventana->Salir->geometry();
    ventana->resize(antes + QSize(400, 300));
    // The layout has to settle before any geometry is read; the same holds after the window is put
    // back to its first size.
    QCoreApplication::processEvents();
    // The growth of 400 by 300 is shared among several widgets, so each minimum asks for a part of
    // it: more than 250 of the width for Acumulado and more than 50 for Ficheros.
    EXPECT_GT(ventana->Acumulado->width(), acumulado.width() + 250);
    EXPECT_GT(ventana->Acumulado->height(), acumulado.height() + 150);
    EXPECT_GT(ventana->Preview->height(), preview.height() + 50);
    EXPECT_GT(ventana->Ficheros->width(), ficheros.width() + 50) << "long file names are not cut";
    EXPECT_EQ(ventana->Salir->geometry().right() - ventana->Acumulado->geometry().right(),
              salir.right() - acumulado.right())
        << "Salir keeps to the right edge";
    // From top to bottom: the filter, Acumulado, the buttons and the count below it, and then
    // Preview. This order has to hold at the larger size too.
    EXPECT_GT(ventana->Empezar->y(), ventana->Acumulado->geometry().bottom());
    EXPECT_LT(ventana->Empezar->geometry().bottom(), ventana->Preview->y());
    EXPECT_GT(ventana->Cuenta->y(), ventana->Acumulado->geometry().bottom());
    EXPECT_LT(ventana->Buscar->geometry().bottom(), ventana->Acumulado->y());

    ventana->resize(antes);
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana->Acumulado->geometry(), acumulado) << "back to the starting size";
    EXPECT_EQ(ventana->Ficheros->geometry(), ficheros);
}

// After Guardar the window says what it wrote, under its real name, until the next
// action.
TEST_F(frmUnirQ19Tabla, TheSaveIsSaidWithTheRealNameUntilTheNextAction)
{
    EXPECT_TRUE(ventana->Estado->text().isEmpty());
    // The name is given without an extension and the answer must be ready before Guardar opens the
    // dialog. The message has to show the path really written, Junta.Q19, and not the one typed.
    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("Junta")));
    Pulsar(ventana->Guardar);
    const QString escrito = QDir(destino).filePath(QStringLiteral("Junta.Q19"));
    ASSERT_TRUE(QFileInfo::exists(escrito));
    EXPECT_EQ(ventana->Estado->text(),
              QStringLiteral("Guardado %1: 3 adeudos, 1.289,56 €").arg(QDir::toNativeSeparators(escrito)));
    EXPECT_TRUE(ventana->Estado->isVisible());
    EXPECT_GT(ventana->Estado->y(), ventana->Preview->geometry().bottom() - 1);
    Pulsar(ventana->Empezar);
    EXPECT_TRUE(ventana->Estado->text().isEmpty());
}

// Column widths outlive the window, and an exit with nothing changed leaves the
// settings file as it was: no rewrite (and sync) at every close.
TEST_F(frmUnirQ19Tabla, AnExitWithTheColumnsAsTheyWereWritesNothing)
{
    // This first session gives the settings file its content, and the exit writes it. The later
    // sessions repeat the same steps, so none of them has anything new to store.
    ClicFichero(QStringLiteral("tres.q19"));
    ventana.reset();
    const QString conf = Recuerdos::RutaRecuerdos();
    ASSERT_TRUE(QFileInfo::exists(conf));
    // Identifies the file by inode and modification time in nanoseconds. A rewrite in place
    // changes the time, and one that puts a new file under the old name changes the inode, so
    // either shows even when the content is the same.
    const auto estado = [&] {
        struct stat s {};
        EXPECT_EQ(::stat(QFile::encodeName(conf).constData(), &s), 0);
        return std::make_pair(quint64(s.st_ino), qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec);
    };
    const auto antes = estado();
    // Every process hashes with a seed of its own: each session here gets another.
    for (int vez = 0; vez < 8; ++vez) {
        // The order in which a QHash is walked depends on the seed. Settings built from such a
        // walk could come out in another order and look changed, and a single session might miss
        // that by chance.
        QHashSeed::resetRandomGlobalSeed();
        Abrir(Remesa(QStringLiteral("tres.q19"), lineas));
        ClicFichero(QStringLiteral("tres.q19"));
        ventana.reset();
        EXPECT_EQ(estado(), antes) << "session " << vez;
    }

    // A width the user changed is written at the exit and found at the next start.
    Abrir(Remesa(QStringLiteral("tres.q19"), lineas));
    QHeaderView *cabecera = ventana->Acumulado->Tabla->horizontalHeader();
    const int columna = int(Q19::Columna::Referencia);
    // Adding to the present width makes sure the new one differs, whatever the font and the first
    // layout gave.
    const int ancho = cabecera->sectionSize(columna) + 37;
    cabecera->resizeSection(columna, ancho);
    ventana.reset();
    EXPECT_NE(estado(), antes);
    // Opened without a file this time, so the width found has to come from the settings and not
    // from adjusting the column to its contents.
    Abrir();
    EXPECT_EQ(ventana->Acumulado->Tabla->horizontalHeader()->sectionSize(columna), ancho);
}
