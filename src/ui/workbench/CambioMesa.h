#pragma once
// Undo and redo of the workbench. Each change (import, insertion, deletion, a record
// stored by the editor, "Empezar") is recorded while it runs as the list operations
// it made, each holding the lines it replaced; undo plays them backwards, redo
// forwards. Only the lines touched are kept, so one edit on 100,000 lines costs a
// few lines, and the view hears of each operation as it happens instead of a reset.
#include "workbench/MesaTrabajo.h"

#include <QObject>
#include <QUndoCommand>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// The list's own types, so the history follows whatever a Remesa holds.
using LineaRemesa = std::remove_cvref_t<decltype(std::declval<const Remesa &>().linea(0))>;
using LineasRemesa = std::remove_cvref_t<decltype(std::declval<const Remesa &>().lineas())>;

struct PasoRemesa {
    enum class Tipo { Insercion, Eliminacion, Cambio, Reinicio };
    Tipo tipo = Tipo::Cambio;
    qsizetype pos = 0;
    LineasRemesa antes;   // removed lines, the old line, or the old list
    LineasRemesa despues; // inserted lines, the new line, or the new list
};

// Listens to a list for as long as it lives and keeps every operation made on it.
class GrabadorRemesa : public QObject {
    Q_OBJECT
public:
    explicit GrabadorRemesa(Remesa &lista);
    std::vector<PasoRemesa> Pasos() && { return std::move(m_pasos); }
    bool Vacio() const { return m_pasos.empty(); }
    const std::vector<PasoRemesa> &Pasos() const & { return m_pasos; }

private:
    Remesa &m_lista;
    std::vector<PasoRemesa> m_pasos;
    PasoRemesa m_pendiente;
    qsizetype m_insertadas = 0;
};

// One undoable change of the workbench: the list operations, the files imported
// before and after, and the lines to select after undo and after redo.
class CambioMesa : public QUndoCommand {
public:
    using Seleccionar = std::function<void(const QList<qsizetype> &filas)>;

    // totalesAntes: whether the totals were those of a full pass before the change;
    // undo gives that back, so that the next edit does not move wrong totals.
    CambioMesa(const QString &texto, MesaTrabajo &mesa, std::vector<PasoRemesa> pasos,
               QString importadosAntes, QList<qsizetype> filasAntes, QList<qsizetype> filasDespues,
               Seleccionar seleccionar, bool totalesAntes = false);

    // The first redo, at push time, finds the change already made.
    void redo() override;
    void undo() override;

    const std::vector<PasoRemesa> &Pasos() const { return m_pasos; }

private:
    void Poner(const QString &importados, const QList<qsizetype> &filas, bool totales);

    MesaTrabajo &m_mesa;
    std::vector<PasoRemesa> m_pasos;
    QString m_importadosAntes, m_importadosDespues;
    // Whether the totals were those of a full pass, before and after: a later edit
    // may move them by the difference only then.
    bool m_totalesAntes, m_totalesDespues;
    QList<qsizetype> m_filasAntes, m_filasDespues;
    Seleccionar m_seleccionar;
    bool m_hecho = true;
};
