#pragma once
// Remittance files on disk: the file-type check and the line reader.
//
// The check looks only at the first seven bytes: a file is a remittance of this
// edition when bytes 3-7 are "19143". The reader splits at a carriage return, a
// carriage return with line feed, or a bare line feed, and keeps every line whatever
// its length; a final line without line end is kept too. Lines are the file's bytes
// (Windows-1252), without line end.
#include "check/Comprobar.h"
#include "export/LectorPain008.h"
#include "support/LectorLineas.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <optional>

namespace Q19 {
enum class Comprobacion {
    Aceptado,
    VersionIncorrecta, // starts with "5180": an older edition
    NoEsQ19,
    NoLegible,    // cannot be opened or read (missing, no permission, a folder)
    XmlRechazado, // an XML document that is no pain.008 message read here, or is broken
};

// The verdict on the first bytes of a file (all of them when it has fewer than seven).
Comprobacion ComprobarInicio(QByteArrayView inicio);

Comprobacion ComprobarQ19(const QString &fichero);

// The message the user sees for a rejected file; empty for an accepted one.
QString MensajeComprobacion(Comprobacion resultado, const QString &fichero);
// The same in one line after the file's name, as the command line prints it; an
// unreadable file gets its reason ("No se puede leer el archivo: es una carpeta").
QString MensajeComprobacionLinea(Comprobacion resultado, const QString &fichero);

struct LecturaQ19 {
    Comprobacion estado = Comprobacion::NoLegible;
    QByteArrayList lineas; // every line of an accepted file; none otherwise
    // Of an XML file: why it was refused, or what was cut or left out when its
    // message became lines, and (when asked for) where each line came from.
    bool xml = false;
    QString motivo;
    QList<Hallazgo> hallazgos;
    QList<OrigenRegistro> origenes;
    bool aceptada() const { return estado == Comprobacion::Aceptado; }
};

// Check and lines from one opening and one read: a pipe gives its bytes only once.
// A rejected file is not read past its first bytes. A file that starts as XML is
// read as a pain.008 message: its lines are the records the message makes, and the
// findings name it as nombre (fichero when empty).
LecturaQ19 LeerQ19(const QString &fichero, std::chrono::milliseconds espera = LectorLineas::EsperaEscritor);
LecturaQ19 LeerQ19ConOrigen(const QString &fichero, const QString &nombre, bool origenes);

// The lines of a file, or nothing when it cannot be read.
std::optional<QByteArrayList> LeerLineas(const QString &fichero);
QByteArrayList PartirLineas(QByteArrayView bytes);
} // namespace Q19
