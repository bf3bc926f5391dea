// q19 unir, end to end: the real command on files in a temporary folder.
#include "Registros.h"
#include "support/Cp1252.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
struct Salida {
    int codigo = -1;
    QString out, err;
};

Salida Ejecutar(const QStringList &args, const QString &carpeta = {})
{
    QProcess p;
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.start(QStringLiteral(UNIRQ19_Q19), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArrayList Lineas(const QByteArray &bytes)
{
    QByteArrayList l = bytes.split('\n');
    for (QByteArray &x : l)
        if (x.endsWith('\r'))
            x.chop(1);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

struct UnirTest : ::testing::Test {
    void SetUp() override
    {
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"),
                           RemesaSimple({100, 200}, QStringLiteral("a")));
        b = EscribirRemesa(dir.path(), QStringLiteral("b.q19"), RemesaSimple({5}, QStringLiteral("b")));
    }
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    QTemporaryDir dir;
    QString a, b;
};
} // namespace
TEST_F(UnirTest, TwoFilesMergedIntoQ19)
{
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta.txt"), a, b});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.isEmpty());
    const QByteArray bytes = LeerBytes(Ruta("junta.Q19"));
    EXPECT_FALSE(QFile::exists(Ruta("junta.txt")));
    ASSERT_EQ(bytes.size(), 8 * 602);
    const QByteArrayList l = Lineas(bytes);
    EXPECT_EQ(Forma(l), QStringLiteral("01 02 a1 a2 b1 04 05 99"));
    EXPECT_EQ(Q19::Leer(l.last(), Q19::R99::Importe).toLongLong(), 305);
    EXPECT_EQ(Q19::Leer(l.last(), Q19::R99::Registros).toLongLong(), 8);
}

TEST_F(UnirTest, FileNamedTwiceImportedOnce)
{
    // The second naming is relative, from the folder itself: same full name.
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), QStringLiteral("junta"),
                               QStringLiteral("a.q19"), b, a},
                              dir.path());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(Forma(Lineas(LeerBytes(Ruta("junta.Q19")))), QStringLiteral("01 02 a1 a2 b1 04 05 99"));
}

TEST_F(UnirTest, RejectedOrMissingFileStopsWithNothingWritten)
{
    const QString notas = EscribirRemesa(dir.path(), QStringLiteral("NOTAS.q19"), {"Lista de la compra"});
    const QString vieja = EscribirRemesa(dir.path(), QStringLiteral("V.q19"), {"5180 antigua"});
    struct Caso {
        const char *nombre;
        QString fichero;
        QString mensaje;
    } casos[] = {
        {"not a remittance", notas, QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡")},
        {"older edition", vieja, QStringLiteral("!!! Versión incorrecta de archivo Q19 ¡¡¡")},
        {"missing", Ruta("falta.q19"), QStringLiteral("No se puede leer el archivo")},
    };
    for (const Caso &c : casos) {
        const Salida s =
            Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), a, c.fichero, b});
        EXPECT_EQ(s.codigo, 1) << c.nombre;
        EXPECT_TRUE(s.err.contains(c.mensaje)) << c.nombre << ": " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(c.fichero)) << c.nombre;
        EXPECT_FALSE(QFile::exists(Ruta("junta.Q19"))) << c.nombre;
    }
}

TEST_F(UnirTest, OutputNamingAnInputIsRefused)
{
    const QString mayus =
        EscribirRemesa(dir.path(), QStringLiteral("C.Q19"), RemesaSimple({9}, QStringLiteral("c")));
    QFile::link(mayus, Ruta("enlace.Q19"));
    const QByteArray antes = LeerBytes(mayus);
    struct Caso {
        const char *nombre;
        QString salida;
        QString entrada;
    } casos[] = {
        {"same name", mayus, mayus},
        {"other extension, same final name", Ruta("C.txt"), mayus},
        {"no extension", Ruta("C"), mayus},
        {"through a dot-dot path", dir.filePath(QStringLiteral("x/../C")), mayus},
        {"a link to the input", Ruta("enlace"), mayus},
        {"the input as typed, lower-case extension", Ruta("c.q19"), Ruta("c.q19")},
    };
    EscribirRemesa(dir.path(), QStringLiteral("c.q19"), RemesaSimple({8}, QStringLiteral("m")));
    QDir(dir.path()).mkdir(QStringLiteral("x"));
    for (const Caso &c : casos) {
        const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), c.salida, a, c.entrada});
        EXPECT_EQ(s.codigo, 1) << c.nombre;
        EXPECT_TRUE(s.err.contains(QStringLiteral("entrada"))) << c.nombre << ": " << s.err.toStdString();
        EXPECT_EQ(LeerBytes(mayus), antes) << c.nombre;
    }
    EXPECT_FALSE(QFile::exists(Ruta("c.Q19"))) << "nothing written beside the input";
}

TEST_F(UnirTest, UsageErrorsAndHelp)
{
    struct Caso {
        const char *nombre;
        QStringList args;
    } casos[] = {
        {"nothing", {}},
        {"no files", {QStringLiteral("unir"), QStringLiteral("-o"), Ruta("j")}},
        {"no -o", {QStringLiteral("unir"), a}},
        {"-o without value", {QStringLiteral("unir"), a, QStringLiteral("-o")}},
        {"unknown subcommand", {QStringLiteral("mezclar"), QStringLiteral("-o"), Ruta("j"), a}},
        {"unknown option",
         {QStringLiteral("unir"), QStringLiteral("-x"), QStringLiteral("-o"), Ruta("j"), a}},
    };
    for (const Caso &c : casos) {
        const Salida s = Ejecutar(c.args);
        EXPECT_EQ(s.codigo, 2) << c.nombre;
        EXPECT_TRUE(s.err.contains(QStringLiteral("Uso:"))) << c.nombre << ": " << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << c.nombre;
    }
    EXPECT_FALSE(QFile::exists(Ruta("j.Q19")));

    for (const QStringList &args : {QStringList{QStringLiteral("--help")},
                                    QStringList{QStringLiteral("unir"), QStringLiteral("--help")}}) {
        const Salida ayuda = Ejecutar(args);
        EXPECT_EQ(ayuda.codigo, 0) << args.join(u' ').toStdString();
        for (const char *uso : {"q19 unir [--forzar] -o SALIDA FICHERO...", "q19 comprobar [--estricto] FICHERO..."})
            EXPECT_TRUE(ayuda.out.contains(QString::fromUtf8(uso))) << args.join(u' ').toStdString() << uso;
        EXPECT_TRUE(ayuda.err.isEmpty()) << args.join(u' ').toStdString();
    }
}

// A remittance from a pipe is read once and whole: the same bytes as from the file.
TEST_F(UnirTest, PipesGiveTheSameMergeAsTheFiles)
{
    const Salida ref = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("ref"), a, b});
    ASSERT_EQ(ref.codigo, 0) << ref.err.toStdString();
    const QByteArray esperado = LeerBytes(Ruta("ref.Q19"));
    ASSERT_EQ(esperado.size(), 8 * 602);

    // cat a | q19 unir -o SALIDA /dev/stdin b
    QProcess p;
    p.start(QStringLiteral(UNIRQ19_Q19),
            {QStringLiteral("unir"), QStringLiteral("-o"), Ruta("tubo"), QStringLiteral("/dev/stdin"), b});
    ASSERT_TRUE(p.waitForStarted());
    p.write(LeerBytes(a));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(LeerBytes(Ruta("tubo.Q19")), esperado);

    // q19 unir -o SALIDA <(cat a) <(cat b)
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "bash is needed for process substitution";
    QProcess s;
    s.setProgram(QStringLiteral("bash"));
    s.setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" unir -o \"$1\" <(cat \"$2\") <(cat \"$3\")"),
                    QStringLiteral(UNIRQ19_Q19), Ruta("sustitucion"), a, b});
    s.start();
    ASSERT_TRUE(s.waitForFinished(60000));
    EXPECT_EQ(s.exitCode(), 0) << s.readAllStandardError().toStdString();
    EXPECT_EQ(LeerBytes(Ruta("sustitucion.Q19")), esperado);
}
