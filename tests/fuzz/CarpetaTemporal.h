#pragma once
// A scratch folder for the fuzz targets, in memory where the system has one
// (/dev/shm): every run writes files, and a disk would make each fsync slow.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline const QTemporaryDir &CarpetaFuzz()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/unirq19-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/unirq19-fuzz-XXXXXX"));
    return dir;
}

inline QString EscribirFuzz(const QString &nombre, const QByteArray &datos)
{
    const QString ruta = CarpetaFuzz().filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size())
        __builtin_trap();
    return ruta;
}
