/*
 * Reads an XML direct debit message piece by piece and hands its values to a builder of records.
 * Anadir() cuts the input into chunks for the parser, and Tokens() takes out what each chunk
 * completes. Empezar() and Acabar() keep a stack of open elements and the path below the current
 * part, by which remesa learns where a value belongs. Anadir() may be called many times, then
 * Terminar() once; a refusal ends the work for good, with its first reason kept.
 */
#include "LectorPain008.h"
#include "RemesaDesdePain008.h"
#include "export/Pain008.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace Q19 {
namespace {
// Far beyond any message of this kind, whose deepest value is some twelve levels down
// and whose longest text is 140 characters.
constexpr qsizetype ProfundidadMaxima = 32;
constexpr qsizetype TextoMaximo = 64 * 1024;
// Bytes given to the parser without a single token coming out: one tag or text that
// big is no message, and the parser would hold all of it.
constexpr qsizetype PendienteMaximo = 4 * 1024 * 1024;
// Bytes handed to the parser at a time, so that the bound above is seen soon.
constexpr qsizetype Trozo = 64 * 1024;
constexpr qsizetype Cabeza = 1024;

// The kind of message a namespace names, for a refusal; empty for the two read here.
QString MotivoEspacio(const QString &espacio)
{
    if (espacio == QLatin1StringView(EspacioPain008) || espacio == QLatin1StringView(EspacioPain008v08))
        return {};
    // For a namespace ending in "pain.001.001.03" the groups are pain, 001, 001 and 03, so tipo is
    // "pain.001" and nombre "pain.001.001.03".
    static const QRegularExpression iso(
        QStringLiteral("^urn:iso:std:iso:20022:tech:xsd:([a-z]{4})\\.(\\d{3})\\.(\\d{3})\\.(\\d{2})$"));
    const auto m = iso.match(espacio);
    if (!m.hasMatch())
        return espacio.isEmpty()
                   ? QStringLiteral(
                         "no es un mensaje ISO 20022 de adeudos (pain.008): no declara su espacio de nombres")
                   : QStringLiteral(
                         "no es un mensaje ISO 20022 de adeudos (pain.008): espacio de nombres «%1»")
                         .arg(espacio);
    const QString tipo = m.captured(1) + u'.' + m.captured(2);
    const QString nombre = tipo + u'.' + m.captured(3) + u'.' + m.captured(4);
    if (tipo == u"pain.008")
        return QStringLiteral("versión %1 no admitida: se leen pain.008.001.02 y pain.008.001.08")
            .arg(nombre);
    if (tipo == u"pain.001")
        return QStringLiteral("es un fichero XML de transferencias, no de adeudos (%1)").arg(nombre);
    if (tipo == u"pain.002")
        return QStringLiteral("es un fichero XML de estado de una remesa, no de adeudos (%1)").arg(nombre);
    if (tipo == u"pain.007")
        return QStringLiteral("es un fichero XML de retrocesiones, no de adeudos (%1)").arg(nombre);
    if (m.captured(1) == u"camt")
        return QStringLiteral("es un fichero XML de movimientos de cuenta, no de adeudos (%1)").arg(nombre);
    return QStringLiteral("es un mensaje XML %1, no de adeudos (pain.008)").arg(nombre);
}
} // namespace

bool EsInicioXml(QByteArrayView inicio)
{
    // UTF-16 with its byte order mark, either way round.
    if (inicio.startsWith(QByteArrayView("\xFF\xFE<\0", 4)) ||
        inicio.startsWith(QByteArrayView("\xFE\xFF\0<", 4)))
        return true;
    // A UTF-8 mark takes three bytes. The bound is checked before each byte, so input that is
    // empty or all blanks runs to size() and gives false.
    qsizetype i = inicio.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < inicio.size() &&
           (inicio[i] == ' ' || inicio[i] == '\t' || inicio[i] == '\r' || inicio[i] == '\n'))
        ++i;
    return i < inicio.size() && inicio[i] == '<';
}

qsizetype OrigenRegistro::LineaDe(Campo c) const
{
    for (const auto &[inicio, desde] : campos)
        if (inicio == c.inicio)
            return linea + desde;
    return linea;
}

// The parser with all that is known between two tokens: open elements, current part, gathered text
// and the reason of a refusal. It outlives single calls of Anadir(), since an element may begin in
// one piece and end in another.
struct LectorPain008::Estado {
    Estado(const QString &f, Destino d)
        : fichero(f), destino(std::move(d)), remesa(fichero, destino, hallazgos)
    {
    }

    struct Nivel {
        QString nombre;
        qsizetype linea;
        // Two Othr in a row under one parent get 0 and 1.
        int vez = 0; // how many of its name came before it in its parent
        // The schema keeps elements of one name together: counting the run of the
        // last child's name is counting them all.
        QString ultimoHijo;
        int vecesUltimo = 0;
        qsizetype largoRuta = 0; // of ruta before this element
    };

    // fichero, destino and hallazgos stand before remesa, which is built from them: members are
    // initialised in the order declared.
    QString fichero;
    Destino destino;
    QList<Hallazgo> hallazgos;
    RemesaDesdePain008 remesa;
    QXmlStreamReader xml;
    QList<Nivel> pila;
    // -1 while no part is open; parte alone does not tell, as it keeps its last value when a part
    // closes.
    qsizetype inicioParte = -1; // index in pila of the element of the current part
    Parte parte = Parte::Cabecera;
    QString texto, moneda;
    QString motivo;
    // datos means that at least one byte came in, which tells an empty file from one cut short.
    bool rechazado = false, terminado = false, datos = false;
    QByteArray cabeza; // the first bytes, until there are enough of them
    bool empezado = false;
    qsizetype pendiente = 0;

    // Returns false in every case, so a caller can pass it on as its own result. Only the first
    // call sets motivo, as later ones could be mere consequences. Without a position, the parser's
    // current one is taken.
    bool Rechazar(const QString &m, qsizetype linea = -1, qsizetype columna = -1)
    {
        if (!rechazado) {
            rechazado = true;
            const qsizetype l = linea < 0 ? xml.lineNumber() : linea;
            const qsizetype c =
                columna < 0 ? xml.columnNumber() + 1 : columna; // counted from 1, as editors do
            motivo = QStringLiteral("línea %1, columna %2: %3").arg(l).arg(c).arg(m);
        }
        return false;
    }

    bool Activo() const { return !rechazado && !terminado && !remesa.Detenido(); }

    // Feeds a piece and takes every token it completes.
    bool Trozo(QByteArrayView bytes)
    {
        xml.addData(bytes.toByteArray());
        pendiente += bytes.size();
        return Tokens();
    }

    bool Tokens()
    {
        while (Activo()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::Invalid) {
                // Running out of input is no error here: the parser goes on from the same place
                // after the next addData().
                if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                    return Rechazar(QStringLiteral("el XML está mal formado (%1)").arg(xml.errorString()));
                if (pendiente > PendienteMaximo)
                    return Rechazar(
                        QStringLiteral("una etiqueta o un texto de más de %1 MiB: no se sigue leyendo")
                            .arg(PendienteMaximo / (1024 * 1024)));
                return true;
            }
            pendiente = 0;
            Token(t);
        }
        return !rechazado && !remesa.Detenido();
    }

    // The path below the current part, kept as elements open and close.
    QString ruta;
    // A second Othr makes its Id the second identification, whatever is above it.
    int Vez() const
    {
        // Summed over the open elements below the part, the closing one included: in a debit,
        // Dbtr/Id/PrvtId/Othr/Id under the second Othr gives 0+0+0+1+0 = 1.
        int vez = 0;
        for (qsizetype i = inicioParte + 1; i < pila.size(); ++i)
            vez += pila.at(i).vez;
        return vez;
    }

    void Token(QXmlStreamReader::TokenType t)
    {
        switch (t) {
        case QXmlStreamReader::DTD:
            Rechazar(QStringLiteral(
                "el documento declara un DTD (<!DOCTYPE>): no se admite, ni se expande ninguna "
                "entidad"));
            break;
        case QXmlStreamReader::EntityReference:
            Rechazar(
                QStringLiteral("referencia a la entidad «&%1;»: no se expanden entidades").arg(xml.name()));
            break;
        case QXmlStreamReader::StartElement:
            Empezar();
            break;
        case QXmlStreamReader::Characters:
            if (pila.isEmpty())
                break;
            // One value may come in several tokens, for instance around a CDATA section, so it is
            // appended and measured as a whole.
            texto += xml.text();
            if (texto.size() > TextoMaximo)
                Rechazar(QStringLiteral("un texto de más de %1 caracteres: no es un valor de un adeudo")
                             .arg(TextoMaximo));
            break;
        case QXmlStreamReader::EndElement:
            Acabar();
            break;
        case QXmlStreamReader::EndDocument:
            // remesa may still find cause to refuse at this point, and then Tokens() gives false
            // although the document was read to its end.
            terminado = true;
            remesa.Terminar(xml.lineNumber());
            if (!remesa.Rechazo().isEmpty())
                Rechazar(remesa.Rechazo());
            break;
        default:
            break;
        }
    }

    void Empezar()
    {
        const QString nombre = xml.name().toString();
        const qsizetype linea = xml.lineNumber();
        const qsizetype nivel = pila.size();
        // Checked before the push, so pila holds at most 32 elements however deep the document
        // goes.
        if (nivel >= ProfundidadMaxima) {
            Rechazar(QStringLiteral("elementos anidados a más de %1 niveles: no es un mensaje de adeudos")
                         .arg(ProfundidadMaxima));
            return;
        }
        if (nivel == 0) {
            if (nombre != u"Document") {
                Rechazar(
                    QStringLiteral("no es un mensaje ISO 20022 de adeudos (pain.008): el documento es «%1»")
                        .arg(nombre));
                return;
            }
            if (const QString m = MotivoEspacio(xml.namespaceUri().toString()); !m.isEmpty()) {
                Rechazar(m);
                return;
            }
        } else if (nivel == 1 && nombre != u"CstmrDrctDbtInitn") {
            Rechazar(QStringLiteral("el mensaje no es de adeudos: «%1» en lugar de «CstmrDrctDbtInitn»")
                         .arg(nombre));
            return;
        }
        int vez = 0;
        if (!pila.isEmpty()) {
            Nivel &padre = pila.last();
            if (padre.ultimoHijo == nombre) {
                vez = ++padre.vecesUltimo;
            } else {
                padre.ultimoHijo = nombre;
                padre.vecesUltimo = 0;
            }
        }
        // The length of ruta is taken before this element's name goes in, so that closing can undo
        // exactly that. padre must not be used from here on: the append may move the elements it
        // refers to.
        pila.append({nombre, linea, vez, {}, 0, ruta.size()});
        if (inicioParte >= 0 && nivel > inicioParte) {
            if (!ruta.isEmpty())
                ruta += u'/';
            ruta += nombre;
        }
        // Drops the blanks gathered since the previous tag, so that a value holds only the text of
        // its own element.
        texto.clear();
        if (nombre == u"InstdAmt")
            moneda = xml.attributes().value(QStringLiteral("Ccy")).toString();
        // The path starts afresh at each part: within a debit the debtor's name is "Dbtr/Nm", not
        // "DrctDbtTxInf/Dbtr/Nm".
        auto abrir = [&](Parte p) {
            parte = p;
            inicioParte = nivel;
            ruta.clear();
            remesa.Abrir(p, linea);
        };
        // Depth counts as well as name. A DrctDbtTxInf is a debit only straight under an open
        // PmtInf, which inicioParte == 2 proves; parte would still say Pago after that PmtInf
        // closed.
        if (nivel == 2 && nombre == u"GrpHdr")
            abrir(Parte::Cabecera);
        else if (nivel == 2 && nombre == u"PmtInf")
            abrir(Parte::Pago);
        else if (nivel == 3 && nombre == u"DrctDbtTxInf" && parte == Parte::Pago && inicioParte == 2)
            abrir(Parte::Adeudo);
    }

    // A value is handed over while its element is still on the stack, because ruta and Vez()
    // describe the open elements. Then the part is closed if this was its element. The stack goes
    // back one level last, since n refers to its top.
    void Acabar()
    {
        if (pila.isEmpty())
            return;
        const Nivel &n = pila.constLast();
        const qsizetype nivel = pila.size() - 1;
        const QString valor = texto.trimmed();
        texto.clear();
        if (!valor.isEmpty()) {
            if (inicioParte >= 0 && nivel > inicioParte) {
                remesa.Valor(parte, ruta, valor, n.linea, moneda, Vez());
            } else {
                Hallazgo h;
                h.fichero = fichero;
                h.linea = n.linea;
                h.gravedad = Gravedad::Aviso;
                QStringList ruta;
                for (const Nivel &x : std::as_const(pila))
                    ruta.append(x.nombre);
                // mid(2) leaves Document and CstmrDrctDbtInitn out of the path shown.
                h.texto = QStringLiteral("%1 «%2»: la remesa no tiene dónde guardarlo; se descarta")
                              .arg(ruta.mid(2).join(u'/'), valor);
                hallazgos.append(h);
            }
            if (!remesa.Rechazo().isEmpty()) {
                Rechazar(remesa.Rechazo());
                return;
            }
        }
        // After a debit the PmtInf around it, at index 2, is the current part again, so that more
        // debits can follow; after another part none is open.
        if (nivel == inicioParte) {
            remesa.Cerrar(parte, xml.lineNumber());
            if (parte == Parte::Adeudo) {
                parte = Parte::Pago;
                inicioParte = 2;
            } else {
                inicioParte = -1;
            }
        }
        if (n.nombre == u"InstdAmt")
            moneda.clear();
        // Closing Id with ruta "Dbtr/Id" and largoRuta 4 leaves "Dbtr".
        ruta.truncate(n.largoRuta);
        pila.removeLast();
    }
};

LectorPain008::LectorPain008(const QString &fichero, Destino destino)
    : d(std::make_unique<Estado>(fichero, std::move(destino)))
{
    // Entities are never expanded: a DTD is refused before any could be.
    d->xml.setNamespaceProcessing(true);
}

LectorPain008::~LectorPain008() = default;

bool LectorPain008::Anadir(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        d->datos = true;
    // The parser tells the encoding from the first bytes it gets: it gets enough of
    // them at once, so that a document reads the same however its bytes arrive.
    if (!d->empezado) {
        d->cabeza += bytes.toByteArray();
        if (d->cabeza.size() < Cabeza)
            return true;
        // Set before the call to itself, which would otherwise gather the same bytes again and
        // never reach the loop.
        d->empezado = true;
        const QByteArray cabeza = std::exchange(d->cabeza, {});
        return Anadir(cabeza);
    }
    // 150000 bytes go in as 65536, 65536 and 18928; a refusal in one chunk keeps the next from the
    // parser.
    for (qsizetype i = 0; i < bytes.size(); i += Trozo) {
        if (!d->Activo())
            break;
        d->Trozo(bytes.sliced(i, std::min(Trozo, bytes.size() - i)));
    }
    return !d->rechazado && !d->remesa.Detenido();
}

bool LectorPain008::Terminar()
{
    // A document shorter than Cabeza has not reached the parser yet: all of it is read here.
    if (!d->empezado) {
        d->empezado = true;
        Anadir(std::exchange(d->cabeza, {}));
    }
    if (d->rechazado || d->remesa.Detenido())
        return false;
    if (!d->terminado) {
        if (!d->datos)
            return d->Rechazar(QStringLiteral("el fichero está vacío"), 1, 1);
        return d->Rechazar(QStringLiteral("el documento XML termina antes de cerrarse: ¿está cortado?"));
    }
    // An address is reported when its debit closes: in line order, as a reader expects.
    std::stable_sort(d->hallazgos.begin(), d->hallazgos.end(),
                     [](const Hallazgo &a, const Hallazgo &b) { return a.linea < b.linea; });
    return true;
}

bool LectorPain008::Rechazado() const
{
    return d->rechazado;
}
bool LectorPain008::Detenido() const
{
    return d->remesa.Detenido();
}
QString LectorPain008::Motivo() const
{
    return d->motivo;
}
const QList<Hallazgo> &LectorPain008::Hallazgos() const
{
    return d->hallazgos;
}
qsizetype LectorPain008::Adeudos() const
{
    return d->remesa.Adeudos();
}

LecturaPain008 LeerPain008(QByteArrayView documento, const QString &fichero)
{
    LecturaPain008 r;
    LectorPain008 lector(fichero, [&r](const QByteArray &registro, const OrigenRegistro &origen) {
        r.lineas.append(registro);
        r.origenes.append(origen);
        return true;
    });
    lector.Anadir(documento);
    r.aceptada = lector.Terminar();
    r.hallazgos = lector.Hallazgos();
    // No lines of a refused document remain, only the reason and the findings made up to it.
    if (!r.aceptada) {
        r.motivo = lector.Motivo();
        r.lineas.clear();
        r.origenes.clear();
    }
    return r;
}
} // namespace Q19
