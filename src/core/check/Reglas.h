#pragma once
// The rules of the remittance check, as tables: one entry a rule. A rule on one
// record names the record type it looks at ("03", or nullptr for every line) and
// gets that line; a rule that needs the lines before (structure, totals, repeats)
// follows them one by one (Recorrido); a rule on a file gets all its lines. Adding a
// rule is adding one entry to its family's part of the tables: each family of rules
// (identifiers, dates, amounts and codes, ...) is a file of its own that gives its
// entries through one function (Familias.h), and Reglas.cpp joins them into the tables.
//
// The check walks a remittance once: each line goes to the record rules and to every
// Recorrido while it is at hand, so 100,000 debits cost one pass over their bytes.
#include "Comprobar.h"

#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace Q19::Reglas {
// One source as the rules see it while the walk goes through its lines once: the line
// at hand, copies of the headers it stands under, and what is known of the lines
// passed. No rule reads a line other than the one at hand; a rule that must look back
// keeps what it needs (a repeat rule confirms its rare matches by a second read).
struct Fuente {
    const FuenteRemesa *fuente = nullptr;
    qsizetype numero = 0; // position among the sources
    qsizetype inicio = 0; // lines of the sources before this one
    QDate hoy;
    qsizetype grupo = -1;    // index of the "02" heading the current line, or -1
    qsizetype primer01 = -1; // index of the first "01" so far
    qsizetype primer02 = -1;
    // The current group's collection date and the first "01"'s creation date as
    // YYYYMMDD numbers, or -1 when they are no real dates: worked out once, not per debit.
    qint64 cobroGrupo = -1;
    qint64 creacion = -1;
    QByteArray lineaGrupo;    // the "02" at index `grupo`
    QByteArray lineaCabecera; // the "01" at index `primer01`
    qsizetype lineas = 0;     // lines passed so far; all of them once the walk is over
    qsizetype adeudosContables = 0;
    qsizetype actual = -1; // index of the line at hand
    QByteArrayView bytesActual;
    char tipoUltima[2] = {}; // the first bytes (up to two) of the last line passed
    qsizetype largoTipoUltima = 0;

    // The record type of a line already passed or at hand: the current or the last.
    QByteArrayView TipoDe(qsizetype indice) const
    {
        return indice == actual ? bytesActual.first(std::min<qsizetype>(2, bytesActual.size()))
                                : QByteArrayView(tipoUltima, largoTipoUltima);
    }
};

// The field's bytes of a line; shorter, or empty, when the line ends inside it.
// Inline: every rule of every debit reads its fields through here.
inline QByteArrayView Campo_(QByteArrayView linea, Campo c)
{
    const qsizetype desde = c.inicio - 1;
    if (desde >= linea.size())
        return {};
    return QByteArrayView(linea.data() + desde, std::min(c.largo, linea.size() - desde));
}

// The bytes without the blanks at their end. Fields are blank padded, so eight
// blanks are taken off at a time.
inline QByteArrayView SinBlancos(QByteArrayView v)
{
    constexpr quint64 Ocho = 0x2020202020202020ULL;
    qsizetype n = v.size();
    while (n >= 8) {
        quint64 b;
        std::memcpy(&b, v.data() + n - 8, 8);
        if (b != Ocho)
            break;
        n -= 8;
    }
    while (n > 0 && v[n - 1] == ' ')
        --n;
    return v.first(n);
}

// One line seen by a record rule.
class Registro {
public:
    Registro(const Fuente &f, qsizetype i, const QByteArray &bytes) : m_fuente(f), m_indice(i), m_bytes(bytes)
    {
    }
    const Fuente &fuente() const { return m_fuente; }
    qsizetype indice() const { return m_indice; }
    const QByteArray &bytes() const { return m_bytes; }
    // The field's bytes; shorter, or empty, when the line ends inside it.
    QByteArrayView campo(Campo c) const { return Campo_(m_bytes, c); }
    // The field decoded from Windows-1252, with the blanks at its end taken off.
    QString texto(Campo c) const;
    // The line's "02" header and the source's first "01"; empty when there is none.
    QByteArrayView grupo() const;
    QByteArrayView cabecera() const;

private:
    const Fuente &m_fuente;
    qsizetype m_indice;
    const QByteArray &m_bytes;
};

// A finding's text that cites a line: `antes`, the citation, `despues`.
struct Citado {
    QString texto;
    Cita cita;
};
// The citation of line `indice` of `de` in a finding on `en`: "línea 13", or "A.Q19:8"
// when `de` is another source.
Citado Citar(const QString &antes, const Fuente &en, const Fuente &de, qsizetype indice,
             const QString &despues = {});

// Where a rule writes its findings; the severity and the file come from the rule
// and the source being checked.
class Informe {
public:
    explicit Informe(QList<QList<Hallazgo>> &porFuente) : m_porFuente(porFuente) {}
    void Empezar(const Fuente &f, Gravedad g)
    {
        m_fuente = &f;
        m_gravedad = g;
    }
    // Goes on with another source, same severity (rules over several sources).
    void Cambiar(const Fuente &f) { m_fuente = &f; }
    // A finding at a line (0-based index into the current source), on one field or
    // (largo 0) on the whole record.
    void Anotar(qsizetype indice, Campo campo, const QString &texto);
    void Anotar(const Registro &r, Campo campo, const QString &texto) { Anotar(r.indice(), campo, texto); }
    void Anotar(qsizetype indice, Campo campo, const Citado &texto);
    void Anotar(const Registro &r, Campo campo, const Citado &texto) { Anotar(r.indice(), campo, texto); }
    // A finding about the whole file (line 0).
    void AnotarFichero(const QString &texto);
    // A finding at a line of any source, of this record type: for a rule that confirms
    // its findings once the walk is over.
    void AnotarEn(const Fuente &f, qsizetype indice, QByteArrayView tipo, Campo campo, const QString &texto,
                  const Cita &cita = {});

private:
    QList<QList<Hallazgo>> &m_porFuente;
    const Fuente *m_fuente = nullptr;
    Gravedad m_gravedad = Gravedad::Error;
};

struct ReglaRegistro {
    const char *tipo; // the record type it applies to; nullptr: every line
    Gravedad gravedad;
    void (*comprobar)(const Registro &r, Informe &informe);
};
struct ReglaFuente {
    Gravedad gravedad;
    void (*comprobar)(const Fuente &f, Informe &informe);
};
// A rule that follows the lines in file order, keeping what it needs of those before.
// One object serves a whole check: for each source in turn Empezar, Linea for every
// line, Terminar; so a rule may also look across the sources (repeated references).
class Recorrido {
public:
    virtual ~Recorrido() = default;
    virtual void Empezar(const Fuente &, Informe &) {}
    virtual void Linea(const Registro &r, Informe &informe) = 0;
    virtual void Terminar(const Fuente &, Informe &) {}
    // After every source: the lines of each source once more, for a rule that asks
    // for it (Releer true), to confirm what it could only suspect on the way.
    virtual bool Releer() const { return false; }
    virtual void LineaOtraVez(const Fuente &, qsizetype, QByteArrayView) {}
    virtual void Confirmar(Informe &) {}
};
struct ReglaRecorrido {
    Gravedad gravedad;
    // lineas: of all the sources together, for tables sized once.
    std::unique_ptr<Recorrido> (*crear)(qsizetype lineas);
};

// One family's entries of each table.
struct Familia {
    QList<ReglaRegistro> registro;
    QList<ReglaRecorrido> recorrido;
    QList<ReglaFuente> fuente;
};

// The families joined, in the order of Reglas.cpp.
const QList<ReglaRegistro> &TablaRegistro();
const QList<ReglaRecorrido> &TablaRecorrido();
const QList<ReglaFuente> &TablaFuente();

// Helpers the rules share.
// Whose a debit is, for its findings: "del adeudo ENE26-0002 (GARCIA LOPEZ, LUIS)".
// conNombre false: the reference alone, where the name is the value shown.
QString DelAdeudo(const Registro &r, bool conNombre = true);
// The name of a field of a record of this type, as the record editor shows it.
QString NombreCampo(QByteArrayView registro, Campo c);
QString Texto(QByteArrayView bytes);    // decoded, blanks at the end taken off
QString Importe(qint64 centimos);       // "1.244,56"
QString Fecha(QByteArrayView aaaammdd); // "15/01/2026"
// True when every byte is a character of the SEPA set (Windows-1252).
bool TodoSepa(QByteArrayView bytes);
// The date a YYYYMMDD field writes; invalid when it is no real calendar date.
QDate LeerFecha(QByteArrayView aaaammdd);
// The same as the number YYYYMMDD, for comparing; -1 when it is no real date.
qint64 NumeroFecha(QByteArrayView aaaammdd);

constexpr Campo Registro_{1, 0}; // the whole record

inline bool EsBlanco(QByteArrayView v)
{
    return SinBlancos(v).isEmpty();
}

inline QByteArrayView Recortado(QByteArrayView v)
{
    return SinBlancos(v);
}

// A value as the user should read it in a message: control characters shown as "?".
QString Mostrar(QByteArrayView v);

inline bool EsTipo(QByteArrayView l, const char *tipo)
{
    return l.size() >= 2 && l[0] == tipo[0] && l[1] == tipo[1];
}

inline bool TipoConocido(QByteArrayView l)
{
    if (l.size() < 2)
        return false;
    return (l[0] == '0' && l[1] >= '1' && l[1] <= '5') || (l[0] == '9' && l[1] == '9');
}

// "1 carácter", "600 caracteres".
QString Caracteres(qsizetype n);

// A 0-based index as the line number a user reads.
QString NumeroDeLinea(qsizetype indice);

// Digits only, or -1.
inline qint64 Numero(QByteArrayView v)
{
    if (v.isEmpty())
        return -1;
    qint64 n = 0;
    // Eighteen digits cannot overflow: the amounts and counts of a record never ask
    // for the check on every digit.
    const bool corto = v.size() <= 18;
    for (char c : v) {
        if (c < '0' || c > '9' || (!corto && n > (std::numeric_limits<qint64>::max() - 9) / 10))
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace Q19::Reglas
