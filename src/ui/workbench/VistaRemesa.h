#pragma once
// A list box of the main window (`Acumulado`, `Preview`): the remittance as a table,
// one row per record, or at Ctrl+R as its 600-character lines. Both views show the
// same rows through one filter and share one selection, so a line chosen in one is
// chosen in the other, and line numbers always mean lines of the remittance.
#include <QHash>
#include <QList>
#include <QSet>
#include <QStackedWidget>
#include <optional>

class FiltroRemesa;
class ModeloRemesa;
class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTableView;
class Remesa;

class VistaRemesa : public QStackedWidget {
    Q_OBJECT
public:
    VistaRemesa(Remesa *remesa, const QString &nombre, QWidget *parent = nullptr);

    QTableView *Tabla = nullptr;
    QListView *Registros = nullptr;

    ModeloRemesa *Modelo() const { return m_modelo; }
    FiltroRemesa *Filtro() const { return m_filtro; }
    // What both views show: the filtered rows.
    QAbstractItemModel *model() const;
    QItemSelectionModel *selectionModel() const;
    // The view on screen.
    QAbstractItemView *Vista() const;

    void VerRegistros(bool registros);
    bool ViendoRegistros() const;
    void setSelectionMode(int modo);

    // The current line of the remittance, if any.
    std::optional<qsizetype> LineaActual() const;
    // Lines selected among the rows shown.
    QSet<qsizetype> Seleccion() const;
    // Exactly these lines selected (those the filter shows), the first current and in view.
    void SeleccionarLineas(const QList<qsizetype> &lineas);
    // The row of a line, in the filtered rows (invalid when hidden).
    QModelIndex IndiceDeLinea(qsizetype linea) const;

    // Column widths as the user left them, kept between sessions.
    void RecordarColumnas() const;

Q_SIGNALS:
    void ModoCambiado(bool registros);

protected:
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AjustarColumnas();
    // The width the view has beyond its columns, shared by Nombre and Concepto.
    void Repartir();
    void RestaurarColumnas();

    ModeloRemesa *m_modelo;
    FiltroRemesa *m_filtro;
    bool m_columnasHechas = false;
    bool m_repartiendo = false;
    QHash<int, int> m_anchos; // widths fitted or set by the user, before sharing
    // What the settings file holds for this list, so that an exit with nothing
    // changed writes nothing.
    mutable QByteArray m_estadoRecordado, m_propiosRecordados;
};
