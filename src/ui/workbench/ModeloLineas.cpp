/*
 * Relays the signals of a Remesa as the begin and end calls a Qt model owes its views. The signal
 * before an insertion, removal or reset opens a pair and the one after closes it, so the list has
 * to emit both, in that order. Counts and texts are read from the list when asked for; no copy is
 * held.
 */
#include "ModeloLineas.h"
#include "support/Cp1252.h"
#include "workbench/Remesa.h"

ModeloLineas::ModeloLineas(Remesa *remesa, QObject *parent) : QAbstractListModel(parent), m_remesa(remesa)
{
    // Qt takes the last row inclusive: 3 lines entering at position 5 are announced as rows 5 to
    // 7.
    connect(remesa, &Remesa::antesDeInsertar, this,
            [this](qsizetype pos, qsizetype n) { beginInsertRows({}, int(pos), int(pos + n - 1)); });
    connect(remesa, &Remesa::insertadas, this, [this] { endInsertRows(); });
    connect(remesa, &Remesa::antesDeEliminar, this,
            [this](qsizetype pos, qsizetype n) { beginRemoveRows({}, int(pos), int(pos + n - 1)); });
    connect(remesa, &Remesa::eliminadas, this, [this] { endRemoveRows(); });
    connect(remesa, &Remesa::cambiada, this, [this](qsizetype pos) {
        const QModelIndex i = index(int(pos));
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
    });
    connect(remesa, &Remesa::antesDeReiniciar, this, [this] { beginResetModel(); });
    connect(remesa, &Remesa::reiniciada, this, [this] { endResetModel(); });
}

int ModeloLineas::rowCount(const QModelIndex &parent) const
{
    // The QPointer reads null once the Remesa is destroyed, and the model is then empty.
    if (parent.isValid() || !m_remesa)
        return 0;
    return int(m_remesa->size());
}

QModelIndex ModeloLineas::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_remesa || row < 0 || column != 0 || parent.isValid() || row >= m_remesa->size())
        return {};
    return createIndex(row, column);
}

QVariant ModeloLineas::data(const QModelIndex &index, int role) const
{
    if (!m_remesa || !index.isValid() || index.row() >= m_remesa->size())
        return {};
    if (role == Qt::DisplayRole)
        return Cp1252::Decodificar(m_remesa->linea(index.row())); // only rows shown ask
    return {};
}
