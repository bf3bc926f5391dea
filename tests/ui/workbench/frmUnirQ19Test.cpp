/*
 * Drives the main window through its widgets, from start-up with or without a command-line file to
 * browsing folders, importing and starting again. A test first writes its files and settings with
 * the helpers of VentanaPrueba, then calls Abrir, acts through ClicFichero and Pulsar, and reads
 * the result back from Acumulado, Preview, the current file name and the imported mark. Where a
 * message box is expected, a ResponderBox must be in place before the action that raises it, since
 * it both answers the box and records what was shown. EsAviso then checks that record against the
 * form shared by the notices.
 */
#include "ResponderBox.h"
#include "VentanaPrueba.h"
#include "listing/VistaRejilla.h"
#include "support/Formulario.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"
#include "workbench/CompletarTotales.h"
#include "workbench/Deudores.h"
#include "workbench/FicheroQ19.h"
#include "workbench/RegistroQ19.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

using Fixtura::RemesaSimple;

namespace {
// The box of every notice of the file check: no title, icon 1, "Aceptar" alone.
void EsAviso(const CajaVista &v, const QString &mensaje)
{
    EXPECT_EQ(v.clase, QStringLiteral("MyBox"));
    EXPECT_EQ(v.mensaje, mensaje); // the core's messages come in lines already
    EXPECT_EQ(v.titulo, QString());
    // The icon sets these notices apart from those of an empty workbench, which are tested further
    // down and carry 10.
    EXPECT_EQ(v.icono, 1);
    EXPECT_EQ(v.botones, QStringList{QStringLiteral("Aceptar")});
}
} // namespace

class frmUnirQ19Arranque : public VentanaPrueba {};

TEST_F(frmUnirQ19Arranque, ControlsCarryTheirNamesTipsCaptionsAndFonts)
{
    Abrir();
    struct Boton {
        QToolButton *boton;
        const char *nombre;
        const char *consejo;
    };
    // Listed in the order of the row, left to right, because the loop compares each position with
    // the one before. A new button goes in at its place in the row, not at the end.
    const Boton botones[] = {
        {ventana->Empezar, "Empezar", "Empezar"},
        {ventana->Importar, "Importar", "Importar"},
        {ventana->cmdInsertar, "cmdInsertar", "Insertar tipo 03 (Insert)"},
        {ventana->cmdEliminar, "cmdEliminar", "Eliminar tipo 03 (Supr)"},
        {ventana->Guardar, "Guardar", "Guardar (Ctrl+S)"},
        {ventana->cmdGuardarXml, "cmdGuardarXml", "Guardar como XML (pain.008)"},
        {ventana->cmdImprimir, "cmdImprimir", "Imprimir (Ctrl+P)"},
        {ventana->Salir, "Salir", "Salir"},
    };
    // Starts below any position inside the window, so the first button passes even at x = 0.
    int izquierda = -1;
    for (const auto &b : botones) {
        EXPECT_EQ(b.boton->objectName(), QLatin1String(b.nombre));
        EXPECT_EQ(b.boton->toolTip(), QString::fromUtf8(b.consejo)) << b.nombre;
        // A button may have a text as long as its style shows the icon alone.
        EXPECT_TRUE(b.boton->text().isEmpty() || b.boton->toolButtonStyle() == Qt::ToolButtonIconOnly)
            << b.nombre;
        EXPECT_FALSE(b.boton->icon().pixmap(24).isNull()) << b.nombre << " shows its picture";
        EXPECT_GT(b.boton->x(), izquierda) << b.nombre << " in the row, left to right";
        // The row must lie wholly between the two lists: below the bottom of Acumulado and above
        // the top of Preview.
        EXPECT_GT(b.boton->y(), ventana->Acumulado->geometry().bottom()) << b.nombre;
        EXPECT_LT(b.boton->geometry().bottom(), ventana->Preview->y()) << b.nombre;
        izquierda = b.boton->x();
    }
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Unificación de archivos Q19.14"));
    EXPECT_EQ(ventana->RefI->text(), QStringLiteral("Referencia"));
    EXPECT_EQ(ventana->RefI->toolTip(), QStringLiteral("Imprimir Referencia Interna"));
    EXPECT_FALSE(ventana->RefI->isChecked());
    EXPECT_EQ(ventana->Importado->text(), QStringLiteral("IMPORTADO"));
    EXPECT_TRUE(ventana->Importado->font().bold());
    EXPECT_FALSE(ImportadoVisible());
    EXPECT_TRUE(ventana->VisorPrt()->isHidden());
    EXPECT_FALSE(ventana->RejillaPrt->Visible());
    EXPECT_GT(ventana->Salir->x(), ventana->Importado->geometry().right());
    EXPECT_LT(ventana->Ficheros->geometry().right(), ventana->Acumulado->x());

    // The record lines keep their fixed-pitch face; the tables and the rest take the
    // dialog face.
    for (VistaRemesa *l : {ventana->Acumulado, ventana->Preview}) {
        const QFontMetricsF m(l->Registros->font());
        // Four narrow letters as wide as four broad ones: the pitch is measured on the font really
        // in use. The family name compared below is the one asked for, which Qt reports even where
        // another font stands in for it.
        EXPECT_EQ(m.horizontalAdvance(QStringLiteral("iiii")), m.horizontalAdvance(QStringLiteral("MMMM")))
            << l->objectName().toStdString() << " has a fixed pitch";
        EXPECT_EQ(l->Registros->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(l->Tabla->font().family(), FamiliaDialogo());
    }
    EXPECT_EQ(ventana->RefI->font().family(), FamiliaDialogo());
    // Ordinary selection in Acumulado: a click one line, Ctrl and Shift add.
    EXPECT_EQ(ventana->Acumulado->Tabla->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(ventana->Acumulado->Registros->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(ventana->Preview->Tabla->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(frmUnirQ19Arranque, QuotedCommandLineFileGoesStraightIntoAcumulado)
{
    // Totals deliberately wrong: start-up loads the file as it is.
    QByteArrayList lineas = RemesaSimple({1000, 2500});
    // With two debits the lines are 01, 02, 03, 03, 04, 05, 99, so index 4 is the 04. Its amount
    // of 1 against debits of 3500 would show any recalculation at loading.
    lineas[4] = Fixtura::Registro04().importe(1).adeudos(9).registros(9);
    const QString f = Remesa(QStringLiteral("con blancos.q19"), lineas);

    // The value comes in quotes and the name holds a blank, so the quotes have to be taken off
    // without splitting the name.
    Abrir(u'"' + f + u'"');
    EXPECT_EQ(Acumulado(), lineas);
    EXPECT_TRUE(Preview().isEmpty());
    EXPECT_FALSE(ImportadoVisible());
    EXPECT_EQ(ventana->FicheroActual(), f.toUpper());
    // The current file is kept in capitals for display, while the imported files are noted by
    // MesaTrabajo::Clave. That key is what lets the later pick from the list be recognised as the
    // same file.
    EXPECT_EQ(ventana->Importados(), MesaTrabajo::Clave(f));

    // The same file picked in the list counts as imported: Importar does nothing.
    ASSERT_TRUE(ClicFichero(QStringLiteral("con blancos.q19")));
    EXPECT_EQ(Preview(), lineas);
    EXPECT_TRUE(ImportadoVisible());
    Pulsar(ventana->Importar);
    EXPECT_EQ(Acumulado(), lineas);
}

TEST_F(frmUnirQ19Arranque, RejectedOrUnreadableCommandLineFileShowsWhyAndLeavesAcumuladoEmpty)
{
    struct Caso {
        const char *nombre;
        QString fichero;
        QString mensaje;
    };
    // The first three cases can be read and fail on their content; the missing file and the folder
    // fail on reading and get a message that names them.
    const QString noQ19 = Fichero(QStringLiteral("texto.q19"), "Hola, esto no es una remesa\r\n");
    const QString vieja = Fichero(QStringLiteral("vieja.q19"), QByteArray("5180") + QByteArray(200, ' '));
    const QString corto = Fichero(QStringLiteral("corto.q19"), "0119");
    const QString falta = QDir(remesas).filePath(QStringLiteral("no_existe.q19"));
    const QString carpeta = remesas;
    const Caso casos[] = {
        {"not a remittance", noQ19, QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡")},
        {"older edition", vieja, QStringLiteral("!!! Versión incorrecta de archivo Q19 ¡¡¡")},
        {"shorter than 7 bytes", corto, QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡")},
        {"missing", falta, Q19::MensajeComprobacion(Q19::Comprobacion::NoLegible, falta)},
        {"a folder", carpeta, Q19::MensajeComprobacion(Q19::Comprobacion::NoLegible, carpeta)},
    };
    for (const auto &c : casos) {
        // Set up before Abrir, because the notice appears while the window is opening. A new one
        // for each case keeps the count of boxes at one.
        ResponderBox r("Aceptar");
        Abrir(u'"' + c.fichero + u'"');
        ASSERT_EQ(r.Vistas().size(), 1u) << c.nombre;
        EsAviso(r.Vistas()[0], c.mensaje);
        EXPECT_TRUE(Acumulado().isEmpty()) << c.nombre;
        // A rejected file must not be noted as imported, or Importar would do nothing for it later
        // on.
        EXPECT_TRUE(ventana->Importados().isEmpty()) << c.nombre;
    }
    // The unreadable file is named in its message.
    EXPECT_TRUE(Q19::MensajeComprobacion(Q19::Comprobacion::NoLegible, falta).contains(falta));
}

TEST_F(frmUnirQ19Arranque, SemicolonInAFileNameStaysInItsLine)
{
    const QString falta = QDir(remesas).filePath(QStringLiteral("cobros;enero.q19"));
    ResponderBox r("Aceptar");
    Abrir(u'"' + falta + u'"');
    ASSERT_EQ(r.Vistas().size(), 1u);
    // Written out instead of taken from MensajeComprobacion, to fix where the line break goes: one
    // before the path, and none at the semicolon within it.
    EXPECT_EQ(r.Vistas()[0].mensaje, QStringLiteral("No se puede leer el archivo\n") + falta);
}

TEST_F(frmUnirQ19Arranque, RemittanceWithoutTotalsGetsThemWithANotice)
{
    auto cortada = RemesaSimple({150, 250});
    // Leaves 01, 02 and the two debits, without the 04, 05 and 99.
    cortada.resize(4); // cut after the debits
    const QString f = Remesa(QStringLiteral("cortada.q19"), cortada);
    {
        // Imported from the list.
        ResponderBox r("Aceptar");
        Abrir();
        ASSERT_TRUE(ClicFichero(QStringLiteral("cortada.q19")));
        // Showing the file in Preview raises no notice; the totals are added at the import.
        EXPECT_TRUE(r.Vistas().empty());
        Pulsar(ventana->Importar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EsAviso(r.Vistas()[0], Q19::MensajeTotalesAnadidos);
        // The four lines that were left plus the three added totals. The 99 carries 150 + 250 =
        // 400.
        ASSERT_EQ(Acumulado().size(), 7);
        EXPECT_EQ(Q19::Leer(Acumulado().last(), Q19::R99::Importe).toLongLong(), 400);
    }
    {
        // Named on the command line.
        ResponderBox r("Aceptar");
        // The same file by the other route, this time without quotes round the path. The notice
        // and the seven lines must be the same as for the import from the list.
        Abrir(f);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EsAviso(r.Vistas()[0], Q19::MensajeTotalesAnadidos);
        ASSERT_EQ(Acumulado().size(), 7);
        const QByteArrayList l = Acumulado();
        EXPECT_EQ((QByteArrayList{l[4].left(2), l[5].left(2), l[6].left(2)}),
                  (QByteArrayList{"04", "05", "99"}));
    }
}

TEST_F(frmUnirQ19Arranque, FileNameThatIsNotUtf8IsListedAndImported)
{
    // Written under a plain name and then renamed by its bytes, because the byte F1 on its own is
    // not valid UTF-8 and an ordinary QString path cannot stand for it.
    const QString tmp = Remesa(QStringLiteral("tmp.q19"), RemesaSimple({5, 6}));
    const QByteArray latin = QFile::encodeName(remesas) + "/Mu\xf1oz.q19";
    ASSERT_EQ(::rename(QFile::encodeName(tmp).constData(), latin.constData()), 0);
    ResponderBox r("Aceptar");
    Abrir();
    const bool listado = ClicFichero(NombreFichero::Decodificar("Mu\xf1oz.q19"));
    if (listado)
        Pulsar(ventana->Importar);
    ASSERT_TRUE(listado);
    // The text after << is evaluated only when the check fails, so the first box is not asked for
    // while the list is empty.
    EXPECT_TRUE(r.Vistas().empty()) << r.Vistas()[0].mensaje.toStdString();
    EXPECT_EQ(Acumulado().size(), 7);

    // Named on the command line, relative to the working folder.
    const QString antes = QDir::currentPath();
    // The working folder belongs to the whole process. It is changed just before Abrir, which has
    // to resolve the relative name, and put back straight afterwards so that later tests do not
    // inherit it.
    QDir::setCurrent(remesas);
    Abrir(NombreFichero::Decodificar("Mu\xf1oz.q19"));
    QDir::setCurrent(antes);
    ::unlink(latin.constData()); // QTemporaryDir cannot remove a name it cannot decode
    EXPECT_TRUE(r.Vistas().empty()) << r.Vistas()[0].mensaje.toStdString();
    EXPECT_EQ(Acumulado().size(), 7);
    // Shown in capitals, the byte that is no character as the replacement mark.
    EXPECT_TRUE(ventana->FicheroActual().endsWith(u"/MU\uFFFDOZ.Q19"))
        << ventana->FicheroActual().toStdString();
}

TEST_F(frmUnirQ19Arranque, OutOfMemoryInAnActionIsToldAndTheWindowGoesOn)
{
    Abrir();
    ResponderBox r("Aceptar");
    bool despues = false;
    // Proteger has to catch the exception and turn it into the notice; if it got out, the test
    // would end here. The second call shows that actions still run afterwards.
    ventana->Proteger([] { throw std::bad_alloc(); });
    ventana->Proteger([&] { despues = true; });
    ASSERT_EQ(r.Vistas().size(), 1u);
    EsAviso(r.Vistas()[0], RazonSistema::MensajeSinMemoria);
    EXPECT_TRUE(despues);
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(frmUnirQ19Arranque, SettingsPickFolderAndPattern)
{
    // The four names tell the patterns apart: B.Q19 must be found whatever its case, and d.Q19.bak
    // left out because the extension has to be at the end of the name.
    Remesa(QStringLiteral("a.q19"), RemesaSimple({100}));
    Remesa(QStringLiteral("B.Q19"), RemesaSimple({100}));
    Fichero(QStringLiteral("c.txt"), "x");
    Fichero(QStringLiteral("d.Q19.bak"), "x");

    struct Caso {
        const char *nombre;
        QString comunes; // empty: no settings file at all
        QStringList esperado;
    };
    const QString origen = QStringLiteral("OrigenQ19=") + remesas + QStringLiteral("\r\n");
    // The expected lists also fix the order: a.q19 comes before B.Q19, which a comparison by bytes
    // would turn round. In the third case the semicolon separates two masks, and the files found
    // by either are given in one sorted list.
    const Caso casos[] = {
        {"no settings file", QString(), {QStringLiteral("a.q19"), QStringLiteral("B.Q19")}},
        {"pattern of another extension",
         origen + QStringLiteral("ExtensionQ19=*.TXT\r\n"),
         {QStringLiteral("c.txt")}},
        {"several masks",
         origen + QStringLiteral("ExtensionQ19=*.txt;a*\r\n"),
         {QStringLiteral("a.q19"), QStringLiteral("c.txt")}},
        {"relative origin",
         QStringLiteral("OrigenQ19=remesas/\r\n"),
         {QStringLiteral("a.q19"), QStringLiteral("B.Q19")}},
    };
    for (const auto &c : casos) {
        // Without settings the lists stay on the working folder.
        QDir::setCurrent(c.comunes.isEmpty() ? remesas : raiz.path());
        if (c.comunes.isEmpty())
            SinAjustes();
        else
            Ajustes(c.comunes);
        Abrir();
        EXPECT_EQ(ventana->Carpetas->Ruta(), remesas) << c.nombre;
        EXPECT_EQ(ventana->Ficheros->Nombres(), c.esperado) << c.nombre;
        EXPECT_TRUE(ventana->Ficheros->isEnabled()) << c.nombre;
    }
}

class frmUnirQ19Navegar : public VentanaPrueba {};

TEST_F(frmUnirQ19Navegar, ImportedMarkFollowsTheFileShown)
{
    const QByteArrayList a = RemesaSimple({1000, 2000}, QStringLiteral("A"));
    const QByteArrayList b = RemesaSimple({500}, QStringLiteral("B"));
    Remesa(QStringLiteral("a.q19"), a);
    Remesa(QStringLiteral("b.q19"), b);
    Fichero(QStringLiteral("malo.q19"), "no es una remesa");
    Abrir();

    ASSERT_TRUE(ClicFichero(QStringLiteral("a.q19")));
    EXPECT_EQ(Preview(), a);
    EXPECT_FALSE(ImportadoVisible());
    Pulsar(ventana->Importar);
    EXPECT_EQ(Acumulado(), a);
    // The mark appears with the import itself, without the file having to be picked again.
    EXPECT_TRUE(ImportadoVisible());

    ASSERT_TRUE(ClicFichero(QStringLiteral("b.q19")));
    EXPECT_FALSE(ImportadoVisible());
    ASSERT_TRUE(ClicFichero(QStringLiteral("a.q19")));
    EXPECT_TRUE(ImportadoVisible());
    Pulsar(ventana->Importar); // already there: nothing happens
    EXPECT_EQ(Acumulado(), a);

    // A rejected file leaves the preview, the name and the mark as they were.
    {
        // The box comes up during the click, so the answer has to be ready before it. The block
        // ends its life before the next box is expected.
        ResponderBox r("Aceptar");
        ASSERT_TRUE(ClicFichero(QStringLiteral("malo.q19")));
        ASSERT_EQ(r.Vistas().size(), 1u);
        EsAviso(r.Vistas()[0], QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡"));
    }
    EXPECT_EQ(Preview(), a);
    EXPECT_EQ(ventana->FicheroActual(), QDir(remesas).filePath(QStringLiteral("a.q19")).toUpper());
    EXPECT_TRUE(ImportadoVisible());

    {
        // Empezar asks first because Acumulado holds an import not yet saved. "Descartar" lets it
        // empty the lines and the list of imported files.
        ResponderBox r("Descartar"); // the import is unsaved
        Pulsar(ventana->Empezar);
        EXPECT_EQ(r.Vistas().size(), 1u);
    }
    EXPECT_TRUE(Acumulado().isEmpty());
    EXPECT_TRUE(ventana->Importados().isEmpty());
    EXPECT_FALSE(ImportadoVisible());
    EXPECT_EQ(Preview(), a) << "the preview stays for a new start";
    // Picking the file again does not bring the mark back, since the mark follows the imported
    // files and Empezar has emptied that list.
    ASSERT_TRUE(ClicFichero(QStringLiteral("a.q19")));
    EXPECT_FALSE(ImportadoVisible());
}

TEST_F(frmUnirQ19Navegar, KeyboardInTheFileListChoosesToo)
{
    const QByteArrayList a = RemesaSimple({1000}, QStringLiteral("A"));
    const QByteArrayList b = RemesaSimple({700, 800}, QStringLiteral("B"));
    Remesa(QStringLiteral("a.q19"), a);
    Remesa(QStringLiteral("b.q19"), b);
    Abrir();
    // The click gives the key press a row to start from. Moving down one row must load b.q19 at
    // once, with no Enter.
    ASSERT_TRUE(ClicFichero(QStringLiteral("a.q19")));
    QTest::keyClick(ventana->Ficheros, Qt::Key_Down);
    EXPECT_EQ(Preview(), b);
    EXPECT_EQ(ventana->FicheroActual(), QDir(remesas).filePath(QStringLiteral("b.q19")).toUpper());
}

TEST_F(frmUnirQ19Navegar, FileGoneSinceListedIsNamedAndChangesNothing)
{
    const QByteArrayList a = RemesaSimple({1000});
    Remesa(QStringLiteral("a.q19"), a);
    const QString ido = Remesa(QStringLiteral("ido.q19"), a);
    Abrir();
    ASSERT_TRUE(ClicFichero(QStringLiteral("a.q19")));
    // Importing first puts something in Acumulado and turns the mark on, so the checks at the end
    // can tell "unchanged" from "empty".
    Pulsar(ventana->Importar);

    // Removed after Abrir has read the folder, so the list still offers the name and the failure
    // comes when the file is read.
    ASSERT_TRUE(QFile::remove(ido));
    ResponderBox r("Aceptar");
    ASSERT_TRUE(ClicFichero(QStringLiteral("ido.q19")));
    ASSERT_EQ(r.Vistas().size(), 1u);
    EsAviso(r.Vistas()[0], Q19::MensajeComprobacion(Q19::Comprobacion::NoLegible, ido));
    EXPECT_TRUE(r.Vistas()[0].mensaje.contains(ido));
    EXPECT_EQ(Preview(), a);
    EXPECT_EQ(Acumulado(), a);
    EXPECT_TRUE(ImportadoVisible());
}

TEST_F(frmUnirQ19Navegar, FolderListDrivesTheFileList)
{
    QDir(remesas).mkdir(QStringLiteral("enero"));
    Fixtura::EscribirRemesa(remesas + QStringLiteral("/enero"), QStringLiteral("e.q19"), RemesaSimple({1}));
    Remesa(QStringLiteral("a.q19"), RemesaSimple({1}));
    Abrir();
    EXPECT_EQ(ventana->Ficheros->Nombres(), QStringList{QStringLiteral("a.q19")});

    // A double click on the folder opens it.
    ListaCarpetas *c = ventana->Carpetas;
    // Matched by its ending, so text before the folder name in the entry does no harm. Without a
    // match value(0) gives a null pointer, which the next check catches before it is used.
    QListWidgetItem *enero = c->findItems(QStringLiteral("enero"), Qt::MatchEndsWith).value(0);
    ASSERT_NE(enero, nullptr);
    // visualItemRect gives coordinates of the viewport, so the mouse events are sent there and not
    // to the list itself.
    const QPoint centro = c->visualItemRect(enero).center();
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(c->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(c->Ruta(), remesas + QStringLiteral("/enero"));
    EXPECT_EQ(ventana->Ficheros->Nombres(), QStringList{QStringLiteral("e.q19")});
    EXPECT_TRUE(ventana->Ficheros->isEnabled());

    ASSERT_TRUE(ClicFichero(QStringLiteral("e.q19")));
    EXPECT_EQ(ventana->FicheroActual(), (remesas + QStringLiteral("/enero/e.q19")).toUpper());
}

TEST(frmUnirQ19Nombres, OneSeparatorBetweenFolderAndFile)
{
    struct Caso {
        const char *carpeta, *nombre, *esperado;
    };
    // A separator is added only where the folder does not end in one: "/datos" gets it, "/" and
    // "/datos/" do not. Blanks and dots in the folder stay as they are.
    const Caso casos[] = {
        {"/", "A.Q19", "/A.Q19"},
        {"/datos", "A.Q19", "/datos/A.Q19"},
        {"/datos/", "A.Q19", "/datos/A.Q19"},
        {"/mis datos.2025", "b c.q19", "/mis datos.2025/b c.q19"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(frmUnirQ19::NombreCompleto(QLatin1String(c.carpeta), QLatin1String(c.nombre)),
                  QLatin1String(c.esperado))
            << c.carpeta;
}

TEST_F(frmUnirQ19Navegar, FileInTheRootFolderIsNamedWithOneSeparator)
{
    // The process number keeps two runs at the same time from using the same file in the shared
    // root folder.
    const QString nombre = QStringLiteral("unirq19-prueba-%1.q19").arg(QCoreApplication::applicationPid());
    const QString enRaiz = QDir::rootPath() + nombre;
    {
        // Opening for writing tries out the permission, as an ordinary user usually cannot write
        // here. The inner block closes the file before it is removed.
        QFile f(enRaiz);
        if (!f.open(QIODevice::WriteOnly))
            GTEST_SKIP() << "the root folder is not writable here";
    }
    QFile::remove(enRaiz);
    Fixtura::EscribirRemesa(QDir::rootPath(), nombre, RemesaSimple({100}));
    Ajustes(QStringLiteral("OrigenQ19=/\r\n"));
    Abrir();
    // The result is kept and asserted after the file has been removed. A failed ASSERT leaves the
    // test at once and would otherwise leave the file behind in the root folder.
    const bool listado = ClicFichero(nombre);
    if (listado)
        Pulsar(ventana->Importar);
    const QString clave = MesaTrabajo::Clave(enRaiz); // while the file is there
    QFile::remove(enRaiz);
    ASSERT_TRUE(listado);
    EXPECT_EQ(ventana->Carpetas->Ruta(), QDir::rootPath());
    EXPECT_EQ(ventana->FicheroActual(), enRaiz.toUpper());
    EXPECT_EQ(ventana->Importados(), clave);
}

TEST_F(frmUnirQ19Navegar, SalirClosesTheWindow)
{
    Abrir();
    Pulsar(ventana->Salir);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(frmUnirQ19Navegar, DriveThatCannotBeReadLeavesBothListsDisabledUntilAGoodOne)
{
    Remesa(QStringLiteral("a.q19"), RemesaSimple({1}));
    Abrir();
    ListaDiscos *d = ventana->Disco;
    // Noted before the false volume is added, so that the test can return to the good one by its
    // index.
    const int bueno = d->currentIndex();
    // A volume that went away (an unplugged stick) while still listed.
    d->addItem(QStringLiteral("/media/ido"), raiz.filePath(QStringLiteral("ido")));
    // The new entry is the last one. Its path leads to a folder that was not created, so reading
    // it fails when it is selected.
    d->setCurrentIndex(d->count() - 1);
    EXPECT_FALSE(ventana->Carpetas->isEnabled());
    EXPECT_FALSE(ventana->Ficheros->isEnabled());

    d->setCurrentIndex(bueno);
    EXPECT_TRUE(ventana->Carpetas->isEnabled());
    EXPECT_TRUE(ventana->Ficheros->isEnabled());
    EXPECT_EQ(ventana->Carpetas->Ruta(), remesas) << "back on the folder last shown on that volume";
}

// An empty workbench (at start, or right after a save) has nothing to write or
// print: each button says so, no file dialog opens, nothing is written.
TEST_F(frmUnirQ19Navegar, EmptyWorkbenchSaysSoInsteadOfWritingAnEmptyFile)
{
    struct Caso {
        const char *boton;
        QString mensaje;
    } casos[] = {
        {"Guardar", QStringLiteral("No hay ninguna remesa que guardar.")},
        {"cmdGuardarXml", QStringLiteral("No hay ninguna remesa que guardar en XML.")},
        {"cmdImprimir", QStringLiteral("No hay ninguna remesa que imprimir.")},
    };
    Abrir();
    ASSERT_TRUE(Acumulado().isEmpty());
    for (const Caso &c : casos) {
        // Looked up by object name, so these entries have to match the names checked in the first
        // test.
        auto *b = ventana->findChild<QToolButton *>(QLatin1String(c.boton));
        ASSERT_NE(b, nullptr) << c.boton;
        // A new one for each button, so a count of one means that this button raised exactly one
        // box.
        ResponderBox r("Aceptar");
        Pulsar(b);
        ASSERT_EQ(r.Vistas().size(), 1u) << c.boton;
        EXPECT_EQ(r.Vistas()[0].clase, QStringLiteral("MyBox")) << c.boton;
        EXPECT_EQ(r.Vistas()[0].mensaje, c.mensaje) << c.boton;
        EXPECT_EQ(r.Vistas()[0].icono, 10) << c.boton << " (information, not the stop sign)";
        EXPECT_EQ(r.Vistas()[0].botones, QStringList{QStringLiteral("Aceptar")}) << c.boton;
    }
    // Checked after all three buttons, so a file written by any of them would show here.
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
}
