/*
 * Classifies the lines of a remittance and follows its groups and blocks with running sums.
 * EstructuraEnCurso::Pasar is the single state machine: it takes lines strictly top to bottom and
 * updates the open key, the numbering and three sums (group, block, file). LeerEstructura drives
 * it over a whole list and records positions and sums from what it reports, using a fin of -1 to
 * mark a group or block that is still open.
 */
#include "Estructura.h"
#include "RegistroQ19.h"
#include "Totales.h"

namespace Q19 {
ClaseLinea ClaseDe(const QByteArray &r)
{
    // Shorter lines have no type to read; the check also guards the two index accesses below.
    if (r.size() < 2)
        return ClaseLinea::Desconocida;
    if (r[0] == '0') {
        switch (r[1]) {
        case '1':
            return ClaseLinea::Presentador;
        case '2':
            return ClaseLinea::Cabecera;
        case '3':
            return ClaseLinea::Adeudo;
        case '4':
            return ClaseLinea::Total04;
        case '5':
            return ClaseLinea::Total05;
        default:
            break;
        }
    } else if (r[0] == '9' && r[1] == '9') {
        return ClaseLinea::Total99;
    }
    return ClaseLinea::Desconocida;
}

// The bytes are compared as written, padding included, so two headers that differ only in spacing
// make two different groups.
ClaveGrupo ClaveDe(const QByteArray &r)
{
    return {Ver(r, R02::IdAcreedor).toByteArray(), Ver(r, R02::FechaCobro).toByteArray(),
            Ver(r, R02::CuentaAcreedor).toByteArray()};
}

// With a "02", two counted "03" of 1000 and 2500 cents, a "04", a "05" and a "99", the group sum
// ends at 3500 cents, 2 debits and 4 records; the block reaches 5 records and the file 6.
ClaseLinea EstructuraEnCurso::Pasar(const QByteArray &r)
{
    const ClaseLinea clase = ClaseDe(r);
    m_grupoNuevo = m_bloqueNuevo = false;
    // The reset waits for the line after the "05", so that a caller who has just passed the "05"
    // can still read the sums it closes. Unknown lines do not trigger it.
    if (m_sumarDeNuevo && clase != ClaseLinea::Desconocida) {
        // Whatever follows a "05" counts towards the next block.
        m_sumaBloque = SumaRegistros{};
        m_sumarDeNuevo = false;
    }
    switch (clase) {
    case ClaseLinea::Cabecera: {
        m_clave = ClaveDe(r);
        ++m_grupo;
        m_grupoNuevo = true;
        // A header opens a block when it is the first, when a "05" closed the last one, or when
        // the creditor changes. The sums are cleared here only if the previous block had no "05";
        // after a "05" they were already restarted, and debits standing between it and this header
        // must stay counted.
        if (m_bloque < 0 || m_bloqueCerrado || m_clave.acreedor != m_acreedorBloque) {
            // The debits above the first "02" stay in the first block's sums.
            if (m_bloque >= 0 && !m_bloqueCerrado)
                m_sumaBloque = SumaRegistros{};
            ++m_bloque;
            m_bloqueNuevo = true;
            m_acreedorBloque = m_clave.acreedor;
        }
        m_bloqueCerrado = false;
        // The group restarts with its own "02" as the first record.
        m_sumaGrupo = SumaRegistros{0, 0, 1};
        ++m_sumaBloque.registros;
        ++m_sumaFichero.registros;
        break;
    }
    case ClaseLinea::Adeudo:
        // A "03" that is not countable adds nothing to amount or debits, but the fallthrough still
        // counts it as a record.
        if (EsAdeudoContable(r)) {
            const qint64 importe = LeerImporte(Ver(r, R03::Importe));
            for (SumaRegistros *s : {&m_sumaGrupo, &m_sumaBloque, &m_sumaFichero}) {
                s->importe += importe;
                ++s->adeudos;
            }
        }
        [[fallthrough]];
    case ClaseLinea::Total04:
        ++m_sumaGrupo.registros;
        ++m_sumaBloque.registros;
        ++m_sumaFichero.registros;
        break;
    // The group sum is left alone: a "05" belongs to the block and the file, not to the group
    // above it.
    case ClaseLinea::Total05:
        ++m_sumaBloque.registros;
        ++m_sumaFichero.registros;
        m_bloqueCerrado = m_sumarDeNuevo = true;
        break;
    case ClaseLinea::Total99:
        ++m_sumaFichero.registros;
        break;
    case ClaseLinea::Presentador:
    case ClaseLinea::Desconocida:
        break;
    }
    return clase;
}

// The same key may head several groups; the first one in the list is given.
qsizetype Estructura::GrupoDe(const ClaveGrupo &clave) const
{
    for (qsizetype i = 0; i < grupos.size(); ++i)
        if (grupos[i].clave == clave)
            return i;
    return -1;
}

QByteArrayList Estructura::Acreedores() const
{
    QByteArrayList l;
    for (const BloqueAcreedor &b : bloques)
        if (!l.contains(b.acreedor))
            l.append(b.acreedor);
    return l;
}

Estructura LeerEstructura(qsizetype n, const std::function<QByteArray(qsizetype)> &linea)
{
    Estructura e;
    EstructuraEnCurso curso;
    // Does nothing when the last group is already closed, so the closing call after the loop does
    // not overwrite an end set by a "99".
    auto cerrarGrupo = [&](qsizetype fin) {
        if (!e.grupos.isEmpty() && e.grupos.last().fin < 0) {
            e.grupos.last().fin = fin;
            e.grupos.last().suma = curso.SumaGrupo();
        }
    };
    auto cerrarBloque = [&](qsizetype fin, const SumaRegistros &suma) {
        if (!e.bloques.isEmpty() && e.bloques.last().fin < 0) {
            e.bloques.last().fin = fin;
            e.bloques.last().suma = suma;
        }
    };
    SumaRegistros sumaBloqueAntes;
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArray r = linea(i);
        // Taken before Pasar, because a "02" resets the group sum and may reset the block sum,
        // while the group and block it closes need the values from just above it.
        const SumaRegistros antes = curso.SumaBloque();
        const SumaRegistros grupoAntes = curso.SumaGrupo();
        const ClaseLinea clase = curso.Pasar(r);
        switch (clase) {
        case ClaseLinea::Presentador:
            if (e.presentador < 0)
                e.presentador = i;
            e.presentadores.append(i);
            break;
        case ClaseLinea::Cabecera: {
            if (!e.grupos.isEmpty() && e.grupos.last().fin < 0) {
                e.grupos.last().fin = i;
                e.grupos.last().suma = grupoAntes;
            }
            // Only a header that begins a block closes the previous one; if a "05" did so already,
            // cerrarBloque changes nothing.
            if (curso.BloqueNuevo())
                cerrarBloque(i, antes);
            GrupoCobro g;
            g.clave = curso.Clave();
            g.bloque = curso.Bloque();
            g.cabecera = i;
            g.fin = -1;
            if (curso.BloqueNuevo()) {
                BloqueAcreedor b;
                b.acreedor = g.clave.acreedor;
                b.primerGrupo = e.grupos.size();
                b.inicio = i;
                b.fin = -1;
                e.bloques.append(b);
            }
            // There is a block here even on the first header, since Pasar reports that one as a
            // new block.
            ++e.bloques.last().grupos;
            e.grupos.append(g);
            break;
        }
        case ClaseLinea::Adeudo:
            if (e.grupos.isEmpty())
                e.sueltas.append(i);
            break;
        case ClaseLinea::Total04:
            if (!e.grupos.isEmpty()) {
                GrupoCobro &g = e.grupos.last();
                // Later "04" lines of the group are only listed; the first keeps its position and
                // the sums as they stood there.
                if (g.total04 < 0) {
                    g.total04 = i;
                    g.sumaAl04 = curso.SumaGrupo();
                }
                g.totales04.append(i);
            }
            break;
        case ClaseLinea::Total05:
            // A further "05" with no open block is ignored, so the block keeps its first. The
            // group stays open, and its range takes in the "05" until the next "02", the "99" or
            // the end of the list.
            if (!e.bloques.isEmpty() && e.bloques.last().fin < 0) {
                e.bloques.last().total05 = i;
                cerrarBloque(i + 1, curso.SumaBloque());
            }
            break;
        case ClaseLinea::Total99:
            cerrarGrupo(i);
            e.total99 = i;
            e.totales99.append(i);
            break;
        case ClaseLinea::Desconocida:
            e.desconocidas.append(i);
            break;
        }
        sumaBloqueAntes = curso.SumaBloque();
    }
    // What no later line closed ends with the list: a group without a "02" or "99" after it, a
    // block without its "05".
    cerrarGrupo(n);
    cerrarBloque(n, sumaBloqueAntes);
    e.suma = curso.SumaFichero();
    e.lineas = n;
    return e;
}

Estructura LeerEstructura(const QByteArrayList &lineas)
{
    return LeerEstructura(lineas.size(), [&lineas](qsizetype i) { return lineas.at(i); });
}
} // namespace Q19
