#pragma once
// The example remittances shipped in examples/remesas/, made here so that their
// totals, account numbers and creditor identifiers are right by construction. A test
// compares the committed files with this output; with UNIRQ19_ESCRIBIR_EJEMPLOS=1
// in the environment it writes them afresh.
#include <QByteArray>
#include <QList>
#include <QString>

namespace Fixtura {
struct Ejemplo {
    QString nombre; // file name in examples/remesas/
    QByteArray bytes;
    bool esRemesa;      // false for the files the type check must refuse
    bool limpia = true; // false for the one with problems planted for the check
};

QList<Ejemplo> Ejemplos();

// A Spanish IBAN for bank, office and account number, with both the national and
// the IBAN check digits worked out.
QString IbanEspanol(const QString &entidad, const QString &oficina, const QString &cuenta);

// The SEPA creditor identifier: country, check digits, business code and NIF.
QString IdentificadorAcreedor(const QString &nif, const QString &sufijo = QStringLiteral("000"));

// A company NIF (CIF) with its control digit: letter and seven digits given.
QString CifConControl(QChar letra, const QString &siete);
} // namespace Fixtura
