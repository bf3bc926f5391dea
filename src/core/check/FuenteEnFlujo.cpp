#include "FuenteEnFlujo.h"
#include "CorteLineas.h"
#include "support/NombreFichero.h"
#include "workbench/FicheroQ19.h"
#include "workbench/RegistroQ19.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Q19 {
namespace {
constexpr qsizetype Bloque = 1024 * 1024;

class Descriptor {
public:
    explicit Descriptor(const QString &fichero)
        : m_fd(::open(NombreFichero::Codificar(fichero).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Reads into [p, p + n): bytes read, 0 at the end, -1 on an error.
qint64 Leer(int fd, char *p, qsizetype n)
{
    for (;;) {
        const ssize_t r = ::read(fd, p, size_t(n));
        if (r < 0 && errno == EINTR)
            continue;
        return r;
    }
}

// Cuts the file into lines as the reader of remittances does (CR, CR LF or LF; a last
// line without end kept), each handed on as a view into the buffer.
bool Recorrer(const QString &fichero, const std::function<void(QByteArrayView)> &porLinea)
{
    Descriptor d(fichero);
    if (d.fd() < 0)
        return false;
    ::posix_fadvise(d.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    QByteArray bloque(Bloque, Qt::Uninitialized);
    qsizetype lleno = 0;
    bool lfPendiente = false; // the last block ended with a CR
    for (;;) {
        if (lleno == bloque.size())
            bloque.resize(bloque.size() * 2); // a line longer than the buffer
        const qint64 r = Leer(d.fd(), bloque.data() + lleno, bloque.size() - lleno);
        if (r < 0)
            return false;
        const char *p = bloque.constData();
        if (r == 0) {
            if (lleno > 0)
                porLinea(QByteArrayView(p, lleno));
            return true;
        }
        const qsizetype n = lleno + r;
        const qsizetype inicio = CortarLineas(p, 0, n, lfPendiente, porLinea);
        lleno = n - inicio;
        std::memmove(bloque.data(), p + inicio, size_t(lleno));
    }
}
} // namespace

std::optional<FuenteRemesa> FuenteEnFlujo(const QString &fichero)
{
    Descriptor d(fichero);
    struct stat st {};
    if (d.fd() < 0 || ::fstat(d.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    char inicio[7];
    qsizetype leidos = 0;
    while (leidos < qsizetype(sizeof inicio)) {
        const qint64 r = Leer(d.fd(), inicio + leidos, qsizetype(sizeof inicio) - leidos);
        if (r <= 0)
            break;
        leidos += r;
    }
    if (ComprobarInicio(QByteArrayView(inicio, leidos)) != Comprobacion::Aceptado)
        return std::nullopt;
    FuenteRemesa f;
    f.fichero = fichero;
    f.previstas = qsizetype(st.st_size / (LargoRegistro + 1)) + 1;
    f.recorrer = [fichero](const std::function<void(QByteArrayView)> &porLinea) {
        return Recorrer(fichero, porLinea);
    };
    f.abrir = [fichero]() -> std::function<qint64(char *, qsizetype)> {
        auto d = std::make_shared<Descriptor>(fichero);
        if (d->fd() < 0)
            return {};
        ::posix_fadvise(d->fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
        return [d](char *p, qsizetype n) { return Leer(d->fd(), p, n); };
    };
    return f;
}
} // namespace Q19
