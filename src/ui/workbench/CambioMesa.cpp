/*
 * Records the operations made on a list and replays them as an undoable command. The recorder
 * joins each "before" signal to its "after" signal through m_pendiente, so a step holds both the
 * old and the new lines. The command takes the finished steps, runs them forwards in redo and
 * inverted from last to first in undo. Both end in Poner, which restores the import state and the
 * selection once the lines are in place.
 */
#include "CambioMesa.h"

GrabadorRemesa::GrabadorRemesa(Remesa &lista) : m_lista(lista)
{
    using Tipo = PasoRemesa::Tipo;
    connect(&lista, &Remesa::antesDeInsertar, this, [this](qsizetype pos, qsizetype n) {
        m_pendiente = PasoRemesa{Tipo::Insercion, pos, {}, {}};
        m_insertadas = n; // read back once the lines are in
    });
    connect(&lista, &Remesa::insertadas, this, [this] {
        PasoRemesa p = std::move(m_pendiente);
        p.despues = m_lista.lineas().mid(p.pos, m_insertadas);
        m_pasos.push_back(std::move(p));
    });
    // A removal is complete before it happens: the lines are copied while they still exist, and
    // nothing has to be read afterwards.
    connect(&lista, &Remesa::antesDeEliminar, this, [this](qsizetype pos, qsizetype n) {
        m_pasos.push_back(PasoRemesa{Tipo::Eliminacion, pos, m_lista.lineas().mid(pos, n), {}});
    });
    connect(&lista, &Remesa::antesDeCambiar, this, [this](qsizetype pos) {
        m_pendiente = PasoRemesa{Tipo::Cambio, pos, {m_lista.linea(pos)}, {}};
    });
    connect(&lista, &Remesa::cambiada, this, [this](qsizetype pos) {
        PasoRemesa p = std::move(m_pendiente);
        p.despues = {m_lista.linea(pos)};
        m_pasos.push_back(std::move(p));
    });
    connect(&lista, &Remesa::antesDeReiniciar, this, [this] {
        m_pendiente = PasoRemesa{Tipo::Reinicio, 0, m_lista.lineas(), {}};
    });
    connect(&lista, &Remesa::reiniciada, this, [this] {
        PasoRemesa p = std::move(m_pendiente);
        p.despues = m_lista.lineas();
        m_pasos.push_back(std::move(p));
    });
}

// The "after" values of Importados and TotalesAlDia are read from the workbench here, so the
// command must be built once the change is finished; the "before" values have to be saved by the
// caller.
CambioMesa::CambioMesa(const QString &texto, MesaTrabajo &mesa, std::vector<PasoRemesa> pasos,
                       QString importadosAntes, QList<qsizetype> filasAntes, QList<qsizetype> filasDespues,
                       Seleccionar seleccionar, bool totalesAntes)
    : QUndoCommand(texto), m_mesa(mesa), m_pasos(std::move(pasos)),
      m_importadosAntes(std::move(importadosAntes)), m_importadosDespues(mesa.Importados),
      m_totalesAntes(totalesAntes), m_totalesDespues(mesa.TotalesAlDia),
      m_filasAntes(std::move(filasAntes)), m_filasDespues(std::move(filasDespues)),
      m_seleccionar(std::move(seleccionar))
{
}

void CambioMesa::redo()
{
    // QUndoStack::push calls redo at once. Skipping that one call keeps the steps from being
    // applied twice; later calls replay them.
    if (m_hecho) {
        m_hecho = false;
        return;
    }
    using Tipo = PasoRemesa::Tipo;
    Remesa &lista = m_mesa.Acumulado;
    // Each position refers to the list as the steps before it left it, so the recorded order must
    // be kept.
    for (const PasoRemesa &p : m_pasos) {
        switch (p.tipo) {
        case Tipo::Insercion:
            lista.insertar(p.pos, p.despues);
            break;
        case Tipo::Eliminacion:
            lista.eliminar(p.pos, p.antes.size());
            break;
        case Tipo::Cambio:
            lista.cambiar(p.pos, p.despues.first());
            break;
        case Tipo::Reinicio:
            lista.reemplazar(p.despues);
            break;
        }
    }
    Poner(m_importadosDespues, m_filasDespues, m_totalesDespues);
}

void CambioMesa::undo()
{
    using Tipo = PasoRemesa::Tipo;
    Remesa &lista = m_mesa.Acumulado;
    for (auto p = m_pasos.crbegin(); p != m_pasos.crend(); ++p) {
        switch (p->tipo) {
        case Tipo::Insercion:
            lista.eliminar(p->pos, p->despues.size());
            break;
        case Tipo::Eliminacion:
            lista.insertar(p->pos, p->antes);
            break;
        case Tipo::Cambio:
            lista.cambiar(p->pos, p->antes.first());
            break;
        case Tipo::Reinicio:
            lista.reemplazar(p->antes);
            break;
        }
    }
    Poner(m_importadosAntes, m_filasAntes, m_totalesAntes);
}

void CambioMesa::Poner(const QString &importados, const QList<qsizetype> &filas, bool totales)
{
    m_mesa.Importados = importados;
    m_mesa.TotalesAlDia = totales;
    // The mark follows the previewed file, whichever it is now: by its identity, as
    // it was recorded; the name shown is in capitals and may name no file.
    m_mesa.Importado = !m_mesa.Preview.isEmpty() && m_mesa.Importados.contains(m_mesa.ClaveActual);
    if (m_seleccionar)
        m_seleccionar(filas);
}
