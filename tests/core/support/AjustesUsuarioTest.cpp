// A user's own settings over the system default, and the folders remembered per user.
#include "support/IniFiles.h"
#include "support/Recuerdos.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Writes a whole file, replacing what it held. It returns void because ASSERT_TRUE needs that; a
// failed open ends only this function, and the calling test goes on with the failure recorded.
void escribir(const QString &ruta, const QByteArray &contenido)
{
    // QFile does not create missing folders, and the fixture's config and programa folders do not
    // exist at first.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Fingerprint for telling whether a file changed. A file that cannot be opened gives a fixed word,
// which no 32-byte digest can equal, so creating or deleting the file shows up as well.
QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "ausente";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Points the user folder and the system default at a folder of the test's own.
class AjustesUsuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fatal, so that no test body runs without a temporary folder to keep its files away from
        // the real settings.
        ASSERT_TRUE(raiz.isValid());
        // Both old values are read before either is replaced, as TearDown needs them.
        xdgAntes = qgetenv("XDG_CONFIG_HOME");
        sistemaAntes = IniFiles::RutaAjustes();
        qputenv("XDG_CONFIG_HOME", raiz.filePath(QStringLiteral("config")).toLocal8Bit());
        // Only the path is set: neither settings file exists until a test writes it.
        sistema = raiz.filePath(QStringLiteral("programa/Mervo.INI"));
        IniFiles::PonerRutaAjustes(sistema);
    }
    // The environment and the path held by IniFiles belong to the whole process and outlive this
    // object, so later tests would otherwise look into a folder that raiz deletes when it is
    // destroyed.
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", xdgAntes);
        IniFiles::PonerRutaAjustes(sistemaAntes);
    }
    // Spelled out here rather than asked of IniFiles, so that a wrong user folder there makes the
    // tests fail instead of moving along with them.
    QString usuario() const { return raiz.filePath(QStringLiteral("config/unirq19/Mervo.INI")); }

    QTemporaryDir raiz;
    QString sistema;
    QByteArray xdgAntes;
    QString sistemaAntes;
};
} // namespace

TEST_F(AjustesUsuario, UserFileFirstKeyByKeyThenSystemDefault)
{
    struct Caso {
        const char *nombre;
        QByteArray usuario; // empty: no user file
        QByteArray sistema; // empty: no system file
        const char *clave;
        QString esperado;
    };
    const Caso casos[] = {
        {"user value wins", "[Comunes]\nOrigenQ19=/mio\n", "[Comunes]\nOrigenQ19=/todos\n", "OrigenQ19",
         "/mio"},
        {"key only in the system file", "[Comunes]\nOrigenQ19=/mio\n", "[Comunes]\nExtensionQ19=*.TXT\n",
         "ExtensionQ19", "*.TXT"},
        {"key only in the user file", "[Comunes]\nDestinoQ19=/mio\n", "[Comunes]\nOrigenQ19=/todos\n",
         "DestinoQ19", "/mio"},
        {"empty user value falls through", "[Comunes]\nOrigenQ19=\n", "[Comunes]\nOrigenQ19=/todos\n",
         "OrigenQ19", "/todos"},
        {"user key in another section", "[Otra]\nOrigenQ19=/mio\n", "[Comunes]\nOrigenQ19=/todos\n",
         "OrigenQ19", "/todos"},
        {"no user file", QByteArray(), "[Comunes]\nOrigenQ19=/todos\n", "OrigenQ19", "/todos"},
        {"no file at all", QByteArray(), QByteArray(), "OrigenQ19", "def"},
        {"only a user file", "[Comunes]\nOrigenQ19=/mio\n", QByteArray(), "OrigenQ19", "/mio"},
    };
    for (const Caso &c : casos) {
        // Both files go before each row, since a row with an empty text writes nothing and would
        // otherwise read what the previous row left.
        QFile::remove(usuario());
        QFile::remove(sistema);
        if (!c.usuario.isEmpty())
            escribir(usuario(), c.usuario);
        if (!c.sistema.isEmpty())
            escribir(sistema, c.sistema);
        EXPECT_EQ(IniFiles::LeerAjuste(QStringLiteral("Comunes"), QString::fromLatin1(c.clave),
                                       QStringLiteral("def")),
                  c.esperado)
            << c.nombre;
    }
}

TEST_F(AjustesUsuario, UserFolderFollowsTheEnvironment)
{
    const QString home = QDir::homePath();
    struct Caso {
        const char *nombre;
        QByteArray xdg;
        QString esperado;
    };
    const Caso casos[] = {
        {"XDG_CONFIG_HOME set", raiz.path().toLocal8Bit(), raiz.filePath(QStringLiteral("unirq19"))},
        {"unset", QByteArray(), home + QStringLiteral("/.config/unirq19")},
        {"relative path ignored", "config", home + QStringLiteral("/.config/unirq19")},
    };
    for (const Caso &c : casos) {
        // An empty value in the table stands for no variable at all, so it is removed rather than
        // set to an empty text.
        if (c.xdg.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(IniFiles::CarpetaUsuario(), c.esperado) << c.nombre;
        EXPECT_EQ(IniFiles::RutaAjustesUsuario(), c.esperado + QStringLiteral("/Mervo.INI")) << c.nombre;
        // The list gives the order of search, the user's file before the system's. Neither file
        // exists in this test: the paths are worked out without looking for them.
        EXPECT_EQ(IniFiles::FicherosAjustes(),
                  QStringList({c.esperado + QStringLiteral("/Mervo.INI"), sistema}))
            << c.nombre;
    }
}

TEST_F(AjustesUsuario, RememberedFoldersLiveBesideTheUserFileAndNeverTouchIt)
{
    escribir(usuario(), "[Comunes]\nExtensionQ19=*.Q19\n");
    escribir(sistema, "[Comunes]\nOrigenQ19=\n");
    // Taken before anything is remembered and compared again at the very end, after all the
    // writing and deleting in between.
    const QByteArray antesUsuario = huella(usuario());
    const QByteArray antesSistema = huella(sistema);

    const QString origen = raiz.filePath(QStringLiteral("entrada"));
    const QString destino = raiz.filePath(QStringLiteral("salida"));
    // The folders must really exist, because Recordada gives back an empty text for one that does
    // not.
    QDir().mkpath(origen);
    QDir().mkpath(destino);
    using Recuerdos::Carpeta;
    EXPECT_EQ(Recuerdos::Recordada(Carpeta::Origen), QString());
    Recuerdos::Recordar(Carpeta::Origen, origen);
    Recuerdos::Recordar(Carpeta::Destino, destino);
    Recuerdos::Recordar(Carpeta::Destino, QString()); // forgets nothing
    EXPECT_EQ(Recuerdos::Recordada(Carpeta::Origen), origen);
    EXPECT_EQ(Recuerdos::Recordada(Carpeta::Destino), destino);
    EXPECT_EQ(QFileInfo(Recuerdos::RutaRecuerdos()).absolutePath(), QFileInfo(usuario()).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(Recuerdos::RutaRecuerdos()));
    // What the file already holds is not written again: the window tells its view at
    // every start, and each write replaces and syncs the file.
    Recuerdos::Recordar(QStringLiteral("VerRegistros"), "1");
    const QDateTime escrito = QFileInfo(Recuerdos::RutaRecuerdos()).lastModified();
    // Lets the clock move on, so that a needless rewrite would leave a later time; without the
    // pause both writes could carry the same one and the check would prove nothing.
    QThread::msleep(20);
    Recuerdos::Recordar(Carpeta::Origen, origen);
    Recuerdos::Recordar(QStringLiteral("VerRegistros"), "1");
    EXPECT_EQ(QFileInfo(Recuerdos::RutaRecuerdos()).lastModified(), escrito);
    // The counterpart: a new value must change the time, which shows that the time does reveal a
    // write.
    Recuerdos::Recordar(QStringLiteral("VerRegistros"), "0");
    EXPECT_NE(QFileInfo(Recuerdos::RutaRecuerdos()).lastModified(), escrito);
    EXPECT_EQ(Recuerdos::Valor(QStringLiteral("VerRegistros")), QByteArray("0"));

    // A setting beats the memory; an empty one gives way to it.
    EXPECT_EQ(Recuerdos::CarpetaInicial(Carpeta::Origen, QStringLiteral("/fijada")),
              QStringLiteral("/fijada"));
    EXPECT_EQ(Recuerdos::CarpetaInicial(Carpeta::Origen, QString()), origen);

    // A remembered folder that has gone since is not offered.
    ASSERT_TRUE(QDir(destino).removeRecursively());
    EXPECT_EQ(Recuerdos::Recordada(Carpeta::Destino), QString());
    // With nothing to go by, a save starts at home and the lists where they are.
    EXPECT_EQ(Recuerdos::CarpetaInicial(Carpeta::Destino, QString()), QDir::homePath());
    // The folder origen still exists, so the empty answer below comes from the lost memory file
    // and not from a missing folder.
    QFile::remove(Recuerdos::RutaRecuerdos());
    EXPECT_EQ(Recuerdos::CarpetaInicial(Carpeta::Origen, QString()), QString());

    EXPECT_EQ(huella(usuario()), antesUsuario);
    EXPECT_EQ(huella(sistema), antesSistema);
}

TEST(AjustesInstalados, TheSharedFileLeavesTheFoldersEmptyAndKeepsEverythingElse)
{
    const QString ejemplo = QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/Mervo.INI");
    const QString instalado = QStringLiteral(UNIRQ19_BINARY_DIR "/instalar/Mervo.INI");
    // Fatal, because everything below compares against this file, which lies in the build tree.
    ASSERT_TRUE(QFileInfo::exists(instalado));
    const QString comunes = QStringLiteral("Comunes");
    // The repository's copy points at the examples; the installed one at nothing.
    for (const char *clave : {"OrigenQ19", "DestinoQ19"}) {
        // The example must have a value here, or an empty one in the installed file would not show
        // that anything had been cleared.
        EXPECT_FALSE(IniFiles::ReadINI(ejemplo, comunes, QString::fromLatin1(clave), QString()).isEmpty());
        EXPECT_EQ(IniFiles::ReadINI(instalado, comunes, QString::fromLatin1(clave), QString()), QString())
            << clave;
    }
    EXPECT_EQ(IniFiles::ReadINI(instalado, comunes, QStringLiteral("ExtensionQ19"), QString()),
              IniFiles::ReadINI(ejemplo, comunes, QStringLiteral("ExtensionQ19"), QString()));
    // Every other line, the record editor's definitions among them, byte for byte.
    const auto otras = [](const QString &ruta) {
        QFile f(ruta);
        // EXPECT and not ASSERT: the lambda returns a list, and ASSERT only compiles in a function
        // that returns void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArrayList lineas;
        // Comment lines starting with a semicolon are left out along with the two folder keys, so
        // they may differ. Splitting at the line feed alone keeps any carriage return in the line,
        // so a change of line endings would fail too.
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.startsWith("OrigenQ19=") && !l.startsWith("DestinoQ19=") && !l.startsWith(';'))
                lineas << l;
        return lineas;
    };
    EXPECT_EQ(otras(instalado), otras(ejemplo));
}
