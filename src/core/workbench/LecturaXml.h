#pragma once
// A pain.008 message read where a remittance file is read: the rest of an opened
// file goes block by block through the XML reader, and each record it makes goes
// on as a line of the file would, so the merge, the preview and the check take an
// XML file as they take a flat one.
#include "check/Comprobar.h"
#include "export/LectorPain008.h"

#include <QString>
#include <functional>

class LectorLineas;

namespace Q19 {
struct ResultadoXml {
    bool leido = false; // false: refused (motivo says why) or a read error (motivo empty)
    QString motivo;
    QList<Hallazgo> hallazgos; // what the reader cut or could not place
};

ResultadoXml RecorrerXml(LectorLineas &lector, const QString &fichero,
                         const std::function<void(const QByteArray &, const OrigenRegistro &)> &porLinea);

// The reason of a refused XML file in one line after its name, as q19 prints it.
QString MensajeRechazoXml(const QString &motivo);

// What the reading of an XML file cut or left out, for a box: one line a finding
// ("\n" between them), the first ones in full and how many more there are.
QString MensajeAvisosLectura(const QList<Hallazgo> &avisos);
} // namespace Q19
