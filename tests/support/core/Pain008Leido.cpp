/*
 * Checks exported pain.008 documents in two independent ways: xmllint validates a file against the
 * schema, and LeerPain008 reads the XML into plain structures. The reader keeps a stack of open
 * elements, adds a payment or transaction when its start tag appears, and at each end tag passes
 * the collected text to Hoja, which stores it by path. A test should ask EsquemaPain008 for the
 * schema before calling ErroresEsquema, since it also finds out whether xmllint is available.
 * SinIdentidad works on the raw bytes, without the parser.
 */
#include "Pain008Leido.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace Fixtura {
// motivo must not be null: it is written without a test on both failing paths. It is left
// untouched on success.
std::optional<QString> EsquemaPain008(QString *motivo)
{
    // The published schema is kept in the repository, so a clone on its own validates.
    const QString esquema = QStringLiteral(UNIRQ19_SOURCE_DIR "/data/schemas/pain.008.001.02.xsd");
    if (!QFileInfo::exists(esquema)) {
        *motivo = QStringLiteral("no schema at ") + esquema;
        return std::nullopt;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        *motivo = QStringLiteral("xmllint (libxml2-utils) is not installed");
        return std::nullopt;
    }
    return esquema;
}

QString ErroresEsquema(const QString &esquema, const QString &fichero)
{
    QProcess p;
    // --noout keeps xmllint from printing the document itself, so only its messages remain.
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), esquema, fichero});
    // The wait is false after two minutes, and also when the process could not be started.
    if (!p.waitForFinished(120000))
        return QStringLiteral("xmllint did not finish");
    // The exit code means something only after a normal exit, so both are tested.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardError());
}

namespace {
// Stores one text value by its path below the message element. It goes down three levels, from
// message to payment to transaction, taking the last payment and its last transaction as the
// current ones, because LeerPain008 appends them at their start tags. A repeated element
// overwrites the earlier value, except for address lines and debtor ids, which are collected in
// lists.
void Hoja(MensajeLeido &m, const QString &ruta, const QString &v)
{
    if (ruta == u"GrpHdr/MsgId")
        m.id = v;
    else if (ruta == u"GrpHdr/CreDtTm")
        m.creacion = v;
    else if (ruta == u"GrpHdr/NbOfTxs")
        m.transacciones = v;
    else if (ruta == u"GrpHdr/CtrlSum")
        m.suma = v;
    else if (ruta == u"GrpHdr/InitgPty/Nm")
        m.presentador = v;
    else if (ruta == u"GrpHdr/InitgPty/Id/OrgId/Othr/Id")
        m.idPresentador = v;
    // Header values end here; past this point last() needs a payment to exist.
    if (!ruta.startsWith(u"PmtInf/") || m.pagos.isEmpty())
        return;
    PagoLeido &p = m.pagos.last();
    // Drops the seven characters of "PmtInf/", so the comparisons below are relative to the
    // payment.
    const QString rp = ruta.mid(7);
    if (rp == u"PmtInfId")
        p.id = v;
    else if (rp == u"PmtMtd")
        p.metodo = v;
    else if (rp == u"NbOfTxs")
        p.transacciones = v;
    else if (rp == u"CtrlSum")
        p.suma = v;
    else if (rp == u"PmtTpInf/SvcLvl/Cd")
        p.servicio = v;
    else if (rp == u"PmtTpInf/LclInstrm/Cd")
        p.instrumento = v;
    else if (rp == u"PmtTpInf/SeqTp")
        p.secuencia = v;
    else if (rp == u"ReqdColltnDt")
        p.fecha = v;
    else if (rp == u"Cdtr/Nm")
        p.acreedor = v;
    else if (rp == u"Cdtr/PstlAdr/Ctry")
        p.paisAcreedor = v;
    else if (rp == u"Cdtr/PstlAdr/AdrLine")
        p.direccionAcreedor.append(v);
    else if (rp == u"CdtrAcct/Id/IBAN")
        p.ibanAcreedor = v;
    else if (rp == u"CdtrAgt/FinInstnId/BIC")
        p.bicAcreedor = v;
    else if (rp == u"CdtrAgt/FinInstnId/Othr/Id")
        p.otroAcreedor = v;
    else if (rp == u"ChrgBr")
        p.gastos = v;
    else if (rp == u"BtchBookg")
        p.lote = v;
    else if (rp == u"Cdtr/PstlAdr/PstCd")
        p.codigoPostalAcreedor = v;
    else if (rp == u"Cdtr/PstlAdr/TwnNm")
        p.poblacionAcreedor = v;
    else if (rp == u"CdtrSchmeId/Id/PrvtId/Othr/Id")
        p.idEsquema = v;
    else if (rp == u"CdtrSchmeId/Id/PrvtId/Othr/SchmeNm/Prtry")
        p.nombreEsquema = v;
    if (!rp.startsWith(u"DrctDbtTxInf/") || p.adeudos.isEmpty())
        return;
    TransaccionLeida &t = p.adeudos.last();
    // Thirteen is the length of "DrctDbtTxInf/": PmtInf/DrctDbtTxInf/InstdAmt has become InstdAmt
    // by now.
    const QString rt = rp.mid(13);
    if (rt == u"PmtId/EndToEndId")
        t.endToEnd = v;
    else if (rt == u"InstdAmt")
        t.importe = v;
    else if (rt == u"DrctDbtTx/MndtRltdInf/MndtId")
        t.mandato = v;
    else if (rt == u"DrctDbtTx/MndtRltdInf/DtOfSgntr")
        t.firma = v;
    else if (rt == u"DrctDbtTx/CdtrSchmeId/Id/PrvtId/Othr/Id")
        t.acreedor = v;
    else if (rt == u"DrctDbtTx/CdtrSchmeId/Id/PrvtId/Othr/SchmeNm/Prtry")
        t.esquema = v;
    else if (rt == u"DbtrAgt/FinInstnId/BIC")
        t.bicDeudor = v;
    else if (rt == u"DbtrAgt/FinInstnId/Othr/Id")
        t.otroDeudor = v;
    else if (rt == u"Dbtr/Nm")
        t.nombre = v;
    else if (rt == u"Dbtr/PstlAdr/Ctry")
        t.pais = v;
    else if (rt == u"Dbtr/PstlAdr/AdrLine")
        t.direccion.append(v);
    else if (rt == u"DbtrAcct/Id/IBAN")
        t.iban = v;
    else if (rt == u"Purp/Cd")
        t.proposito = v;
    else if (rt == u"RmtInf/Ustrd")
        t.concepto = v;
    else if (rt == u"Dbtr/PstlAdr/PstCd")
        t.codigoPostal = v;
    else if (rt == u"Dbtr/PstlAdr/TwnNm")
        t.poblacion = v;
    else if (rt == u"PmtTpInf/CtgyPurp/Cd")
        t.categoria = v;
    else if (rt == u"DrctDbtTx/MndtRltdInf/AmdmntInd")
        t.modificacion = v;
    else if (rt == u"Dbtr/Id/OrgId/Othr/Id" || rt == u"Dbtr/Id/PrvtId/Othr/Id") {
        // The third part of the path, counted from 0 as index 2, is the branch: OrgId in
        // Dbtr/Id/OrgId/Othr/Id.
        t.ramaId = rt.section(u'/', 2, 2);
        t.idDeudor.append(v);
    }
}
} // namespace

MensajeLeido LeerPain008(const QByteArray &xml)
{
    MensajeLeido m;
    QXmlStreamReader r(xml);
    QStringList pila;
    QString texto;         // entities may split one element's text into several pieces
    QList<bool> poblacion; // of each open PstlAdr: a TwnNm seen
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // An empty stack at a start tag means the root element, whose namespace is that of the
            // document.
            if (pila.isEmpty())
                m.espacio = r.namespaceUri().toString();
            pila.append(r.name().toString());
            // Discards the line break and indentation that the parent had before this child.
            texto.clear();
            // The first two levels, the root and the message element, are left out, so the path is
            // empty for both of them.
            const QString ruta = pila.mid(2).join(u'/');
            // A stack of flags that moves with the open addresses: pushed here, set by a TwnNm
            // inside, popped at the end tag.
            if (r.name() == u"PstlAdr")
                poblacion.append(false);
            else if (r.name() == u"TwnNm" && !poblacion.isEmpty())
                poblacion.last() = true;
            // Created at the start tag so that the leaves inside, whose end tags come first, find
            // their payment or transaction ready in Hoja.
            if (ruta == u"PmtInf")
                m.pagos.append(PagoLeido{});
            else if (ruta == u"PmtInf/DrctDbtTxInf" && !m.pagos.isEmpty())
                m.pagos.last().adeudos.append(TransaccionLeida{});
            else if (ruta.endsWith(u"/InstdAmt") && !m.pagos.isEmpty() && !m.pagos.last().adeudos.isEmpty())
                m.pagos.last().adeudos.last().moneda = r.attributes().value(QStringLiteral("Ccy")).toString();
        } else if (t == QXmlStreamReader::Characters) {
            texto += r.text();
        } else if (t == QXmlStreamReader::EndElement) {
            // Taken before the stack is popped, so it still includes the element being closed.
            const QString ruta = pila.mid(2).join(u'/');
            // Elements holding only other elements have blank text by now and are skipped. The
            // value itself is stored untrimmed, so a test can see stray spaces.
            if (!texto.trimmed().isEmpty()) {
                Hoja(m, ruta, texto);
                m.hojas.append({ruta, texto});
            }
            // The order of the conditions matters: takeLast() runs just for a closing PstlAdr, and
            // removes its flag whether or not a town was seen.
            if (r.name() == u"PstlAdr" && !poblacion.isEmpty() && !poblacion.takeLast())
                m.sinEstructura.append(ruta);
            // Without this the child's text would be taken for text of its parent at the parent's
            // end tag.
            texto.clear();
            pila.removeLast();
        }
    }
    // What was read before the error stays in the result, so a test should look at error first.
    if (r.hasError())
        m.error = r.errorString();
    return m;
}

QByteArray SinIdentidad(QByteArray xml)
{
    // Matches only tags written exactly like this, without prefix or attributes.
    for (const char *e : {"MsgId", "CreDtTm", "PmtInfId"}) {
        const QByteArray abre = QByteArray("<") + e + '>', cierra = QByteArray("</") + e + '>';
        for (qsizetype i = xml.indexOf(abre); i >= 0; i = xml.indexOf(abre, i + 1)) {
            const qsizetype fin = xml.indexOf(cierra, i);
            if (fin < 0)
                break;
            // Removes the content and keeps both tags: <MsgId>ABC</MsgId> becomes <MsgId></MsgId>.
            // A missing element therefore still shows as a difference between two exports.
            xml.remove(i + abre.size(), fin - i - abre.size());
        }
    }
    return xml;
}
} // namespace Fixtura
