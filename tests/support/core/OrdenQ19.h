#pragma once
// The real q19 run as a child process, with what it printed and its exit status (-1
// when it did not end normally). UNIRQ19_Q19 is the path the test's build gives it.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace Fixtura {
struct SalidaQ19 {
    int codigo = -1;
    QString out, err;
};

inline SalidaQ19 EjecutarQ19(const QStringList &args, const QString &carpeta = {},
                             const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(UNIRQ19_Q19), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
} // namespace Fixtura
