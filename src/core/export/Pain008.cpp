#include "Pain008.h"
#include "sepa/SEPA.h"
#include "support/DispositivoAtomico.h"
#include "support/EscrituraAtomica.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace Q19 {
namespace {
// The debits of one payment information: one creditor group, one sequence type.
struct Grupo {
    qsizetype cabecera; // index of its "02"
    QString secuencia;
    QList<qsizetype> adeudos;
    qint64 centimos = 0;
};

struct Plan {
    QByteArray cabecera; // the "01"
    QList<Grupo> grupos;
    qsizetype adeudos = 0;
    qint64 centimos = 0;
};

// A text value as it goes into the message.
QString Texto(const QByteArray &registro, Campo c)
{
    return SEPA::TextoSEPA(Leer(registro, c).trimmed());
}
// Codes and identifiers travel as they are, blanks aside.
QString Codigo(const QByteArray &registro, Campo c)
{
    return Leer(registro, c).trimmed();
}

// As the totals read it: the message's sums then agree with the file's.
qint64 Centimos(const QByteArray &registro)
{
    return LeerImporte(Ver(registro, R03::Importe));
}

QString Importe(qint64 centimos)
{
    return QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

QString Fecha(const QByteArray &registro, Campo c)
{
    return QDate::fromString(Leer(registro, c), QStringLiteral("yyyyMMdd")).toString(Qt::ISODate);
}

Plan Planificar(const QByteArrayList &lineas)
{
    Plan plan;
    qsizetype cabecera = -1;
    qsizetype primerGrupo = 0; // the groups of the current "02" start here
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QByteArray &l = lineas.at(i);
        if (l.startsWith("01") && plan.cabecera.isEmpty()) {
            plan.cabecera = l;
        } else if (l.startsWith("02")) {
            cabecera = i;
            primerGrupo = plan.grupos.size();
        } else if (EsAdeudoContable(l) && cabecera >= 0) {
            const QString secuencia = Codigo(l, R03::TipoSecuencia);
            auto g = std::find_if(plan.grupos.begin() + primerGrupo, plan.grupos.end(),
                                  [&](const Grupo &x) { return x.secuencia == secuencia; });
            if (g == plan.grupos.end()) {
                plan.grupos.append({cabecera, secuencia, {}, 0});
                g = plan.grupos.end() - 1;
            }
            const qint64 c = Centimos(l);
            g->adeudos.append(i);
            g->centimos += c;
            plan.adeudos += 1;
            plan.centimos += c;
        }
    }
    return plan;
}

class Escritor {
public:
    explicit Escritor(QXmlStreamWriter &xml) : x(xml) {}

    void Elemento(const char *nombre, const QString &valor) { x.writeTextElement(Nombre(nombre), valor); }
    // Optional elements are left out when blank: the schema takes no empty text.
    void Opcional(const char *nombre, const QString &valor)
    {
        if (!valor.isEmpty())
            Elemento(nombre, valor);
    }
    void Abrir(const char *nombre) { x.writeStartElement(Nombre(nombre)); }
    void Cerrar() { x.writeEndElement(); }

    void Codigo(const char *envoltura, const QString &cd)
    {
        Abrir(envoltura);
        Elemento("Cd", cd);
        Cerrar();
    }

    // Nm and PstlAdr (country first, then the address lines) of a party.
    void Parte(const QString &nombre, const QString &pais, const QStringList &direccion)
    {
        Opcional("Nm", nombre);
        QStringList lineas;
        for (const QString &d : direccion)
            if (!d.isEmpty())
                lineas.append(d);
        if (pais.isEmpty() && lineas.isEmpty())
            return;
        Abrir("PstlAdr");
        Opcional("Ctry", pais);
        for (const QString &d : lineas)
            Elemento("AdrLine", d);
        Cerrar();
    }

    void Cuenta(const char *nombre, const QString &iban)
    {
        Abrir(nombre);
        Abrir("Id");
        Elemento("IBAN", iban);
        Cerrar();
        Cerrar();
    }

    // The BIC when the record has one; banks take "NOTPROVIDED" for the rest.
    void Entidad(const char *nombre, const QString &bic)
    {
        Abrir(nombre);
        Abrir("FinInstnId");
        if (!bic.isEmpty()) {
            Elemento("BIC", bic);
        } else {
            Abrir("Othr");
            Elemento("Id", QStringLiteral("NOTPROVIDED"));
            Cerrar();
        }
        Cerrar();
        Cerrar();
    }

    void Importe(const char *nombre, qint64 centimos)
    {
        x.writeStartElement(Nombre(nombre));
        x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        x.writeCharacters(Q19::Importe(centimos));
        x.writeEndElement();
    }

private:
    static QString Nombre(const char *n) { return QString::fromLatin1(n); }
    QXmlStreamWriter &x;
};

QString IdMensaje(const QByteArray &r01, const QString &creacion)
{
    const QString id = Texto(r01, R01::IdFichero);
    return id.isEmpty() ? creacion : id;
}

QString IdPago(const QString &mensaje, qsizetype n)
{
    const QString sufijo = u'-' + QString::number(n);
    return mensaje.left(35 - sufijo.size()) + sufijo;
}

void Cabecera(Escritor &e, const Plan &plan, const QString &mensaje, const QString &creacion)
{
    e.Abrir("GrpHdr");
    e.Elemento("MsgId", mensaje);
    e.Elemento("CreDtTm", creacion);
    e.Elemento("NbOfTxs", QString::number(plan.adeudos));
    e.Elemento("CtrlSum", Importe(plan.centimos));
    // This message version's initiating party holds a name only.
    e.Abrir("InitgPty");
    e.Opcional("Nm", Texto(plan.cabecera, R01::NombrePresentador));
    e.Cerrar();
    e.Cerrar();
}

void Adeudo(Escritor &e, const QByteArray &r, const QString &acreedor)
{
    e.Abrir("DrctDbtTxInf");
    e.Abrir("PmtId");
    e.Elemento("EndToEndId", Texto(r, R03::Referencia));
    e.Cerrar();
    e.Importe("InstdAmt", Centimos(r));
    e.Abrir("DrctDbtTx");
    e.Abrir("MndtRltdInf");
    e.Opcional("MndtId", Texto(r, R03::RefMandato));
    e.Opcional("DtOfSgntr", Fecha(r, R03::FechaFirma));
    e.Cerrar();
    e.Abrir("CdtrSchmeId");
    e.Abrir("Id");
    e.Abrir("PrvtId");
    e.Abrir("Othr");
    e.Elemento("Id", acreedor);
    e.Abrir("SchmeNm");
    e.Elemento("Prtry", QStringLiteral("SEPA"));
    e.Cerrar();
    e.Cerrar();
    e.Cerrar();
    e.Cerrar();
    e.Cerrar();
    e.Cerrar();
    e.Entidad("DbtrAgt", Codigo(r, R03::Bic));
    e.Abrir("Dbtr");
    e.Parte(Texto(r, R03::NombreDeudor), Codigo(r, R03::Pais),
            {Texto(r, R03::Direccion1), Texto(r, R03::Direccion2), Texto(r, R03::Direccion3)});
    e.Cerrar();
    e.Cuenta("DbtrAcct", Codigo(r, R03::CuentaDeudor));
    const QString proposito = Codigo(r, R03::Proposito);
    if (!proposito.isEmpty())
        e.Codigo("Purp", proposito);
    const QString concepto = Texto(r, R03::Concepto);
    if (!concepto.isEmpty()) {
        e.Abrir("RmtInf");
        e.Elemento("Ustrd", concepto);
        e.Cerrar();
    }
    e.Cerrar();
}

void InicioPago(Escritor &e, const Grupo &g, const QByteArray &r02, const QString &id)
{
    e.Abrir("PmtInf");
    e.Elemento("PmtInfId", id);
    e.Elemento("PmtMtd", QStringLiteral("DD"));
    e.Elemento("NbOfTxs", QString::number(g.adeudos.size()));
    e.Elemento("CtrlSum", Importe(g.centimos));
    e.Abrir("PmtTpInf");
    e.Codigo("SvcLvl", QStringLiteral("SEPA"));
    e.Codigo("LclInstrm", QStringLiteral("CORE"));
    e.Elemento("SeqTp", g.secuencia);
    e.Cerrar();
    e.Elemento("ReqdColltnDt", Fecha(r02, R02::FechaCobro));
    e.Abrir("Cdtr");
    e.Parte(Texto(r02, R02::NombreAcreedor), Codigo(r02, R02::Pais),
            {Texto(r02, R02::Direccion1), Texto(r02, R02::Direccion2), Texto(r02, R02::Direccion3)});
    e.Cerrar();
    e.Cuenta("CdtrAcct", Codigo(r02, R02::CuentaAcreedor));
    // The creditor header carries no BIC.
    e.Entidad("CdtrAgt", QString());
    e.Elemento("ChrgBr", QStringLiteral("SLEV"));
}

// Gathers what the writer writes and hands it to the device in blocks of this size
// or more, so a big remittance is neither held whole nor written a few bytes at a
// time. Sequential and append-only: cheaper per write than a QBuffer.
constexpr qsizetype Bloque = 256 * 1024;

class Acumulador : public QIODevice {
public:
    Acumulador() { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Passes on what has gathered once there is at least minimo of it.
    bool Vaciar(QIODevice &destino, qsizetype minimo)
    {
        if (m_datos.size() < minimo)
            return true;
        qint64 hecho = 0;
        while (hecho < m_datos.size()) {
            const qint64 w = destino.write(m_datos.constData() + hecho, m_datos.size() - hecho);
            if (w <= 0)
                return false;
            hecho += w;
        }
        m_datos.clear();
        m_datos.reserve(Bloque + Bloque / 4);
        return true;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 n) override
    {
        m_datos.append(datos, n);
        return n;
    }

private:
    QByteArray m_datos;
};
} // namespace

QString NombreXml(const QString &elegido)
{
    return QuitarExtension(elegido) == elegido ? elegido + QStringLiteral(".xml") : elegido;
}

bool EscribirPain008(QIODevice &destino, const QByteArrayList &lineas)
{
    const Plan plan = Planificar(lineas);
    const QDate fecha =
        QDate::fromString(Leer(plan.cabecera, R01::FechaCreacion), QStringLiteral("yyyyMMdd"));
    const QString creacion = fecha.startOfDay().toString(Qt::ISODate);
    const QString mensaje = IdMensaje(plan.cabecera, creacion);

    Acumulador buffer;
    QXmlStreamWriter x(&buffer);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    Escritor e(x);
    x.writeStartDocument();
    x.writeDefaultNamespace(QString::fromLatin1(EspacioPain008));
    e.Abrir("Document");
    e.Abrir("CstmrDrctDbtInitn");
    Cabecera(e, plan, mensaje, creacion);
    bool escrito = true;
    for (qsizetype n = 0; escrito && n < plan.grupos.size(); ++n) {
        const Grupo &g = plan.grupos.at(n);
        const QByteArray &r02 = lineas.at(g.cabecera);
        const QString acreedor = Codigo(r02, R02::IdAcreedor);
        InicioPago(e, g, r02, IdPago(mensaje, n + 1));
        for (qsizetype i = 0; escrito && i < g.adeudos.size(); ++i) {
            Adeudo(e, lineas.at(g.adeudos.at(i)), acreedor);
            escrito = buffer.Vaciar(destino, Bloque);
        }
        e.Cerrar();
    }
    if (!escrito)
        return false;
    x.writeEndDocument();
    return !x.hasError() && buffer.Vaciar(destino, 0);
}

QList<Hallazgo> ComprobarParaXml(const QByteArrayList &lineas, const QString &fichero, const QDate &hoy)
{
    return ComprobarRemesa({FuenteRemesa{fichero, lineas}}, hoy);
}

QString MensajeNoExportado(const QList<Hallazgo> &hallazgos)
{
    // A box of a few lines; the whole list is what q19 comprobar is for.
    constexpr qsizetype Mostrados = 10;
    const qsizetype errores = ContarErrores(hallazgos);
    QString texto =
        errores == 1 ? QStringLiteral("La remesa tiene un error y no se ha guardado en XML:")
                     : QStringLiteral("La remesa tiene %1 errores y no se ha guardado en XML:").arg(errores);
    qsizetype n = 0;
    for (const Hallazgo &h : hallazgos) {
        if (h.gravedad != Gravedad::Error || n == Mostrados)
            continue;
        ++n;
        // One line a finding: a ";" inside one would break it in the box.
        texto += u';' + TextoHallazgo(h).replace(u';', u',');
    }
    if (errores > n)
        texto += QStringLiteral(";... y %1 más").arg(errores - n);
    return texto;
}

QByteArray DocumentoPain008(const QByteArrayList &lineas)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EscribirPain008(b, lineas);
    return b.data();
}

ResultadoGuardado GuardarXml(const QByteArrayList &lineas, const QString &elegido)
{
    const QString fichero = NombreXml(elegido);
    // "carpeta/", "." or "/" would otherwise be written as a hidden ".xml".
    if (NombraCarpeta(elegido))
        return FalloCarpeta(elegido);
    EscrituraAtomica e(fichero);
    if (!e.Abrir())
        return FalloEscritura(fichero, e);
    // Through the writer itself: a failed write keeps its reason (a full disk).
    DispositivoAtomico f(e);
    f.open(QIODevice::WriteOnly);
    if (!EscribirPain008(f, lineas) || !f.Vaciar())
        return FalloEscritura(fichero, e); // e removes the temporary file
    if (!e.Confirmar())
        return FalloEscritura(fichero, e);
    return {Guardado::Correcto, fichero, {}};
}
} // namespace Q19
