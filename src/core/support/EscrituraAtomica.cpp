#include "EscrituraAtomica.h"
#include "NombreFichero.h"
#include "RazonSistema.h"
#include "Senales.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The named temporary files being written, for the signal handler: plain C strings
// in fixed slots, so that removing them needs nothing but unlink().
constexpr int Ranuras = 64;
std::atomic<char *> g_pendientes[Ranuras];
constexpr int Terminan[] = {SIGTERM, SIGINT, SIGHUP};

void Borrar()
{
    for (std::atomic<char *> &p : g_pendientes) {
        if (const char *n = p.load())
            ::unlink(n);
    }
}

extern "C" void BorrarPendientes(int senal)
{
    Borrar();
    // Then what the signal would have done: the handler was installed with
    // SA_RESETHAND, so the default action is back, and the signal is blocked until
    // this returns.
    ::raise(senal);
}

// Only where the signal would end the program anyway: a handler of the program's
// own, or a signal ignored (nohup), is left as it is.
void InstalarLimpieza()
{
    static std::once_flag una;
    std::call_once(una, [] {
        Senales::Poner({SIGTERM, SIGINT, SIGHUP}, BorrarPendientes, SA_RESETHAND, true);
    });
}

// While the list changes, the signals wait: the handler never sees a slot half freed.
class SinSenales {
public:
    SinSenales()
    {
        sigset_t juego;
        sigemptyset(&juego);
        for (const int s : Terminan)
            sigaddset(&juego, s);
        ::pthread_sigmask(SIG_BLOCK, &juego, &m_antes);
    }
    ~SinSenales() { ::pthread_sigmask(SIG_SETMASK, &m_antes, nullptr); }

private:
    sigset_t m_antes;
};

int Apuntar(const QByteArray &nombre)
{
    InstalarLimpieza();
    const SinSenales bloqueo;
    for (int i = 0; i < Ranuras; ++i) {
        char *libre = nullptr;
        char *copia = ::strdup(nombre.constData());
        if (!copia)
            return -1;
        if (g_pendientes[i].compare_exchange_strong(libre, copia))
            return i;
        std::free(copia);
    }
    return -1; // more writers at once than slots: that one goes without
}

void Soltar(int ranura)
{
    if (ranura < 0)
        return;
    const SinSenales bloqueo;
    std::free(g_pendientes[ranura].exchange(nullptr));
}

bool HayProcFd()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

QString NombreAlAzar(const QString &carpeta, const QString &base)
{
    const QString azar =
        QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString nombre = carpeta + u'/' + u'.' + base + u'.' + azar + QStringLiteral(".tmp");
    // A long target name leaves no room for the suffix: a short one then.
    if (NombreFichero::Codificar(NombreFichero::Base(nombre)).size() > 255)
        return carpeta + QStringLiteral("/.q19.") + azar + QStringLiteral(".tmp");
    return nombre;
}
} // namespace

EscrituraAtomica::EscrituraAtomica(QString destino) : m_destino(std::move(destino)) {}

EscrituraAtomica::~EscrituraAtomica()
{
    Cancelar();
}

bool EscrituraAtomica::Fallar(int codigo)
{
    if (m_error == 0)
        m_error = codigo ? codigo : EIO;
    Cancelar();
    return false;
}

bool EscrituraAtomica::EsNombreTemporal(const QByteArray &base)
{
    // ".NAME." + 8 hexadecimal digits + ".tmp"
    constexpr qsizetype Cola = 1 + 8 + 4;
    if (base.size() < 2 + Cola || !base.startsWith('.') || !base.endsWith(".tmp"))
        return false;
    const qsizetype punto = base.size() - Cola;
    if (base.at(punto) != '.')
        return false;
    for (qsizetype i = punto + 1; i < punto + 9; ++i) {
        const char c = base.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

void EscrituraAtomica::LimpiarCaducados(const QString &carpeta, qint64 antiguedad)
{
    DIR *d = ::opendir(NombreFichero::Codificar(carpeta).constData());
    if (!d)
        return;
    const int fd = ::dirfd(d);
    const std::time_t limite = std::time(nullptr) - std::time_t(antiguedad);
    while (const dirent *e = ::readdir(d)) {
        const QByteArray base(e->d_name);
        if (!EsNombreTemporal(base))
            continue;
        struct stat s;
        if (::fstatat(fd, e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A file still being written changes all the time; another user's is not ours.
        if (S_ISREG(s.st_mode) && s.st_uid == ::geteuid() && s.st_mtime < limite)
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(d);
}

bool EscrituraAtomica::Abrir()
{
    Cancelar();
    m_error = 0;
    if (NombreFichero::Base(m_destino).isEmpty())
        return Fallar(EISDIR);
    if (NombreFichero::EsCarpeta(m_destino))
        return Fallar(EISDIR);
    // Refused now rather than by the final rename, after all the writing.
    const QString carpeta = NombreFichero::Carpeta(m_destino);
    const long maximo = ::pathconf(NombreFichero::Codificar(carpeta).constData(), _PC_NAME_MAX);
    if (NombreFichero::Codificar(NombreFichero::Base(m_destino)).size() > (maximo > 0 ? maximo : 255))
        return Fallar(ENAMETOOLONG);
    // The mode an existing file has is kept; a new one gets what the umask leaves.
    mode_t modo = 0666;
    struct stat s;
    const bool existe = ::stat(NombreFichero::Codificar(m_destino).constData(), &s) == 0;
    if (existe)
        modo = s.st_mode & 07777;
    LimpiarCaducados(carpeta);
    // Linking it into place later goes through /proc/self/fd: without it, a name now.
    const int anonimo =
        HayProcFd() ? NombreFichero::AbrirDescriptor(carpeta, O_TMPFILE | O_WRONLY, int(modo)) : -1;
    if (anonimo >= 0)
        m_fd = anonimo;
    else if (!AbrirConNombre(int(modo)))
        return false;
    if (existe)
        ::fchmod(m_fd, modo); // the umask would narrow it
    return true;
}

bool EscrituraAtomica::NombreNuevo(const std::function<bool(const QByteArray &)> &crear)
{
    for (int intento = 0; intento < 100; ++intento) {
        const QString temporal =
            NombreAlAzar(NombreFichero::Carpeta(m_destino), NombreFichero::Base(m_destino));
        const QByteArray bytes = NombreFichero::Codificar(temporal);
        // Listed before it exists, so that no moment passes with a file the handler
        // does not know about.
        m_ranura = Apuntar(bytes);
        if (crear(bytes)) {
            m_temporal = temporal;
            return true;
        }
        const int e = errno;
        Olvidar();
        if (e != EEXIST)
            return Fallar(e);
    }
    return Fallar(EEXIST);
}

bool EscrituraAtomica::AbrirConNombre(int modo)
{
    return NombreNuevo([this, modo](const QByteArray &bytes) {
        m_fd = NombreFichero::AbrirDescriptor(NombreFichero::Decodificar(bytes), O_WRONLY | O_CREAT | O_EXCL,
                                              modo);
        return m_fd >= 0;
    });
}

bool EscrituraAtomica::Escribir(const char *datos, qsizetype n)
{
    if (m_fd < 0)
        return Fallar(m_error ? m_error : EBADF);
    while (n > 0) {
        const ssize_t w = ::write(m_fd, datos, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return Fallar(errno);
        }
        if (w == 0)
            return Fallar(ENOSPC);
        datos += w;
        n -= w;
    }
    return true;
}

// Gives the anonymous file a name: the target's own when there is none yet (then
// nothing is left to rename), else a temporary one that the rename replaces the
// target with in one step.
bool EscrituraAtomica::Enlazar()
{
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", m_fd);
    const QByteArray destino = NombreFichero::Codificar(m_destino);
    struct stat s;
    if (::lstat(destino.constData(), &s) != 0) {
        if (::linkat(AT_FDCWD, proc, AT_FDCWD, destino.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return Fallar(errno);
    }
    return NombreNuevo([&proc](const QByteArray &bytes) {
        return ::linkat(AT_FDCWD, proc, AT_FDCWD, bytes.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
}

bool EscrituraAtomica::Confirmar()
{
    if (m_fd < 0)
        return Fallar(m_error ? m_error : EBADF);
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return Fallar(errno);
    const bool anonimo = m_temporal.isEmpty();
    if (anonimo && !Enlazar())
        return false;
    // Linked straight under the target's name: done once the file is closed.
    const bool enSuSitio = anonimo && m_temporal.isEmpty();
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int e = errno;
        if (enSuSitio)
            ::unlink(NombreFichero::Codificar(m_destino).constData());
        return Fallar(e);
    }
    if (!enSuSitio && ::rename(NombreFichero::Codificar(m_temporal).constData(),
                               NombreFichero::Codificar(m_destino).constData()) != 0)
        return Fallar(errno);
    m_temporal.clear();
    Olvidar();
    // The new name reaches the disk with the folder.
    const int carpeta =
        NombreFichero::AbrirDescriptor(NombreFichero::Carpeta(m_destino), O_RDONLY | O_DIRECTORY);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
    return true;
}

void EscrituraAtomica::Olvidar()
{
    Soltar(m_ranura);
    m_ranura = -1;
}

void EscrituraAtomica::Cancelar()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporal.isEmpty()) {
        ::unlink(NombreFichero::Codificar(m_temporal).constData());
        m_temporal.clear();
    }
    Olvidar();
}

void EscrituraAtomica::BorrarPendientes()
{
    Borrar();
}

QString EscrituraAtomica::Razon() const
{
    return RazonSistema::Texto(m_error);
}
