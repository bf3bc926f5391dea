#pragma once
// The merged remittance as one ISO 20022 customer direct debit initiation message
// (pain.008.001.02), UTF-8. The group header comes from the "01", one payment
// information per "02" creditor group and sequence type (the message version keeps
// the sequence type at that level), one transaction per debit with data code 003.
// Texts are trimmed and reduced to the SEPA character set; the remittance check
// refuses the values the message schema cannot hold, so nothing is cut here.
#include "check/Comprobar.h"
#include "workbench/Guardado.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

class QIODevice;

namespace Q19 {
inline constexpr auto EspacioPain008 = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02";

// The name written: the chosen one, with ".xml" added when it has no extension.
QString NombreXml(const QString &elegido);

// Writes the message into an open device. False when the device refused a write.
bool EscribirPain008(QIODevice &destino, const QByteArrayList &lineas);

// The whole message in memory.
QByteArray DocumentoPain008(const QByteArrayList &lineas);

// The remittance check over the lines as one remittance called fichero; a finding
// of severity Error means the message must not be written.
QList<Hallazgo> ComprobarParaXml(const QByteArrayList &lineas, const QString &fichero, const QDate &hoy);

// Why the export stopped, for a message box: ";"-separated lines, the first
// errors in full and how many more there are.
QString MensajeNoExportado(const QList<Hallazgo> &hallazgos);

// Writes the message to NombreXml(elegido) atomically: a failure leaves any earlier
// file of that name untouched and reports why, as the save of a remittance does.
ResultadoGuardado GuardarXml(const QByteArrayList &lineas, const QString &elegido);
} // namespace Q19
