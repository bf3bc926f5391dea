/*
 * Joins the entries of the rule families into three tables, and holds what the rules share:
 * decoding field values, reading dates, wording messages and storing findings. A rule's finding on
 * a line goes through Anotar, which takes the record type from the current source, to AnotarEn,
 * which fills in the finding and appends it to that source's list. Empezar must have set the
 * source and severity before that. Citar builds text that cites another line and records where the
 * citation lies in it.
 */
#include "Reglas.h"
#include "Familias.h"
#include "listing/TextoNumero.h"
#include "support/Cp1252.h"

#include <initializer_list>

namespace Q19::Reglas {
// ---- helpers -------------------------------------------------------------------

QString Texto(QByteArrayView bytes)
{
    return Cp1252::Decodificar(SinBlancos(bytes).toByteArray());
}

QString Importe(qint64 centimos)
{
    return FormatoImporte(Decimal::DesdeCentimos(centimos));
}

// The result orders as the dates do, so callers compare plain integers: "20260115" gives 20260115.
// Anything not exactly eight digits long gives -1.
qint64 NumeroFecha(QByteArrayView f)
{
    // Worked out on the digits, as QDate would judge them (no year 0): every debit
    // has a date, and a QDate costs a calendar conversion.
    if (f.size() != 8)
        return -1;
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < 8; ++i) {
        if (f[i] < '0' || f[i] > '9')
            return -1;
        // Positions 0 to 3 build the year, 4 and 5 the month, 6 and 7 the day.
        int &parte = v[i < 4 ? 0 : i < 6 ? 1 : 2];
        parte = parte * 10 + (f[i] - '0');
    }
    const int anio = v[0], mes = v[1], dia = v[2];
    // The month must be known to lie in 1 to 12 before it indexes Dias below.
    if (anio == 0 || mes < 1 || mes > 12 || dia < 1)
        return -1;
    static constexpr int Dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    // February gains a day in leap years: 2024 and 2000 allow the 29th, 1900 does not.
    if (dia > Dias[mes - 1] + (mes == 2 && bisiesto ? 1 : 0))
        return -1;
    return anio * 10000LL + mes * 100 + dia;
}

QDate LeerFecha(QByteArrayView f)
{
    const qint64 n = NumeroFecha(f);
    // Takes the number apart again: 20260115 gives 2026, then 202601 % 100 = 1, then 15.
    return n < 0 ? QDate() : QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
}

// A field that is no real date is shown as written, so "20260230" stays readable in the finding
// instead of coming out empty.
QString Fecha(QByteArrayView f)
{
    const QDate d = LeerFecha(f);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : Texto(f);
}

QString Registro::texto(Campo c) const
{
    return Texto(campo(c));
}
QByteArrayView Registro::grupo() const
{
    // The view points into the source's own copy of the header, so it must not be kept after that
    // copy is replaced by the next group's.
    return m_fuente.grupo < 0 ? QByteArrayView() : QByteArrayView(m_fuente.lineaGrupo);
}
QByteArrayView Registro::cabecera() const
{
    return m_fuente.primer01 < 0 ? QByteArrayView() : QByteArrayView(m_fuente.lineaCabecera);
}

void Informe::Anotar(qsizetype indice, Campo campo, const QString &texto)
{
    // TipoDe knows just the line at hand and the last one passed. Any other index would silently
    // get the last line's type; a rule reporting an older line must call AnotarEn with the type
    // itself.
    AnotarEn(*m_fuente, indice, m_fuente->TipoDe(indice), campo, texto);
}

void Informe::Anotar(qsizetype indice, Campo campo, const Citado &texto)
{
    AnotarEn(*m_fuente, indice, m_fuente->TipoDe(indice), campo, texto.texto, texto.cita);
}

void Informe::AnotarEn(const Fuente &f, qsizetype indice, QByteArrayView tipo, Campo campo,
                       const QString &texto, const Cita &cita)
{
    Hallazgo h;
    h.fichero = f.fuente->fichero;
    h.linea = indice + 1;
    if (tipo.size() >= 2)
        h.tipo = Cp1252::Decodificar(tipo.toByteArray());
    h.campo = campo;
    h.nombreCampo = NombreCampo(tipo, campo);
    h.gravedad = m_gravedad;
    h.texto = texto;
    h.cita = cita;
    // Indexed by the source's number, so the outer list must already hold an entry for it.
    m_porFuente[f.numero].append(h);
}

void Informe::AnotarFichero(const QString &texto)
{
    Hallazgo h;
    h.fichero = m_fuente->fuente->fichero;
    h.gravedad = m_gravedad;
    h.texto = texto;
    m_porFuente[m_fuente->numero].append(h);
}

// A value as the user should read it in a message: control characters shown as "?".
QString Mostrar(QByteArrayView v)
{
    QString t = Texto(v);
    // Runs on the decoded text, not the bytes: in Windows-1252 byte 0x80 is the euro sign, which
    // decodes to U+20AC and so is kept.
    for (QChar &c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = u'?';
    return t;
}

QString DelAdeudo(const Registro &r, bool conNombre)
{
    const QByteArrayView ref = Recortado(r.campo(R03::Referencia));
    const QByteArrayView nombre = conNombre ? Recortado(r.campo(R03::NombreDeudor)) : QByteArrayView();
    if (ref.isEmpty())
        return nombre.isEmpty() ? QStringLiteral("del adeudo")
                                : QStringLiteral("del adeudo de %1").arg(Mostrar(nombre));
    if (nombre.isEmpty())
        return QStringLiteral("del adeudo %1").arg(Mostrar(ref));
    return QStringLiteral("del adeudo %1 (%2)").arg(Mostrar(ref), Mostrar(nombre));
}

QString Caracteres(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(n);
}

QString NumeroDeLinea(qsizetype indice)
{
    return QString::number(indice + 1);
}

Citado Citar(const QString &antes, const Fuente &en, const Fuente &de, qsizetype indice,
             const QString &despues)
{
    // The citation starts where antes ends, and its length is known once its text is built: after
    // an antes of 5 characters, "línea 13" is marked at 5 with length 8.
    Cita c{de.fuente->fichero, indice + 1, antes.size(), 0};
    const QString cita = TextoCita(c.fichero, c.linea, de.numero == en.numero);
    c.largo = cita.size();
    return {antes + cita + despues, c};
}

namespace {
// Every family in one place. Within a line findings are sorted by field, and findings
// on one field keep this order: a value's own form first, how it stands among the
// other records (the structure family) after.
const Familia &Tablas()
{
    // Built on the first call and kept for the rest of the program, so the references the Tabla
    // functions return stay valid.
    static const Familia todas = [] {
        Familia t;
        for (const Familia &f : {
                 FamiliaIdentificadores(),
                 FamiliaFechas(),
                 FamiliaImportes(),
                 FamiliaTextos(),
                 FamiliaRepetidos(),
                 FamiliaEsquema(),
                 FamiliaXml(),
                 FamiliaEstructura(),
             }) {
            t.registro += f.registro;
            t.recorrido += f.recorrido;
            t.fuente += f.fuente;
        }
        return t;
    }();
    return todas;
}
} // namespace

const QList<ReglaRegistro> &TablaRegistro()
{
    return Tablas().registro;
}

const QList<ReglaRecorrido> &TablaRecorrido()
{
    return Tablas().recorrido;
}

const QList<ReglaFuente> &TablaFuente()
{
    return Tablas().fuente;
}
} // namespace Q19::Reglas

namespace Q19 {
QString TextoCita(const QString &fichero, qsizetype linea, bool mismoFichero)
{
    return mismoFichero ? QStringLiteral("línea %1").arg(linea)
                        : QStringLiteral("%1:%2").arg(fichero).arg(linea);
}
} // namespace Q19
