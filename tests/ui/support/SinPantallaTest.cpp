// The program started without a screen: one line that says so, and no abort.
#include "support/Arranque.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TEST(SinPantalla, TheProgramSaysSoInOneLineAndStops)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited QT_QPA_PLATFORM such as offscreen would let the child start with no display at
    // all, so it is removed along with the two display variables.
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_APP), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    // An abort is reported as CrashExit, so the exit code below only means something once this
    // holds.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString error = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(error, Arranque::MensajeSinPantalla() + u'\n');
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}
