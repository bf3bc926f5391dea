/*
 * Finds a Python interpreter that can import stdnum and pipes a batch of input through a script in
 * it. The search runs anew on each query.
 */
#include "Stdnum.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace Fixtura {
QString PythonConStdnum()
{
    // The system interpreter goes first because Debian installs the package for it; the python3 on
    // PATH may be another one without it.
    QStringList candidatos{QStringLiteral("/usr/bin/python3")};
    const QString enRuta = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!enRuta.isEmpty())
        candidatos.append(enRuta);
    for (const QString &p : candidatos) {
        QProcess q;
        q.start(p, {QStringLiteral("-c"),
                    QStringLiteral("import stdnum.iban, stdnum.bic, stdnum.eu.at_02, stdnum.es.nif")});
        if (q.waitForFinished(30000) && q.exitStatus() == QProcess::NormalExit && q.exitCode() == 0)
            return p;
    }
    return {};
}

QList<QByteArray> PreguntarStdnum(const char *guion, const QByteArray &entrada)
{
    const QString python = PythonConStdnum();
    EXPECT_FALSE(python.isEmpty()) << "python3 with stdnum (Debian package python3-stdnum) is not installed";
    // EXPECT records the failure but does not stop the function, hence the explicit return.
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(guion)});
    EXPECT_TRUE(p.waitForStarted());
    p.write(entrada);
    // Closing the channel gives the script its end of input; one that reads to the end would
    // otherwise wait forever.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    if (p.exitCode() != 0)
        return {};
    QList<QByteArray> lineas = p.readAllStandardOutput().split('\n');
    // Output "a\nb\n" splits into "a", "b" and an empty piece, which is dropped. Blank answers in
    // the middle stay, keeping answers aligned with their inputs.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}
} // namespace Fixtura
