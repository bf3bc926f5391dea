#pragma once
// Record builders for tests. Each starts from a well-formed record of its type, 600
// characters, and sets fields by name, so a test shows only the field it is about:
//     Registro03().importe(1500).nombre("MUÑOZ").bytes()
// Text fields are left-aligned and blank-filled, numbers zero-filled, as in files.
// A record is held as its Windows-1252 bytes, as the program holds it; texto()
// gives it decoded.
#include "ImprimirQt.h"
#include "support/Cp1252.h"
#include "workbench/RegistroQ19.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace Fixtura {
template <class Derivado> class Registro {
public:
    // Sets a text field: left-aligned, blank-filled, cut to the field's width.
    Derivado &campo(Q19::Campo c, const QString &valor)
    {
        Q19::Escribir(m_bytes, c, QStringView(valor.leftJustified(c.largo, u' ', true)));
        return static_cast<Derivado &>(*this);
    }
    // Sets a numeric field: zero-filled to the field's width.
    Derivado &numero(Q19::Campo c, qint64 valor)
    {
        Q19::Escribir(m_bytes, c, QByteArrayView(Q19::Ceros(valor, c.largo)));
        return static_cast<Derivado &>(*this);
    }
    // Writes raw characters from a 1-based position, for malformed records.
    Derivado &en(qsizetype posicion, const QString &valor)
    {
        return campo(Q19::Campo{posicion, valor.size()}, valor);
    }
    // Cuts or pads the record to a length, for short and long lines.
    Derivado &largo(qsizetype n)
    {
        m_bytes = m_bytes.leftJustified(n, ' ', true);
        return static_cast<Derivado &>(*this);
    }
    QByteArray bytes() const { return m_bytes; }
    QString texto() const { return Cp1252::Decodificar(m_bytes); }
    operator QByteArray() const { return m_bytes; }

protected:
    explicit Registro(const char *tipoYMarca) : m_bytes(Q19::A600(QByteArray(tipoYMarca))) {}
    QByteArray m_bytes;
};

class Registro01 : public Registro<Registro01> {
public:
    Registro01();
    Registro01 &presentador(const QString &id) { return campo(Q19::R01::IdPresentador, id); }
    Registro01 &nombre(const QString &n) { return campo(Q19::R01::NombrePresentador, n); }
    Registro01 &fecha(const QString &aaaammdd) { return campo(Q19::R01::FechaCreacion, aaaammdd); }
    Registro01 &identificacion(const QString &id) { return campo(Q19::R01::IdFichero, id); }
};

class Registro02 : public Registro<Registro02> {
public:
    Registro02();
    Registro02 &acreedor(const QString &id) { return campo(Q19::R02::IdAcreedor, id); }
    Registro02 &fechaCobro(const QString &aaaammdd) { return campo(Q19::R02::FechaCobro, aaaammdd); }
    Registro02 &nombre(const QString &n) { return campo(Q19::R02::NombreAcreedor, n); }
    Registro02 &cuenta(const QString &iban) { return campo(Q19::R02::CuentaAcreedor, iban); }
};

class Registro03 : public Registro<Registro03> {
public:
    Registro03();
    Registro03 &codigoDato(const QString &c) { return campo(Q19::CodigoDato, c); }
    Registro03 &referencia(const QString &r) { return campo(Q19::R03::Referencia, r); }
    Registro03 &mandato(const QString &m) { return campo(Q19::R03::RefMandato, m); }
    Registro03 &importe(qint64 centimos) { return numero(Q19::R03::Importe, centimos); }
    Registro03 &importeTexto(const QString &t) { return campo(Q19::R03::Importe, t); }
    Registro03 &nombre(const QString &n) { return campo(Q19::R03::NombreDeudor, n); }
    Registro03 &cuenta(const QString &iban) { return campo(Q19::R03::CuentaDeudor, iban); }
    Registro03 &concepto(const QString &c) { return campo(Q19::R03::Concepto, c); }
};

// Total records start with zero totals and blank dates: the totals fill them in.
class Registro04 : public Registro<Registro04> {
public:
    Registro04();
    Registro04 &acreedor(const QString &id) { return campo(Q19::R04::IdAcreedor, id); }
    Registro04 &fechaCobro(const QString &aaaammdd) { return campo(Q19::R04::FechaCobro, aaaammdd); }
    Registro04 &importe(qint64 c) { return numero(Q19::R04::Importe, c); }
    Registro04 &adeudos(qint64 n) { return numero(Q19::R04::Adeudos, n); }
    Registro04 &registros(qint64 n) { return numero(Q19::R04::Registros, n); }
};

class Registro05 : public Registro<Registro05> {
public:
    Registro05();
    Registro05 &acreedor(const QString &id) { return campo(Q19::R05::IdAcreedor, id); }
    Registro05 &importe(qint64 c) { return numero(Q19::R05::Importe, c); }
    Registro05 &adeudos(qint64 n) { return numero(Q19::R05::Adeudos, n); }
    Registro05 &registros(qint64 n) { return numero(Q19::R05::Registros, n); }
};

class Registro99 : public Registro<Registro99> {
public:
    Registro99();
    Registro99 &importe(qint64 c) { return numero(Q19::R99::Importe, c); }
    Registro99 &adeudos(qint64 n) { return numero(Q19::R99::Adeudos, n); }
    Registro99 &registros(qint64 n) { return numero(Q19::R99::Registros, n); }
};

// A well-formed remittance of one creditor and one date: 01, 02, one 03 per amount
// (references prefijo + "1", "2", ...), and 04, 05, 99 carrying the right totals,
// worked out here independently of the program's own totals.
QByteArrayList RemesaSimple(std::initializer_list<qint64> importes,
                            const QString &prefijo = QStringLiteral("A"));
QByteArrayList RemesaSimple(const QList<qint64> &importes, const QString &prefijo = QStringLiteral("A"));

// A remittance whose every debit has several findings (a wrong account, an amount that
// is no number, a blank name), some debits repeating the reference of an earlier one:
// a big report in a small file.
QByteArrayList RemesaConFallos(qsizetype adeudos, const QString &prefijo = QStringLiteral("F"));

// The debit records ("03") of a list, in order.
QByteArrayList SoloAdeudos(const QByteArrayList &lineas);

// The reference of a debit record, trimmed; handy to compare the order of debits.
QString ReferenciaDe(const QByteArray &registro);

// Types and debit references of a list, e.g. "01 02 a1 a2 04 05 99".
QString Forma(const QByteArrayList &lineas);

// Text over a field of a record held as text, in place and never past its end: for
// tests that build a record character by character.
void EscribirTexto(QString &registro, Q19::Campo c, QStringView texto);

// Lines as text and back, through Windows-1252.
QStringList Textos(const QByteArrayList &lineas);
QByteArrayList Bytes(const QStringList &lineas);

// Writes the lines as a remittance file (CR LF after each line, lines kept exactly as
// given) into the folder, and returns its full name.
QString EscribirRemesa(const QString &carpeta, const QString &nombre, const QByteArrayList &lineas);

// The bytes of a file, or empty when it cannot be read.
QByteArray LeerBytes(const QString &fichero);

// Where a test puts a picture for a person to look at: a folder of this run's own,
// removed at its end, or the folder UNIRQ19_CAPTURAS names, where they are kept.
// Two runs at once never write over each other's.
QString RutaCaptura(const QString &nombre);

// The lines of a remittance file as written, each without its CR LF (or LF).
QByteArrayList LineasDeFichero(const QString &fichero);
} // namespace Fixtura
