// q19 stopped in the middle of writing a large remittance, by a signal it can catch
// and by one it cannot: the old output stays byte for byte, and nothing else is
// left in the folder. Run on the file system as it is (anonymous temporary files)
// and as on one without anonymous files (through the fault library), where only a
// catchable signal can clean up and a later run clears what SIGKILL left.
#include "Registros.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace Fixtura;

namespace {
constexpr qsizetype AdeudosGrandes = 60000; // some 36 MB of remittance

struct Grande : ::testing::Test {
    static void SetUpTestSuite()
    {
        carpeta = new QTemporaryDir;
        QList<qint64> importes;
        for (qsizetype i = 0; i < AdeudosGrandes; ++i)
            importes.append(100 + i % 5000);
        entrada =
            EscribirRemesa(carpeta->path(), QStringLiteral("grande.q19"), RemesaSimple(importes, u"G"_qs));
    }
    static void TearDownTestSuite()
    {
        delete carpeta;
        carpeta = nullptr;
    }
    static QTemporaryDir *carpeta;
    static QString entrada;
};
QTemporaryDir *Grande::carpeta = nullptr;
QString Grande::entrada;

QStringList Contenido(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// The first child of a process: q19 listado runs its companion as one.
pid_t Hijo(pid_t padre)
{
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(padre));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(f.readAll().trimmed().split(' ').value(0).toLongLong());
}

// True once the process holds open a file of at least minimo bytes in carpeta,
// other than the inputs: the output being written.
bool Escribiendo(pid_t pid, const QString &carpeta, const QStringList &entradas, qint64 minimo)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &n : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString destino = QFile::symLinkTarget(fds + u'/' + n);
        if (!destino.startsWith(carpeta + u'/') || entradas.contains(destino))
            continue;
        struct stat s;
        if (::stat(QFile::encodeName(fds + u'/' + n).constData(), &s) == 0 && S_ISREG(s.st_mode) &&
            s.st_size >= minimo)
            return true;
    }
    return false;
}

struct Interrupcion {
    const char *orden;
    const char *salida;
    int senal;
    bool conNombre; // as on a file system without anonymous temporary files
};

std::string Nombre(const Interrupcion &c)
{
    return std::string(c.orden) + " " + ::strsignal(c.senal) + (c.conNombre ? " (named)" : " (anonymous)");
}

// Runs the command, stops it mid-way by the signal, and gives the folder's names.
void Interrumpir(const Interrupcion &c, const QString &carpeta, const QString &entrada)
{
    const QString salida = QDir(carpeta).filePath(QString::fromLatin1(c.salida));
    const QByteArray viejo = "la salida de antes\r\n";
    {
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(viejo);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    if (c.conNombre) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(UNIRQ19_FALLOS));
        env.insert(QStringLiteral("UNIRQ19_FALLO_TMPFILE"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_Q19),
            {QString::fromLatin1(c.orden), QStringLiteral("-q"), QStringLiteral("-o"), salida, entrada});
    ASSERT_TRUE(p.waitForStarted()) << Nombre(c);
    const pid_t q19 = pid_t(p.processId());
    const bool listado = QByteArray(c.orden) == "listado";
    // Found at the moment the output holds a few blocks, far from done.
    QElapsedTimer t;
    t.start();
    pid_t escritor = listado ? 0 : q19;
    bool pillado = false;
    while (!pillado && p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
        if (listado && escritor == 0)
            escritor = Hijo(q19);
        pillado = escritor > 0 && Escribiendo(escritor, carpeta, {entrada, salida}, 64 * 1024);
        if (!pillado)
            ::usleep(200);
    }
    ASSERT_TRUE(pillado) << Nombre(c)
                         << ": ended before it could be stopped: " << p.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(q19, c.senal), 0);
    ASSERT_TRUE(p.waitForFinished(60000)) << Nombre(c);
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << Nombre(c) << ": ended by the signal itself";
    // A companion outlives a killed q19 only until its own signal has done its work.
    for (int i = 0; escritor != q19 && i < 1000 && ::kill(escritor, 0) == 0; ++i)
        QThread::msleep(10);
    EXPECT_FALSE(QByteArray(p.readAllStandardError()).contains("terminate")) << Nombre(c);

    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), viejo) << Nombre(c) << ": the old output, byte for byte";
}
} // namespace

TEST_F(Grande, UnaSenalAMitadDejaLaSalidaViejaYNadaMas)
{
    const Interrupcion casos[] = {
        {"unir", "r.Q19", SIGTERM, false},    {"unir", "r.Q19", SIGKILL, false},
        {"unir", "r.Q19", SIGINT, false},     {"unir", "r.Q19", SIGHUP, false},
        {"unir", "r.Q19", SIGTERM, true},     {"unir", "r.Q19", SIGINT, true},
        {"xml", "r.xml", SIGTERM, false},     {"xml", "r.xml", SIGKILL, false},
        {"xml", "r.xml", SIGHUP, true},       {"xml", "r.xml", SIGTERM, true},
        {"listado", "r.pdf", SIGTERM, false}, {"listado", "r.pdf", SIGKILL, false},
        {"listado", "r.pdf", SIGTERM, true},
    };
    for (const Interrupcion &c : casos) {
        QTemporaryDir dir;
        Interrumpir(c, dir.path(), entrada);
        EXPECT_EQ(Contenido(dir.path()), QStringList{QString::fromLatin1(c.salida)}) << Nombre(c);
    }
}

TEST_F(Grande, LoQueDejaUnSIGKILLSeBorraUnDiaDespues)
{
    // Without anonymous files nothing can remove the temporary file of a killed run:
    // it stays until a later run in that folder finds it a day old.
    for (const char *orden : {"unir", "xml"}) {
        QTemporaryDir dir;
        const QString salida = QString::fromLatin1(QByteArray(orden) == "unir" ? "r.Q19" : "r.xml");
        Interrumpir({orden, qPrintable(salida), SIGKILL, true}, dir.path(), entrada);
        QStringList restos = Contenido(dir.path());
        restos.removeAll(salida);
        ASSERT_EQ(restos.size(), 1) << orden;
        EXPECT_TRUE(restos.first().startsWith(u'.' + salida + u'.') && restos.first().endsWith(u".tmp"))
            << restos.first().toStdString();
        const QString resto = dir.filePath(restos.first());

        // A fresh one may still be another run's: left alone.
        const QString pequena =
            EscribirRemesa(dir.path(), QStringLiteral("p.q19"), RemesaSimple({5}, u"p"_qs));
        QProcess p;
        p.start(QStringLiteral(UNIRQ19_Q19),
                {QString::fromLatin1(orden), QStringLiteral("-q"), QStringLiteral("-o"),
                 dir.filePath(QStringLiteral("otra")), pequena});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_TRUE(QFile::exists(resto)) << orden;

        const std::time_t t = std::time(nullptr) - 25 * 60 * 60;
        const struct timeval tv[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(resto).constData(), tv), 0);
        p.start(QStringLiteral(UNIRQ19_Q19),
                {QString::fromLatin1(orden), QStringLiteral("-q"), QStringLiteral("-o"),
                 dir.filePath(QStringLiteral("otra")), pequena});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_FALSE(QFile::exists(resto)) << orden << ": a day old, it goes";
    }
}
