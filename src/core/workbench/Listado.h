#pragma once
// The remittance listing "Remesa al Cobro": one row per listed debit (debtor name,
// amount, IBAN, concept and, when asked for, the creditor's reference), a total row,
// and a summary of the remittance below the table (creditor, file, dates, creditor
// account, total amount and number of debits of the whole remittance as the "99"
// record states them).
//
// PrepararListado lays the grid out from the accumulated lines; ImprimirListado
// prints it with the grid print engine on whatever surface the caller chose.
#include <QByteArrayList>
#include <QString>
#include <QStringList>

class Rejilla;
class Superficie;

inline constexpr auto ColumnasListado = "Nombre#25;Importe#8>;IBAN#25=;Concepto#30;Referencia#10<";
inline constexpr auto TituloListado = "Remesa al Cobro";
inline constexpr qsizetype LargoConceptoListado = 40;

// Values collected from the headers and the total records; the last record of a type
// wins, the "99" over any "04", a missing one leaves its values empty.
struct DatosListado {
    QString fechaEnvio;     // "01", day/month/year
    QString acreedor;       // "02", name without surrounding blanks
    QString fechaCobro;     // "02", day/month/year
    QString cuentaAcreedor; // "02", "IBAN " and groups of four
    QString importeTotal;   // "99" (else "04"), Spanish notation with every digit, empty for zero
    QString adeudos;        // "99" (else "04"), plain number
    qsizetype filas = 0;    // debits listed in the table
};

// The five cell texts of one debit record, in column order.
QStringList CeldasAdeudo(const QByteArray &registro);

// Lays out the grid from the lines: columns, one row per listed debit, the total row,
// and the reference column hidden unless conReferencia.
DatosListado PrepararListado(Rejilla &visorPrt, const QByteArrayList &lineas, bool conReferencia);

// The summary block: ";"-separated lines, a tab between label and value.
QString ResumenListado(const DatosListado &datos, const QString &ficheroActual);

// Prints the listing of the lines straight onto the surface, a piece of rows at a
// time, the same as PrepararListado and ImprimirListado would: for long remittances,
// whose whole grid would cost as much memory as the remittance itself.
inline constexpr qsizetype FilasPorTramo = 256;
bool ImprimirListadoPorTramos(Superficie &superficie, const QByteArrayList &lineas, bool conReferencia,
                              const QString &ficheroActual);

// The lines of a listing wherever they are kept: in a list, or on disk for a merge
// that is never held whole. They are read twice, top to bottom.
class LineasListado {
public:
    virtual ~LineasListado() = default;
    virtual qsizetype Cuantas() const = 0;
    virtual QByteArray Linea(qsizetype i) const = 0;
};

class LineasDeLista : public LineasListado {
public:
    explicit LineasDeLista(const QByteArrayList &lineas) : m_lineas(lineas) {}
    qsizetype Cuantas() const override { return m_lineas.size(); }
    QByteArray Linea(qsizetype i) const override { return m_lineas.at(i); }

private:
    const QByteArrayList &m_lineas;
};

bool ImprimirListadoPorTramos(Superficie &superficie, const LineasListado &lineas, bool conReferencia,
                              const QString &ficheroActual);

// Prints the laid-out grid at its design size and hides it again. False when the
// surface could not produce the output.
bool ImprimirListado(Superficie &superficie, Rejilla &visorPrt, const DatosListado &datos,
                     const QString &ficheroActual);
