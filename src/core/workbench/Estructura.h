#pragma once
// The shape of a remittance: one presenter ("01") over creditor blocks, each closed by
// its "05"; a block is one or more collection groups, each a "02" with its debits closed
// by its "04"; one "99" closes the file. A group is known by its creditor identifier,
// collection date and creditor account (ClaveGrupo).
//
// The shape is read once, in one pass over the lines, and everything that walks a
// remittance asks it: the merge, the totals, the check, the listing, the XML export.
// EstructuraEnCurso is that pass for lines that go by one at a time (a streamed
// merge, an export written while the input is read); LeerEstructura keeps what it
// saw of a whole list.
//
// How lines belong: a debit ("03") belongs to the group of the last "02" above it,
// also when it stands after that group's "04" (the check names that); debits above
// the first "02" belong to no group (sueltas). A group runs from its "02" to the next
// "02" or the "99". A block starts at a "02" whose creditor differs from the open
// block's, or at the first "02" after a "05", and ends with its "05" or where the next
// block starts. Lines of any other type are desconocidas and belong to nothing.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <functional>

namespace Q19 {
enum class ClaseLinea { Presentador, Cabecera, Adeudo, Total04, Total05, Total99, Desconocida };
ClaseLinea ClaseDe(const QByteArray &registro);

// What makes a collection group: the bytes of the "02" fields, as written.
struct ClaveGrupo {
    QByteArray acreedor; // 11-45
    QByteArray fecha;    // 46-53
    QByteArray cuenta;   // 266-299
    bool operator==(const ClaveGrupo &) const = default;
};
ClaveGrupo ClaveDe(const QByteArray &cabecera02);

// What a total record states: the sum of the amounts of the debits counted ("03" with
// data code "003"), their number, and the records (every "02", "03" and total line
// under it, itself included). 64-bit cents: a merge may pass 21,474,836.47 euros.
struct SumaRegistros {
    qint64 importe = 0;
    qsizetype adeudos = 0;
    qsizetype registros = 0;
    bool operator==(const SumaRegistros &) const = default;
};

// One line at a time, top to bottom. After each Pasar the state describes the line
// just passed and what is open around it; a total line sees the sums that include it.
class EstructuraEnCurso {
public:
    ClaseLinea Pasar(const QByteArray &registro);

    // The group the last line belongs to: -1 before the first "02". Groups and blocks
    // are numbered from 0 in the order their "02" came.
    qsizetype Grupo() const { return m_grupo; }
    qsizetype Bloque() const { return m_bloque; }
    // Whether the last line began a group, or a block.
    bool GrupoNuevo() const { return m_grupoNuevo; }
    bool BloqueNuevo() const { return m_bloqueNuevo; }
    // The key of the open group; empty before the first "02".
    const ClaveGrupo &Clave() const { return m_clave; }
    // The creditor of the open block.
    const QByteArray &AcreedorBloque() const { return m_acreedorBloque; }
    // Running sums of the open group (from its "02"), of the open block (since the last
    // "05"; the debits above the first "02" count in the first block) and of the file
    // (the "01" not among its records).
    const SumaRegistros &SumaGrupo() const { return m_sumaGrupo; }
    const SumaRegistros &SumaBloque() const { return m_sumaBloque; }
    const SumaRegistros &SumaFichero() const { return m_sumaFichero; }

private:
    qsizetype m_grupo = -1;
    qsizetype m_bloque = -1;
    bool m_grupoNuevo = false;
    bool m_bloqueNuevo = false;
    bool m_bloqueCerrado = false;
    bool m_sumarDeNuevo = false;
    ClaveGrupo m_clave;
    QByteArray m_acreedorBloque;
    SumaRegistros m_sumaGrupo, m_sumaBloque, m_sumaFichero;
};

struct GrupoCobro {
    ClaveGrupo clave;
    qsizetype bloque = 0;
    qsizetype cabecera = 0;     // line of its "02"
    qsizetype fin = 0;          // one past its last line
    qsizetype total04 = -1;     // its first "04", -1 when it has none
    QList<qsizetype> totales04; // every "04" within it (more than one is a fault)
    SumaRegistros suma;         // of its debits and records, its "04" included
    SumaRegistros sumaAl04;     // as it stood at its first "04": what that "04" states
};

struct BloqueAcreedor {
    QByteArray acreedor;
    qsizetype primerGrupo = 0;
    qsizetype grupos = 0;
    qsizetype inicio = 0;   // line of its first "02"
    qsizetype fin = 0;      // one past its "05", or where the next block starts
    qsizetype total05 = -1; // -1 when it has none
    SumaRegistros suma;     // what its "05" states (or would)
};

struct Estructura {
    qsizetype presentador = -1;     // the first "01"
    QList<qsizetype> presentadores; // every "01"
    QList<GrupoCobro> grupos;
    QList<BloqueAcreedor> bloques;
    QList<qsizetype> sueltas;      // debits above the first "02"
    QList<qsizetype> desconocidas; // lines of no known record type
    QList<qsizetype> totales99;
    qsizetype total99 = -1; // the last "99"
    SumaRegistros suma;     // the whole file, the "01" not counted
    qsizetype lineas = 0;

    // The group of a key, -1 when none has it.
    qsizetype GrupoDe(const ClaveGrupo &clave) const;
    // Every distinct creditor identifier, in order of first appearance.
    QByteArrayList Acreedores() const;
};

Estructura LeerEstructura(const QByteArrayList &lineas);
// For lines kept elsewhere (on disk, in a view): n lines, each fetched once, in order.
Estructura LeerEstructura(qsizetype n, const std::function<QByteArray(qsizetype)> &linea);
} // namespace Q19
