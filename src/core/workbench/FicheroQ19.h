#pragma once
// Remittance files on disk: the file-type check and the line reader.
//
// The check looks only at the first seven bytes: a file is a remittance of this
// edition when bytes 3-7 are "19143". The reader splits at a carriage return, a
// carriage return with line feed, or a bare line feed, and keeps every line whatever
// its length; a final line without line end is kept too.
#include <QString>
#include <QStringList>
#include <optional>

namespace Q19 {
enum class Comprobacion {
    Aceptado,
    VersionIncorrecta, // starts with "5180": an older edition
    NoEsQ19,
    NoLegible,         // cannot be opened or read (missing, no permission, a folder)
};

Comprobacion ComprobarQ19(const QString &fichero);

// The message the user sees for a rejected file; empty for an accepted one.
QString MensajeComprobacion(Comprobacion resultado, const QString &fichero);

// The lines of a file decoded from Windows-1252, or nothing when it cannot be read.
std::optional<QStringList> LeerLineas(const QString &fichero);
QStringList PartirLineas(const QString &texto);
} // namespace Q19
