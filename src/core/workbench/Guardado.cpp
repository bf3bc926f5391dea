#include "Guardado.h"
#include "RegistroQ19.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

namespace Q19 {
namespace {
qsizetype InicioNombre(const QString &nombre)
{
    const qsizetype barra = std::max(nombre.lastIndexOf(u'/'), nombre.lastIndexOf(QDir::separator()));
    return barra + 1;
}

// Longest file name most file systems take, in bytes of the name part.
constexpr qsizetype MaxNombre = 255;
} // namespace

ResultadoGuardado Fallo(const QString &fichero, const QFileDevice &f)
{
    const QFileInfo info(fichero);
    const QFileInfo carpeta(info.absolutePath());
    Guardado estado = Guardado::Error;
    if (info.fileName().isEmpty() || info.isDir() || info.fileName().toLocal8Bit().size() > MaxNombre)
        estado = Guardado::NombreNoValido;
    else if (!carpeta.isDir())
        estado = Guardado::CarpetaNoExiste;
    else if (f.error() == QFileDevice::ResourceError)
        estado = Guardado::DiscoLleno;
    else if (f.error() == QFileDevice::PermissionsError || !carpeta.isWritable() ||
             (info.exists() && !info.isWritable()))
        estado = Guardado::SinPermiso;

    QString texto;
    switch (estado) {
    case Guardado::SinPermiso:
        texto = QStringLiteral("No tiene permiso para escribir el archivo;%1");
        break;
    case Guardado::DiscoLleno:
        texto = QStringLiteral("No queda espacio en el disco para guardar el archivo;%1");
        break;
    case Guardado::NombreNoValido:
        texto = info.isDir() ? QStringLiteral("Ya existe una carpeta con ese nombre;%1")
                             : QStringLiteral("El sistema de archivos no admite el nombre;%1");
        break;
    case Guardado::CarpetaNoExiste:
        texto = QStringLiteral("No existe la carpeta del archivo;%1");
        break;
    default:
        texto = QStringLiteral("No se ha podido guardar el archivo;%1;") + f.errorString();
        break;
    }
    return {estado, fichero,
            texto.arg(QDir::toNativeSeparators(fichero)) + QStringLiteral(";La remesa no se ha guardado.")};
}

QString QuitarExtension(const QString &nombre)
{
    const qsizetype inicio = InicioNombre(nombre);
    const qsizetype punto = nombre.lastIndexOf(u'.');
    return punto >= inicio ? nombre.left(punto) : nombre;
}

QString NombreFinal(const QString &elegido)
{
    return QuitarExtension(elegido) + QStringLiteral(".Q19");
}

bool ExisteFinal(const QString &elegido)
{
    return QFileInfo::exists(NombreFinal(elegido));
}

namespace {
constexpr qsizetype Paso = LargoRegistro + 2;

// Lines [desde, desde + n) as file bytes, into a buffer of n * Paso bytes, cut and
// padded on the way: no 600-byte copy of each line.
void Componer(const QByteArrayList &lineas, qsizetype desde, qsizetype n, char *d)
{
    for (qsizetype i = desde; i < desde + n; ++i, d += Paso) {
        const QByteArray &l = lineas.at(i);
        const QByteArrayView linea = QByteArrayView(l).first(std::min(l.size(), LargoRegistro));
        if (!linea.isEmpty())
            std::memcpy(d, linea.data(), size_t(linea.size()));
        std::memset(d + linea.size(), ' ', size_t(LargoRegistro - linea.size()));
        d[LargoRegistro] = '\r';
        d[LargoRegistro + 1] = '\n';
    }
}
} // namespace

QByteArray TextoRemesa(const QByteArrayList &lineas)
{
    QByteArray datos(lineas.size() * Paso, Qt::Uninitialized);
    Componer(lineas, 0, lineas.size(), datos.data());
    return datos;
}

ResultadoGuardado GuardarRemesa(const QByteArrayList &lineas, const QString &elegido)
{
    const QString fichero = NombreFinal(elegido);
    if (QFileInfo(fichero).isDir())
        return Fallo(fichero, QFile(fichero));
    QSaveFile f(fichero);
    // Unbuffered: a buffered QSaveFile can lose a failed flush and still commit a
    // truncated file. Written straight through, every short write is seen here.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fallo(fichero, f);
    // In blocks of a few hundred kilobytes: no second copy of a big remittance.
    constexpr qsizetype PorBloque = 1024;
    QByteArray bloque(PorBloque * Paso, Qt::Uninitialized);
    bool escrito = true;
    for (qsizetype desde = 0; escrito && desde < lineas.size(); desde += PorBloque) {
        const qsizetype n = std::min(PorBloque, lineas.size() - desde);
        Componer(lineas, desde, n, bloque.data());
        qint64 hecho = 0;
        while (hecho < n * Paso) {
            // A short write is retried: the retry reports why (disk full, file too big).
            const qint64 w = f.write(bloque.constData() + hecho, n * Paso - hecho);
            if (w <= 0)
                break;
            hecho += w;
        }
        escrito = hecho == n * Paso;
    }
    if (!escrito || f.error() != QFileDevice::NoError) {
        ResultadoGuardado r = Fallo(fichero, f);
        f.cancelWriting();
        return r;
    }
    if (!f.commit())
        return Fallo(fichero, f);
    return {Guardado::Correcto, fichero, {}};
}

ResultadoGuardado Guardar(MesaTrabajo &mesa, const QString &elegido)
{
    ResultadoGuardado r = GuardarRemesa(mesa.Acumulado.lineas(), elegido);
    if (r.correcto())
        mesa.Empezar();
    return r;
}
} // namespace Q19
