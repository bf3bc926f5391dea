#pragma once
// The merged remittance as one ISO 20022 customer direct debit initiation message
// (pain.008.001.02), UTF-8, as SEPA banks take it: structured addresses, the
// identifiers byte for byte, a message id of its own for every export. The group
// header comes from the "01", one payment information per "02" group and sequence
// type, one transaction per debit with data code 003; every element and where its
// value comes from is in CamposPain008.
//
// The writer streams: it goes through the lines once for the counts and sums, then
// again writing, so neither the remittance nor the message is ever held whole.
// The remittance check (ReglasXml among its rules) refuses what would be altered.
#include "check/Comprobar.h"
#include "workbench/Guardado.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QString>
#include <functional>

class QIODevice;

namespace Q19 {
inline constexpr auto EspacioPain008 = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02";

// The name written: the chosen one, with ".xml" added when it has no extension.
QString NombreXml(const QString &elegido);

// Gives every line of a remittance to porLinea, in order, each time it is called;
// false when the lines could not all be read.
using RecorridoLineas = std::function<bool(const std::function<void(const QByteArray &)> &porLinea)>;
RecorridoLineas RecorrerLista(const QByteArrayList &lineas);
RecorridoLineas RecorrerFichero(const QString &fichero);

// The message id of an export at that moment: the file id, cut to leave room, then
// "-", the moment to the second and a counter of the exports of this run; at most 35.
QString IdMensajePain008(const QString &idFichero, const QDateTime &momento);

// Writes the message into an open device. False when the device refused a write or
// the lines could not be read.
bool EscribirPain008(QIODevice &destino, const RecorridoLineas &lineas,
                     const QDateTime &momento = QDateTime::currentDateTime());
bool EscribirPain008(QIODevice &destino, const QByteArrayList &lineas,
                     const QDateTime &momento = QDateTime::currentDateTime());

// The whole message in memory.
QByteArray DocumentoPain008(const QByteArrayList &lineas,
                            const QDateTime &momento = QDateTime::currentDateTime());

// The remittance check over the lines as one remittance called fichero; a finding
// of severity Error means the message must not be written.
QList<Hallazgo> ComprobarParaXml(const QByteArrayList &lineas, const QString &fichero, const QDate &hoy);

// Why the export stopped, for a message box: ";"-separated lines, the first
// errors in full and how many more there are.
QString MensajeNoExportado(const QList<Hallazgo> &hallazgos);

// The avisos about texts the export reduces, for a box before writing: ";"-separated,
// the first in full and how many more. Empty when there are none.
QString MensajeTextosReducidos(const QList<Hallazgo> &hallazgos);

// What a successful export tells, as q19 does: where it went, how many debits and the
// total. ";"-separated lines for a message box.
QString MensajeExportado(const QString &fichero, const QByteArrayList &lineas);

// Writes the message to NombreXml(elegido) atomically: a failure leaves any earlier
// file of that name untouched and reports why, as the save of a remittance does.
ResultadoGuardado GuardarXml(const RecorridoLineas &lineas, const QString &elegido,
                             const QDateTime &momento = QDateTime::currentDateTime());
ResultadoGuardado GuardarXml(const QByteArrayList &lineas, const QString &elegido,
                             const QDateTime &momento = QDateTime::currentDateTime());
} // namespace Q19
