/*
 * Decides from its first bytes what a file is, reads its lines, and words the reason when it is
 * refused. Leer does the check and the reading on one LectorLineas: a start that looks like XML
 * goes through RecorrerXml, which hands over ready-made records, and any other start must pass
 * ComprobarInicio before the lines are read. LeerQ19 and LeerQ19ConOrigen are its two entrances.
 * The message functions work from the verdict afterwards, and the one-line form looks at the file
 * again for a reason.
 */
#include "FicheroQ19.h"
#include "LecturaXml.h"
#include "RegistroQ19.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Q19 {
namespace {
constexpr qsizetype LargoInicio = 7;
}

Comprobacion ComprobarInicio(QByteArrayView inicio)
{
    // Also the precondition of sliced(2, 5) below, which needs seven bytes; a shorter start is
    // refused even if it begins with "5180".
    if (inicio.size() < LargoInicio)
        return Comprobacion::NoEsQ19;
    if (inicio.sliced(2, 5) == QByteArrayView(MarcaEdicion))
        return Comprobacion::Aceptado;
    if (inicio.startsWith("5180"))
        return Comprobacion::VersionIncorrecta;
    return Comprobacion::NoEsQ19;
}

// Judges the first seven bytes by ComprobarInicio alone, without the XML branch that Leer has.
Comprobacion ComprobarQ19(const QString &fichero)
{
    LectorLineas lector;
    if (!lector.Abrir(fichero))
        return Comprobacion::NoLegible;
    const auto inicio = lector.Inicio(LargoInicio);
    return inicio ? ComprobarInicio(*inicio) : Comprobacion::NoLegible;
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
    case Comprobacion::XmlRechazado:
        return QStringLiteral("!!! El archivo XML no es una remesa de adeudos que se pueda leer ¡¡¡");
    case Comprobacion::NoLegible:
        break;
    }
    return QStringLiteral("No se puede leer el archivo\n%1").arg(fichero);
}

namespace {
// What reading the first byte says: a file of the system that opens but cannot be
// read (/proc/self/mem) fails right there. Nothing when it reads.
QString RazonLectura(const QByteArray &nombre)
{
    // O_NONBLOCK keeps the open from waiting when the name is a pipe without a writer.
    const int fd = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return RazonSistema::Texto(errno);
    char c;
    ssize_t r;
    do
        r = ::read(fd, &c, 1);
    while (r < 0 && errno == EINTR);
    // Kept before close, which may change errno. An empty file reads 0 bytes, which is no error
    // and gives no reason.
    const int e = errno;
    ::close(fd);
    return r < 0 ? RazonSistema::Texto(e) : QString();
}
} // namespace

QString MensajeComprobacionLinea(Comprobacion resultado, const QString &fichero)
{
    if (resultado != Comprobacion::NoLegible)
        return MensajeComprobacion(resultado, fichero);
    // Looked up again for the message only: the reader just says it could not.
    const QByteArray nombre = NombreFichero::Codificar(fichero);
    struct stat st {};
    QString razon;
    // From the cheapest test to the dearest: a missing file, a folder and a pipe are told apart by
    // stat alone, and only a file that passes access is opened and read. Each errno is used
    // straight after the call that set it.
    if (::stat(nombre.constData(), &st) != 0)
        razon = RazonSistema::Texto(errno);
    else if (S_ISDIR(st.st_mode))
        razon = RazonSistema::Texto(EISDIR);
    else if (S_ISFIFO(st.st_mode))
        razon = QStringLiteral("nadie escribe en la tubería");
    else if (::access(nombre.constData(), R_OK) != 0)
        razon = RazonSistema::Texto(errno);
    else
        razon = RazonLectura(nombre);
    const QString texto = QStringLiteral("No se puede leer el archivo");
    return razon.isEmpty() ? texto : texto + QStringLiteral(": ") + razon;
}

namespace {
LecturaQ19 Leer(const QString &fichero, std::chrono::milliseconds espera, const QString &nombre,
                bool origenes)
{
    // The state starts as NoLegible, so the early returns below report an unreadable file without
    // setting anything.
    LecturaQ19 r;
    LectorLineas lector;
    if (!lector.Abrir(fichero, espera))
        return r;
    const auto inicio = lector.Inicio(LargoInicio);
    if (!inicio)
        return r;
    if (EsInicioXml(*inicio)) {
        r.xml = true;
        ResultadoXml x = RecorrerXml(lector, nombre.isEmpty() ? fichero : nombre,
                                     [&r, origenes](const QByteArray &linea, const OrigenRegistro &origen) {
                                         r.lineas.append(linea);
                                         // One origin per line, appended together, so the two
                                         // lists share their positions when origins are asked for.
                                         if (origenes)
                                             r.origenes.append(origen);
                                     });
        r.hallazgos = std::move(x.hallazgos);
        r.motivo = std::move(x.motivo);
        // Records arrive while the XML is still being read, so a document that fails halfway has
        // already left lines behind; they are cleared, and the findings stay. A failure with a
        // reason counts as a refused XML, one without as an unreadable file.
        if (x.leido) {
            r.estado = Comprobacion::Aceptado;
        } else {
            r.estado = r.motivo.isEmpty() ? Comprobacion::NoLegible : Comprobacion::XmlRechazado;
            r.lineas.clear();
            r.origenes.clear();
        }
        return r;
    }
    r.estado = ComprobarInicio(*inicio);
    if (!r.aceptada())
        return r;
    auto lineas = lector.Lineas(LargoRegistro + 2);
    if (!lineas) {
        // The start was accepted but reading on failed, so the verdict given above is withdrawn.
        r.estado = Comprobacion::NoLegible;
        return r;
    }
    r.lineas = std::move(*lineas);
    return r;
}
} // namespace

LecturaQ19 LeerQ19(const QString &fichero, std::chrono::milliseconds espera)
{
    return Leer(fichero, espera, {}, false);
}

LecturaQ19 LeerQ19ConOrigen(const QString &fichero, const QString &nombre, bool origenes)
{
    return Leer(fichero, LectorLineas::EsperaEscritor, nombre, origenes);
}

// Makes no check of the type: it gives the lines of whatever file can be read.
std::optional<QByteArrayList> LeerLineas(const QString &fichero)
{
    LectorLineas lector;
    if (!lector.Abrir(fichero))
        return std::nullopt;
    return lector.Lineas(LargoRegistro + 2);
}

// "a\r\nb\n\nc" gives "a", "b", an empty line and "c". Each line is copied, so the result does not
// depend on the view's bytes.
QByteArrayList PartirLineas(QByteArrayView texto)
{
    QByteArrayList lineas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = texto[i];
        if (c != '\r' && c != '\n')
            continue;
        lineas.append(texto.sliced(inicio, i - inicio).toByteArray());
        // Steps over the line feed of a pair, which would otherwise count as a second, empty line.
        if (c == '\r' && i + 1 < n && texto[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    // Only bytes left after the last line end make a final line; a text that ends in one gets no
    // empty line more, and an empty text gives no lines.
    if (inicio < n)
        lineas.append(texto.sliced(inicio).toByteArray());
    return lineas;
}
} // namespace Q19
