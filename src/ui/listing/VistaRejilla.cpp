/*
 * Shows a Rejilla, the grid that holds the data, as a Qt table. Signals from the grid reach the
 * model first, which maps the rows below the fixed ones to table rows and tells Qt what changed,
 * and then the view, which applies heights, widths, position and place. Clicks, moves and resizes
 * go the other way, into the grid. Both classes keep copies of grid state (row and column counts,
 * current cell, place in twips) and compare them with the grid to choose between a small update, a
 * full one or none.
 */
#include "VistaRejilla.h"

#include "listing/TextoNumero.h"
#include "support/Formulario.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

// ---- model

ModeloRejilla::ModeloRejilla(Rejilla *rejilla, QObject *parent)
    : QAbstractTableModel(parent), rejilla_(rejilla)
{
    Recontar();
    if (!rejilla)
        return;
    connect(rejilla, &Rejilla::todoCambiado, this, &ModeloRejilla::Reiniciar);
    connect(rejilla, &Rejilla::filasInsertadas, this, &ModeloRejilla::Insertadas);
    connect(rejilla, &Rejilla::filasQuitadas, this, &ModeloRejilla::Quitadas);
    connect(rejilla, &Rejilla::columnasInsertadas, this, &ModeloRejilla::ColumnasInsertadas);
    connect(rejilla, &Rejilla::columnasQuitadas, this, &ModeloRejilla::ColumnasQuitadas);
    connect(rejilla, &Rejilla::celdasCambiadas, this, &ModeloRejilla::Celdas);
}

// The counts are copies, not read live, because the slots compare a change with the state before
// it and Qt expects the old counts until a begin call. A grid of 12 rows with 2 fixed gives filas_
// 10; fewer rows than fixed ones, or no grid, gives 0.
void ModeloRejilla::Recontar()
{
    fijas_ = rejilla_ ? rejilla_->FixedRows() : 0;
    filas_ = rejilla_ ? std::max<qsizetype>(rejilla_->Rows() - fijas_, 0) : 0;
    cols_ = rejilla_ ? rejilla_->Cols() : 0;
}

void ModeloRejilla::Reiniciar()
{
    beginResetModel();
    // Between begin and end, so that Qt never sees the new counts outside a reset.
    Recontar();
    endResetModel();
}

// Takes in rows added at the end without a reset, which would cost the view its selection and
// scroll place. With fijas_ 1 and filas_ 4, two rows inserted at grid row 5 pass the test (5 - 1 =
// 4) and become table rows 4 and 5. A changed number of fixed rows shifts the whole mapping, so it
// resets too.
void ModeloRejilla::Insertadas(qsizetype desde, qsizetype cuantas)
{
    if (desde < fijas_ || desde - fijas_ != filas_ || rejilla_->FixedRows() != fijas_) {
        Reiniciar(); // not a plain append below the headers
        return;
    }
    beginInsertRows({}, int(filas_), int(filas_ + cuantas - 1));
    filas_ += cuantas;
    endInsertRows();
}

// Unlike an insertion, a removal may lie anywhere below the fixed rows. With fijas_ 1 and filas_
// 5, removing 2 rows from grid row 3 takes out table rows 2 and 3; a block reaching into the
// headers or past the known end resets.
void ModeloRejilla::Quitadas(qsizetype desde, qsizetype cuantas)
{
    if (desde < fijas_ || desde - fijas_ + cuantas > filas_ || rejilla_->FixedRows() != fijas_) {
        Reiniciar();
        return;
    }
    beginRemoveRows({}, int(desde - fijas_), int(desde - fijas_ + cuantas - 1));
    filas_ -= cuantas;
    endRemoveRows();
}

void ModeloRejilla::ColumnasInsertadas(qsizetype desde, qsizetype cuantas)
{
    if (desde != cols_) {
        Reiniciar();
        return;
    }
    beginInsertColumns({}, int(cols_), int(cols_ + cuantas - 1));
    cols_ += cuantas;
    endInsertColumns();
}

// Just a cut at the right edge is done in place: with cols_ 6, removing 2 from column 4 leaves
// cols_ 4.
void ModeloRejilla::ColumnasQuitadas(qsizetype desde, qsizetype cuantas)
{
    if (desde + cuantas != cols_) {
        Reiniciar();
        return;
    }
    beginRemoveColumns({}, int(desde), int(cols_ - 1));
    cols_ = desde;
    endRemoveColumns();
}

// Both ends of the range are inclusive and are clipped to the known counts, so a caller may pass
// more than the table has.
void ModeloRejilla::Celdas(qsizetype fila0, qsizetype col0, qsizetype fila1, qsizetype col1)
{
    col1 = std::min(col1, cols_ - 1);
    if (col0 > col1)
        return;
    if (fila0 < fijas_)
        Q_EMIT headerDataChanged(Qt::Horizontal, int(col0), int(col1));
    // From grid to table rows: with fijas_ 1, a change of rows 0 to 3 announces the header and
    // table rows 0 to 2, while a change of row 0 alone gives hasta -1 and announces the header
    // only.
    const qsizetype desde = std::max(fila0, fijas_) - fijas_;
    const qsizetype hasta = std::min(fila1 - fijas_, filas_ - 1);
    if (desde <= hasta)
        Q_EMIT dataChanged(index(int(desde), int(col0)), index(int(hasta), int(col1)));
}

// Checked against the copied counts and the grid itself, since the grid may already have shrunk
// when Qt asks for a cell.
bool ModeloRejilla::Dentro(const QModelIndex &i) const
{
    return rejilla_ && i.isValid() && i.row() < filas_ && i.column() < cols_ &&
           FilaRejilla(i.row()) < rejilla_->Rows() && i.column() < rejilla_->Cols();
}

int ModeloRejilla::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(filas_);
}

int ModeloRejilla::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(cols_);
}

// Red is in the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
QColor ModeloRejilla::Color(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Codes 0 to 8 carry the vertical place in their remainder by 3: 7 gives 1, the middle, and 8
// gives 2, the bottom. Codes outside that range stay in the middle.
Qt::Alignment ModeloRejilla::Alineacion(int codigo, const QString &texto)
{
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (codigo >= 0 && codigo <= 8) {
        const int fila = codigo % 3;
        vertical = fila == 0 ? Qt::AlignTop : fila == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    switch (Rejilla::Horizontal(codigo)) {
    case 0:
        return Qt::AlignHCenter | vertical;
    case 1:
        return Qt::AlignRight | vertical;
    default:
        break;
    }
    // Under General the text decides: what reads as a number goes right, the rest left.
    if (codigo == Rejilla::General && TextoNumero::LeerNumeroRegional(texto))
        return Qt::AlignRight | vertical;
    return Qt::AlignLeft | vertical;
}

QVariant ModeloRejilla::data(const QModelIndex &i, int role) const
{
    if (!Dentro(i))
        return {};
    const qsizetype fila = FilaRejilla(i.row());
    const qsizetype col = i.column();
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the text because a narrow cell clips it without an ellipsis.
    case Qt::ToolTipRole:
        return rejilla_->TextMatrix(fila, col);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Alineacion(rejilla_->AlineacionEfectiva(fila, col), rejilla_->TextMatrix(fila, col)));
    case Qt::ForegroundRole: {
        // 0 counts as no colour of its own, so the cell takes the grid's.
        const quint32 c = rejilla_->AspectoCelda(fila, col).colorTexto;
        return QBrush(Color(c != 0 ? c : rejilla_->ForeColor()));
    }
    case Qt::BackgroundRole: {
        const quint32 c = rejilla_->AspectoCelda(fila, col).colorFondo;
        return QBrush(Color(c != 0 ? c : rejilla_->BackColor()));
    }
    case Qt::FontRole: {
        const Rejilla::Aspecto a = rejilla_->AspectoCelda(fila, col);
        // Name, size and bold each fall back to the grid's on their own, so a cell may set just
        // one of them.
        QFont f = FuenteNombrada(a.fuente.isEmpty() ? rejilla_->FontName() : a.fuente,
                                 a.puntos > 0 ? a.puntos : rejilla_->FontSize(),
                                 a.negrita.value_or(rejilla_->FontBold()));
        f.setItalic(a.cursiva.value_or(false));
        return f;
    }
    default:
        return {};
    }
}

// Titles come from grid row 0; without fixed rows that row is data and the header stays empty.
QVariant ModeloRejilla::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !rejilla_ || fijas_ == 0 || section < 0 || section >= cols_)
        return {};
    const QString titulo = rejilla_->TextMatrix(0, section);
    switch (role) {
    case Qt::DisplayRole:
        return titulo;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alineacion(rejilla_->FixedAlignment(section), titulo));
    case Qt::ForegroundRole: {
        const quint32 c = rejilla_->AspectoCelda(0, section).colorTexto;
        return QBrush(Color(c != 0 ? c : rejilla_->ForeColor()));
    }
    case Qt::BackgroundRole: {
        const quint32 c = rejilla_->AspectoCelda(0, section).colorFondo;
        return QBrush(Color(c != 0 ? c : rejilla_->BackColorFixed()));
    }
    case Qt::FontRole:
        return FuenteNombrada(rejilla_->FontName(), rejilla_->FontSize(), rejilla_->FontBold());
    default:
        return {};
    }
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex &i) const
{
    return Dentro(i) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- view

VistaRejilla::VistaRejilla(Rejilla *rejilla, QWidget *parent)
    : QTableView(parent), modelo_(new ModeloRejilla(rejilla, this))
{
    setModel(modelo_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone); // a narrow cell clips its text, as in print
    verticalHeader()->hide();
    // A style's larger minimum would widen the thin rows and columns that Px and PxY allow.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    if (rejilla) {
        setObjectName(rejilla->Name());
        // the model was connected first, so it has taken in a change before the view
        // applies the measures that go with it
        connect(rejilla, &Rejilla::todoCambiado, this, &VistaRejilla::AplicarTodo);
        connect(rejilla, &Rejilla::altoCambiado, this, &VistaRejilla::AplicarAlto);
        connect(rejilla, &Rejilla::anchoCambiado, this, &VistaRejilla::AplicarAncho);
        connect(rejilla, &Rejilla::filasInsertadas, this,
                [this](qsizetype desde, qsizetype cuantas) { AplicarFilas(desde, desde + cuantas - 1); });
        connect(rejilla, &Rejilla::columnasInsertadas, this, [this](qsizetype desde, qsizetype cuantas) {
            for (qsizetype c = desde; c < desde + cuantas; ++c)
                AplicarAncho(c);
        });
        connect(rejilla, &Rejilla::posicionCambiada, this, &VistaRejilla::AplicarPosicion);
        connect(rejilla, &Rejilla::ventanaCambiada, this, &VistaRejilla::AplicarVentana);
    }
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { Pulsada(i, false); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Pulsada(i, true); });
    // The signals report later changes only, so the present state is applied once here.
    AplicarTodo();
    if (rejilla) {
        // the place given to the widget by its window stands until the grid is moved
        ventanaTwips_ = QRect(rejilla->Left(), rejilla->Top(), rejilla->Width(), rejilla->Height());
        if (!rejilla->Visible())
            setVisible(false);
    }
}

// Anything above zero gets at least one pixel, so a thin column does not vanish: 5 twips at 15 to
// the pixel still give 1.
int VistaRejilla::Px(int twips) const
{
    return twips <= 0 ? 0 : std::max(TwipsAPixelesX(twips, this), 1);
}

int VistaRejilla::PxY(int twips) const
{
    return twips <= 0 ? 0 : std::max(TwipsAPixelesY(twips, this), 1);
}

void VistaRejilla::AplicarTodo()
{
    Rejilla *g = rejilla();
    if (!g)
        return;
    setShowGrid(g->GridLines() != 0);
    setFont(FuenteNombrada(g->FontName(), g->FontSize(), g->FontBold()));
    // Must come before AplicarFilas, which skips visible rows of the default height and relies on
    // this size for them.
    verticalHeader()->setDefaultSectionSize(PxY(g->AltoFilaPorDefecto()));
    const bool cabecera = g->FixedRows() > 0 && g->RowHeight(0) > 0;
    horizontalHeader()->setVisible(cabecera);
    if (cabecera)
        horizontalHeader()->setFixedHeight(PxY(g->RowHeight(0)));
    for (qsizetype c = 0; c < g->Cols(); ++c)
        AplicarAncho(c);
    AplicarFilas(g->FixedRows(), g->Rows() - 1);
    // Forgets the position last applied, so that AplicarPosicion selects and scrolls again after a
    // model reset has dropped both.
    filaSuperior_ = colIzquierda_ = fila_ = col_ = -1;
    AplicarPosicion();
}

void VistaRejilla::AplicarFilas(qsizetype desde, qsizetype hasta)
{
    Rejilla *g = rejilla();
    const int normal = g->AltoFilaPorDefecto();
    for (qsizetype r = std::max(desde, g->FixedRows()); r <= hasta && r < g->Rows(); ++r) {
        // only rows of their own height cost a call: long listings stay quick
        const int alto = g->RowHeight(r);
        const int m = modelo_->FilaModelo(r);
        if (alto == 0)
            setRowHidden(m, true);
        else if (alto != normal || isRowHidden(m))
            AplicarAlto(r);
    }
}

// A fixed row may be the header, whose height and visibility AplicarTodo sets. For other rows a
// height of 0 means hidden.
void VistaRejilla::AplicarAlto(qsizetype fila)
{
    Rejilla *g = rejilla();
    if (fila < g->FixedRows()) {
        AplicarTodo();
        return;
    }
    const int m = modelo_->FilaModelo(fila);
    if (m < 0 || m >= modelo_->rowCount())
        return;
    const int alto = g->RowHeight(fila);
    setRowHidden(m, alto == 0);
    if (alto > 0)
        setRowHeight(m, PxY(alto));
}

void VistaRejilla::AplicarAncho(qsizetype col)
{
    Rejilla *g = rejilla();
    if (col < 0 || col >= modelo_->columnCount())
        return;
    const int ancho = g->ColWidth(col);
    setColumnHidden(int(col), ancho == 0);
    if (ancho > 0)
        setColumnWidth(int(col), Px(ancho));
}

void VistaRejilla::AplicarPosicion()
{
    Rejilla *g = rejilla();
    if (g->Row() != fila_ || g->Col() != col_) {
        fila_ = g->Row();
        col_ = g->Col();
        const QModelIndex i = modelo_->index(modelo_->FilaModelo(fila_), int(col_));
        if (i.isValid())
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    }
    if (g->TopRow() != filaSuperior_ || g->LeftCol() != colIzquierda_) {
        filaSuperior_ = g->TopRow();
        colIzquierda_ = g->LeftCol();
        // A top row among the fixed ones counts as the first table row. In an empty table the
        // smaller value is -1, the index is invalid and nothing scrolls.
        const int m = std::max(modelo_->FilaModelo(filaSuperior_), 0);
        const QModelIndex i = modelo_->index(std::min(m, modelo_->rowCount() - 1), int(colIzquierda_));
        if (i.isValid())
            scrollTo(i, PositionAtTop);
        horizontalScrollBar()->setValue(columnViewportPosition(int(colIzquierda_)) +
                                        horizontalScrollBar()->value());
    }
}

void VistaRejilla::AplicarVentana()
{
    Rejilla *g = rejilla();
    // showing may deliver a pending resize, which the grid has to hear about
    setVisible(g->Visible() && !oculta_);
    const QRect twips(g->Left(), g->Top(), g->Width(), g->Height());
    if (twips != ventanaTwips_) {
        ventanaTwips_ = twips;
        // While this is set GuardarGeometria ignores the events of setGeometry; otherwise rounded
        // pixels would replace the grid's twips. At 15 to the pixel, 1000 twips would come back as
        // 990 or 1005.
        aplicando_ = true;
        setGeometry(Px(g->Left()), PxY(g->Top()), Px(g->Width()), PxY(g->Height()));
        aplicando_ = false;
    }
}

// Writes a place given to the widget from outside, by a layout for example, back into the grid in
// twips.
void VistaRejilla::GuardarGeometria()
{
    Rejilla *g = rejilla();
    if (aplicando_ || !g)
        return;
    const double tx = TwipsPorPixelX(this), ty = TwipsPorPixelY(this);
    ventanaTwips_ = QRect(int(std::lround(x() * tx)), int(std::lround(y() * ty)),
                          int(std::lround(width() * tx)), int(std::lround(height() * ty)));
    // Keeps Move from signalling back into AplicarVentana while the widget is still handling its
    // own event.
    const QSignalBlocker bloqueo(g);
    g->Move(ventanaTwips_.x(), ventanaTwips_.y(), ventanaTwips_.width(), ventanaTwips_.height());
}

// Qt sends this event once the widget has its new place, so GuardarGeometria can read it from x()
// and y().
void VistaRejilla::moveEvent(QMoveEvent *event)
{
    QTableView::moveEvent(event);
    GuardarGeometria();
}

void VistaRejilla::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    GuardarGeometria();
}

void VistaRejilla::Pulsada(const QModelIndex &i, bool doble)
{
    if (!i.isValid())
        return;
    Rejilla *g = rejilla();
    const qsizetype fila = modelo_->FilaRejilla(i.row());
    // Noted before the grid is told: when only the row changes, AplicarPosicion then finds the
    // cell known and does not select it again.
    fila_ = fila;
    col_ = i.column();
    g->SetRow(fila);
    g->SetCol(i.column());
    // Signalled last, so that a listener finds the clicked cell already current in the grid.
    if (doble)
        Q_EMIT celdaDobleClic(fila, i.column());
    else
        Q_EMIT celdaPulsada(fila, i.column());
}
