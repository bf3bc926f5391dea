#pragma once
// The rules of the remittance check, as a table: one entry a rule. A rule on one
// record names the record type it looks at ("03", or nullptr for every line) and
// gets that line; a rule on a file gets all its lines, one on the remittance all the
// files. Adding a rule is adding one entry to one of the tables in Reglas.cpp.
#include "Comprobar.h"

#include <QByteArrayView>
#include <QList>

namespace Q19::Reglas {
// One source as the rules see it: its lines and, worked out once, where each line's
// headers are.
struct Fuente {
    const FuenteRemesa *fuente = nullptr;
    qsizetype numero = 0;    // position among the sources
    QDate hoy;
    QList<qsizetype> grupo;  // per line: index of the "02" heading it, or -1
    qsizetype primer01 = -1; // index of the first "01"
    qsizetype primer02 = -1;

    const QByteArrayList &lineas() const { return fuente->lineas; }
};

// One line seen by a record rule.
class Registro {
public:
    Registro(const Fuente &f, qsizetype i) : m_fuente(f), m_indice(i) {}
    const Fuente &fuente() const { return m_fuente; }
    qsizetype indice() const { return m_indice; }
    const QByteArray &bytes() const { return m_fuente.lineas().at(m_indice); }
    // The field's bytes; shorter, or empty, when the line ends inside it.
    QByteArrayView campo(Campo c) const;
    // The field decoded from Windows-1252, with the blanks at its end taken off.
    QString texto(Campo c) const;
    // The line's "02" header and the source's first "01"; empty when there is none.
    QByteArrayView grupo() const;
    QByteArrayView cabecera() const;

private:
    const Fuente &m_fuente;
    qsizetype m_indice;
};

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
    // A finding about the whole file (line 0).
    void AnotarFichero(const QString &texto);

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
struct ReglaRemesa {
    Gravedad gravedad;
    void (*comprobar)(const QList<Fuente> &fuentes, Informe &informe);
};

const QList<ReglaRegistro> &TablaRegistro();
const QList<ReglaFuente> &TablaFuente();
const QList<ReglaRemesa> &TablaRemesa();

// Helpers the rules share.
QString Texto(QByteArrayView bytes);            // decoded, blanks at the end taken off
QByteArrayView Campo_(QByteArrayView linea, Campo c);
QString Importe(qint64 centimos);               // "1.244,56"
QString Fecha(QByteArrayView aaaammdd);         // "15/01/2026"
// The date a YYYYMMDD field writes; invalid when it is no real calendar date.
QDate LeerFecha(QByteArrayView aaaammdd);
} // namespace Q19::Reglas
