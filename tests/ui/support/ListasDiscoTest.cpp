/*
 * Checks three list widgets for browsing the disk: one shows the files of a folder that match a
 * pattern, one the path down to a folder with its subfolders, and one the mounted volumes. Tests
 * point a widget at a temporary folder with known contents, then compare its rows, its current
 * path and the number of signals it sent. Signals matter because they are how a choice in one
 * widget can be passed on to another. The clicking tests show the widget first, since simulated
 * clicks need real row positions.
 */
#include "support/ListasDisco.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
void tocar(const QString &ruta)
{
    // Opening for writing creates the file, which stays empty.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
}

// A folder with remittances in both letter cases, other files and two subfolders.
class ListasDiscoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Mixed letter case tests both matching and sorting, and the name without a dot tests the
        // pattern *.*.
        for (const char *n : {"enero.q19", "FEBRERO.Q19", "Marzo.Q19", "notas.txt", "sin_extension"})
            tocar(dir.filePath(QLatin1String(n)));
        QDir(dir.path()).mkdir(QStringLiteral("2025"));
        QDir(dir.path()).mkdir(QStringLiteral("Archivo"));
    }
    // Leaves the temporary folder before the destructor of dir removes it.
    void TearDown() override { QDir::setCurrent(antes); }

    QTemporaryDir dir;
    const QString antes = QDir::currentPath();
};

// Row texts are trimmed, so blanks used as indentation do not count in the comparisons.
QStringList textos(const QListWidget &l)
{
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t.append(l.item(i)->text().trimmed());
    return t;
}
} // namespace

TEST_F(ListasDiscoTest, FileListMatchesThePatternIgnoringCase)
{
    struct Caso {
        const char *patron;
        QStringList esperado;
    };
    // The order is alphabetical and ignores case, whatever the order of the patterns: "*.TXT;M*"
    // gives Marzo.Q19 before notas.txt. *.* also takes names without a dot, and the two subfolders
    // never appear.
    const Caso casos[] = {
        {"*.Q19", {"enero.q19", "FEBRERO.Q19", "Marzo.Q19"}},
        {"*.q19", {"enero.q19", "FEBRERO.Q19", "Marzo.Q19"}},
        {"*.TXT;M*", {"Marzo.Q19", "notas.txt"}},
        {"*.*", {"enero.q19", "FEBRERO.Q19", "Marzo.Q19", "notas.txt", "sin_extension"}},
        {"*.dat", {}},
    };
    ListaFicheros f;
    // The folder is set once, so a new pattern alone has to refresh the list.
    ASSERT_TRUE(f.PonerCarpeta(dir.path()));
    for (const auto &c : casos) {
        f.PonerPatron(QLatin1String(c.patron));
        EXPECT_EQ(f.Nombres(), c.esperado) << c.patron;
    }
}

TEST_F(ListasDiscoTest, FileListKeepsItsFolderWhenTheNewOneCannotBeRead)
{
    ListaFicheros f;
    f.PonerPatron(QStringLiteral("*.Q19"));
    ASSERT_TRUE(f.PonerCarpeta(dir.path()));
    // A missing folder and a plain file are both refused, and neither may clear what was listed
    // before.
    EXPECT_FALSE(f.PonerCarpeta(dir.filePath(QStringLiteral("no_existe"))));
    EXPECT_FALSE(f.PonerCarpeta(dir.filePath(QStringLiteral("notas.txt"))));
    EXPECT_EQ(f.Carpeta(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(f.Nombres().size(), 3);
}

TEST_F(ListasDiscoTest, FileChoiceByMouseAndKeyboardButNotByReloading)
{
    ListaFicheros f;
    f.PonerPatron(QStringLiteral("*.Q19"));
    f.resize(200, 200);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Connected before the folder is loaded, so a signal sent by loading would be counted.
    QSignalSpy clics(&f, &ListaFicheros::Clic);
    ASSERT_TRUE(f.PonerCarpeta(dir.path()));
    EXPECT_EQ(clics.count(), 0) << "listing a folder chooses nothing";
    EXPECT_EQ(f.Fichero(), QString());

    // Turns a row number into the centre of that row in viewport coordinates, where the mouse
    // events are sent.
    const auto clic = [&](int fila) {
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.visualRect(f.model()->index(fila, 0)).center());
    };
    // With this pattern the rows are 0 enero.q19, 1 FEBRERO.Q19 and 2 Marzo.Q19.
    clic(1);
    EXPECT_EQ(clics.count(), 1);
    EXPECT_EQ(f.Fichero(), QStringLiteral("FEBRERO.Q19"));

    clic(1); // the same file again is chosen again
    EXPECT_EQ(clics.count(), 2);

    // Moving the current row with the keyboard counts as a choice, just like a click.
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(clics.count(), 3);
    EXPECT_EQ(f.Fichero(), QStringLiteral("Marzo.Q19"));

    // Reloading drops the chosen file without announcing it, so the count stays at 3.
    f.PonerPatron(QStringLiteral("*.txt"));
    EXPECT_EQ(clics.count(), 3);
    EXPECT_EQ(f.Fichero(), QString());
}

TEST_F(ListasDiscoTest, FolderListShowsThePathDownAndTheFoldersInside)
{
    ListaCarpetas c;
    QSignalSpy cambios(&c, &ListaCarpetas::RutaCambiada);
    ASSERT_TRUE(c.PonerRuta(dir.path()));
    EXPECT_EQ(cambios.count(), 1);
    const QString ruta = QDir(dir.path()).absolutePath();
    EXPECT_EQ(c.Ruta(), ruta);

    const QStringList t = textos(c);
    // Fatal, because the lines below index from the end. How many rows come first depends on how
    // deep the temporary folder lies.
    ASSERT_GE(t.size(), 3);
    EXPECT_EQ(t.mid(t.size() - 2), (QStringList{QStringLiteral("2025"), QStringLiteral("Archivo")}));
    EXPECT_EQ(t.at(t.size() - 3), QDir(ruta).dirName());
    // The row shows the bare folder name, and its full path travels in the user data.
    EXPECT_EQ(c.currentItem()->data(Qt::UserRole).toString(), ruta) << "the current folder is selected";

    // Opening a folder inside, as a double click or Enter does.
    Q_EMIT c.itemActivated(c.item(c.count() - 1));
    EXPECT_EQ(c.Ruta(), ruta + QStringLiteral("/Archivo"));
    EXPECT_EQ(cambios.count(), 2);
    // Archivo has no subfolders, so its own row is the last one and its parent's row is just above
    // it.
    EXPECT_EQ(textos(c).last(), QStringLiteral("Archivo"));

    // And back up through the line of its parent.
    Q_EMIT c.itemActivated(c.item(c.count() - 2));
    EXPECT_EQ(c.Ruta(), ruta);
}

TEST_F(ListasDiscoTest, FolderListRefusesWhatIsNoFolderAndResolvesRelativePaths)
{
    ListaCarpetas c;
    ASSERT_TRUE(c.PonerRuta(dir.path()));
    // Created after the first folder is set, so the count starts from zero for the refused paths.
    QSignalSpy cambios(&c, &ListaCarpetas::RutaCambiada);
    for (const QString &mala :
         {QString(), dir.filePath(QStringLiteral("no_existe")), dir.filePath(QStringLiteral("notas.txt"))})
        EXPECT_FALSE(c.PonerRuta(mala)) << mala.toStdString();
    EXPECT_EQ(cambios.count(), 0);
    EXPECT_EQ(c.Ruta(), QDir(dir.path()).absolutePath());

    QDir::setCurrent(dir.path());
    // A relative path counts from the working folder, and the trailing slash must not survive in
    // Ruta.
    ASSERT_TRUE(c.PonerRuta(QStringLiteral("2025/")));
    EXPECT_EQ(c.Ruta(), QDir(dir.path()).absolutePath() + QStringLiteral("/2025"));
    // The same folder again still announces itself, so the file list follows.
    ASSERT_TRUE(c.PonerRuta(QStringLiteral("2025")));
    EXPECT_EQ(cambios.count(), 2);
}

TEST_F(ListasDiscoTest, DrivesAreVolumesAndOldDriveLettersMeanTheRoot)
{
    ListaDiscos d;
    EXPECT_GE(d.findData(QDir::rootPath()), 0);
    // Old drive letters have no volume of their own here, with or without a folder behind them.
    for (const char *letra : {"C:\\", "c:", "D:\\datos"})
        EXPECT_EQ(ListaDiscos::UnidadDe(QLatin1String(letra)), QDir::rootPath()) << letra;

    // A folder not yet made belongs to the volume of its nearest existing parent.
    const QString volumen = ListaDiscos::UnidadDe(dir.path());
    EXPECT_FALSE(volumen.isEmpty());
    EXPECT_EQ(ListaDiscos::UnidadDe(dir.filePath(QStringLiteral("nueva/mas"))), volumen);

    QSignalSpy cambios(&d, &ListaDiscos::UnidadCambiada);
    // With nothing selected, PonerUnidad has to change the index even if this volume was the
    // initial one, so a signal is certain to be due.
    d.setCurrentIndex(-1);
    ASSERT_TRUE(d.PonerUnidad(dir.path()));
    EXPECT_EQ(d.Unidad(), volumen);
    EXPECT_GE(cambios.count(), 1);

    ListaCarpetas c;
    ASSERT_TRUE(c.PonerRuta(dir.path()));
    // Moves away to the root, so returning to the volume has something to remember. If both lie on
    // the same volume, the root is itself the last folder shown there, and the check is skipped.
    ASSERT_TRUE(c.PonerRuta(QDir::rootPath()));
    // Back on the volume, the folder list returns to the folder last shown there.
    if (volumen != QDir::rootPath()) {
        ASSERT_TRUE(c.PonerUnidad(volumen));
        EXPECT_EQ(c.Ruta(), QDir(dir.path()).absolutePath());
    }
}

// One click opens a folder; the second click of a double-click is part of it and
// does not open whatever the new list shows under the pointer.
TEST_F(ListasDiscoTest, OneClickOpensAFolderAndADoubleClickOpensOnlyOne)
{
    // The extra level "viejo" gives a wrongly handled second click something to open.
    QDir(dir.path()).mkpath(QStringLiteral("Archivo/2024/viejo"));
    ListaCarpetas c;
    c.resize(300, 400);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    ASSERT_TRUE(c.PonerRuta(dir.path()));
    const QString ruta = QDir(dir.path()).absolutePath();
    // Worked out at the time of the call, since the rows move whenever a folder opens.
    const auto centro = [&](int fila) { return c.visualItemRect(c.item(fila)).center(); };

    QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, centro(c.count() - 1)); // Archivo
    // Polls until the path changes, because the folder may open after the click has returned.
    QTRY_COMPARE(c.Ruta(), ruta + QStringLiteral("/Archivo"));

    // A double-click on "2024": that folder, not the one below it in the new list.
    const QPoint punto = centro(c.count() - 1);
    // Both clicks use the same stored point, as a real double-click would, although the list has
    // changed under it in between.
    QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(c.viewport(), Qt::LeftButton, {}, punto);
    // Gives a delayed second opening time to happen, so the check below would catch it.
    QTest::qWait(50);
    EXPECT_EQ(c.Ruta(), ruta + QStringLiteral("/Archivo/2024"));
}
