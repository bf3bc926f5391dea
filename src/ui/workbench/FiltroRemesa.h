#pragma once
// The rows of the remittance's table that the filter lets through. Without a text it
// is the table itself, row for row; with one, only the debits Q19::BusquedaAdeudos
// finds, in the file's order. The filter never touches the lines: deleting or
// editing goes through the rows it maps back.
//
// Kept as a sorted list of line numbers, followed one change at a time like the
// table, so an edit, an insertion or an undo keeps the view's place and selection.
// A text that extends the previous one only narrows the rows already shown.
#include "workbench/BusquedaAdeudos.h"

#include <QAbstractProxyModel>
#include <vector>

class ModeloRemesa;

class FiltroRemesa : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit FiltroRemesa(ModeloRemesa *tabla, QObject *parent = nullptr);

    void PonerTexto(const QString &texto);
    const QString &Texto() const { return m_texto; }
    bool Filtrando() const { return !m_busqueda.Vacia(); }
    // The lines shown while filtering, in order.
    const std::vector<qsizetype> &Filas() const { return m_filas; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

    // A line's row in the view, or -1 when the filter hides it.
    int FilaDeLinea(qsizetype linea) const;
    qsizetype LineaDeFila(int fila) const;

private:
    void Filtrar(bool estrechar);
    void AntesDeQuitar(int primera, int ultima);
    void Quitadas(int primera, int ultima);
    void Insertadas(int primera, int ultima);
    void Cambiadas(const QModelIndex &desde, const QModelIndex &hasta, const QList<int> &roles);

    ModeloRemesa *m_tabla;
    QString m_texto;
    Q19::BusquedaAdeudos m_busqueda;
    std::vector<qsizetype> m_filas;
    bool m_quitando = false;
};
