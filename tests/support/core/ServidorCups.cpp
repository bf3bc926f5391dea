/*
 * Runs a throwaway cupsd whose whole tree, from configuration to finished jobs, lies under m_dir.
 * Arrancar writes that tree, starts the daemon and returns once its port accepts connections. From
 * then on the only channel back is the file system: each queue's device URI names a folder, the
 * backend script drops one file per job there, and Trabajos and EsperarTrabajos read the folder. A
 * test takes a port from PuertoLibre, gives the same number to the constructor and to
 * ApuntarCliente, and then calls Arrancar.
 */
#include "ServidorCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A short write counts as failure, like a failed open. The permissions are set only after closing,
// and an empty set leaves those the file was created with.
bool Escribir(const QString &ruta, const QByteArray &texto, QFile::Permissions permisos = {})
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size())
        return false;
    f.close();
    return permisos ? f.setPermissions(permisos) : true;
}

// Tells whether something accepts TCP connections on the loopback port; the connection is dropped
// at once, with nothing sent. Arrancar uses it as its readiness test.
bool Conecta(int puerto)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(puerto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Stores each job under the queue's folder, named after the job number; written
// aside first so that a reader never sees half a job.
const char *const Backend = R"SH(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct salida "Unknown" "Trabajo a fichero"'; exit 0; fi
dir="${DEVICE_URI#salida:}"
mkdir -p "$dir"
if [ -n "$6" ]; then cat "$6" > "$dir/.$1"; else cat > "$dir/.$1"; fi
mv "$dir/.$1" "$dir/$(printf %06d "$1")"
exit 0
)SH";
} // namespace

// Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back. The
// socket is closed before returning so that the daemon can bind the same number. Returns 0 on
// failure, which Arrancar rejects.
int ServidorCups::PuertoLibre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    int puerto = 0;
    // The port comes back in network byte order: 8080 is stored as the bytes 1F 90, which a
    // little-endian machine would read as 36895 without ntohs.
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &largo) == 0)
        puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
}

// Changes the environment of the whole process, and so of the children that inherit it.
void ServidorCups::ApuntarCliente(int puerto, const QString &carpeta)
{
    QDir().mkpath(carpeta + QStringLiteral("/home"));
    QDir().mkpath(carpeta + QStringLiteral("/cliente"));
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(puerto));
    qputenv("HOME", QFile::encodeName(carpeta + QStringLiteral("/home")));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(carpeta + QStringLiteral("/cliente")));
    // The CUPS client takes its default printer from these variables when they are set, so a value
    // from the user's session would override the test server's default.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

ServidorCups::ServidorCups(int puerto) : m_puerto(puerto) {}

// Stops the daemon while its folder still exists; m_dir removes the tree only after this body has
// run.
ServidorCups::~ServidorCups()
{
    Parar();
}

// Can be called again on the same object: the running daemon is stopped and the configuration
// rewritten, but the output folders are kept, so jobs from an earlier run still count in Trabajos.
// motivo may be null and is left untouched on success.
bool ServidorCups::Arrancar(const QStringList &colas, const QString &predeterminada, QString *motivo)
{
    auto fallo = [motivo](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    if (!QFileInfo::exists(cupsd))
        return fallo(QStringLiteral("no hay cupsd en esta máquina"));
    if (!m_dir.isValid() || m_puerto <= 0)
        return fallo(QStringLiteral("no hay carpeta temporal o puerto libre"));
    Parar();

    const QString raiz = m_dir.path();
    // QTemporaryDir creates its folder for the owner alone. Others need to read and enter it
    // because a cupsd started as root runs its filters under another user.
    QFile::setPermissions(raiz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char *d : {"conf", "spool", "cache", "state", "tmp", "log", "bin/backend", "salida"})
        QDir().mkpath(raiz + u'/' + QLatin1String(d));
    // The system's filters and helpers, with a backend directory of our own.
    for (const char *d : {"filter", "cgi-bin", "daemon", "notifier", "monitor", "driver"}) {
        // On a second start the link is already there, so QFile::link fails and the old link
        // stays; the result is ignored for that reason.
        const QString destino = QStringLiteral("/usr/lib/cups/") + QLatin1String(d);
        if (QFileInfo::exists(destino))
            QFile::link(destino, raiz + QStringLiteral("/bin/") + QLatin1String(d));
    }
    if (!Escribir(raiz + QStringLiteral("/bin/backend/salida"), Backend,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fallo(QStringLiteral("no se pudo escribir el backend"));

    const QByteArray r = QFile::encodeName(raiz);
    // The daemon listens on loopback only, and there every operation is open without
    // authentication, so a test needs no credentials to print or to query jobs.
    const QByteArray conf = "Listen 127.0.0.1:" + QByteArray::number(m_puerto) +
                            "\n"
                            "LogLevel warn\nBrowsing Off\nBrowseLocalProtocols none\n"
                            "DefaultAuthType None\nWebInterface No\nDefaultShared No\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                            "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                            "  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n";
    // ServerBin points at our own bin folder, which is what makes cupsd find the backend script
    // beside the linked system filters.
    const QByteArray ficheros = "ServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nServerBin " + r +
                                "/bin\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nTempDir " + r +
                                "/tmp\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                                "/log/access_log\nPageLog " + r + "/log/page_log\nSandboxing Relaxed\n";
    // The scheme of DeviceURI selects the backend of the same name, and the script strips
    // "salida:" to get its folder. A queue "A" thus stores its jobs in salida/A under the root,
    // the path Trabajos reads. If predeterminada matches no queue, none is marked as default.
    QByteArray impresoras;
    for (const QString &cola : colas) {
        const QByteArray n = cola.toUtf8();
        const QByteArray marca = cola == predeterminada ? "DefaultPrinter " : "Printer ";
        impresoras += "<" + marca + n + ">\nInfo " + n + "\nDeviceURI salida:" + r + "/salida/" + n +
                      "\nState Idle\nType 4\nAccepting Yes\nShared No\nJobSheets none none\n</Printer>\n";
    }
    if (!Escribir(raiz + QStringLiteral("/conf/cupsd.conf"), conf) ||
        !Escribir(raiz + QStringLiteral("/conf/cups-files.conf"), ficheros) ||
        !Escribir(raiz + QStringLiteral("/conf/printers.conf"), impresoras))
        return fallo(QStringLiteral("no se pudo escribir la configuración del spooler"));

    m_cupsd.setProcessEnvironment(QProcessEnvironment());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so m_cupsd follows the daemon itself and Parar can
    // signal it.
    m_cupsd.start(cupsd,
                  {QStringLiteral("-f"), QStringLiteral("-c"), raiz + QStringLiteral("/conf/cupsd.conf"),
                   QStringLiteral("-s"), raiz + QStringLiteral("/conf/cups-files.conf")});
    if (!m_cupsd.waitForStarted(5000))
        return fallo(QStringLiteral("cupsd no arranca: ") + m_cupsd.errorString());
    QElapsedTimer reloj;
    reloj.start();
    // A started process is not yet a listening one, so the port is tried every 50 ms for up to 15
    // s.
    while (reloj.elapsed() < 15000) {
        if (m_cupsd.state() != QProcess::Running)
            return fallo(QStringLiteral("cupsd terminó al arrancar: ") +
                         QString::fromLocal8Bit(m_cupsd.readAll()) + Registro());
        if (Conecta(m_puerto))
            return true;
        QThread::msleep(50);
    }
    Parar();
    return fallo(QStringLiteral("cupsd no escucha en el puerto ") + QString::number(m_puerto));
}

// Asks politely first, then kills after 5 s; the call can block for about 7 s. Does nothing when
// no daemon is running, so repeated calls are harmless.
void ServidorCups::Parar()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(5000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
}

// The backend pads job numbers to six digits, so name order is numeric order: 000009 comes before
// 000010. Its unfinished files start with a dot and are left out as hidden. A queue that has
// received nothing has no folder yet and gives an empty list.
QStringList ServidorCups::Trabajos(const QString &cola) const
{
    const QDir d(m_dir.path() + QStringLiteral("/salida/") + cola);
    QStringList rutas;
    for (const QString &f : d.entryList(QDir::Files, QDir::Name))
        rutas.append(d.filePath(f));
    return rutas;
}

// Counts before looking at the clock, so jobs already there succeed even with a wait of 0. It
// sleeps between checks without running the event loop.
bool ServidorCups::EsperarTrabajos(const QString &cola, int n, int milisegundos) const
{
    QElapsedTimer reloj;
    reloj.start();
    while (Trabajos(cola).size() < n) {
        if (reloj.elapsed() > milisegundos)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The daemon's error log, or an empty text while the log cannot be opened.
QString ServidorCups::Registro() const
{
    QFile f(m_dir.path() + QStringLiteral("/log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
