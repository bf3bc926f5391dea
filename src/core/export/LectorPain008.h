#pragma once
// Reading a customer direct debit initiation message (pain.008.001.02 or
// pain.008.001.08) as the lines of a Cuaderno 19.14 remittance, while it is read:
// bytes go in as they come from the file, records come out as soon as they are
// whole, so a message of any size goes through in flat memory.
//
// The group header gives the "01", each payment information a "02" group (kept
// when the next one differs only in its sequence type), each transaction a "03";
// the "04", "05" and "99" are worked out from the debits. A value that does not fit
// its field is cut and reported, and so is every value the records have no place
// for: nothing is dropped without a finding at its line of the document.
//
// The document is refused, with a reason, when it is not XML, not a direct debit
// message of a version read here, broken or cut short, or beyond the limits that keep
// a hostile document from taking the machine: no DTD (so no entity is ever expanded),
// a bounded depth, and a bounded size of a single piece of markup or text.
#include "check/Comprobar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace Q19 {
inline constexpr auto EspacioPain008v08 = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.08";

// Whether the first bytes of a file (at least the first seven, when it has them) are
// the start of an XML document: "<" after an optional byte order mark and blanks.
bool EsInicioXml(QByteArrayView inicio);

// Where a record came from: the line of the element it was made from, and the line
// of each field's value.
struct OrigenRegistro {
    qsizetype linea = 0;
    // Start of each field filled and its value's line, counted from the record's (a
    // value of the group header may come before it): small, as a check of a big file
    // holds one of these a record.
    QList<std::pair<qint16, qint32>> campos;
    void Anadir(Campo c, qsizetype lineaValor)
    {
        campos.append({qint16(c.inicio), qint32(lineaValor - linea)});
    }
    // The line of the value behind field c; the record's own when none.
    qsizetype LineaDe(Campo c) const;
};

class LectorPain008 {
public:
    // Each record as it is made; false stops the reading (Detenido() then says so).
    using Destino = std::function<bool(const QByteArray &registro, const OrigenRegistro &origen)>;

    // fichero names the findings.
    LectorPain008(const QString &fichero, Destino destino);
    ~LectorPain008();
    LectorPain008(const LectorPain008 &) = delete;
    LectorPain008 &operator=(const LectorPain008 &) = delete;

    // The next bytes of the document. False once it is refused or stopped.
    bool Anadir(QByteArrayView bytes);
    // The end of the input: false when the document is refused, cut short or stopped.
    bool Terminar();

    bool Rechazado() const;
    bool Detenido() const;
    // Why the document was refused, one line ("línea 3, columna 7: ..."); empty if not.
    QString Motivo() const;
    // Every finding so far, in document order.
    const QList<Hallazgo> &Hallazgos() const;
    qsizetype Adeudos() const;

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// A whole document in memory, for tests and small uses: its lines, or the refusal.
struct LecturaPain008 {
    bool aceptada = false;
    QString motivo;
    QByteArrayList lineas;
    QList<OrigenRegistro> origenes;
    QList<Hallazgo> hallazgos;
};
LecturaPain008 LeerPain008(QByteArrayView documento, const QString &fichero = {});
} // namespace Q19
