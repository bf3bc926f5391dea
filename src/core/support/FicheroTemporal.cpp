/*
 * Hands out descriptors of files that have no lasting name and moves bytes through them. Escribir
 * writes at the descriptor's own position, while LeerEn reads at a given offset with pread and
 * leaves that position alone, so reading back does not disturb later appends. Closing the
 * descriptor is left to the caller.
 */
#include "FicheroTemporal.h"
#include "NombreFichero.h"

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace FicheroTemporal {
QString Carpeta()
{
    const QString carpeta = QDir::tempPath();
    return carpeta.isEmpty() ? qEnvironmentVariable("TMPDIR") : carpeta;
}

int Abrir(const QString &prefijo)
{
    const QString carpeta = Carpeta();
    int fd = NombreFichero::AbrirDescriptor(carpeta, O_TMPFILE | O_RDWR, 0600);
    // With ENOENT or ENOTDIR the folder itself is unusable, so a named file would fail there too.
    if (fd < 0 && !carpeta.isEmpty() && errno != ENOENT && errno != ENOTDIR) {
        // No anonymous files there: a name, gone again at once.
        QByteArray plantilla = NombreFichero::Codificar(carpeta + u'/' + prefijo + QStringLiteral("-XXXXXX"));
        fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(plantilla.constData());
    }
    return fd;
}

int Escribir(int fd, const char *datos, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, datos, size_t(n));
        if (w < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so it is given a code of its own instead of being
        // retried forever.
        if (w <= 0)
            return w < 0 ? errno : ENOSPC;
        datos += w;
        n -= w;
    }
    return 0;
}

qsizetype LeerEn(int fd, char *datos, qsizetype n, qint64 desde)
{
    qsizetype leido = 0;
    while (leido < n) {
        const ssize_t r = ::pread(fd, datos + leido, size_t(n - leido), off_t(desde + leido));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        leido += r;
    }
    return leido;
}
} // namespace FicheroTemporal
