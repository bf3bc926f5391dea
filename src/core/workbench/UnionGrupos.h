#pragma once
// The merge of remittances by collection group, as one plan both merges follow: the
// window's import (Importar, UnirFicheros) and the streamed merge (UnirEnFlujo). The
// files are passed in order, line by line. The first file's "01" stays. Each group of
// each file keeps its own "02": debits of a key already in the merge join that group,
// after its debits; a new key becomes a new group after the last group of the same
// creditor, or a new creditor block at the end. The result has the full shape: a "04"
// closing each group, a "05" each block, one "99"; each total is the last one a file
// brought for that place, or a blank one, for RecalcularTotales to fill in.
//
// A file may instead be merged under one header (CabeceraUnica): every debit of it
// joins the merge's first group, as the merge always did before groups were kept.
// Debits above every "02" of a later file join that first group too; those of the
// first file stay above its first "02". The "01" is the first file's first line.
//
// The result begins with what can be given out as it comes: the "01", the first
// file's debits above its first "02", the first group's "02" (group 1) and every
// debit of that group. Nothing is ever placed before them, so a streamed merge writes
// them at once and sets aside only the rest.
//
// The plan holds the headers and totals only. The debits stay with the caller: Pasar
// names the group each goes to and Recorrer asks for them group by group, so a streamed
// merge can keep them on disk.
#include "Estructura.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <functional>

namespace Q19 {
enum class ModoUnion { Grupos, CabeceraUnica };

class UnionGrupos {
public:
    // The debits above every "02": they go after the "01", under no header.
    static constexpr qsizetype Sueltas = 0;

    // A new file begins; the first one (while nothing is merged) brings the "01".
    void EmpezarFichero(ModoUnion modo = ModoUnion::Grupos);
    // One line of the file. For a debit, the group of the merge it goes to, which the
    // caller keeps after the debits it has for that group; -1 for any other line,
    // which the plan keeps or drops itself.
    qsizetype Pasar(const QByteArray &registro);
    // Lines of the file being passed dropped for being of no known record type,
    // 0-based within it; a DOS end-of-file mark (0x1A) as its last line is none.
    const QList<qsizetype> &Descartadas() const { return m_descartadas; }

    // Whether any file passed brought a total record.
    bool TraeTotales() const { return m_traeTotales; }
    // Whether nothing was passed that goes into the result.
    bool Vacia() const { return m_presentador.isNull() && m_grupos.isEmpty() && !m_hayDatos; }

    using Salida = std::function<void(const QByteArray &)>;
    // The merged lines in order; adeudos(g, salida) gives out the debits kept for group g.
    // cabezaDada leaves out the beginning a streamed merge gave out as it came: the
    // "01", the debits of Sueltas and the "02" and debits of group 1.
    void Recorrer(const Salida &salida, const std::function<void(qsizetype, const Salida &)> &adeudos,
                  bool cabezaDada = false) const;
    // Groups in the merge so far.
    qsizetype Grupos() const { return m_grupos.size(); }
    // The "01" kept, null while there is none.
    const QByteArray &Presentador() const { return m_presentador; }

    // The keys of the merge's groups, in the order of the result.
    QList<ClaveGrupo> Claves() const;

private:
    struct Grupo {
        ClaveGrupo clave;
        QByteArray cabecera, total04;
        qsizetype bloque = 0;
    };
    struct Bloque {
        QByteArray acreedor, total05;
        QList<qsizetype> grupos; // in the order of the result
    };
    qsizetype GrupoPara(const QByteArray &cabecera);

    QByteArray m_presentador, m_total99;
    QList<Grupo> m_grupos; // numbered from 1: Sueltas is 0
    QList<Bloque> m_bloques;
    bool m_traeTotales = false;
    bool m_hayDatos = false;

    // The file being passed.
    bool m_primera = true;
    ModoUnion m_modo = ModoUnion::Grupos;
    qsizetype m_destino = Sueltas;
    qsizetype m_lineaFichero = 0;
    QList<qsizetype> m_descartadas;
    qsizetype m_marcaFin = -1; // a lone 0x1A line, dropped silently if nothing follows
};

// The plan with the debits kept in lists, for a merge held in memory.
class UnionEnLista {
public:
    // Passes every line of one file.
    void Anadir(const QByteArrayList &lineas, ModoUnion modo = ModoUnion::Grupos);
    QByteArrayList Lineas() const;
    const UnionGrupos &Plan() const { return m_plan; }

private:
    UnionGrupos m_plan;
    QList<QByteArrayList> m_adeudos; // by group of the plan
};
} // namespace Q19
