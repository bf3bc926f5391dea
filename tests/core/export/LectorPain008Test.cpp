// Reading pain.008 messages as Cuaderno 19.14 lines: what each value becomes, what
// is reported where it does not fit, and what refuses a document.
#include "Registros.h"
#include "check/Comprobar.h"
#include "export/LectorPain008.h"
#include "workbench/RegistroQ19.h"

#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// The version lives only in this namespace, which is why the tests below turn a good message into
// one of another kind by replacing that text.
const char *const Espacio02 = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02";

// A message of one payment information, its transactions given as XML.
QByteArray Mensaje(const QByteArray &transacciones, const QByteArray &cabecera = {},
                   const char *espacio = Espacio02, const QByteArray &pago = {})
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"" + QByteArray(espacio) +
                   "\">\n<CstmrDrctDbtInitn>\n<GrpHdr>\n<MsgId>MSG-1</MsgId>\n"
                   "<CreDtTm>2026-01-10T12:00:00</CreDtTm>\n" +
                   cabecera +
                   "<InitgPty><Nm>ACADEMIA DE PRUEBA SL</Nm></InitgPty>\n</GrpHdr>\n"
                   "<PmtInf>\n<PmtInfId>P1</PmtInfId>\n<PmtMtd>DD</PmtMtd>\n"
                   "<PmtTpInf><SvcLvl><Cd>SEPA</Cd></SvcLvl><LclInstrm><Cd>CORE</Cd></LclInstrm>"
                   "<SeqTp>RCUR</SeqTp></PmtTpInf>\n"
                   "<ReqdColltnDt>2026-01-15</ReqdColltnDt>\n"
                   "<Cdtr><Nm>ACADEMIA DE PRUEBA SL</Nm></Cdtr>\n"
                   "<CdtrAcct><Id><IBAN>ES9121000418450200051332</IBAN></Id></CdtrAcct>\n"
                   "<CdtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id></Othr></FinInstnId></CdtrAgt>\n" +
                   pago +
                   "<CdtrSchmeId><Id><PrvtId><Othr><Id>ES97000B12345678</Id><SchmeNm><Prtry>SEPA</Prtry>"
                   "</SchmeNm></Othr></PrvtId></Id></CdtrSchmeId>\n" +
                   transacciones + "</PmtInf>\n</CstmrDrctDbtInitn>\n</Document>\n";
    return x;
}

// One transaction; extra goes inside it, after the debtor's account.
QByteArray Transaccion(const QByteArray &ref, const QByteArray &importe,
                       const QByteArray &deudor = "<Nm>DEUDOR</Nm>", const QByteArray &extra = {})
{
    return "<DrctDbtTxInf>\n<PmtId><EndToEndId>" + ref + "</EndToEndId></PmtId>\n<InstdAmt Ccy=\"EUR\">" +
           importe + "</InstdAmt>\n<DrctDbtTx><MndtRltdInf><MndtId>M-" + ref +
           "</MndtId><DtOfSgntr>2025-09-01</DtOfSgntr></MndtRltdInf></DrctDbtTx>\n"
           "<DbtrAgt><FinInstnId><BIC>CAIXESBBXXX</BIC></FinInstnId></DbtrAgt>\n<Dbtr>" +
           deudor + "</Dbtr>\n<DbtrAcct><Id><IBAN>ES7921000813610123456789</IBAN></Id></DbtrAcct>\n" + extra +
           "<RmtInf><Ustrd>CUOTA ENERO</Ustrd></RmtInf>\n</DrctDbtTxInf>\n";
}

// Drops the filling blanks but keeps leading zeros, so numeric fields are compared at full width.
QString Campo(const QByteArray &r, Q19::Campo c)
{
    return Q19::Leer(r, c).trimmed();
}

QStringList Textos(const QList<Q19::Hallazgo> &hallazgos)
{
    QStringList t;
    // The text has the form the user meets: file, line, severity and message, as in F.xml:7:
    // error.
    for (const Q19::Hallazgo &h : hallazgos)
        t.append(Q19::TextoHallazgo(h));
    return t;
}

} // namespace

TEST(LectorPain008, EveryValueGoesToItsField)
{
    // The header states one transaction and 12.34, which agree with the single debit. Together
    // with values that all fit, that is what allows the empty list of findings expected below.
    const QByteArray xml =
        Mensaje(Transaccion("R1", "12.34",
                            "<Nm>MUÑOZ Y CIA</Nm><PstlAdr><Ctry>ES</Ctry><AdrLine>CALLE MAYOR 1</AdrLine>"
                            "<AdrLine>26001 LOGRONO</AdrLine></PstlAdr><Id><PrvtId><Othr><Id>12345678Z</Id>"
                            "</Othr></PrvtId></Id>",
                            "<Purp><Cd>CASH</Cd></Purp>\n"),
                "<NbOfTxs>1</NbOfTxs><CtrlSum>12.34</CtrlSum>");
    const Q19::LecturaPain008 r = Q19::LeerPain008(xml, QStringLiteral("R.xml"));
    ASSERT_TRUE(r.aceptada) << r.motivo.toStdString();
    EXPECT_EQ(Forma(r.lineas), QStringLiteral("01 02 R1 04 05 99"));
    EXPECT_EQ(Textos(r.hallazgos), QStringList());
    // The size is in bytes: the Ñ takes two in the XML and has to take one in the record, or the
    // record would come out longer and the fields after the name would be displaced.
    for (const QByteArray &l : r.lineas)
        EXPECT_EQ(l.size(), Q19::LargoRegistro);

    const QByteArray &r01 = r.lineas.at(0);
    EXPECT_EQ(Campo(r01, Q19::R01::IdFichero), u"MSG-1");
    EXPECT_EQ(Campo(r01, Q19::R01::FechaCreacion), u"20260110");
    EXPECT_EQ(Campo(r01, Q19::R01::NombrePresentador), u"ACADEMIA DE PRUEBA SL");
    EXPECT_EQ(Campo(r01, Q19::R01::IdPresentador), u"ES97000B12345678"); // the creditor's, for want of one
    const QByteArray &r02 = r.lineas.at(1);
    EXPECT_EQ(Campo(r02, Q19::R02::IdAcreedor), u"ES97000B12345678");
    EXPECT_EQ(Campo(r02, Q19::R02::FechaCobro), u"20260115");
    EXPECT_EQ(Campo(r02, Q19::R02::CuentaAcreedor), u"ES9121000418450200051332");
    const QByteArray &r03 = r.lineas.at(2);
    // These ten bytes are the record type, the edition and the data code; the fields of the table
    // start after them, at position 11.
    EXPECT_EQ(r03.left(10), "0319143003");
    EXPECT_EQ(Campo(r03, Q19::R03::Referencia), u"R1");
    EXPECT_EQ(Campo(r03, Q19::R03::RefMandato), u"M-R1");
    EXPECT_EQ(Campo(r03, Q19::R03::TipoSecuencia), u"RCUR");
    // 12.34 euros as cents, filled with zeros to 11 digits. The group total holds the same cents
    // in 17.
    EXPECT_EQ(Campo(r03, Q19::R03::Importe), u"00000001234");
    EXPECT_EQ(Campo(r03, Q19::R03::FechaFirma), u"20250901");
    EXPECT_EQ(Campo(r03, Q19::R03::Bic), u"CAIXESBBXXX");
    EXPECT_EQ(Campo(r03, Q19::R03::NombreDeudor), u"MUÑOZ Y CIA");
    EXPECT_EQ(Campo(r03, Q19::R03::Direccion1), u"CALLE MAYOR 1");
    EXPECT_EQ(Campo(r03, Q19::R03::Direccion2), u"26001 LOGRONO");
    EXPECT_EQ(Campo(r03, Q19::R03::Pais), u"ES");
    // The identification came under PrvtId, which gives type 2, a person.
    EXPECT_EQ(Campo(r03, Q19::R03::TipoId), u"2");
    EXPECT_EQ(Campo(r03, Q19::R03::IdDeudor), u"12345678Z");
    EXPECT_EQ(Campo(r03, Q19::R03::TipoCuenta), u"A");
    EXPECT_EQ(Campo(r03, Q19::R03::CuentaDeudor), u"ES7921000813610123456789");
    EXPECT_EQ(Campo(r03, Q19::R03::Proposito), u"CASH");
    EXPECT_EQ(Campo(r03, Q19::R03::Concepto), u"CUOTA ENERO");
    EXPECT_EQ(Campo(r.lineas.at(3), Q19::R04::Importe), u"00000000000001234");
    // The count takes in all the records, the 99 itself included: 01, 02, 03, 04, 05 and 99 make
    // 6.
    EXPECT_EQ(Campo(r.lineas.at(5), Q19::R99::Registros), u"0000000006");
    // Each record points at the element it came from.
    EXPECT_EQ(r.origenes.at(2).linea, 18);
    // A record knows the line of its own element, 18, and also that of a single field: the amount
    // stands two lines further down, at 20.
    EXPECT_EQ(r.origenes.at(2).LineaDe(Q19::R03::Importe), 20);
}

TEST(LectorPain008, PaymentInformationsDifferingOnlyInSequenceShareAGroup)
{
    QByteArray dos = Mensaje(Transaccion("A1", "1.00") + Transaccion("A2", "2.00"));
    // A second payment information of the same creditor and date, first debits.
    const qsizetype fin = dos.indexOf("</CstmrDrctDbtInitn>");
    // The 10 covers the nine characters of the closing tag and the line break after it, so the
    // copy is a whole block ready to be inserted.
    QByteArray segunda =
        dos.mid(dos.indexOf("<PmtInf>"), dos.indexOf("</PmtInf>") + 10 - dos.indexOf("<PmtInf>"));
    // The < in the pattern ties it to the end of a value. It matches both the reference A1 and the
    // mandate M-A1, so the copies get mandates of their own as well.
    segunda.replace("RCUR", "FRST").replace("A1<", "B1<").replace("A2<", "B2<");
    // Copied after the changes above, so it also carries FRST; the date is what sets it apart from
    // the second block.
    QByteArray otraFecha = segunda;
    otraFecha.replace("2026-01-15", "2026-02-15").replace("B1<", "C1<").replace("B2<", "C2<");
    dos.insert(fin, segunda + otraFecha);
    const Q19::LecturaPain008 r = Q19::LeerPain008(dos);
    ASSERT_TRUE(r.aceptada) << r.motivo.toStdString();
    // The first two blocks share creditor and date, so their four debits go under one 02 although
    // one is RCUR and the other FRST. The later date opens a second group.
    EXPECT_EQ(Forma(r.lineas), QStringLiteral("01 02 A1 A2 B1 B2 04 02 C1 C2 04 05 99"));
    EXPECT_EQ(Campo(SoloAdeudos(r.lineas).at(2), Q19::R03::TipoSecuencia), u"FRST");
    // The group adds 1.00 + 2.00 + 1.00 + 2.00 = 6.00. The 05 further down adds the 3.00 of the
    // other date and gives 9.00.
    EXPECT_EQ(Campo(r.lineas.at(6), Q19::R04::Importe), u"00000000000000600");
    EXPECT_EQ(Campo(r.lineas.at(11), Q19::R05::Importe), u"00000000000000900");
}

TEST(LectorPain008, WhatDoesNotFitIsCutAndReportedAtItsLine)
{
    // Twelve characters over the 70 that the record keeps for the name.
    const QByteArray largo(82, 'N');
    // One case for each way of not fitting: text too long, a value repeated, an element with no
    // field, and a character the code page lacks. All are warnings, and the debit is kept. Of two
    // remittance texts the first in the document stays, so the one from extra wins and CUOTA ENERO
    // is reported.
    struct Caso {
        const char *nombre;
        QByteArray deudor, extra;
        QString hallazgo;
    } casos[] = {
        {"long debtor name",
         "<Nm>" + largo + "</Nm>",
         {},
         QStringLiteral("F.xml:23: aviso: nombre del deudor de 82 caracteres: se guardan 70")},
        {"second remittance text", "<Nm>D</Nm>", "<RmtInf><Ustrd>OTRO</Ustrd></RmtInf>\n",
         QStringLiteral(
             "F.xml:26: aviso: otro valor de concepto, «CUOTA ENERO»: el registro guarda uno; se descarta")},
        {"amendment details",
         "<Nm>D</Nm>",
         {},
         QStringLiteral(
             "F.xml:21: aviso: modificación del mandato «true» en lugar de «false»: una remesa Q19 no lo "
             "guarda; se descarta\n"
             "F.xml:22: aviso: DrctDbtTx/MndtRltdInf/AmdmntInfDtls/OrgnlMndtId «VIEJO»: el registro 03 "
             "no tiene dónde guardarlo; se descarta")},
        {"fourth address line",
         "<Nm>D</Nm><PstlAdr><AdrLine>1</AdrLine><AdrLine>2</AdrLine><AdrLine>3</AdrLine>"
         "<AdrLine>4</AdrLine></PstlAdr>",
         {},
         QStringLiteral(
             "F.xml:23: aviso: línea de dirección del deudor «4»: el registro guarda tres; se descarta")},
        {"ultimate debtor", "<Nm>D</Nm>", "<UltmtDbtr><Nm>OTRO</Nm></UltmtDbtr>\n",
         QStringLiteral(
             "F.xml:25: aviso: UltmtDbtr/Nm «OTRO»: el registro 03 no tiene dónde guardarlo; se descarta")},
        {"character outside the code page",
         "<Nm>ŁUKASZ</Nm>",
         {},
         QStringLiteral(
             "F.xml:23: aviso: nombre del deudor «ŁUKASZ» tiene caracteres que el registro no puede "
             "guardar: se guardan como «?»")},
    };
    for (const Caso &c : casos) {
        QByteArray t = Transaccion("R1", "1.00", c.deudor, c.extra);
        if (QByteArrayView(c.nombre) == "amendment details")
            t.replace("</DtOfSgntr>",
                      "</DtOfSgntr><AmdmntInd>true</AmdmntInd>\n<AmdmntInfDtls><OrgnlMndtId>VIEJO"
                      "</OrgnlMndtId></AmdmntInfDtls>");
        // The message has no NbOfTxs or CtrlSum, and their absence is not reported, so the
        // findings are just those of the case.
        const Q19::LecturaPain008 r = Q19::LeerPain008(Mensaje(t), QStringLiteral("F.xml"));
        ASSERT_TRUE(r.aceptada) << c.nombre << r.motivo.toStdString();
        EXPECT_EQ(Textos(r.hallazgos).join(u'\n'), c.hallazgo) << c.nombre;
        EXPECT_EQ(SoloAdeudos(r.lineas).size(), 1) << c.nombre;
    }
    const Q19::LecturaPain008 r =
        Q19::LeerPain008(Mensaje(Transaccion("R1", "1.00", "<Nm>" + largo + "</Nm>")));
    // The finding says 70 are kept; this checks that the record really holds them, cut from the
    // start of the name.
    EXPECT_EQ(Campo(SoloAdeudos(r.lineas).at(0), Q19::R03::NombreDeudor), QString(70, u'N'));
}

TEST(LectorPain008, ControlSumsThatDisagreeAreErrors)
{
    // Both figures are wrong on purpose: 3 transactions against 2, and 3.49 against 1.00 + 2.50 =
    // 3.50. They are reported as errors, not warnings, yet the document is accepted and its
    // records are given.
    const QByteArray xml = Mensaje(Transaccion("R1", "1.00") + Transaccion("R2", "2.50"),
                                   "<NbOfTxs>3</NbOfTxs><CtrlSum>3.49</CtrlSum>", Espacio02, "");
    const Q19::LecturaPain008 r = Q19::LeerPain008(xml, QStringLiteral("F.xml"));
    ASSERT_TRUE(r.aceptada) << r.motivo.toStdString();
    EXPECT_EQ(
        Textos(r.hallazgos),
        (QStringList{QStringLiteral("F.xml:7: error: NbOfTxs 3 de la cabecera no es el número de adeudos, 2"),
                     QStringLiteral(
                         "F.xml:7: error: CtrlSum 3.49 de la cabecera no es la suma de los adeudos, 3.50")}));
    // The totals are those of the debits, as for a flat file.
    EXPECT_EQ(Campo(r.lineas.last(), Q19::R99::Importe), u"00000000000000350");
}

TEST(LectorPain008, BadDocumentsAreRefusedWithTheirReason)
{
    // The bad versions of this message are made by changing one thing in it, so the refusal can
    // only come from that change.
    const QByteArray bien = Mensaje(Transaccion("R1", "1.00"));
    QByteArray otraVersion = bien;
    otraVersion.replace("pain.008.001.02", "pain.008.003.02");
    QByteArray transferencia = bien;
    transferencia.replace("pain.008.001.02", "pain.001.001.03");
    QByteArray camt = bien;
    camt.replace("pain.008.001.02", "camt.054.001.02");
    QByteArray grande = bien;
    // In cents this is 100000000000, twelve digits, one more than the amount field holds. Unlike a
    // long name it cannot be cut, so the whole document is refused.
    grande.replace(">1.00<", ">1000000000.00<");
    QByteArray malFormado = bien;
    // The pattern matches only the debtor, as the creditor's name is followed by another closing
    // tag. Nm is left open, and the error comes at the end of the Dbtr tag.
    malFormado.replace("</Nm></Dbtr>", "</Dbtr>");
    const QByteArray bomba = "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY a \"aaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<Document>&b;</Document>";
    // Document and CstmrDrctDbtInitn are the first two levels, so the 31st a is level 33 and goes
    // over the limit. That is 65 + 19 + 31 × 3 = 177 characters, hence column 178; the other
    // elements are not reached.
    QByteArray hondo = "<Document xmlns=\"" + QByteArray(Espacio02) + "\"><CstmrDrctDbtInitn>";
    for (int i = 0; i < 100; ++i)
        hondo += "<a>";
    // The positions are those where the reader stood when it refused, just after the tag at fault.
    // The Document tag is 65 characters long, which gives column 66.
    struct Caso {
        const char *nombre;
        QByteArray documento;
        QString motivo;
    } casos[] = {
        {"another version", otraVersion,
         QStringLiteral("línea 2, columna 66: versión pain.008.003.02 no admitida: se leen pain.008.001.02 y "
                        "pain.008.001.08")},
        {"credit transfer", transferencia,
         QStringLiteral(
             "línea 2, columna 66: es un fichero XML de transferencias, no de adeudos (pain.001.001.03)")},
        {"account notification", camt,
         QStringLiteral("línea 2, columna 66: es un fichero XML de movimientos de cuenta, no de adeudos "
                        "(camt.054.001.02)")},
        {"not a message", "<html><body>hola</body></html>",
         QStringLiteral(
             "línea 1, columna 7: no es un mensaje ISO 20022 de adeudos (pain.008): el documento es «html»")},
        {"cut short", bien.left(bien.indexOf("<Dbtr>")),
         QStringLiteral("línea 23, columna 1: el documento XML termina antes de cerrarse: ¿está cortado?")},
        {"empty", "", QStringLiteral("línea 1, columna 1: el fichero está vacío")},
        {"amount over eleven digits", grande,
         QStringLiteral(
             "línea 20, columna 45: importe 1000000000.00 de más de 11 cifras: no cabe en el registro")},
        {"entity expansion", bomba,
         QStringLiteral(
             "línea 2, columna 91: el documento declara un DTD (<!DOCTYPE>): no se admite, ni se expande "
             "ninguna entidad")},
        {"nesting beyond reason", hondo,
         QStringLiteral(
             "línea 1, columna 178: elementos anidados a más de 32 niveles: no es un mensaje de adeudos")},
    };
    for (const Caso &c : casos) {
        const Q19::LecturaPain008 r = Q19::LeerPain008(c.documento, QStringLiteral("F.xml"));
        EXPECT_FALSE(r.aceptada) << c.nombre;
        EXPECT_EQ(r.motivo, c.motivo) << c.nombre;
        EXPECT_TRUE(r.lineas.isEmpty()) << c.nombre;
    }
    const Q19::LecturaPain008 roto = Q19::LeerPain008(malFormado);
    // Only the position and our own words are compared, so the detail between them is free to
    // vary.
    EXPECT_TRUE(roto.motivo.startsWith(QStringLiteral("línea 23, columna 24: ")))
        << roto.motivo.toStdString();
    EXPECT_TRUE(roto.motivo.contains(QStringLiteral("el XML está mal formado"))) << roto.motivo.toStdString();
}

TEST(LectorPain008, OneHugeTextOrTagStopsTheReading)
{
    // Fed as a file is read, in blocks: the parser never holds more than the bound.
    Q19::LectorPain008 lector(QStringLiteral("F.xml"),
                              [](const QByteArray &, const Q19::OrigenRegistro &) { return true; });
    // The attribute value is left open, so everything fed after it belongs to one tag that does
    // not end, and the parser has to hold all of it.
    lector.Anadir("<?xml version=\"1.0\"?>\n<Document "
                  "xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\"><x a=\"");
    // Blocks of 256 KiB: sixteen of them make the 4 MiB of the limit.
    const QByteArray bloque(256 * 1024, 'a');
    int bloques = 0;
    // Anadir returns false once the reading is refused. The 1000 only ends the loop, after some
    // 250 MiB, if that refusal does not come.
    while (lector.Anadir(bloque) && bloques < 1000)
        ++bloques;
    // The refusal is due at about the sixteenth block; 20 leaves some margin for what the parser
    // holds at a time.
    EXPECT_LT(bloques, 20);
    EXPECT_TRUE(lector.Motivo().contains(QStringLiteral("de más de 4 MiB"))) << lector.Motivo().toStdString();
}

TEST(LectorPain008, ReadingInPiecesGivesWhatReadingWholeGives)
{
    // The Á takes two bytes in UTF-8, so feeding single bytes also splits a character between two
    // calls.
    const QByteArray xml = Mensaje(Transaccion("R1", "1.00", "<Nm>ÁLVAREZ</Nm>") + Transaccion("R2", "2.00"));
    const Q19::LecturaPain008 entero = Q19::LeerPain008(xml);
    ASSERT_TRUE(entero.aceptada);
    QByteArrayList lineas;
    // The reader hands over each record through this function. It captures lineas by reference, so
    // the list is declared before the reader and outlives it.
    Q19::LectorPain008 lector({}, [&](const QByteArray &r, const Q19::OrigenRegistro &) {
        lineas.append(r);
        return true;
    });
    // One byte per call is the hardest split: tags, values and characters are all broken up, and
    // none of these calls may refuse the incomplete input.
    for (qsizetype i = 0; i < xml.size(); ++i)
        ASSERT_TRUE(lector.Anadir(xml.mid(i, 1)));
    // The end of the document has to be announced, since up to then a cut message looks like one
    // still arriving. The lines are compared only after it.
    ASSERT_TRUE(lector.Terminar()) << lector.Motivo().toStdString();
    EXPECT_EQ(lineas, entero.lineas);
}
