#pragma once
// A grid model (core) shown on screen: ModeloRejilla presents its data rows to Qt's
// item views, with the first fixed row as the column headers; VistaRejilla is the
// QTableView that also follows the grid's widths and heights in twips, hidden rows
// and columns (size 0), grid lines, font, visibility, and its current cell and
// scroll position. The grid stays the one source of truth: the view never writes a
// cell, only the current cell a click picks.
#include "listing/Rejilla.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

class ModeloRejilla : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRejilla(Rejilla *rejilla, QObject *parent = nullptr);

    Rejilla *rejilla() const { return rejilla_; }
    // Grid row of a model row and back; the fixed rows sit above the model.
    qsizetype FilaRejilla(int filaModelo) const { return qsizetype(filaModelo) + fijas_; }
    int FilaModelo(qsizetype filaRejilla) const { return int(filaRejilla - fijas_); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Qt alignment of a grid alignment code; "general" puts numbers right, text left.
    static Qt::Alignment Alineacion(int codigo, const QString &texto);
    // &HBBGGRR to a colour.
    static QColor Color(quint32 bgr);

private:
    void Reiniciar();
    void Insertadas(qsizetype desde, qsizetype cuantas);
    void Quitadas(qsizetype desde, qsizetype cuantas);
    void ColumnasInsertadas(qsizetype desde, qsizetype cuantas);
    void ColumnasQuitadas(qsizetype desde, qsizetype cuantas);
    void Celdas(qsizetype fila0, qsizetype col0, qsizetype fila1, qsizetype col1);
    void Recontar();
    bool Dentro(const QModelIndex &index) const;

    QPointer<Rejilla> rejilla_;
    // Counts as last told to the views: a change is announced after the grid made it.
    qsizetype filas_ = 0, cols_ = 0, fijas_ = 0;
};

class VistaRejilla : public QTableView {
    Q_OBJECT
public:
    explicit VistaRejilla(Rejilla *rejilla, QWidget *parent = nullptr);

    Rejilla *rejilla() const { return modelo_->rejilla(); }
    ModeloRejilla *modelo() const { return modelo_; }
    // A scratch grid (the listing's) is never shown, whatever its Visible says: the
    // print engine leaves it visible while it prints.
    void MantenerOculta() { oculta_ = true, hide(); }

Q_SIGNALS:
    // A data cell picked by the user, in grid rows and columns (headers not included).
    void celdaPulsada(qsizetype fila, qsizetype col);
    void celdaDobleClic(qsizetype fila, qsizetype col);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void AplicarTodo();
    void AplicarAlto(qsizetype fila);
    void AplicarAncho(qsizetype col);
    void AplicarFilas(qsizetype desde, qsizetype hasta);
    void AplicarVentana();
    void AplicarPosicion();
    void Pulsada(const QModelIndex &index, bool doble);
    void GuardarGeometria();
    int Px(int twips) const;
    int PxY(int twips) const;

    ModeloRejilla *modelo_;
    bool aplicando_ = false;
    bool oculta_ = false;
    QRect ventanaTwips_; // the grid's place and size as last applied or taken over
    qsizetype filaSuperior_ = -1, colIzquierda_ = -1, fila_ = -1, col_ = -1;
};
