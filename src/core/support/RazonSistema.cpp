/*
 * Turns an errno value or a Qt file error kind into a Spanish phrase through two switches. TextoDe
 * goes through Texto for the kinds it matches to an errno, so both give the same wording, and has
 * its own phrases for failed writes, reads, opens and renames. Neither reads errno itself: the
 * caller passes the code, so it must be saved before another call overwrites it.
 */
#include "RazonSistema.h"

#include <cerrno>

namespace RazonSistema {
QString Texto(int codigo)
{
    switch (codigo) {
    // Zero stands for no known code. TextoDe relies on this text too, for NoError and for the
    // kinds it does not list.
    case 0:
        return QStringLiteral("error desconocido");
    case ENOENT:
        return QStringLiteral("no existe el archivo o la carpeta");
    case EACCES:
    case EPERM:
        return QStringLiteral("permiso denegado");
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EDQUOT:
        return QStringLiteral("se ha superado la cuota de disco");
    case EROFS:
        return QStringLiteral("el sistema de archivos es de solo lectura");
    case EISDIR:
        return QStringLiteral("es una carpeta");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case EFBIG:
        return QStringLiteral("el archivo es demasiado grande");
    case EIO:
        return QStringLiteral("error de entrada o salida");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case ENOMEM:
        return QStringLiteral("no queda memoria");
    case EEXIST:
        return QStringLiteral("el archivo ya existe");
    case ELOOP:
        return QStringLiteral("demasiados enlaces simbólicos");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("el archivo está en uso");
    case EINVAL:
    case EILSEQ:
        return QStringLiteral("el nombre no es válido");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("el dispositivo no existe");
    // On Linux EWOULDBLOCK has the same value, so a second label for it would not compile.
    case EAGAIN:
        return QStringLiteral("el recurso no está disponible ahora");
    // An unlisted code keeps its number, so the cause can still be looked up: 32 gives "error del
    // sistema número 32".
    default:
        return QStringLiteral("error del sistema número %1").arg(codigo);
    }
}

QString TextoDe(const QFileDevice &f)
{
    switch (f.error()) {
    case QFileDevice::NoError:
        return Texto(0);
    case QFileDevice::PermissionsError:
        return Texto(EACCES);
    case QFileDevice::ResourceError:
        return Texto(ENOSPC);
    case QFileDevice::WriteError:
        return QStringLiteral("no se ha podido escribir");
    case QFileDevice::ReadError:
        return QStringLiteral("no se ha podido leer");
    case QFileDevice::OpenError:
        return QStringLiteral("no se ha podido abrir");
    case QFileDevice::RenameError:
        return QStringLiteral("no se ha podido poner el nombre definitivo");
    // Kinds such as RemoveError or TimeOutError end here.
    default:
        return Texto(0);
    }
}
} // namespace RazonSistema
