/*
 * Writes a remittance as a pain.008 message, walking its lines more than once. Planificar() goes
 * first, because counts and sums stand in the message ahead of the debits they cover; it sorts the
 * debits into groups by "02" and sequence type. Escribir() then walks the lines again and writes
 * the debits under their groups. The walks must see the same lines, so a RecorridoLineas has to be
 * repeatable. The XML gathers in an Acumulador, which passes it to the destination in large
 * blocks.
 */
#include "Pain008.h"
#include "CamposPain008.h"
#include "DireccionPain008.h"
#include "sepa/SEPA.h"
#include "support/LectorLineas.h"
#include "workbench/Estructura.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QAtomicInteger>
#include <QXmlStreamWriter>
#include <cstring>

namespace Q19 {
namespace {
using namespace Pain008;

// The debits of one payment information: one "02" group, one sequence type.
struct Grupo {
    qsizetype cabecera; // which "02" of the remittance, counted from 0
    QByteArray r02;
    QString secuencia;
    qsizetype adeudos = 0;
    qint64 centimos = 0;
};

struct Plan {
    QByteArray r01; // the first "01"
    QList<Grupo> grupos;
    qsizetype adeudos = 0;
    qint64 centimos = 0;
    // Every group's debits come in one run: a single walk writes them all.
    bool seguidos = true;
};

QString Identificador(const QByteArray &r, const CampoPain008 &c)
{
    return Leer(r, c.campo).trimmed();
}
QString Texto(const QByteArray &r, const CampoPain008 &c)
{
    // Trimmed twice: the reduction can turn a sign at either end into a blank.
    return SEPA::TextoReducido(Leer(r, c.campo).trimmed()).trimmed();
}
// As the totals read it: the message's sums then agree with the file's.
qint64 Centimos(const QByteArray &r)
{
    return LeerImporte(Ver(r, R03::Importe));
}
QString Importe(qint64 centimos)
{
    // 123456 gives "1234.56" and 5 gives "0.05": the cents are padded to two digits.
    return QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}
QString Fecha(const QByteArray &r, const CampoPain008 &c)
{
    // "20261105" gives "2026-11-05"; a field that holds no valid date gives an empty string.
    return QDate::fromString(Leer(r, c.campo), QStringLiteral("yyyyMMdd")).toString(Qt::ISODate);
}

DireccionPain008 Direccion(const QByteArray &r, const CampoPain008 &lineas, const CampoPain008 &pais)
{
    return DireccionDeRegistro(r, lineas.campo, pais.campo);
}

// Groups come out in the order their first debits appear. leido tells whether the walk over the
// lines succeeded; if not, the plan may be partial and must not be used.
Plan Planificar(const RecorridoLineas &recorrer, bool &leido)
{
    Plan plan;
    EstructuraEnCurso forma;
    qsizetype primerGrupo = 0; // the payment informations of the current "02" start here
    qsizetype ultimo = -1;     // that of the previous debit
    QList<bool> cerrado;       // one whose run of debits has ended
    QByteArray r02;
    leido = recorrer([&](const QByteArray &l) {
        const ClaseLinea clase = forma.Pasar(l);
        if (clase == ClaseLinea::Presentador && plan.r01.isEmpty()) {
            plan.r01 = l;
        } else if (clase == ClaseLinea::Cabecera) {
            r02 = l;
            // The search for a group starts here, so a sequence type already met under an earlier
            // "02" opens a group of its own. An "02" without debits leaves none.
            primerGrupo = plan.grupos.size();
        } else if (clase == ClaseLinea::Adeudo && EsAdeudoContable(l) && forma.Grupo() >= 0) {
            // The test above is repeated in Escribir(): if the two differed, the counts and sums
            // told would not match the debits written.
            const QString secuencia = Identificador(l, SeqTp);
            qsizetype g = primerGrupo;
            while (g < plan.grupos.size() && plan.grupos.at(g).secuencia != secuencia)
                ++g;
            if (g == plan.grupos.size()) {
                plan.grupos.append({forma.Grupo(), r02, secuencia, 0, 0});
                cerrado.append(false);
            }
            // FRST, RCUR, FRST under one "02" give groups 0, 1 and 0 again: group 0 was closed
            // when RCUR came, so seguidos turns false. FRST, FRST, RCUR leave it true.
            if (g != ultimo) {
                if (ultimo >= 0)
                    cerrado[ultimo] = true;
                if (cerrado.at(g))
                    plan.seguidos = false;
                ultimo = g;
            }
            const qint64 c = Centimos(l);
            plan.grupos[g].adeudos += 1;
            plan.grupos[g].centimos += c;
            plan.adeudos += 1;
            plan.centimos += c;
        }
    });
    return plan;
}

// Element names made once: QXmlStreamWriter takes a QString for every name.
template <const CampoPain008 &C> const QString &Nombre()
{
    static const QString n = C.elemento();
    return n;
}

class Escritor {
public:
    explicit Escritor(QXmlStreamWriter &xml) : x(xml) {}

    template <const CampoPain008 &C> void Hoja(const QString &valor)
    {
        x.writeTextElement(Nombre<C>(), valor);
    }
    // Optional elements are left out when blank: the schema takes no empty text.
    template <const CampoPain008 &C> void Opcional(const QString &valor)
    {
        if (!valor.isEmpty())
            Hoja<C>(valor);
    }
    template <const CampoPain008 &C> void Fijo() { Hoja<C>(FijoDe<C>()); }
    void Abrir(const QString &nombre) { x.writeStartElement(nombre); }
    void Cerrar() { x.writeEndElement(); }
    // Closes the n innermost elements, so n must match the Abrir() calls still open at that point.
    void Cerrar(int n)
    {
        while (n-- > 0)
            x.writeEndElement();
    }
    template <const CampoPain008 &C> void Importe(qint64 centimos)
    {
        x.writeStartElement(Nombre<C>());
        x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        // Qualified, because the member of the same name hides the function that formats the
        // cents.
        x.writeCharacters(Q19::Importe(centimos));
        x.writeEndElement();
    }

    template <const CampoPain008 &PstCd, const CampoPain008 &TwnNm, const CampoPain008 &Ctry,
              const CampoPain008 &AdrLine, const CampoPain008 &AdrLine2>
    void Direccion(const DireccionPain008 &d)
    {
        if (!d.completa())
            return;
        Abrir(QStringLiteral("PstlAdr"));
        Opcional<PstCd>(d.codigoPostal);
        Hoja<TwnNm>(d.poblacion);
        Hoja<Ctry>(d.pais);
        if (!d.lineas.isEmpty())
            Hoja<AdrLine>(d.lineas.at(0));
        if (d.lineas.size() > 1)
            Hoja<AdrLine2>(d.lineas.at(1));
        Cerrar();
    }

private:
    template <const CampoPain008 &C> static const QString &FijoDe()
    {
        static const QString v = QString::fromLatin1(C.fijo);
        return v;
    }
    QXmlStreamWriter &x;
};

void Cabecera(Escritor &e, const Plan &plan, const QString &mensaje, const QDateTime &momento)
{
    e.Abrir(QStringLiteral("GrpHdr"));
    e.Hoja<MsgId>(mensaje);
    e.Hoja<CreDtTm>(momento.toString(Qt::ISODate));
    e.Hoja<NbOfTxs>(QString::number(plan.adeudos));
    e.Hoja<CtrlSum>(Importe(plan.centimos));
    e.Abrir(QStringLiteral("InitgPty"));
    e.Hoja<Presentador>(Texto(plan.r01, Presentador));
    const QString id = Identificador(plan.r01, IdPresentador);
    // Without an identification the whole Id branch is left out, not just its leaf: an Id with
    // nothing inside would break the schema.
    if (!id.isEmpty()) {
        e.Abrir(QStringLiteral("Id"));
        e.Abrir(QStringLiteral("OrgId"));
        e.Abrir(QStringLiteral("Othr"));
        e.Hoja<IdPresentador>(id);
        e.Cerrar(3);
    }
    e.Cerrar(2);
}

// Leaves PmtInf open for the debits that follow; Escribir() closes it. Count and sum come from the
// group, the creditor and the collection date from its "02".
void InicioPago(Escritor &e, const Grupo &g, const QString &id)
{
    const QByteArray &r = g.r02;
    e.Abrir(QStringLiteral("PmtInf"));
    e.Hoja<PmtInfId>(id);
    e.Fijo<PmtMtd>();
    e.Fijo<BtchBookg>();
    e.Hoja<NbOfTxsPago>(QString::number(g.adeudos));
    e.Hoja<CtrlSumPago>(Importe(g.centimos));
    e.Abrir(QStringLiteral("PmtTpInf"));
    e.Abrir(QStringLiteral("SvcLvl"));
    e.Fijo<SvcLvl>();
    e.Cerrar();
    e.Abrir(QStringLiteral("LclInstrm"));
    e.Fijo<LclInstrm>();
    e.Cerrar();
    e.Hoja<SeqTp>(g.secuencia);
    e.Cerrar();
    e.Hoja<ReqdColltnDt>(Fecha(r, ReqdColltnDt));
    e.Abrir(QStringLiteral("Cdtr"));
    e.Hoja<Acreedor>(Texto(r, Acreedor));
    e.Direccion<PstCdAcreedor, TwnNmAcreedor, CtryAcreedor, AdrLineAcreedor, AdrLineAcreedor2>(
        Direccion(r, PstCdAcreedor, CtryAcreedor));
    e.Cerrar();
    e.Abrir(QStringLiteral("CdtrAcct"));
    e.Abrir(QStringLiteral("Id"));
    e.Hoja<CuentaAcreedor>(Identificador(r, CuentaAcreedor));
    e.Cerrar(2);
    // The creditor header carries no BIC.
    e.Abrir(QStringLiteral("CdtrAgt"));
    e.Abrir(QStringLiteral("FinInstnId"));
    e.Abrir(QStringLiteral("Othr"));
    e.Fijo<CdtrAgt>();
    e.Cerrar(3);
    e.Fijo<ChrgBr>();
    e.Abrir(QStringLiteral("CdtrSchmeId"));
    e.Abrir(QStringLiteral("Id"));
    e.Abrir(QStringLiteral("PrvtId"));
    e.Abrir(QStringLiteral("Othr"));
    e.Hoja<IdAcreedor>(Identificador(r, IdAcreedor));
    e.Abrir(QStringLiteral("SchmeNm"));
    e.Fijo<Esquema>();
    // SchmeNm, Othr, PrvtId, Id and CdtrSchmeId; PmtInf stays open.
    e.Cerrar(5);
}

// rama is the element for the kind of debtor, OrgId or PrvtId, and the fields Primero and Segundo
// must belong to it. A second identification goes into an Othr of its own, which is how the reader
// tells it from the first.
template <const CampoPain008 &Primero, const CampoPain008 &Segundo>
void IdDeudor(Escritor &e, const QString &id, const QString &id2, const QString &rama)
{
    e.Abrir(QStringLiteral("Id"));
    e.Abrir(rama);
    e.Abrir(QStringLiteral("Othr"));
    e.Hoja<Primero>(id);
    e.Cerrar();
    if (!id2.isEmpty()) {
        e.Abrir(QStringLiteral("Othr"));
        e.Hoja<Segundo>(id2);
        e.Cerrar();
    }
    e.Cerrar(2);
}

// One debit, in the order of elements the schema asks for. Optional branches are opened only once
// their value is known, since an opened branch would be written even with nothing in it.
void Adeudo(Escritor &e, const QByteArray &r)
{
    e.Abrir(QStringLiteral("DrctDbtTxInf"));
    e.Abrir(QStringLiteral("PmtId"));
    e.Hoja<EndToEndId>(Identificador(r, EndToEndId));
    e.Cerrar();
    const QString categoria = Identificador(r, CtgyPurp);
    if (!categoria.isEmpty()) {
        e.Abrir(QStringLiteral("PmtTpInf"));
        e.Abrir(QStringLiteral("CtgyPurp"));
        e.Hoja<CtgyPurp>(categoria);
        e.Cerrar(2);
    }
    e.Importe<InstdAmt>(Centimos(r));
    e.Abrir(QStringLiteral("DrctDbtTx"));
    e.Abrir(QStringLiteral("MndtRltdInf"));
    e.Opcional<MndtId>(Identificador(r, MndtId));
    e.Opcional<DtOfSgntr>(Fecha(r, DtOfSgntr));
    e.Fijo<AmdmntInd>();
    e.Cerrar(2);
    e.Abrir(QStringLiteral("DbtrAgt"));
    e.Abrir(QStringLiteral("FinInstnId"));
    const QString bic = Identificador(r, BicDeudor);
    if (!bic.isEmpty()) {
        e.Hoja<BicDeudor>(bic);
    } else {
        e.Abrir(QStringLiteral("Othr"));
        e.Fijo<SinBicDeudor>();
        e.Cerrar();
    }
    e.Cerrar(2);
    e.Abrir(QStringLiteral("Dbtr"));
    e.Opcional<Deudor>(Texto(r, Deudor));
    e.Direccion<PstCdDeudor, TwnNmDeudor, CtryDeudor, AdrLineDeudor, AdrLineDeudor2>(
        Direccion(r, PstCdDeudor, CtryDeudor));
    // Read through the field of OrgIdDeudor for both kinds; tipo then picks the branch, and a tipo
    // that is neither kind leaves the identification out.
    const QString id = Identificador(r, OrgIdDeudor);
    // inicio counts from 1, so the index is one less; a record too short to reach it counts as
    // blank.
    const char tipo = r.size() >= R03::TipoId.inicio ? r.at(R03::TipoId.inicio - 1) : ' ';
    if (!id.isEmpty() && tipo == IdOrganizacion)
        IdDeudor<OrgIdDeudor, OrgIdDeudor2>(e, id, Identificador(r, OrgIdDeudor2), QStringLiteral("OrgId"));
    else if (!id.isEmpty() && tipo == IdPersona)
        IdDeudor<PrvtIdDeudor, PrvtIdDeudor2>(e, id, Identificador(r, PrvtIdDeudor2),
                                              QStringLiteral("PrvtId"));
    e.Cerrar();
    e.Abrir(QStringLiteral("DbtrAcct"));
    e.Abrir(QStringLiteral("Id"));
    e.Hoja<CuentaDeudor>(Identificador(r, CuentaDeudor));
    e.Cerrar(2);
    const QString proposito = Identificador(r, Purp);
    if (!proposito.isEmpty()) {
        e.Abrir(QStringLiteral("Purp"));
        e.Hoja<Purp>(proposito);
        e.Cerrar();
    }
    const QString concepto = Texto(r, Ustrd);
    if (!concepto.isEmpty()) {
        e.Abrir(QStringLiteral("RmtInf"));
        e.Hoja<Ustrd>(concepto);
        e.Cerrar();
    }
    e.Cerrar();
}

// Keeps the identifier within 35 characters by cutting the message's part, never the number, so
// the payments of one message stay apart. With a mensaje of 35 characters and n = 2, its first 33
// and "-2" remain.
QString IdPago(const QString &mensaje, qsizetype n)
{
    const QString sufijo = u'-' + QString::number(n);
    return mensaje.left(35 - sufijo.size()) + sufijo;
}

// Gathers what the writer writes and hands it to the device in blocks of this size
// or more, so a big remittance is neither held whole nor written a few bytes at a
// time. Sequential and append-only: cheaper per write than a QBuffer.
constexpr qsizetype Bloque = 256 * 1024;

// The first m_lleno bytes of m_datos are waiting to go out; the rest is free room. Nothing reaches
// a device by itself: the owner must call Vaciar(), and once more with minimo 0 at the end.
class Acumulador : public QIODevice {
public:
    Acumulador() : m_datos(Bloque * 2, Qt::Uninitialized) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Passes on what has gathered once there is at least minimo of it.
    bool Vaciar(QIODevice &destino, qsizetype minimo)
    {
        if (m_lleno < minimo)
            return true;
        qint64 hecho = 0;
        // A device may take less than it is offered, so the rest is offered again; nothing taken
        // counts as a failure.
        while (hecho < m_lleno) {
            const qint64 w = destino.write(m_datos.constData() + hecho, m_lleno - hecho);
            if (w <= 0)
                return false;
            hecho += w;
        }
        m_lleno = 0;
        return true;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // The writer hands over a few bytes at a time: copied into room kept ready, never
    // through QByteArray::append's bookkeeping.
    qint64 writeData(const char *datos, qint64 n) override
    {
        if (m_lleno + n > m_datos.size())
            m_datos.resize(std::max<qsizetype>(m_datos.size() * 2, m_lleno + n));
        std::memcpy(m_datos.data() + m_lleno, datos, size_t(n));
        m_lleno += n;
        return n;
    }

private:
    QByteArray m_datos;
    qsizetype m_lleno = 0;
};

// Writes the debits of the groups from `desde` on while walking the lines once:
// all of them when every group comes in one run, else only group `desde`.
bool Escribir(Escritor &e, Acumulador &buffer, QIODevice &destino, const Plan &plan,
              const RecorridoLineas &recorrer, const QString &mensaje, qsizetype desde, bool &escrito)
{
    EstructuraEnCurso forma;
    qsizetype actual = -1;
    // The result tells only whether the lines were read; a failed write shows in escrito. The last
    // PmtInf is closed after the walk, as no further group comes to do it.
    return recorrer([&](const QByteArray &l) {
               // The callback cannot stop the walk, so after a failed write the remaining lines
               // are passed over.
               if (!escrito)
                   return;
               if (forma.Pasar(l) != ClaseLinea::Adeudo || !EsAdeudoContable(l) || forma.Grupo() < 0)
                   return;
               const QString secuencia = Identificador(l, SeqTp);
               qsizetype g = 0;
               while (g < plan.grupos.size() && (plan.grupos.at(g).cabecera != forma.Grupo() ||
                                                 plan.grupos.at(g).secuencia != secuencia))
                   ++g;
               // With split groups each walk writes one group and skips the debits of the rest.
               if (g < desde || (!plan.seguidos && g != desde))
                   return;
               if (g != actual) {
                   if (actual >= 0)
                       e.Cerrar();
                   actual = g;
                   InicioPago(e, plan.grupos.at(g), IdPago(mensaje, g + 1));
               }
               Adeudo(e, l);
               escrito = buffer.Vaciar(destino, Bloque);
           }) &&
           (actual < 0 || (e.Cerrar(), true));
}
} // namespace

QString IdMensajePain008(const QString &idFichero, const QDateTime &momento)
{
    // Shared by the whole process and atomic, so two exports in the same second, even from
    // different threads, get different suffixes.
    static QAtomicInteger<quint32> exportaciones;
    const QString sufijo =
        momento.toString(QStringLiteral("yyyyMMddHHmmss")) + u'-' + QString::number(++exportaciones);
    const QString id = idFichero.trimmed();
    if (id.isEmpty())
        return sufijo;
    // A suffix such as "20261105093000-7" has 16 characters, so up to 18 of the identifier remain,
    // and with the dash the result stays within 35.
    return id.left(35 - 1 - sufijo.size()) + u'-' + sufijo;
}

// False when the lines cannot be read or the destination does not take the text. Part of the
// message may have gone out by then, so the caller has to discard it, as GuardarXml() does with
// its temporary file.
bool EscribirPain008(QIODevice &destino, const RecorridoLineas &recorrer, const QDateTime &momento)
{
    bool leido = false;
    const Plan plan = Planificar(recorrer, leido);
    if (!leido)
        return false;
    const QDateTime segundo = momento.addMSecs(-momento.time().msec());
    const QString mensaje = IdMensajePain008(Identificador(plan.r01, MsgId), segundo);

    Acumulador buffer;
    QXmlStreamWriter x(&buffer);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    Escritor e(x);
    x.writeStartDocument();
    // Called before any element is open, so the declaration lands on Document.
    x.writeDefaultNamespace(QString::fromLatin1(EspacioPain008));
    e.Abrir(QStringLiteral("Document"));
    e.Abrir(QStringLiteral("CstmrDrctDbtInitn"));
    Cabecera(e, plan, mensaje, segundo);
    bool escrito = true;
    if (plan.seguidos) {
        if (!Escribir(e, buffer, destino, plan, recorrer, mensaje, 0, escrito))
            return false;
    } else {
        // One walk for each group: slower, but the debits need not be held in memory.
        for (qsizetype g = 0; g < plan.grupos.size(); ++g)
            if (!Escribir(e, buffer, destino, plan, recorrer, mensaje, g, escrito))
                return false;
    }
    if (!escrito)
        return false;
    // Closes CstmrDrctDbtInitn and Document too.
    x.writeEndDocument();
    // A minimum of 0 sends whatever is left, however little.
    return !x.hasError() && buffer.Vaciar(destino, 0);
}

bool EscribirPain008(QIODevice &destino, const QByteArrayList &lineas, const QDateTime &momento)
{
    return EscribirPain008(destino, RecorrerLista(lineas), momento);
}

RecorridoLineas RecorrerLista(const QByteArrayList &lineas)
{
    // Holds a reference to lineas: the list must live as long as the function returned.
    return [&lineas](const std::function<void(const QByteArray &)> &porLinea) {
        for (const QByteArray &l : lineas)
            porLinea(l);
        return true;
    };
}

RecorridoLineas RecorrerFichero(const QString &fichero)
{
    return [fichero](const std::function<void(const QByteArray &)> &porLinea) {
        // A new reader each time, so each walk opens the file again.
        LectorLineas lector;
        return lector.Abrir(fichero) && lector.Recorrer(porLinea);
    };
}
} // namespace Q19
