// The program's command line and its start without a screen.
#include "support/Arranque.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TEST(LeerArgumentos, TypedNameOrFilesOfTheMenuEntry)
{
    struct Caso {
        const char *nombre;
        QStringList argumentos;
        QString lineaOrdenes;
        QStringList importar;
    };
    const QString f = QStringLiteral("--ficheros");
    const Caso casos[] = {
        {"nothing", {}, QString(), {}},
        {"one name", {QStringLiteral("/r/a.q19")}, QStringLiteral("/r/a.q19"), {}},
        {"a name split at its blanks",
         {QStringLiteral("/r/mi"), QStringLiteral("remesa.q19")},
         QStringLiteral("/r/mi remesa.q19"),
         {}},
        {"menu entry without files", {f}, QString(), {}},
        {"menu entry, one file with blanks",
         {f, QStringLiteral("/r/mi remesa.q19")},
         QStringLiteral("/r/mi remesa.q19"),
         {}},
        {"menu entry, three files",
         {f, QStringLiteral("/r/a.q19"), QStringLiteral("/r/b c.q19"), QStringLiteral("/r/d.q19")},
         QStringLiteral("/r/a.q19"),
         {QStringLiteral("/r/b c.q19"), QStringLiteral("/r/d.q19")}},
        {"option later is a name part", {QStringLiteral("a"), f}, QStringLiteral("a --ficheros"), {}},
    };
    for (const Caso &c : casos) {
        const Arranque::Ordenes o = Arranque::LeerArgumentos(c.argumentos);
        EXPECT_EQ(o.lineaOrdenes, c.lineaOrdenes) << c.nombre;
        EXPECT_EQ(o.importar, c.importar) << c.nombre;
    }
}

TEST(SinPantalla, TheProgramSaysSoInOneLineAndStops)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_APP), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(error, Arranque::MensajeSinPantalla() + u'\n');
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}
