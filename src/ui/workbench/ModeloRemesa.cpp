/*
 * Presents the records of a Remesa as table cells and lays over them what the records do not hold:
 * emphasis for header and total rows, and the findings of a check. The list's paired signals drive
 * the begin and end calls, while cell contents are derived from the record's bytes at each
 * request. Findings are keyed by line number, so an insertion, a removal or a reset discards them.
 */
#include "ModeloRemesa.h"
#include "workbench/Remesa.h"
#include "workbench/TextosFila.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>

ModeloRemesa::ModeloRemesa(Remesa *remesa, QObject *parent)
    : QAbstractTableModel(parent), m_remesa(remesa), m_negrita(QApplication::font())
{
    m_negrita.setBold(true);
    connect(remesa, &Remesa::antesDeInsertar, this, [this](qsizetype pos, qsizetype n) {
        // Done before beginInsertRows, while the old numbering still holds: the repaint signals
        // reach the rows that carried the marks, and none goes out between begin and end.
        QuitarHallazgos();
        beginInsertRows({}, int(pos), int(pos + n - 1));
    });
    connect(remesa, &Remesa::insertadas, this, [this] { endInsertRows(); });
    connect(remesa, &Remesa::antesDeEliminar, this, [this](qsizetype pos, qsizetype n) {
        QuitarHallazgos();
        beginRemoveRows({}, int(pos), int(pos + n - 1));
    });
    connect(remesa, &Remesa::eliminadas, this, [this] { endRemoveRows(); });
    connect(remesa, &Remesa::cambiada, this, [this](qsizetype pos) {
        m_hallazgos.remove(pos); // what was found is no longer what the line holds
        // The whole row, with no list of roles: new content can change the record's class, and
        // with it the font and background of the other cells.
        Q_EMIT dataChanged(index(int(pos), 0), index(int(pos), Q19::NumeroColumnas - 1));
    });
    connect(remesa, &Remesa::antesDeReiniciar, this, [this] {
        beginResetModel();
        // No repaint signals are needed here: after a reset the views read everything again.
        m_hallazgos.clear();
    });
    connect(remesa, &Remesa::reiniciada, this, [this] { endResetModel(); });
}

Remesa *ModeloRemesa::Lineas() const
{
    return m_remesa;
}

int ModeloRemesa::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_remesa)
        return 0;
    return int(m_remesa->size());
}

int ModeloRemesa::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Q19::NumeroColumnas;
}

QModelIndex ModeloRemesa::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_remesa || row < 0 || column < 0 || column >= Q19::NumeroColumnas || parent.isValid() ||
        row >= m_remesa->size())
        return {};
    return createIndex(row, column);
}

QVariant ModeloRemesa::data(const QModelIndex &index, int role) const
{
    if (!m_remesa || !index.isValid() || index.row() >= m_remesa->size())
        return {};
    const QByteArray &r = m_remesa->linea(index.row());
    const auto columna = Q19::Columna(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Q19::TextoFila(r, index.row(), columna);
    case RolRegistro:
        return r;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (Q19::EsColumnaNumerica(columna) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        // Registro is left out here and in the background below, so that column keeps the view's
        // own font and colour.
        if (columna != Q19::Columna::Registro && Q19::EsCabeceraOTotal(Q19::ClaseDe(r)))
            return m_negrita;
        return {};
    case Qt::BackgroundRole:
        if (columna != Q19::Columna::Registro && Q19::EsCabeceraOTotal(Q19::ClaseDe(r)))
            return QApplication::palette().alternateBase();
        return {};
    case Qt::DecorationRole:
        if (columna == Q19::Columna::Linea && m_hallazgos.contains(index.row()))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::ToolTipRole: {
        const auto h = m_hallazgos.constFind(index.row());
        if (h != m_hallazgos.constEnd())
            return *h;
        return {};
    }
    default:
        return {};
    }
}

QVariant ModeloRemesa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Q19::NumeroColumnas)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return Q19::TituloColumna(Q19::Columna(section));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter |
                   (Q19::EsColumnaNumerica(Q19::Columna(section)) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void ModeloRemesa::PonerFuente(const QFont &fuente)
{
    m_negrita = fuente;
    m_negrita.setBold(true);
    // With no rows the last index would be row -1, hence the test.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, Q19::NumeroColumnas - 1), {Qt::FontRole});
}

void ModeloRemesa::PonerHallazgos(QHash<qsizetype, QString> hallazgos)
{
    // The earlier marks go first, with their own signals: a row marked before and absent from the
    // new findings would otherwise keep its icon on screen.
    QuitarHallazgos();
    m_hallazgos = std::move(hallazgos);
    for (auto i = m_hallazgos.cbegin(); i != m_hallazgos.cend(); ++i)
        Q_EMIT dataChanged(index(int(i.key()), 0), index(int(i.key()), 0));
}

void ModeloRemesa::QuitarHallazgos()
{
    if (m_hallazgos.isEmpty())
        return;
    // The hash is emptied before the signals go out, because a view that answers dataChanged by
    // calling data() must already find no mark.
    const QHash<qsizetype, QString> antes = std::exchange(m_hallazgos, {});
    for (auto i = antes.cbegin(); i != antes.cend(); ++i)
        Q_EMIT dataChanged(index(int(i.key()), 0), index(int(i.key()), 0));
}
