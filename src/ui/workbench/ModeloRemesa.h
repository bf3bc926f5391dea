#pragma once
// The table of a Remesa: one row per record, in the file's order, the columns of
// Q19::Columna. Texts come from core (TextosFila) and are made only for the cells a
// view asks about; the model holds no copy of the lines. It follows the list's
// signals one change at a time: an insertion, a removal or a changed line touches
// only those rows, so a view of 100,000 lines keeps its place, selection and speed.
#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QPointer>

class Remesa;

class ModeloRemesa : public QAbstractTableModel {
    Q_OBJECT
public:
    // The record's bytes, for whoever needs the line itself.
    static constexpr int RolRegistro = Qt::UserRole + 1;

    explicit ModeloRemesa(Remesa *remesa, QObject *parent = nullptr);

    Remesa *Lineas() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // The view asks for every row's index at each layout: no second virtual call.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The face of the view: header and total rows show it in bold.
    void PonerFuente(const QFont &fuente);

    // The check's findings by line (0-based): the row shows a mark with the text as
    // its tooltip, until the lines move.
    void PonerHallazgos(QHash<qsizetype, QString> hallazgos);

private:
    void QuitarHallazgos();

    QPointer<Remesa> m_remesa;
    QHash<qsizetype, QString> m_hallazgos;
    QFont m_negrita;
};
