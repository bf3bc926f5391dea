#include "EscrituraAtomica.h"
#include "NombreFichero.h"
#include "RazonSistema.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const QString prefijo = carpeta + u'/' + u'.' + NombreFichero::Base(m_destino);
    for (int intento = 0; intento < 100; ++intento) {
        const QString nombre = prefijo + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(),
                                                                       8, 16, QLatin1Char('0'));
        // A long target name leaves no room for the suffix: a short one then.
        const QString temporal =
            NombreFichero::Codificar(NombreFichero::Base(nombre)).size() > 255
                ? carpeta + QStringLiteral("/.q19.%1.tmp")
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                : nombre;
        const int fd = NombreFichero::AbrirDescriptor(temporal, O_WRONLY | O_CREAT | O_EXCL, int(modo));
        if (fd >= 0) {
            m_fd = fd;
            m_temporal = temporal;
            if (existe)
                ::fchmod(fd, modo); // the umask would narrow it
            return true;
        }
        if (errno != EEXIST)
            return Fallar(errno);
    }
    return Fallar(EEXIST);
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

bool EscrituraAtomica::Confirmar()
{
    if (m_fd < 0)
        return Fallar(m_error ? m_error : EBADF);
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return Fallar(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int e = errno;
        ::unlink(NombreFichero::Codificar(m_temporal).constData());
        m_temporal.clear();
        return Fallar(e);
    }
    if (::rename(NombreFichero::Codificar(m_temporal).constData(),
                 NombreFichero::Codificar(m_destino).constData()) != 0) {
        const int e = errno;
        ::unlink(NombreFichero::Codificar(m_temporal).constData());
        m_temporal.clear();
        return Fallar(e);
    }
    m_temporal.clear();
    // The new name reaches the disk with the folder.
    const int carpeta =
        NombreFichero::AbrirDescriptor(NombreFichero::Carpeta(m_destino), O_RDONLY | O_DIRECTORY);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
    return true;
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
}

QString EscrituraAtomica::Razon() const
{
    return RazonSistema::Texto(m_error);
}
