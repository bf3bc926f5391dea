// The installed layout, as cmake --install (and so the Debian package) lays it out
// under a scratch root: programs reached through bin/, the shared settings beside
// them, the guide, the manual pages, the desktop files; and the manual page of q19
// naming every subcommand that q19 --help names.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
struct Salida {
    int estado = -1;
    QByteArray out, err;
};

Salida ejecutar(const QString &programa, const QStringList &args, const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(programa, args);
    if (!p.waitForFinished(300000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Instalacion : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        raiz = new QTemporaryDir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), raiz->path());
        resultado = new Salida(ejecutar(QStringLiteral("cmake"),
                                        {QStringLiteral("--install"), QStringLiteral(UNIRQ19_BINARY_DIR),
                                         QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                        env));
    }
    static void TearDownTestSuite()
    {
        delete raiz;
        delete resultado;
    }
    void SetUp() override { ASSERT_EQ(resultado->estado, 0) << resultado->err.toStdString(); }
    static QString En(const char *ruta) { return raiz->filePath(QLatin1String(ruta)); }

    static QTemporaryDir *raiz;
    static Salida *resultado;
};
QTemporaryDir *Instalacion::raiz = nullptr;
Salida *Instalacion::resultado = nullptr;
} // namespace

TEST_F(Instalacion, EveryFileInItsPlace)
{
    for (const char *programa : {"unirq19", "q19"}) {
        const QFileInfo enlace(En("usr/bin/") + QLatin1String(programa));
        EXPECT_TRUE(enlace.isSymLink()) << programa;
        // Relative, so the tree works wherever it is unpacked.
        EXPECT_EQ(enlace.symLinkTarget(), En("usr/lib/unirq19/") + QLatin1String(programa)) << programa;
        std::error_code e;
        const auto destino = std::filesystem::read_symlink(enlace.filePath().toStdString(), e);
        EXPECT_EQ(destino.string(), std::string("../lib/unirq19/") + programa);
        EXPECT_TRUE(QFileInfo(enlace.symLinkTarget()).isExecutable()) << programa;
    }
    for (const char *fichero :
         {"usr/lib/unirq19/Mervo.INI", "usr/share/applications/unirq19.desktop",
          "usr/share/mime/packages/unirq19.xml", "usr/share/icons/hicolor/scalable/apps/unirq19.svg",
          "usr/share/doc/unirq19/copyright", "usr/share/doc/unirq19/changelog.gz",
          "usr/share/man/man1/unirq19.1.gz"})
        EXPECT_TRUE(QFileInfo(En(fichero)).isFile()) << fichero;
    EXPECT_EQ(leer(En("usr/share/unirq19/guia.rtf")),
              leer(QStringLiteral(UNIRQ19_SOURCE_DIR "/resources/ayuda/guia.rtf")));
    // Manual pages compressed, as Debian wants them.
    const Salida man =
        ejecutar(QStringLiteral("gzip"), {QStringLiteral("-dc"), En("usr/share/man/man1/q19.1.gz")});
    EXPECT_EQ(man.estado, 0);
    EXPECT_EQ(man.out, leer(QStringLiteral(UNIRQ19_SOURCE_DIR "/docs/man/q19.1")));
}

TEST_F(Instalacion, InstalledBatchCommandRunsThroughItsLink)
{
    const Salida s = ejecutar(En("usr/bin/q19"), {QStringLiteral("--help")});
    EXPECT_EQ(s.estado, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains("q19 unir")) << s.out.toStdString();
}

TEST_F(Instalacion, InstalledListingFindsItsPrintingHalf)
{
    // q19 listado hands over to a program of its own folder: the install must bring it.
    const QString pdf = raiz->filePath(QStringLiteral("listado.pdf"));
    const Salida s = ejecutar(En("usr/bin/q19"),
                              {QStringLiteral("listado"), QStringLiteral("-o"), pdf,
                               QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/REMESA_ENERO_A.Q19")});
    EXPECT_EQ(s.estado, 0) << s.err.toStdString();
    EXPECT_TRUE(leer(pdf).startsWith("%PDF")) << s.err.toStdString();
}

TEST_F(Instalacion, ManualPageNamesEverySubcommandOfTheHelp)
{
    const Salida ayuda = ejecutar(En("usr/bin/q19"), {QStringLiteral("--help")});
    ASSERT_EQ(ayuda.estado, 0);
    const QString pagina = QString::fromUtf8(leer(QStringLiteral(UNIRQ19_SOURCE_DIR "/docs/man/q19.1")));
    const QRegularExpression orden(QStringLiteral(R"(^\s*q19 ([a-z]+)\b)"),
                                   QRegularExpression::MultilineOption);
    QStringList vistas;
    for (auto m = orden.globalMatch(QString::fromUtf8(ayuda.out)); m.hasNext();) {
        const QString sub = m.next().captured(1);
        vistas << sub;
        // In the synopsis and as an item of its own under ÓRDENES.
        EXPECT_TRUE(pagina.contains(QStringLiteral(".B q19 ") + sub)) << sub.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral(".TP\n.B ") + sub + u'\n')) << sub.toStdString();
    }
    EXPECT_GE(vistas.size(), 2) << ayuda.out.toStdString();
    // And every option the help names.
    const QRegularExpression opcion(QStringLiteral(R"((--[a-z]+|\s-[a-z]\b))"));
    for (auto m = opcion.globalMatch(QString::fromUtf8(ayuda.out)); m.hasNext();) {
        const QString o = m.next().captured(1).trimmed();
        QString enRoff = o;
        enRoff.replace(u'-', QStringLiteral("\\-"));
        EXPECT_TRUE(pagina.contains(enRoff)) << o.toStdString();
    }
}

// Printing and the web help are modules beside the window program, opened when first
// used: the program itself starts without Qt's printing and network libraries and
// without libcups, and each installed module finds every symbol it needs in the
// installed program (bound at once here, before the program stops for want of a screen).
TEST_F(Instalacion, WindowProgramOpensItsModulesFromItsOwnFolder)
{
    const QString programa = En("usr/lib/unirq19/unirq19");
    const Salida dinamica = ejecutar(QStringLiteral("readelf"), {QStringLiteral("-d"), programa});
    ASSERT_EQ(dinamica.estado, 0);
    for (const char *biblioteca : {"libQt6PrintSupport", "libQt6Network", "libcups"})
        EXPECT_FALSE(dinamica.out.contains(biblioteca)) << biblioteca;
    EXPECT_TRUE(dinamica.out.contains("libQt6Widgets"));

    const struct {
        const char *modulo, *necesita;
    } modulos[] = {{"usr/lib/unirq19/libunirq19-impresion.so", "libQt6PrintSupport"},
                   {"usr/lib/unirq19/libunirq19-red.so", "libQt6Network"}};
    for (const auto &m : modulos) {
        const QString ruta = En(m.modulo);
        ASSERT_TRUE(QFileInfo(ruta).isFile()) << m.modulo;
        EXPECT_TRUE(
            ejecutar(QStringLiteral("readelf"), {QStringLiteral("-d"), ruta}).out.contains(m.necesita))
            << m.modulo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LD_PRELOAD"), ruta);
        env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
        const Salida s = ejecutar(En("usr/bin/unirq19"), {}, env);
        EXPECT_EQ(s.estado, 1) << m.modulo << ": " << s.err.toStdString();
        EXPECT_FALSE(s.err.contains("symbol lookup error")) << s.err.toStdString();
        EXPECT_FALSE(s.err.contains("undefined symbol")) << s.err.toStdString();
    }
}
