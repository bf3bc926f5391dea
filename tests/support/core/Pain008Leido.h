#pragma once
// Reading an exported pain.008.001.02 document back, for the tests: validation
// against the ISO 20022 schema with xmllint (an oracle independent of our writer),
// and the values of every payment information and transaction through
// QXmlStreamReader, so a test can compare them with the records they came from.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace Fixtura {
// The schema file (data/schemas in the repository), or nothing (with the reason in motivo)
// when it or xmllint is missing.
std::optional<QString> EsquemaPain008(QString *motivo);

// xmllint's verdict on a file: empty when it validates, else what xmllint said.
QString ErroresEsquema(const QString &esquema, const QString &fichero);

struct TransaccionLeida {
    QString endToEnd, importe, moneda, mandato, firma, acreedor, esquema;
    QString bicDeudor, otroDeudor; // BIC, or Othr/Id of the debtor agent
    QString nombre, pais, iban, proposito, concepto;
    QStringList direccion;
    QString codigoPostal, poblacion, categoria, modificacion;
    QString ramaId;       // "OrgId" or "PrvtId" of Dbtr/Id
    QStringList idDeudor; // each Othr/Id under it
};

struct PagoLeido {
    QString id, metodo, transacciones, suma, servicio, instrumento, secuencia, fecha;
    QString acreedor, paisAcreedor, ibanAcreedor, bicAcreedor, otroAcreedor, gastos;
    QStringList direccionAcreedor;
    QString codigoPostalAcreedor, poblacionAcreedor, lote, idEsquema, nombreEsquema;
    QList<TransaccionLeida> adeudos;
};

struct MensajeLeido {
    QString espacio; // namespace of Document
    QString id, creacion, transacciones, suma, presentador, idPresentador;
    QList<PagoLeido> pagos;
    // Every element with text, by its path below CstmrDrctDbtInitn, in document order;
    // and the paths of the PstlAdr without TwnNm (an unstructured address).
    QList<std::pair<QString, QString>> hojas;
    QStringList sinEstructura;
    QString error; // the reader's complaint, empty when well formed
};

MensajeLeido LeerPain008(const QByteArray &xml);

// The document with the values that change with every export (message and payment
// ids, creation moment) blanked, so two exports of the same lines can be compared.
QByteArray SinIdentidad(QByteArray xml);
} // namespace Fixtura
