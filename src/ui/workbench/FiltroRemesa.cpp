/*
 * Stands between the remittance's table and its view, translating view rows to line numbers and
 * back. Without a search it passes rows through unchanged; with one, m_filas holds the shown line
 * numbers and a row is an index into it. The table's signals keep m_filas in step and are
 * announced again in view rows, while a new text or a table reset rebuilds it. The binary searches
 * need m_filas in ascending order, without duplicates.
 */
#include "FiltroRemesa.h"
#include "ModeloRemesa.h"
#include "workbench/Remesa.h"

#include <algorithm>

FiltroRemesa::FiltroRemesa(ModeloRemesa *tabla, QObject *parent) : QAbstractProxyModel(parent), m_tabla(tabla)
{
    QAbstractProxyModel::setSourceModel(tabla);
    // While filtering, nothing is announced yet: which new lines match is known only once they are
    // in the table, so Insertadas makes both the begin and the end call.
    connect(tabla, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int primera, int ultima) {
                if (!Filtrando())
                    beginInsertRows({}, primera, ultima);
            });
    connect(tabla, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int primera, int ultima) { Insertadas(primera, ultima); });
    connect(tabla, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int primera, int ultima) { AntesDeQuitar(primera, ultima); });
    connect(tabla, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int primera, int ultima) { Quitadas(primera, ultima); });
    connect(tabla, &QAbstractItemModel::dataChanged, this, &FiltroRemesa::Cambiadas);
    connect(tabla, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    // The rows are rebuilt before endResetModel, because the view reads the model again as soon as
    // that is called.
    connect(tabla, &QAbstractItemModel::modelReset, this, [this] {
        Filtrar(false);
        endResetModel();
    });
}

void FiltroRemesa::PonerTexto(const QString &texto)
{
    if (texto == m_texto)
        return;
    // Each word of the new text finds a subset of what the old one found.
    const bool estrechar = Filtrando() && texto.startsWith(m_texto);
    // Text, search and rows change together inside the reset, as rowCount depends on them. The
    // choice to narrow is made above, while Filtrando still speaks of the old search.
    beginResetModel();
    m_texto = texto;
    m_busqueda = Q19::BusquedaAdeudos(texto);
    Filtrar(estrechar);
    endResetModel();
}

void FiltroRemesa::Filtrar(bool estrechar)
{
    const Remesa *r = m_tabla->Lineas();
    if (!Filtrando() || !r) {
        m_filas.clear();
        return;
    }
    if (estrechar) {
        // Erasing keeps the order of the remaining rows, and lines already hidden are not tested
        // again.
        std::erase_if(m_filas, [&](qsizetype i) { return !m_busqueda.Coincide(r->linea(i)); });
        return;
    }
    m_filas = m_busqueda.Buscar(r->lineas());
}

int FiltroRemesa::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return Filtrando() ? int(m_filas.size()) : m_tabla->rowCount();
}

int FiltroRemesa::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_tabla->columnCount();
}

QModelIndex FiltroRemesa::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex FiltroRemesa::parent(const QModelIndex &) const
{
    return {};
}

QVariant FiltroRemesa::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_tabla->headerData(section, orientation, role);
}

// Gives -1 for a row outside the view.
qsizetype FiltroRemesa::LineaDeFila(int fila) const
{
    if (fila < 0 || fila >= rowCount())
        return -1;
    return Filtrando() ? m_filas[size_t(fila)] : fila;
}

int FiltroRemesa::FilaDeLinea(qsizetype linea) const
{
    if (linea < 0 || linea >= m_tabla->rowCount())
        return -1;
    if (!Filtrando())
        return int(linea);
    const auto i = std::lower_bound(m_filas.begin(), m_filas.end(), linea);
    return i != m_filas.end() && *i == linea ? int(i - m_filas.begin()) : -1;
}

QModelIndex FiltroRemesa::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return {};
    return m_tabla->index(int(LineaDeFila(proxyIndex.row())), proxyIndex.column());
}

QModelIndex FiltroRemesa::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int fila = FilaDeLinea(sourceIndex.row());
    return fila < 0 ? QModelIndex() : createIndex(fila, sourceIndex.column());
}

void FiltroRemesa::AntesDeQuitar(int primera, int ultima)
{
    if (!Filtrando()) {
        beginRemoveRows({}, primera, ultima);
        return;
    }
    const auto desde = std::lower_bound(m_filas.begin(), m_filas.end(), primera);
    const auto hasta = std::upper_bound(desde, m_filas.end(), qsizetype(ultima));
    // When no shown line goes, no removal may be announced; the flag tells Quitadas whether there
    // is a begin call to close.
    m_quitando = desde != hasta;
    if (m_quitando)
        beginRemoveRows({}, int(desde - m_filas.begin()), int(hasta - m_filas.begin()) - 1);
}

void FiltroRemesa::Quitadas(int primera, int ultima)
{
    if (!Filtrando()) {
        endRemoveRows();
        return;
    }
    const qsizetype n = ultima - primera + 1;
    const auto desde = std::lower_bound(m_filas.begin(), m_filas.end(), primera);
    const auto hasta = std::upper_bound(desde, m_filas.end(), qsizetype(ultima));
    for (auto i = m_filas.erase(desde, hasta); i != m_filas.end(); ++i)
        *i -= n;
    if (std::exchange(m_quitando, false))
        endRemoveRows();
}

void FiltroRemesa::Insertadas(int primera, int ultima)
{
    if (!Filtrando()) {
        endInsertRows();
        return;
    }
    const qsizetype n = ultima - primera + 1;
    // Rows from the insertion point on are renumbered before matching: two lines inserted at 5
    // turn {3, 7, 12} into {3, 9, 14}. The view's rows stay the same, so this needs no
    // announcement.
    const auto desde = std::lower_bound(m_filas.begin(), m_filas.end(), primera);
    for (auto i = desde; i != m_filas.end(); ++i)
        *i += n;
    // New lines the text finds join the view: a debit copied by Insertar stays in sight.
    std::vector<qsizetype> nuevas;
    const Remesa *r = m_tabla->Lineas();
    for (qsizetype i = primera; i <= ultima; ++i)
        if (m_busqueda.Coincide(r->linea(i)))
            nuevas.push_back(i);
    if (nuevas.empty())
        return;
    // The new numbers fall between the rows before desde and the shifted ones, so a single block
    // inserted here keeps the order. The position is held as an index because the insertion may
    // invalidate the iterator.
    const int fila = int(desde - m_filas.begin());
    beginInsertRows({}, fila, fila + int(nuevas.size()) - 1);
    m_filas.insert(m_filas.begin() + fila, nuevas.begin(), nuevas.end());
    endInsertRows();
}

void FiltroRemesa::Cambiadas(const QModelIndex &desde, const QModelIndex &hasta, const QList<int> &roles)
{
    // A changed line stays where it is, found or not: it does not vanish under the editor.
    for (int linea = desde.row(); linea <= hasta.row(); ++linea) {
        // Hidden lines give -1 and are not announced.
        const int fila = FilaDeLinea(linea);
        if (fila >= 0)
            Q_EMIT dataChanged(index(fila, desde.column()), index(fila, hasta.column()), roles);
    }
}
