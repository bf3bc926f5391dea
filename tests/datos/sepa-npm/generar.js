// Direct debit messages written by another program, the npm package "sepa", for the
// reader's tests. Run by scripts/datos-sepa-npm; the files it writes are kept here and
// the tests read those, never npm. Dates are fixed so that a new run gives the same files.
"use strict";
const fs = require("fs");
const path = require("path");
const SEPA = require("sepa");

const destino = process.argv[2] || __dirname;

function adeudos(version, fichero, conCambio) {
  const doc = new SEPA.Document(version);
  doc.grpHdr.id = "NPM-" + version.replace(/\./g, "") + "-0001";
  doc.grpHdr.created = new Date("2026-01-10T09:30:00Z");
  doc.grpHdr.initiatorName = "Academia de Prueba SL";

  const deudores = [
    ["García López María", "ES7921000813610123456789", "CAIXESBBXXX", "MND-0001", "2024-03-17", 45.0, "Cuota enero 2026", "FRST"],
    ["Fernández Ruiz Javier", "ES6000491500051234567892", "BSCHESMMXXX", "MND-0002", "2023-09-01", 62.5, "Cuota enero 2026", "RCUR"],
    ["Martínez Sáenz Lucía", "ES1801822010110201556677", "BBVAESMMXXX", "MND-0003", "2022-05-20", 38.15, "Matrícula y cuota", "RCUR"],
  ];
  for (const secuencia of ["FRST", "RCUR"]) {
    const info = doc.createPaymentInfo();
    info.collectionDate = new Date("2026-01-15");
    info.creditorIBAN = "ES9121000418450200051332";
    info.creditorBIC = "CAIXESBBXXX";
    info.creditorName = "Academia de Prueba SL";
    info.creditorStreet = "Calle Mayor 14";
    info.creditorCity = "26001 Logroño";
    info.creditorCountry = "ES";
    info.creditorId = "ES97000B12345678";
    info.sequenceType = secuencia;
    info.batchBooking = true;
    doc.addPaymentInfo(info);
    for (const [nombre, iban, bic, mandato, firma, importe, concepto, sec] of deudores) {
      if (sec !== secuencia) continue;
      const tx = info.createTransaction();
      tx.debtorName = nombre;
      tx.debtorIBAN = SEPA.checksumIBAN("ES00" + iban.slice(4));
      tx.debtorBIC = bic;
      tx.debtorStreet = "Calle Portales 21";
      tx.debtorCity = "26001 Logroño";
      tx.debtorCountry = "ES";
      tx.mandateId = mandato;
      tx.mandateSignatureDate = new Date(firma);
      tx.amount = importe;
      tx.remittanceInfo = concepto;
      tx.end2endId = "REF-" + mandato;
      if (conCambio && mandato === "MND-0002")
        tx.amendment = { originalCreditorSchemeId: SEPA.checksumCreditorID("ES00000B87654321") };
      info.addTransaction(tx);
    }
  }
  fs.writeFileSync(path.join(destino, fichero), doc.toString());
}

function transferencia(fichero) {
  const doc = new SEPA.Document("pain.001.001.09");
  doc.grpHdr.id = "NPM-TRF-0001";
  doc.grpHdr.created = new Date("2026-01-10T09:30:00Z");
  doc.grpHdr.initiatorName = "Academia de Prueba SL";
  const info = doc.createPaymentInfo();
  info.requestedExecutionDate = new Date("2026-01-15");
  info.debtorIBAN = "ES9121000418450200051332";
  info.debtorBIC = "CAIXESBBXXX";
  info.debtorName = "Academia de Prueba SL";
  doc.addPaymentInfo(info);
  const tx = info.createTransaction();
  tx.creditorName = "Proveedor SA";
  tx.creditorIBAN = "ES7921000813610123456789";
  tx.creditorBIC = "CAIXESBBXXX";
  tx.amount = 120.0;
  tx.remittanceInfo = "Factura 54";
  tx.end2endId = "TRF-54";
  info.addTransaction(tx);
  fs.writeFileSync(path.join(destino, fichero), doc.toString());
}

adeudos("pain.008.001.02", "adeudos-001-02.xml", false);
adeudos("pain.008.001.08", "adeudos-001-08.xml", true);
transferencia("transferencias-001-09.xml");
