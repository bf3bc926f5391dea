/*
 * Turns records into the bytes of the saved file and writes them, from a whole list or a line at a
 * time. Both ways refuse a name that stands for a folder, fill a buffer of 1024 records and pass
 * it to EscrituraAtomica, which is opened, written and confirmed in that order. Failures, whether
 * found in the name or told by a writer, end in one function that picks a state and a Spanish text
 * from an errno value.
 */
#include "Guardado.h"
#include "RegistroQ19.h"
#include "support/EscrituraAtomica.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace Q19 {
namespace {
qsizetype InicioNombre(const QString &nombre)
{
    // Without a separator both searches give -1, so the name starts at 0; for "a.b/c" the result
    // is 4.
    const qsizetype barra = std::max(nombre.lastIndexOf(u'/'), nombre.lastIndexOf(QDir::separator()));
    return barra + 1;
}

ResultadoGuardado Fallo(const QString &fichero, int codigo, const QString &razon)
{
    Guardado estado = Guardado::Error;
    QString texto;
    switch (codigo) {
    case EACCES:
    case EPERM:
        estado = Guardado::SinPermiso;
        texto = QStringLiteral("No tiene permiso para escribir el archivo\n%1");
        break;
    case EROFS:
        estado = Guardado::SinPermiso;
        texto = QStringLiteral("El sistema de archivos es de solo lectura\n%1");
        break;
    case ENOSPC:
    case EDQUOT:
        estado = Guardado::DiscoLleno;
        texto = QStringLiteral("No queda espacio en el disco para guardar el archivo\n%1");
        break;
    case EISDIR:
        estado = Guardado::NombreNoValido;
        // Nothing before the extension, or nothing after the last separator, means no file name
        // was given; otherwise the name is a proper one that a folder already holds.
        texto =
            NombreFichero::Base(QuitarExtension(fichero)).isEmpty() || NombreFichero::Base(fichero).isEmpty()
                ? QStringLiteral("Se ha indicado una carpeta y no un nombre de archivo\n%1")
                : QStringLiteral("Ya existe una carpeta con ese nombre\n%1");
        break;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        estado = Guardado::NombreNoValido;
        texto = QStringLiteral("El sistema de archivos no admite el nombre\n%1");
        break;
    case ENOENT:
    case ENOTDIR:
        estado = Guardado::CarpetaNoExiste;
        texto = QStringLiteral("No existe la carpeta del archivo\n%1");
        break;
    default:
        texto = QStringLiteral("No se ha podido guardar el archivo\n%1\n") + razon;
        break;
    }
    return {estado, fichero,
            texto.arg(QDir::toNativeSeparators(fichero)) + QStringLiteral("\nLa remesa no se ha guardado."),
            codigo};
}

} // namespace

ResultadoGuardado Fallo(const QString &fichero, const QFileDevice &f)
{
    // The device's error is no errno value, so one is chosen here, with the path looked at before
    // the device. A code left at 0 takes the default text, which carries the system's reason.
    int codigo = 0;
    if (NombreFichero::EsCarpeta(fichero) || NombreFichero::Base(fichero).isEmpty())
        codigo = EISDIR;
    else if (!NombreFichero::EsCarpeta(NombreFichero::Carpeta(fichero)))
        codigo = ENOENT;
    else if (f.error() == QFileDevice::ResourceError)
        codigo = ENOSPC;
    else if (f.error() == QFileDevice::PermissionsError)
        codigo = EACCES;
    return Fallo(fichero, codigo, RazonSistema::TextoDe(f));
}

ResultadoGuardado FalloCarpeta(const QString &elegido)
{
    return Fallo(elegido, EISDIR, {});
}

ResultadoGuardado FalloEscritura(const QString &fichero, const EscrituraAtomica &e)
{
    return Fallo(fichero, e.Error(), e.Razon());
}

QString QuitarExtension(const QString &nombre)
{
    const qsizetype inicio = InicioNombre(nombre);
    const qsizetype punto = nombre.lastIndexOf(u'.');
    // The dot counts only within the name part: "a.b/c" stays whole because 1 < 4, while ".Q19"
    // becomes empty.
    return punto >= inicio ? nombre.left(punto) : nombre;
}

QString NombreFinal(const QString &elegido)
{
    return QuitarExtension(elegido) + QStringLiteral(".Q19");
}

bool NombraCarpeta(const QString &elegido)
{
    const QString base = NombreFichero::Base(QuitarExtension(elegido));
    // Both forms are tested: ".." loses its last dot and is caught as ".". An existing folder
    // "datos" is refused too, although the file written would be "datos.Q19".
    return base.isEmpty() || base == u"." || base == u".." || NombreFichero::Base(elegido).isEmpty() ||
           NombreFichero::EsCarpeta(elegido);
}

bool ExisteFinal(const QString &elegido)
{
    return NombreFichero::Existe(NombreFinal(elegido));
}

namespace {
constexpr qsizetype Paso = LargoRegistro + 2;
// In blocks of a few hundred kilobytes: no second copy of a big remittance.
constexpr qsizetype PorBloque = 1024;

// One line as file bytes, cut and padded on the way.
void ComponerLinea(const QByteArray &l, char *d)
{
    const QByteArrayView linea = QByteArrayView(l).first(std::min(l.size(), LargoRegistro));
    if (!linea.isEmpty())
        std::memcpy(d, linea.data(), size_t(linea.size()));
    // A line of 590 bytes gets 10 blanks and one of 600 or more gets none, so the CR is at offset
    // 600 either way.
    std::memset(d + linea.size(), ' ', size_t(LargoRegistro - linea.size()));
    d[LargoRegistro] = '\r';
    d[LargoRegistro + 1] = '\n';
}

// Lines [desde, desde + n) as file bytes, into a buffer of n * Paso bytes, cut and
// padded on the way: no 600-byte copy of each line.
void Componer(const QByteArrayList &lineas, qsizetype desde, qsizetype n, char *d)
{
    for (qsizetype i = desde; i < desde + n; ++i, d += Paso)
        ComponerLinea(lineas.at(i), d);
}
} // namespace

QByteArray TextoRemesa(const QByteArrayList &lineas)
{
    // No initial fill is needed, as ComponerLinea sets all 602 bytes of each record.
    QByteArray datos(lineas.size() * Paso, Qt::Uninitialized);
    Componer(lineas, 0, lineas.size(), datos.data());
    return datos;
}

ResultadoGuardado GuardarRemesa(const QByteArrayList &lineas, const QString &elegido)
{
    const QString fichero = NombreFinal(elegido);
    // "carpeta/", "." or "/" would otherwise be saved as a hidden ".Q19".
    if (NombraCarpeta(elegido))
        return FalloCarpeta(elegido);
    EscrituraAtomica f(fichero);
    if (!f.Abrir())
        return FalloEscritura(fichero, f);
    QByteArray bloque(PorBloque * Paso, Qt::Uninitialized);
    for (qsizetype desde = 0; desde < lineas.size(); desde += PorBloque) {
        // 2500 lines go out as 1024, 1024 and 452. An empty list skips the loop and still confirms
        // a file with no records.
        const qsizetype n = std::min(PorBloque, lineas.size() - desde);
        Componer(lineas, desde, n, bloque.data());
        if (!f.Escribir(bloque.constData(), n * Paso))
            return FalloEscritura(fichero, f);
    }
    if (!f.Confirmar())
        return FalloEscritura(fichero, f);
    return {Guardado::Correcto, fichero, {}};
}

GuardadoEnFlujo::GuardadoEnFlujo(const QString &elegido)
    : m_elegido(elegido), m_fichero(NombreFinal(elegido)), m_carpeta(NombraCarpeta(elegido)),
      m_escritura(m_fichero)
{
    // A failure to open is only remembered in m_bien, which makes Anadir refuse lines; Confirmar
    // turns it into a message.
    m_bien = !m_carpeta && m_escritura.Abrir();
    if (m_bien)
        m_bloque = QByteArray(PorBloque * Paso, Qt::Uninitialized);
}

bool GuardadoEnFlujo::Vaciar()
{
    // After one failure m_bien stays false and nothing more is written, so no later block can
    // follow a gap.
    m_bien = m_bien && m_escritura.Escribir(m_bloque.constData(), m_lleno * Paso);
    m_lleno = 0;
    return m_bien;
}

bool GuardadoEnFlujo::Anadir(const QByteArray &linea)
{
    if (!m_bien)
        return false;
    ComponerLinea(linea, m_bloque.data() + m_lleno * Paso);
    // The line that fills the block empties it at once, so m_lleno is below 1024 on entry and the
    // next line has room.
    return ++m_lleno < PorBloque || Vaciar();
}

ResultadoGuardado GuardadoEnFlujo::Confirmar()
{
    if (m_carpeta)
        return FalloCarpeta(m_elegido);
    // The last, partly filled block is written here; if that fails, the file is not confirmed.
    if (!Vaciar() || !m_escritura.Confirmar())
        return FalloEscritura(m_fichero, m_escritura);
    return {Guardado::Correcto, m_fichero, {}};
}

ResultadoGuardado Guardar(MesaTrabajo &mesa, const QString &elegido)
{
    // Acumulado must be written out before Empezar runs; after a failure the merge is still there
    // to be saved under another name.
    ResultadoGuardado r = GuardarRemesa(mesa.Acumulado.lineas(), elegido);
    if (r.correcto())
        mesa.Empezar();
    return r;
}
} // namespace Q19
