#pragma once
// A list model over a Remesa. It follows the list's signals one change at a time:
// an insertion, a removal or a changed line touches only those rows, so a view of
// 100,000 lines keeps its place, its selection and its speed.
#include <QAbstractListModel>
#include <QPointer>

class Remesa;

class ModeloLineas : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloLineas(Remesa *remesa, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The view asks for every row's index at each layout: no second virtual call.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QPointer<Remesa> m_remesa;
};
