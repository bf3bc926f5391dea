/*
 * Turns the parts of a direct debit message, as a reader reports them, back into fixed-width
 * remittance records handed one by one to a destination. Abrir starts a blank record, Valor fills
 * it or sets values aside, and Cerrar of a debit sends it out, preceded by a new "02" when its
 * header differs from the open one. Terminar must come last, because it closes the open group and
 * writes the "99". Only the current header, payment and debit are held, so values of a payment
 * wait in members until each of its debits closes. Whatever a record cannot hold becomes a
 * finding.
 */
#include "RemesaDesdePain008.h"
#include "CamposLectura.h"
#include "support/Cp1252.h"
#include "workbench/RegistroQ19.h"

#include <QDate>
#include <algorithm>
#include <QRegularExpression>

namespace Q19 {
namespace {
QByteArray Nuevo(const char *tipoYMarca)
{
    return A600(QByteArray(tipoYMarca));
}

// Adeudo leaves the switch for the last return, so the function gives a value on every path and
// the switch needs no default.
QString TipoDeParte(Parte p)
{
    switch (p) {
    case Parte::Cabecera:
        return QStringLiteral("01");
    case Parte::Pago:
        return QStringLiteral("02");
    case Parte::Adeudo:
        break;
    }
    return QStringLiteral("03");
}

// The part of a party's address a path names ("Dbtr/PstlAdr/TwnNm" -> "TwnNm").
QString ParteDireccion(const QString &ruta, const char *parte)
{
    const QString prefijo = QLatin1StringView(parte) + QStringLiteral("/PstlAdr/");
    return ruta.startsWith(prefijo) ? ruta.mid(prefijo.size()) : QString();
}
} // namespace

RemesaDesdePain008::RemesaDesdePain008(const QString &fichero, const LectorPain008::Destino &destino,
                                       QList<Hallazgo> &hallazgos)
    : m_fichero(fichero), m_destino(destino), m_hallazgos(hallazgos)
{
}

// Callers pass the field {0, 0} when the finding concerns no field of a record, such as a wrong
// count or a value that is discarded.
void RemesaDesdePain008::Avisar(qsizetype linea, const QString &tipo, Campo c, const QString &texto,
                                Gravedad g)
{
    Hallazgo h;
    h.fichero = m_fichero;
    h.linea = linea;
    h.tipo = tipo;
    h.campo = c;
    h.gravedad = g;
    h.texto = texto;
    m_hallazgos.append(h);
}

// The three texts go into a single arg call, which replaces them in one pass. Chained calls would
// take a "%2" inside a value of the message for a placeholder.
void RemesaDesdePain008::Descartar(const QString &ruta, const QString &texto, qsizetype linea,
                                   const QString &tipo)
{
    Avisar(linea, tipo, {0, 0},
           QStringLiteral("%1 «%2»: el registro %3 no tiene dónde guardarlo; se descarta")
               .arg(ruta, texto, tipo));
}

// Assigning a whole new Registro also empties its seen fields and its address, so nothing of the
// previous part remains. What a payment sets aside for its debits is cleared here too; otherwise a
// payment without a sequence type would pass on that of the one before. The counts in m_mensaje
// are left alone, as they run over all payments.
void RemesaDesdePain008::Abrir(Parte p, qsizetype linea)
{
    switch (p) {
    case Parte::Cabecera:
        m_01 = Registro{Nuevo("0119143001"), {linea, {}}, {}, {}};
        break;
    case Parte::Pago:
        m_02 = Registro{Nuevo("0219143002"), {linea, {}}, {}, {}};
        m_acreedorPago.clear();
        m_secuenciaPago.clear();
        m_categoriaPago.clear();
        m_pago = Control{};
        break;
    case Parte::Adeudo:
        m_03 = Registro{Nuevo("0319143003"), {linea, {}}, {}, {}};
        m_acreedorAdeudo.clear();
        break;
    }
}

// The header's count and sum cannot be checked when the header closes, since its debits come later
// in the message; Terminar does it. A payment's are checked here, once its debits have been
// counted.
void RemesaDesdePain008::Cerrar(Parte p, qsizetype linea)
{
    switch (p) {
    case Parte::Cabecera:
        break;
    case Parte::Pago:
        ComprobarControl(m_pago, "de la información de pago");
        break;
    case Parte::Adeudo:
        CerrarAdeudo(linea);
        break;
    }
}

// An empty text means the message gave no such figure, and nothing is checked. The count is
// compared as text, the sum in whole cents, so no floating point rounding can make a difference. A
// sum that cannot be parsed counts as a mismatch.
void RemesaDesdePain008::ComprobarControl(const Control &c, const char *de)
{
    const QString deQue = QLatin1StringView(de);
    if (!c.transacciones.isEmpty() && c.transacciones != QString::number(c.adeudos))
        Avisar(c.lineaTransacciones, {}, {0, 0},
               QStringLiteral("NbOfTxs %1 %2 no es el número de adeudos, %3")
                   .arg(c.transacciones, deQue)
                   .arg(c.adeudos),
               Gravedad::Error);
    if (!c.suma.isEmpty()) {
        const auto suma = CentimosPain008(c.suma);
        if (!suma || *suma != c.centimos)
            Avisar(c.lineaSuma, {}, {0, 0},
                   QStringLiteral("CtrlSum %1 %2 no es la suma de los adeudos, %3")
                       .arg(c.suma, deQue, ImportePain008(c.centimos)),
                   Gravedad::Error);
    }
}

// The first value of a field wins: vistos holds the start position of each field written, and a
// second value is reported and dropped, even when it is equal. Values set aside for a debit rely
// on this list too, see CerrarAdeudo.
void RemesaDesdePain008::Poner(Registro &r, Campo c, const QString &texto, qsizetype linea,
                               const char *nombre)
{
    const QString tipo = QString::fromLatin1(TipoDe(r.bytes));
    if (r.vistos.contains(c.inicio)) {
        Avisar(linea, tipo, c,
               QStringLiteral("otro valor de %1, «%2»: el registro guarda uno; se descarta")
                   .arg(QString::fromUtf8(nombre), texto));
        return;
    }
    r.vistos.append(c.inicio);
    QByteArray bytes = Cp1252::Codificar(texto);
    // Plain ASCII always fits; only other texts are decoded again to be compared.
    const bool ascii =
        std::all_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
    if (!ascii && Cp1252::Decodificar(bytes) != texto)
        Avisar(
            linea, tipo, c,
            QStringLiteral("%1 «%2» tiene caracteres que el registro no puede guardar: se guardan como «?»")
                .arg(QString::fromUtf8(nombre), texto));
    // Measured after encoding, when each character takes one byte, so the cut cannot split a
    // character. With a field of 5, "GARCIA" is stored as "GARCI" and reported as 6 characters of
    // which 5 are kept.
    if (bytes.size() > c.largo) {
        Avisar(linea, tipo, c,
               QStringLiteral("%1 de %2 caracteres: se guardan %3")
                   .arg(QString::fromUtf8(nombre))
                   .arg(bytes.size())
                   .arg(c.largo));
        bytes.truncate(c.largo);
    }
    // After the cut, the padding brings the bytes to exactly the width of the field, so blanks
    // overwrite whatever the new record had there.
    Escribir(r.bytes, c, QByteArrayView(bytes.leftJustified(c.largo, ' ')));
    r.origen.Anadir(c, linea);
}

void RemesaDesdePain008::PonerFecha(Registro &r, Campo c, const QString &texto, qsizetype linea,
                                    const char *nombre)
{
    // Ten characters cover the date and drop a time after it: "2024-05-01T10:30:00" is stored as
    // "20240501".
    const QDate fecha = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!fecha.isValid()) {
        Avisar(linea, QString::fromLatin1(Ver(r.bytes, Tipo).toByteArray()), c,
               QStringLiteral("%1 «%2» no es una fecha: se deja en blanco")
                   .arg(QString::fromUtf8(nombre), texto));
        // Leaving before Poner keeps the field out of vistos, so a later valid date can still fill
        // it.
        return;
    }
    Poner(r, c, fecha.toString(QStringLiteral("yyyyMMdd")), linea, nombre);
}

void RemesaDesdePain008::PonerImporte(Registro &r, const QString &texto, qsizetype linea,
                                      const QString &moneda)
{
    // Another currency is only reported: the figure is stored as it stands, without conversion. An
    // empty currency passes without a finding.
    if (!moneda.isEmpty() && moneda != u"EUR")
        Avisar(linea, QStringLiteral("03"), R03::Importe,
               QStringLiteral("importe en %1: el registro lo da en euros").arg(moneda));
    const auto centimos = CentimosPain008(texto);
    if (!centimos) {
        Avisar(linea, QStringLiteral("03"), R03::Importe,
               QStringLiteral("importe «%1» no es una cantidad: se deja a cero").arg(texto), Gravedad::Error);
        return;
    }
    // Counts the digits of the amount in cents, so "1234.56" needs six. Only the first refusal is
    // kept, and a refused amount does not enter the sums.
    if (QByteArray::number(*centimos).size() > R03::Importe.largo) {
        // Cut, an amount would be another amount: the document is refused.
        if (m_rechazo.isEmpty())
            m_rechazo = QStringLiteral("importe %1 de más de %2 cifras: no cabe en el registro")
                            .arg(texto)
                            .arg(R03::Importe.largo);
        return;
    }
    // Warns only when a digit other than zero is lost after the second decimal: "12.345" is
    // reported, while "12.340" is not, though its text differs from the two-decimal form.
    if (ImportePain008(*centimos) != texto && texto.contains(u'.') && texto.section(u'.', 1).size() > 2 &&
        texto.section(u'.', 1).mid(2).contains(QRegularExpression(QStringLiteral("[1-9]"))))
        Avisar(linea, QStringLiteral("03"), R03::Importe,
               QStringLiteral("importe %1 con más de dos decimales: se guarda %2")
                   .arg(texto, ImportePain008(*centimos)));
    Poner(r, R03::Importe, QString::fromLatin1(Ceros(*centimos, R03::Importe.largo)), linea, "importe");
    // Both sums grow with each amount, to be compared with the CtrlSum of the payment and that of
    // the header.
    m_pago.centimos += *centimos;
    m_mensaje.centimos += *centimos;
}

// A path that has no field is cached as well, as an empty optional, so unknown paths are not
// searched again either. The result refers to an entry of the table: use it before another call,
// which may insert and move the entries.
const std::optional<CampoLectura> &RemesaDesdePain008::Buscar(Parte p, const QString &ruta, int vez)
{
    // A message repeats a handful of paths a million times: each is looked up once,
    // by part and occurrence (the few second ones share the last table).
    auto &campos = m_campos[int(p) * Veces + std::min(vez, Veces - 1)];
    auto i = campos.constFind(ruta);
    if (i == campos.cend())
        i = campos.insert(ruta, BuscarCampoLectura(p, ruta, std::min(vez, Veces - 1)));
    return *i;
}

// Address parts are taken out first and never reach the field table. The remaining paths go by the
// form of their field: written at once, compared with a fixed value, or kept until the debit
// closes.
void RemesaDesdePain008::Valor(Parte p, const QString &ruta, const QString &texto, qsizetype linea,
                               const QString &moneda, int vez)
{
    Registro &r = p == Parte::Cabecera ? m_01 : p == Parte::Pago ? m_02 : m_03;
    // Only the creditor of a payment and the debtor of a debit have an address to store; the
    // header has none, hence the null.
    const char *parte = p == Parte::Pago ? "Cdtr" : p == Parte::Adeudo ? "Dbtr" : nullptr;
    if (parte) {
        const QString d = ParteDireccion(ruta, parte);
        if (!d.isEmpty()) {
            if (r.direccion.vacia())
                r.direccion.linea = linea;
            // Free lines pile up in order, while a named part keeps its first value. None is
            // written yet, because a line of the record may join two parts that arrive separately.
            if (d == u"AdrLine")
                r.direccion.lineas.append(texto);
            else if (!r.direccion.partes.contains(d))
                r.direccion.partes.insert(d, texto);
            else
                Descartar(ruta, texto, linea, TipoDeParte(p));
            r.direccion.donde.insert(d, linea);
            return;
        }
    }

    const std::optional<CampoLectura> &c = Buscar(p, ruta, vez);
    if (!c) {
        Descartar(ruta, texto, linea, TipoDeParte(p));
        return;
    }
    switch (c->forma) {
    case FormaLectura::Nada:
        break;
    case FormaLectura::Fijo:
        if (texto != QLatin1StringView(c->fijo))
            Avisar(linea, TipoDeParte(p), {0, 0},
                   QStringLiteral("%1 «%2» en lugar de «%3»: una remesa Q19 no lo guarda; se descarta")
                       .arg(QString::fromUtf8(c->nombre), texto, QLatin1StringView(c->fijo)));
        break;
    // Kept as text with its line until the debits have been counted; ComprobarControl then
    // compares it.
    case FormaLectura::Control: {
        Control &k = p == Parte::Cabecera ? m_mensaje : m_pago;
        if (ruta.endsWith(u"NbOfTxs")) {
            k.transacciones = texto;
            k.lineaTransacciones = linea;
        } else {
            k.suma = texto;
            k.lineaSuma = linea;
        }
        break;
    }
    case FormaLectura::Texto:
        Poner(r, c->campo, texto, linea, c->nombre);
        break;
    case FormaLectura::Fecha:
        PonerFecha(r, c->campo, texto, linea, c->nombre);
        break;
    case FormaLectura::Importe:
        PonerImporte(r, texto, linea, moneda);
        break;
    case FormaLectura::Acreedor:
        // The creditor may come with the payment or with a single debit. Both are kept apart, so
        // that one debit's own creditor does not replace the payment's for the debits after it.
        if (p == Parte::Pago) {
            m_acreedorPago = texto;
            m_lineaAcreedorPago = linea;
        } else {
            m_acreedorAdeudo = texto;
            m_lineaAcreedorAdeudo = linea;
        }
        break;
    case FormaLectura::Secuencia:
    case FormaLectura::Categoria: {
        const bool secuencia = c->forma == FormaLectura::Secuencia;
        // These are fields of the "03" record. Given for the whole payment, they wait to be copied
        // into each debit that has none of its own.
        if (p == Parte::Pago) {
            (secuencia ? m_secuenciaPago : m_categoriaPago) = texto;
            (secuencia ? m_lineaSecuencia : m_lineaCategoria) = linea;
        } else {
            Poner(r, c->campo, texto, linea, c->nombre);
        }
        break;
    }
    case FormaLectura::Cuenta:
        Poner(r, c->campo, texto, linea, c->nombre);
        Escribir(r.bytes, R03::TipoCuenta, QByteArrayView("A"));
        break;
    case FormaLectura::IdDeudor:
        // The type belongs to the first identification found. Without this test a second one would
        // also raise a finding about the type.
        if (!r.vistos.contains(R03::TipoId.inicio))
            Poner(r, R03::TipoId, QString(QLatin1Char(c->tipoId)), linea,
                  "tipo de identificación del deudor");
        Poner(r, c->campo, texto, linea, c->nombre);
        break;
    }
}

// Named parts come first, and free lines fill the gaps in order. With StrtNm "Calle Mayor", BldgNb
// "5" and one AdrLine "28001 Madrid", the first line is "Calle Mayor 5" and the second "28001
// Madrid".
void RemesaDesdePain008::PonerDireccion(Registro &r, Campo l1, Campo l2, Campo l3, Campo pais,
                                        const char *quien)
{
    Direccion &d = r.direccion;
    if (d.vacia())
        return;
    const QString tipo = QString::fromLatin1(Ver(r.bytes, Tipo).toByteArray());
    const QString deQuien = QLatin1StringView(quien);
    QStringList lineas;
    // Taking a part removes it from the map, so what is left there at the end is what the record
    // has no place for, and is reported.
    auto parte = [&](const char *n) { return d.partes.take(QLatin1StringView(n)); };
    const QString calle = QStringList{parte("StrtNm"), parte("BldgNb")}.join(u' ').trimmed();
    const QString poblacion = QStringList{parte("PstCd"), parte("TwnNm")}.join(u' ').trimmed();
    const QString provincia = parte("CtrySubDvsn");
    const QString codigoPais = parte("Ctry");
    // Lines as the record has them: street, postcode and town, province.
    QStringList resto = d.lineas;
    auto siguiente = [&]() { return resto.isEmpty() ? QString() : resto.takeFirst(); };
    const QString uno = calle.isEmpty() ? siguiente() : calle;
    const QString dos = poblacion.isEmpty() ? siguiente() : poblacion;
    const QString tres = provincia.isEmpty() ? siguiente() : provincia;
    const qsizetype linea = d.linea;
    if (!uno.isEmpty())
        Poner(r, l1, uno, linea, qPrintable(QStringLiteral("dirección del %1").arg(deQuien)));
    if (!dos.isEmpty())
        Poner(r, l2, dos, linea, qPrintable(QStringLiteral("población del %1").arg(deQuien)));
    if (!tres.isEmpty())
        Poner(r, l3, tres, linea, qPrintable(QStringLiteral("provincia del %1").arg(deQuien)));
    if (!codigoPais.isEmpty())
        Poner(r, pais, codigoPais, d.donde.value(QStringLiteral("Ctry"), linea),
              qPrintable(QStringLiteral("país del %1").arg(deQuien)));
    for (const QString &l : std::as_const(resto))
        Avisar(linea, tipo, {0, 0},
               QStringLiteral("línea de dirección del %1 «%2»: el registro guarda tres; se descarta")
                   .arg(deQuien, l));
    for (auto i = d.partes.cbegin(); i != d.partes.cend(); ++i)
        Avisar(d.donde.value(i.key(), linea), tipo, {0, 0},
               QStringLiteral("PstlAdr/%1 «%2» del %3: el registro no tiene dónde guardarlo; se descarta")
                   .arg(i.key(), i.value(), deQuien));
    // Emptying the address makes the next call for the same record return at once. The creditor's
    // is therefore written, and its findings raised, only once per payment.
    d = Direccion{};
}

// The order matters: the creditor's address must be in m_02 before its bytes are copied, and the
// group must be open before the "03" goes out.
void RemesaDesdePain008::CerrarAdeudo(qsizetype linea)
{
    Q_UNUSED(linea);
    if (m_detenido)
        return;
    ++m_adeudos;
    ++m_pago.adeudos;
    ++m_mensaje.adeudos;

    // The payment information's address goes into its header once, at its first debit.
    PonerDireccion(m_02, R02::Direccion1, R02::Direccion2, R02::Direccion3, R02::Pais, "acreedor");
    const bool propio = !m_acreedorAdeudo.isEmpty();
    const QString &acreedor = propio ? m_acreedorAdeudo : m_acreedorPago;
    // The creditor goes into a copy, because it can change from debit to debit while m_02 serves
    // the whole payment.
    QByteArray r02 = m_02.bytes;
    OrigenRegistro origen = m_02.origen;
    // Both the message and the record hold 35 characters: nothing to cut.
    Escribir(r02, R02::IdAcreedor,
             QByteArrayView(Cp1252::Codificar(acreedor).leftJustified(R02::IdAcreedor.largo, ' ', true)));
    origen.Anadir(R02::IdAcreedor, propio ? m_lineaAcreedorAdeudo : m_lineaAcreedorPago);
    EntrarEnGrupo(r02, origen);

    // The debit's own value has precedence. Testing vistos first also avoids a finding about a
    // second value that the message never gave for this debit.
    if (!m_03.vistos.contains(R03::TipoSecuencia.inicio) && !m_secuenciaPago.isEmpty())
        Poner(m_03, R03::TipoSecuencia, m_secuenciaPago, m_lineaSecuencia, "tipo de secuencia");
    if (!m_03.vistos.contains(R03::Categoria.inicio) && !m_categoriaPago.isEmpty())
        Poner(m_03, R03::Categoria, m_categoriaPago, m_lineaCategoria, "categoría del propósito");
    PonerDireccion(m_03, R03::Direccion1, R03::Direccion2, R03::Direccion3, R03::Pais, "deudor");
    Salir(m_03.bytes, m_03.origen);
}

// Whole headers are compared, so consecutive debits share a group while every byte of the "02" is
// equal, even across payments. Headers A, A, B, A give three groups, as a closed one is not
// reopened.
void RemesaDesdePain008::EntrarEnGrupo(const QByteArray &r02, const OrigenRegistro &origen)
{
    if (m_enGrupo && r02 == m_02Actual)
        return;
    // The creditor's total is written only when the creditor changes. Two groups of creditor X
    // followed by one of Y give 02 04, 02 04 05, 02, with the debits inside each group.
    if (m_enGrupo)
        CerrarGrupo(origen.linea, Ver(r02, R02::IdAcreedor).toByteArray() !=
                                      Ver(m_02Actual, R02::IdAcreedor).toByteArray());
    // The "01" waits for the first debit, because only then is there a creditor to stand in for a
    // missing presenter.
    if (!m_01Puesto) {
        m_01Puesto = true;
        // The presenter is the creditor when the message names no other.
        if (Ver(m_01.bytes, R01::IdPresentador).trimmed().isEmpty())
            Escribir(m_01.bytes, R01::IdPresentador, Ver(r02, R02::IdAcreedor));
        Salir(m_01.bytes, m_01.origen);
    }
    m_enGrupo = true;
    m_02Actual = r02;
    Salir(r02, origen);
}

// Reads the creditor from m_02Actual, so it must run before the new header replaces it. Only the
// type and creditor are set here; Salir passes the record through m_totales.
void RemesaDesdePain008::CerrarGrupo(qsizetype linea, bool acreedorAcaba)
{
    QByteArray r04 = Nuevo("04");
    Escribir(r04, R04::IdAcreedor, Ver(m_02Actual, R02::IdAcreedor));
    Salir(r04, {linea, {}});
    if (acreedorAcaba) {
        QByteArray r05 = Nuevo("05");
        Escribir(r05, R05::IdAcreedor, Ver(m_02Actual, R02::IdAcreedor));
        Salir(r05, {linea, {}});
    }
}

// A message without debits has not yet sent its "01", so it goes out here, followed directly by
// the "99". Otherwise the last group closes first, with the total of its creditor.
void RemesaDesdePain008::Terminar(qsizetype linea)
{
    ComprobarControl(m_mensaje, "de la cabecera");
    if (!m_01Puesto) {
        m_01Puesto = true;
        Salir(m_01.bytes, m_01.origen);
    }
    if (m_enGrupo)
        CerrarGrupo(linea, true);
    Salir(Nuevo("99"), {linea, {}});
}

// Every record leaves through here, in order, so that m_totales sees them all; when it returns
// true, the record it left in m_nuevo goes out instead. Once the destination returns false,
// nothing more is sent.
void RemesaDesdePain008::Salir(const QByteArray &r, const OrigenRegistro &origen)
{
    if (m_detenido)
        return;
    const bool total = m_totales.Pasar(r, m_nuevo);
    if (!m_destino(total ? m_nuevo : r, origen))
        m_detenido = true;
}
} // namespace Q19
