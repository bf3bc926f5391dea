/*
 * Runs Explorar::ElegirFichero against a file dialog whose answer is arranged beforehand. Each
 * test first calls Prueba::ResponderFichero with the path to choose, where an empty path means
 * cancel, plus an optional record to fill and an optional callback that receives the dialog.
 * ElegirFichero then returns the chosen path, and the test compares it with the record or with
 * what the callback gathered. The fixture supplies a temporary folder and restores the working
 * folder, which the whole process shares.
 */
#include "ResponderFichero.h"
#include "support/Explorar.h"
#include "support/TraduccionQt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Opening for writing is enough to create an empty file, and the destructor closes it. A failed
// ASSERT leaves this helper but not the test that called it.
void tocar(const QString &ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
}

// Runs a test body and puts the working folder back, whatever the body did.
class ExplorarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // TearDown runs before the members are destroyed, so the process has left the temporary folder
    // by the time dir removes it.
    void TearDown() override { QDir::setCurrent(antes); }
    QTemporaryDir dir;
    // Read while the fixture is being built, before a test body can move the working folder.
    const QString antes = QDir::currentPath();
};
} // namespace

TEST_F(ExplorarTest, SaveDialogShowsTitleFilterAndFolderAndReturnsThePath)
{
    tocar(dir.filePath(QStringLiteral("enero.q19")));
    tocar(dir.filePath(QStringLiteral("FEBRERO.Q19")));
    tocar(dir.filePath(QStringLiteral("notas.txt")));
    // This file is never created: saving must accept a new name, and the result must come back
    // without an added extension.
    const QString elegido = dir.filePath(QStringLiteral("nueva"));

    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(elegido, &visto);
    // The first argument selects saving (false) or opening (true). A bare "q19" becomes the
    // pattern *.q19.
    const QString r =
        Explorar::ElegirFichero(false, nullptr, dir.path(), QStringLiteral("q19"), false, QString());

    EXPECT_TRUE(visto.abierto);
    EXPECT_EQ(visto.titulo, QStringLiteral("Guardar Fichero"));
    EXPECT_EQ(visto.filtros, QStringList{QStringLiteral("Ficheros (*.q19)")});
    EXPECT_EQ(visto.carpeta, QDir(dir.path()).absolutePath());
    // Letter case does not matter to the pattern.
    EXPECT_EQ(visto.listados, (QStringList{QStringLiteral("enero.q19"), QStringLiteral("FEBRERO.Q19")}));
    EXPECT_EQ(r, elegido);
}

TEST_F(ExplorarTest, OpenDialogWithSeveralMasksAndAnInitialName)
{
    tocar(dir.filePath(QStringLiteral("a.q19")));
    tocar(dir.filePath(QStringLiteral("b.TXT")));
    tocar(dir.filePath(QStringLiteral("c.dat")));

    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(dir.filePath(QStringLiteral("a.q19")), &visto);
    // The leading @ must not reach the filter, while the masks keep their letter case. c.dat
    // matches neither mask and stays out of the listing.
    const QString r = Explorar::ElegirFichero(true, nullptr, dir.path(), QStringLiteral("@*.Q19;*.txt"),
                                              false, QStringLiteral("propuesto.q19"));

    EXPECT_EQ(visto.titulo, QStringLiteral("Abrir Fichero"));
    EXPECT_EQ(visto.filtros, QStringList{QStringLiteral("Ficheros (*.Q19;*.txt)")});
    // The proposed name is only a starting value: the path returned below is the one chosen,
    // a.q19.
    EXPECT_EQ(visto.nombreInicial, QStringLiteral("propuesto.q19"));
    EXPECT_EQ(visto.listados, (QStringList{QStringLiteral("a.q19"), QStringLiteral("b.TXT")}));
    EXPECT_EQ(r, dir.filePath(QStringLiteral("a.q19")));
}

TEST_F(ExplorarTest, PipeFormGivesEveryEntry)
{
    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(QString(), &visto);
    // Labels and masks alternate between the pipes, so this text gives two filters. The outer
    // pipes must not add empty entries.
    Explorar::ElegirFichero(true, nullptr, dir.path(), QStringLiteral("|Remesas|*.Q19|Todos|*.*|"));
    EXPECT_EQ(visto.filtros, (QStringList{QStringLiteral("Remesas"), QStringLiteral("Todos")}));
}

TEST_F(ExplorarTest, EmptyOrBlankFolderStartsAtTheRoot)
{
    for (const QString &carpeta : {QString(), QStringLiteral("   ")}) {
        // A fresh record per turn, so the second case cannot pass on what the first one left.
        Prueba::DialogoVisto visto;
        Prueba::ResponderFichero(QString(), &visto);
        Explorar::ElegirFichero(false, nullptr, carpeta, QStringLiteral("q19"));
        EXPECT_EQ(visto.carpeta, QDir::rootPath()) << '"' << carpeta.toStdString() << '"';
    }
}

TEST_F(ExplorarTest, CancelGivesNothingAndTheWorkingFolderIsKeptEitherWay)
{
    QTemporaryDir otra;
    QDir::setCurrent(dir.path());
    // Read back instead of reusing dir.path(), since the system may report the same folder under
    // another spelling, for example with links resolved.
    const QString trabajo = QDir::currentPath();

    // The dialog (or something it triggers) moves the working folder meanwhile.
    const auto mover = [&](QFileDialog *) { QDir::setCurrent(otra.path()); };
    // A cancelled dialog still runs the callback, so the working folder has moved by the time
    // ElegirFichero must restore it.
    Prueba::ResponderFichero(QString(), nullptr, mover);
    EXPECT_EQ(Explorar::ElegirFichero(false, nullptr, otra.path(), QStringLiteral("q19")), QString());
    EXPECT_EQ(QDir::currentPath(), trabajo);

    Prueba::ResponderFichero(otra.filePath(QStringLiteral("x.q19")), nullptr, mover);
    EXPECT_EQ(Explorar::ElegirFichero(false, nullptr, otra.path(), QStringLiteral("q19")),
              otra.filePath(QStringLiteral("x.q19")));
    EXPECT_EQ(QDir::currentPath(), trabajo);
}

TEST_F(ExplorarTest, DialogSpeaksSpanish)
{
    // The translator belongs to this test, which removes and deletes it below.
    QTranslator *qt = InstalarTraduccionQt();
    ASSERT_NE(qt, nullptr) << "Qt's Spanish translation is not installed";
    QStringList textos;
    // Hidden labels are skipped because the user never sees them. Button texts come from the
    // dialog's button box alone.
    const auto leer = [&](QFileDialog *d) {
        for (const QLabel *l : d->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                textos.append(l->text());
        for (const QPushButton *b : d->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
            textos.append(b->text());
    };
    Prueba::ResponderFichero(QString(), nullptr, leer);
    Explorar::ElegirFichero(false, nullptr, dir.path(), QStringLiteral("q19"));
    // Done before the checks, so later tests in this process do not inherit Spanish texts. The
    // collected strings are copies and outlive the dialog.
    QCoreApplication::removeTranslator(qt);
    delete qt;

    // Three labels and two buttons, matching the five English texts below. A different count would
    // mean that the absence checks no longer cover the whole dialog.
    EXPECT_EQ(textos.size(), 5) << textos.join(u'|').toStdString();
    for (const char *ingles : {"Look in:", "File &name:", "Files of type:", "&Save", "Cancel"})
        EXPECT_FALSE(textos.contains(QLatin1String(ingles))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("&Guardar"))) << textos.join(u'|').toStdString();
}
