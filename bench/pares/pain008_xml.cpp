// The peer of the XML export: a bare QtCore program that reads a remittance twice
// (counts and sums first, as the header needs them) and writes the same elements
// with QXmlStreamWriter, indented alike, into a temporary file it syncs and renames
// over the target. It knows one group and one sequence type, trims values and
// splits the address at its "NNNNN TOWN" line; no check, no reduction of texts.
//     pain008_xml REMESA.Q19 SALIDA.xml
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QXmlStreamWriter>

#include <cstdio>
#include <unistd.h>

namespace {
// Positions are 1-based, hence the minus one. Latin-1 maps each byte to one character, so byte
// positions and widths hold. A position past the end of a short record gives an empty string.
QString Campo(const QByteArray &r, int inicio, int largo)
{
    return QString::fromLatin1(r.mid(inicio - 1, largo)).trimmed();
}

// Integer arithmetic keeps the cents exact, and the padding keeps a leading zero: 123405 gives
// 1234.05.
QString Importe(qint64 c)
{
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// Takes eight characters as year, month and day: 20260115 becomes 2026-01-15.
QString Fecha(const QByteArray &r, int inicio)
{
    const QString f = Campo(r, inicio, 8);
    return f.left(4) + u'-' + f.mid(4, 2) + u'-' + f.mid(6, 2);
}

void Hoja(QXmlStreamWriter &x, const QString &n, const QString &v)
{
    x.writeTextElement(n, v);
}

// The address is three adjoining fields of 50, 50 and 40 characters from inicio; pais is the
// 1-based position of the two-letter country code.
void Direccion(QXmlStreamWriter &x, const QByteArray &r, int inicio, int pais)
{
    const QString l[] = {Campo(r, inicio, 50), Campo(r, inicio + 50, 50), Campo(r, inicio + 100, 40)};
    int ciudad = -1;
    // The second line is tried first, then the third, then the first; the first match wins. In
    // "08001 BARCELONA" the sixth character is a blank and the first five read as 8001, so the
    // code is 08001 and the town BARCELONA.
    for (int i : {1, 2, 0})
        if (ciudad < 0 && l[i].size() > 6 && l[i].at(5) == u' ' && l[i].left(5).toInt() > 0)
            ciudad = i;
    // Without a town line the whole element is left out, country included.
    if (ciudad < 0)
        return;
    x.writeStartElement(QStringLiteral("PstlAdr"));
    Hoja(x, QStringLiteral("PstCd"), l[ciudad].left(5));
    Hoja(x, QStringLiteral("TwnNm"), l[ciudad].mid(6).trimmed());
    Hoja(x, QStringLiteral("Ctry"), Campo(r, pais, 2));
    for (int i = 0; i < 3; ++i)
        if (i != ciudad && !l[i].isEmpty())
            Hoja(x, QStringLiteral("AdrLine"), l[i]);
    x.writeEndElement();
}

// Nests the names from the outside in, with the value as text of the innermost: PmtId, then
// EndToEndId, then the reference.
void Envolver(QXmlStreamWriter &x, std::initializer_list<const char16_t *> nombres, const QString &v)
{
    for (const char16_t *n : nombres)
        x.writeStartElement(QString::fromUtf16(n));
    x.writeCharacters(v);
    // Each call closes the element opened last, so the count is enough and no names are needed.
    for (size_t i = 0; i < nombres.size(); ++i)
        x.writeEndElement();
}

// The schema fixes the sequence of these children, so the order of the writes matters.
void Adeudo(QXmlStreamWriter &x, const QByteArray &r)
{
    x.writeStartElement(QStringLiteral("DrctDbtTxInf"));
    Envolver(x, {u"PmtId", u"EndToEndId"}, Campo(r, 11, 35));
    const QString categoria = Campo(r, 85, 4);
    if (!categoria.isEmpty())
        Envolver(x, {u"PmtTpInf", u"CtgyPurp", u"Cd"}, categoria);
    x.writeStartElement(QStringLiteral("InstdAmt"));
    x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    // Eleven digits of cents can exceed 32 bits, hence the 64-bit conversion; 00000012345 is
    // written as 123.45.
    x.writeCharacters(Importe(Campo(r, 89, 11).toLongLong()));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("DrctDbtTx"));
    x.writeStartElement(QStringLiteral("MndtRltdInf"));
    Hoja(x, QStringLiteral("MndtId"), Campo(r, 46, 35));
    Hoja(x, QStringLiteral("DtOfSgntr"), Fecha(r, 100));
    Hoja(x, QStringLiteral("AmdmntInd"), QStringLiteral("false"));
    x.writeEndElement();
    x.writeEndElement();
    const QString bic = Campo(r, 108, 11);
    // The agent element is written even when the BIC is blank, with NOTPROVIDED as its identifier.
    if (bic.isEmpty())
        Envolver(x, {u"DbtrAgt", u"FinInstnId", u"Othr", u"Id"}, QStringLiteral("NOTPROVIDED"));
    else
        Envolver(x, {u"DbtrAgt", u"FinInstnId", u"BIC"}, bic);
    x.writeStartElement(QStringLiteral("Dbtr"));
    Hoja(x, QStringLiteral("Nm"), Campo(r, 119, 70));
    Direccion(x, r, 189, 329);
    const QString id = Campo(r, 332, 36);
    // Index 330 is position 331, just before the identifier. A non-empty identifier proves the
    // record reaches beyond it, so at() stays in range.
    if (!id.isEmpty())
        Envolver(x, {u"Id", r.at(330) == '1' ? u"OrgId" : u"PrvtId", u"Othr", u"Id"}, id);
    x.writeEndElement();
    Envolver(x, {u"DbtrAcct", u"Id", u"IBAN"}, Campo(r, 404, 34));
    const QString concepto = Campo(r, 442, 140);
    if (!concepto.isEmpty())
        Envolver(x, {u"RmtInf", u"Ustrd"}, concepto);
    x.writeEndElement();
}

// Calls porLinea for each line in file order, holding one at a time; false means the file could
// not be opened.
template <typename F> bool Recorrer(const char *fichero, F porLinea)
{
    QFile f(QString::fromLocal8Bit(fichero));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        QByteArray l = f.readLine();
        // readLine keeps the line end, so both CR LF and bare LF are removed here.
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        porLinea(l);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QByteArray r01, r02;
    qint64 adeudos = 0, centimos = 0;
    // If several 01 or 02 records occur, the last of each is kept.
    Recorrer(argv[1], [&](const QByteArray &l) {
        if (l.startsWith("01"))
            r01 = l;
        else if (l.startsWith("02"))
            r02 = l;
        else if (l.startsWith("03")) {
            ++adeudos;
            centimos += Campo(l, 89, 11).toLongLong();
        }
    });
    // The temporary file sits beside the target, so the rename stays within one file system.
    const QString destino = QString::fromLocal8Bit(argv[2]), temporal = destino + QStringLiteral(".tmp");
    QFile out(temporal);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    x.writeStartDocument();
    // Called before any element is open, so the declaration lands on Document, the next one
    // started.
    x.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02"));
    x.writeStartElement(QStringLiteral("Document"));
    x.writeStartElement(QStringLiteral("CstmrDrctDbtInitn"));
    x.writeStartElement(QStringLiteral("GrpHdr"));
    const QDateTime ahora = QDateTime::currentDateTime();
    // Up to 18 characters plus a 17-character suffix make at most 35, the longest MsgId the schema
    // takes.
    Hoja(x, QStringLiteral("MsgId"),
         Campo(r01, 124, 18) + ahora.toString(QStringLiteral("-yyyyMMddHHmmss-1")));
    Hoja(x, QStringLiteral("CreDtTm"), ahora.toString(Qt::ISODate));
    Hoja(x, QStringLiteral("NbOfTxs"), QString::number(adeudos));
    Hoja(x, QStringLiteral("CtrlSum"), Importe(centimos));
    x.writeStartElement(QStringLiteral("InitgPty"));
    Hoja(x, QStringLiteral("Nm"), Campo(r01, 46, 70));
    Envolver(x, {u"Id", u"OrgId", u"Othr", u"Id"}, Campo(r01, 11, 35));
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("PmtInf"));
    Hoja(x, QStringLiteral("PmtInfId"), Campo(r01, 124, 18) + QStringLiteral("-1"));
    Hoja(x, QStringLiteral("PmtMtd"), QStringLiteral("DD"));
    Hoja(x, QStringLiteral("BtchBookg"), QStringLiteral("true"));
    Hoja(x, QStringLiteral("NbOfTxs"), QString::number(adeudos));
    Hoja(x, QStringLiteral("CtrlSum"), Importe(centimos));
    x.writeStartElement(QStringLiteral("PmtTpInf"));
    Envolver(x, {u"SvcLvl", u"Cd"}, QStringLiteral("SEPA"));
    Envolver(x, {u"LclInstrm", u"Cd"}, QStringLiteral("CORE"));
    Hoja(x, QStringLiteral("SeqTp"), QStringLiteral("RCUR"));
    x.writeEndElement();
    Hoja(x, QStringLiteral("ReqdColltnDt"), Fecha(r02, 46));
    x.writeStartElement(QStringLiteral("Cdtr"));
    Hoja(x, QStringLiteral("Nm"), Campo(r02, 54, 70));
    Direccion(x, r02, 124, 264);
    x.writeEndElement();
    Envolver(x, {u"CdtrAcct", u"Id", u"IBAN"}, Campo(r02, 266, 34));
    Envolver(x, {u"CdtrAgt", u"FinInstnId", u"Othr", u"Id"}, QStringLiteral("NOTPROVIDED"));
    Hoja(x, QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
    // Opened by hand because Othr holds two children, while Envolver nests a single value.
    x.writeStartElement(QStringLiteral("CdtrSchmeId"));
    x.writeStartElement(QStringLiteral("Id"));
    x.writeStartElement(QStringLiteral("PrvtId"));
    x.writeStartElement(QStringLiteral("Othr"));
    Hoja(x, QStringLiteral("Id"), Campo(r02, 11, 35));
    Envolver(x, {u"SchmeNm", u"Prtry"}, QStringLiteral("SEPA"));
    // Closes Othr, PrvtId, Id and CdtrSchmeId, leaving PmtInf open for the debits.
    for (int i = 0; i < 4; ++i)
        x.writeEndElement();
    Recorrer(argv[1], [&](const QByteArray &l) {
        if (l.startsWith("03"))
            Adeudo(x, l);
    });
    // Also closes PmtInf, CstmrDrctDbtInitn and Document, which are still open.
    x.writeEndDocument();
    // flush hands Qt's buffer to the system before fsync forces it to disk. Any failure returns
    // before the rename, leaving the target as it was.
    if (x.hasError() || !out.flush() || ::fsync(out.handle()) != 0)
        return 1;
    out.close();
    // std::rename replaces an existing target in one step, whereas QFile::rename refuses to
    // overwrite.
    return std::rename(temporal.toLocal8Bit().constData(), destino.toLocal8Bit().constData()) == 0 ? 0 : 1;
}
