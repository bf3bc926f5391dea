#include "LectorLineas.h"

#include "NombreFichero.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Read in blocks of this size; a longer line makes the buffer grow.
constexpr qsizetype Bloque = 256 * 1024;

// Cuts bytes into lines as they are read, so a big file goes through one small
// buffer: each line is one exact allocation, and the file is never held twice.
template <typename Destino> class Cortador {
public:
    explicit Cortador(Destino &destino) : m_lineas(destino) {}

    // Takes the complete lines at the start of [p, p + n) and returns the bytes used;
    // what is left is the start of a line that goes on in the next block.
    qsizetype Cortar(const char *p, qsizetype n)
    {
        qsizetype inicio = 0;
        if (m_lfPendiente && n > 0) {
            m_lfPendiente = false;
            if (p[0] == '\n')
                inicio = 1;
        }
        // The next CR and the next LF, each looked for again only once passed: a
        // search per line would run to the end of the block for a kind that never
        // comes, as CR does in a file with bare LF ends.
        qsizetype cr = -1, lf = -1;
        while (inicio < n) {
            if (cr < inicio)
                cr = Buscar(p, inicio, n, '\r');
            if (lf < inicio)
                lf = Buscar(p, inicio, n, '\n');
            const qsizetype fin = std::min(cr, lf);
            if (fin == n)
                break;
            m_lineas.append(QByteArray(p + inicio, fin - inicio));
            inicio = fin + 1;
            if (p[fin] == '\r') {
                if (inicio == n)
                    m_lfPendiente = true; // its LF, if any, starts the next block
                else if (p[inicio] == '\n')
                    ++inicio;
            }
        }
        return inicio;
    }

    // The last line, which has no line end.
    void Terminar(const char *p, qsizetype n)
    {
        if (n > 0)
            m_lineas.append(QByteArray(p, n));
    }

private:
    static qsizetype Buscar(const char *p, qsizetype desde, qsizetype n, char c)
    {
        const void *hallado = std::memchr(p + desde, c, size_t(n - desde));
        return hallado ? static_cast<const char *>(hallado) - p : n;
    }

    Destino &m_lineas;
    bool m_lfPendiente = false; // the last block ended with a CR
};

// Waits for a pipe to have data or to be closed by its writer, at most `espera`.
bool EsperarDatos(int fd, std::chrono::milliseconds espera)
{
    using Reloj = std::chrono::steady_clock;
    const auto limite = Reloj::now() + espera;
    for (;;) {
        const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now());
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(std::max<qint64>(0, queda.count())));
        if (r > 0)
            return !(p.revents & (POLLERR | POLLNVAL));
        if (r == 0 || errno != EINTR)
            return false;
    }
}
} // namespace

LectorLineas::~LectorLineas()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LectorLineas::Abrir(const QString &fichero, std::chrono::milliseconds espera)
{
    if (fichero.isEmpty() || m_fd >= 0)
        return false;
    // Not blocking: opening a named pipe would otherwise wait for a writer forever.
    const int fd = ::open(NombreFichero::Codificar(fichero).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool bien = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    if (bien && !S_ISREG(st.st_mode))
        bien = EsperarDatos(fd, espera);
    // From here on reads wait for the data, as on any file.
    const int banderas = bien ? ::fcntl(fd, F_GETFL) : -1;
    bien = banderas >= 0 && ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) == 0;
    if (!bien) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_tamano = S_ISREG(st.st_mode) ? st.st_size : -1;
    m_bloque.resize(Bloque);
    return true;
}

qint64 LectorLineas::Leer()
{
    if (m_fd < 0)
        return -1;
    if (m_fin)
        return 0;
    if (m_lleno == m_bloque.size())
        m_bloque.resize(m_bloque.size() * 2);
    for (;;) {
        const ssize_t r = ::read(m_fd, m_bloque.data() + m_lleno, size_t(m_bloque.size() - m_lleno));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            m_fin = true;
        m_lleno += r;
        return r;
    }
}

std::optional<QByteArray> LectorLineas::Inicio(qsizetype n)
{
    while (m_lleno < n) {
        const qint64 r = Leer();
        if (r < 0)
            return std::nullopt;
        if (r == 0)
            break;
    }
    return QByteArray(m_bloque.constData(), std::min(n, m_lleno));
}

template <typename Destino> bool LectorLineas::Cortar(Destino &destino)
{
    if (m_fd < 0)
        return false;
    Cortador<Destino> cortador(destino);
    for (;;) {
        const qsizetype usado = cortador.Cortar(m_bloque.constData(), m_lleno);
        std::memmove(m_bloque.data(), m_bloque.constData() + usado, size_t(m_lleno - usado));
        m_lleno -= usado;
        const qint64 r = Leer();
        if (r < 0)
            return false;
        if (r == 0)
            break;
    }
    cortador.Terminar(m_bloque.constData(), m_lleno);
    m_lleno = 0;
    return true;
}

std::optional<QByteArrayList> LectorLineas::Lineas(qsizetype largoTipico)
{
    if (m_fd < 0)
        return std::nullopt;
    QByteArrayList lineas;
    if (m_tamano > 0 && largoTipico > 0)
        lineas.reserve(m_tamano / largoTipico + 1);
    if (!Cortar(lineas))
        return std::nullopt;
    return lineas;
}

namespace {
// Hands each line on as it is cut.
struct PorLinea {
    const std::function<void(const QByteArray &)> &porLinea;
    void append(const QByteArray &linea) { porLinea(linea); }
};
} // namespace

bool LectorLineas::Recorrer(const std::function<void(const QByteArray &)> &porLinea)
{
    PorLinea destino{porLinea};
    return Cortar(destino);
}

bool LectorLineas::Bloques(const std::function<bool(QByteArrayView)> &porBloque)
{
    if (m_fd < 0)
        return false;
    for (;;) {
        if (m_lleno > 0 && !porBloque(QByteArrayView(m_bloque.constData(), m_lleno)))
            return true;
        m_lleno = 0;
        const qint64 r = Leer();
        if (r < 0)
            return false;
        if (r == 0)
            return true;
    }
}

std::optional<QByteArrayList> LeerLineasFichero(const QString &fichero)
{
    LectorLineas lector;
    if (!lector.Abrir(fichero))
        return std::nullopt;
    return lector.Lineas();
}
