#include "FicheroQ19.h"
#include "RegistroQ19.h"
#include "support/Cp1252.h"
#include "support/NombreFichero.h"

#include <QFile>
#include <cstring>

namespace Q19 {
Comprobacion ComprobarQ19(const QString &fichero)
{
    QFile f;
    if (!NombreFichero::AbrirLectura(f, fichero))
        return Comprobacion::NoLegible;
    const QByteArray inicio = f.read(7);
    const bool error = f.error() != QFileDevice::NoError;
    f.close();
    if (error)
        return Comprobacion::NoLegible;
    const QString siete = inicio.size() < 7 ? QStringLiteral("NOESQ19") : Cp1252::Decodificar(inicio);
    if (siete.mid(2, 5) == QLatin1String(MarcaEdicion))
        return Comprobacion::Aceptado;
    if (siete.startsWith(QLatin1String("5180")))
        return Comprobacion::VersionIncorrecta;
    return Comprobacion::NoEsQ19;
}

QString MensajeComprobacion(Comprobacion resultado, const QString &fichero)
{
    switch (resultado) {
    case Comprobacion::Aceptado:
        return {};
    case Comprobacion::VersionIncorrecta:
        return QStringLiteral("!!! Versión incorrecta de archivo Q19 ¡¡¡");
    case Comprobacion::NoEsQ19:
        return QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡");
    case Comprobacion::NoLegible:
        break;
    }
    return QStringLiteral("No se puede leer el archivo\n%1").arg(fichero);
}

QStringList PartirLineas(const QString &texto)
{
    QStringList lineas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lineas.append(texto.mid(inicio, i - inicio));
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return lineas;
}

namespace {
// Read in blocks of this size; a longer line makes the buffer grow.
constexpr qsizetype Bloque = 256 * 1024;

// Cuts bytes into lines as they are read and decodes each line on its own, so a big
// file goes through one small buffer: it is neither copied whole nor held twice.
class Cortador {
public:
    explicit Cortador(QStringList &lineas) : m_lineas(lineas) {}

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
            Anadir(p + inicio, fin - inicio);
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
            Anadir(p, n);
    }

private:
    static qsizetype Buscar(const char *p, qsizetype desde, qsizetype n, char c)
    {
        const void *hallado = std::memchr(p + desde, c, n - desde);
        return hallado ? static_cast<const char *>(hallado) - p : n;
    }
    void Anadir(const char *p, qsizetype n)
    {
        m_lineas.append(Cp1252::Decodificar(QByteArray::fromRawData(p, n)));
    }

    QStringList &m_lineas;
    bool m_lfPendiente = false; // the last block ended with a CR
};
} // namespace

std::optional<QStringList> LeerLineas(const QString &fichero)
{
    QFile f;
    // Unbuffered: the blocks go straight into our buffer, not through QFile's own.
    if (!NombreFichero::AbrirLectura(f, fichero, QIODevice::Unbuffered))
        return std::nullopt;
    QStringList lineas;
    lineas.reserve(f.size() / (LargoRegistro + 2) + 1);
    Cortador cortador(lineas);
    QByteArray bloque(Bloque, Qt::Uninitialized);
    qsizetype lleno = 0; // a line begun in the last block, then what was just read
    for (;;) {
        if (lleno == bloque.size())
            bloque.resize(bloque.size() * 2);
        const qint64 leido = f.read(bloque.data() + lleno, bloque.size() - lleno);
        if (leido < 0)
            return std::nullopt;
        if (leido == 0)
            break;
        lleno += leido;
        const qsizetype usado = cortador.Cortar(bloque.constData(), lleno);
        std::memmove(bloque.data(), bloque.constData() + usado, lleno - usado);
        lleno -= usado;
    }
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    cortador.Terminar(bloque.constData(), lleno);
    return lineas;
}
} // namespace Q19
