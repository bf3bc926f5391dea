#pragma once
// Reading an exported pain.008.001.02 document back, for the tests: validation
// against the ISO 20022 schema with xmllint (an oracle independent of our writer),
// and the values of every payment information and transaction through
// QXmlStreamReader, so a test can compare them with the records they came from.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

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
};

struct PagoLeido {
    QString id, metodo, transacciones, suma, servicio, instrumento, secuencia, fecha;
    QString acreedor, paisAcreedor, ibanAcreedor, bicAcreedor, otroAcreedor, gastos;
    QStringList direccionAcreedor;
    QList<TransaccionLeida> adeudos;
};

struct MensajeLeido {
    QString espacio; // namespace of Document
    QString id, creacion, transacciones, suma, presentador;
    QList<PagoLeido> pagos;
    QString error; // the reader's complaint, empty when well formed
};

MensajeLeido LeerPain008(const QByteArray &xml);
} // namespace Fixtura
