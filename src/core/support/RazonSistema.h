#pragma once
// Why a file operation failed, in Spanish: the system's error code (errno) as the
// user should read it, never the C library's or Qt's English text.
#include <QFileDevice>
#include <QString>

namespace RazonSistema {
// Told when memory runs out in the middle of an action (std::bad_alloc).
inline const QString MensajeSinMemoria =
    QStringLiteral("No queda memoria para terminar la operación\nNo se ha guardado ni escrito nada");

// "no existe el archivo o la carpeta", "permiso denegado", ...
QString Texto(int codigo);
// The reason of a failed QFile/QSaveFile, from its error kind when there is no code.
QString TextoDe(const QFileDevice &f);
} // namespace RazonSistema
