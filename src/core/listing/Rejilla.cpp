/*
 * Holds the contents, formats, sizes and current position of a grid and tells listeners what
 * changed. Cell formats are set on the current cell, so SetRow and SetCol come first; texts are
 * addressed directly by row and column. Changes to contents and layout send a precise notice while
 * drawing is on; while it is off they only set pendiente_, and SetRedraw(true) then sends one
 * general notice. Position and window notices go out at once in either state. Reads outside the
 * grid give neutral values and writes there are ignored.
 */
#include "Rejilla.h"

#include <algorithm>
#include <cmath>

Rejilla::Rejilla(const QString &nombre, QObject *parent) : QObject(parent), nombre_(nombre)
{
    SetCols(2);
    SetRows(2);
}

int Rejilla::Horizontal(int alineacion)
{
    // Relies on the three centre values being consecutive, and likewise the three right ones;
    // anything else, General included, counts as left.
    if (alineacion >= CentroArriba && alineacion <= CentroAbajo)
        return 0;
    if (alineacion >= DerechaArriba && alineacion <= DerechaAbajo)
        return 1;
    return -1;
}

// ---- notices

void Rejilla::Avisar(void (Rejilla::*senal)(qsizetype, qsizetype), qsizetype a, qsizetype b)
{
    // Takes only signals with two numbers; row height and column width changes repeat this test
    // themselves because their signals carry one.
    if (redibujar_)
        Q_EMIT(this->*senal)(a, b);
    else
        pendiente_ = true;
}

void Rejilla::AvisarCeldas(qsizetype fila0, qsizetype col0, qsizetype fila1, qsizetype col1)
{
    if (redibujar_)
        Q_EMIT celdasCambiadas(fila0, col0, fila1, col1);
    else
        pendiente_ = true;
}

void Rejilla::AvisarTodo()
{
    if (redibujar_)
        Q_EMIT todoCambiado();
    else
        pendiente_ = true;
}

// ---- dimensions

void Rejilla::SetRows(qsizetype n)
{
    // The count never drops below the fixed rows, so SetRows(0) on a grid with one header row
    // leaves that row.
    n = std::max(n, fijasFilas_);
    const qsizetype antes = Rows();
    if (n == antes)
        return;
    if (n > antes) {
        Fila vacia;
        // Every row holds exactly cols_ texts; TextMatrix and SetTextMatrix index by column
        // relying on it.
        vacia.textos.resize(cols_);
        filas_.resize(size_t(n), vacia);
        Avisar(&Rejilla::filasInsertadas, antes, n - antes);
    } else {
        filas_.resize(size_t(n));
        // The position is brought back inside before the notice, so a listener that reads it finds
        // an existing row.
        AjustarPosicion();
        Avisar(&Rejilla::filasQuitadas, n, antes - n);
    }
}

bool Rejilla::Abarcar(qsizetype fila, qsizetype columna)
{
    if (fila < 0 || columna < 0)
        return false;
    if (fila >= Rows())
        SetRows(fila + 1);
    if (columna >= Cols())
        SetCols(columna + 1);
    return true;
}

void Rejilla::SetCols(qsizetype n)
{
    n = std::max(n, fijasCols_);
    const qsizetype antes = cols_;
    if (n == antes)
        return;
    cols_ = n;
    columnas_.resize(size_t(n));
    for (Fila &f : filas_) {
        f.textos.resize(n);
        // An empty list means that no cell of the row has a format of its own, so it stays empty;
        // a filled one must keep one entry per column.
        if (!f.aspectos.isEmpty())
            f.aspectos.resize(n);
    }
    if (n > antes) {
        Avisar(&Rejilla::columnasInsertadas, antes, n - antes);
    } else {
        AjustarPosicion();
        Avisar(&Rejilla::columnasQuitadas, n, antes - n);
    }
}

void Rejilla::SetFixedRows(qsizetype n)
{
    // Leaves at least one row that is not fixed: with 5 rows the most is 4, and an empty grid gets
    // 0.
    n = std::clamp<qsizetype>(n, 0, std::max<qsizetype>(Rows() - 1, 0));
    if (n == fijasFilas_)
        return;
    fijasFilas_ = n;
    AjustarPosicion();
    AvisarTodo();
}

void Rejilla::SetFixedCols(qsizetype n)
{
    n = std::clamp<qsizetype>(n, 0, std::max<qsizetype>(cols_ - 1, 0));
    if (n == fijasCols_)
        return;
    fijasCols_ = n;
    AjustarPosicion();
    AvisarTodo();
}

void Rejilla::AjustarPosicion()
{
    fila_ = std::clamp<qsizetype>(fila_, 0, std::max<qsizetype>(Rows() - 1, 0));
    col_ = std::clamp<qsizetype>(col_, 0, std::max<qsizetype>(cols_ - 1, 0));
    // The scrolling part starts after the fixed rows. When only fixed rows exist, the upper bound
    // is raised to fijasFilas_, since clamp needs its low bound not to exceed the high one; the
    // top row is then one past the last.
    filaSuperior_ = std::clamp<qsizetype>(filaSuperior_, fijasFilas_, std::max(Rows() - 1, fijasFilas_));
    colIzquierda_ = std::clamp<qsizetype>(colIzquierda_, fijasCols_, std::max(cols_ - 1, fijasCols_));
}

// Empties texts and cell formats, header rows included, but keeps the row and column counts,
// heights, widths, alignments and data marks.
void Rejilla::Clear()
{
    for (Fila &f : filas_) {
        for (QString &t : f.textos)
            t.clear();
        f.aspectos.clear();
    }
    AvisarTodo();
}

bool Rejilla::RemoveItem(qsizetype fila)
{
    // Fixed rows cannot be removed, nor can the last row below them: with one fixed row and three
    // in all, only two removals are possible down to that last row, which stays.
    if (fila < fijasFilas_ || fila >= Rows() || Rows() - fijasFilas_ <= 1)
        return false;
    filas_.erase(filas_.begin() + fila);
    AjustarPosicion();
    Avisar(&Rejilla::filasQuitadas, fila, 1);
    return true;
}

// ---- cells

bool Rejilla::Dentro(qsizetype fila, qsizetype col) const
{
    return fila >= 0 && fila < Rows() && col >= 0 && col < cols_;
}

QString Rejilla::TextMatrix(qsizetype fila, qsizetype col) const
{
    return Dentro(fila, col) ? filas_[size_t(fila)].textos[col] : QString();
}

void Rejilla::SetTextMatrix(qsizetype fila, qsizetype col, const QString &texto)
{
    if (!Dentro(fila, col))
        return;
    QString &t = filas_[size_t(fila)].textos[col];
    // Writing the same text again sends no notice, which spares listeners needless repainting.
    if (t == texto)
        return;
    t = texto;
    AvisarCeldas(fila, col, fila, col);
}

Rejilla::Aspecto Rejilla::Formato(qsizetype fila, qsizetype col) const
{
    if (!Dentro(fila, col) || filas_[size_t(fila)].aspectos.isEmpty())
        return {};
    return filas_[size_t(fila)].aspectos[col];
}

// Creates the formats of the whole row at the first change to one of its cells. The pointer is for
// immediate use: Clear, SetCols or a change in the number of rows can invalidate it.
Rejilla::Aspecto *Rejilla::FormatoEditable(qsizetype fila, qsizetype col)
{
    if (!Dentro(fila, col))
        return nullptr;
    Fila &f = filas_[size_t(fila)];
    if (f.aspectos.isEmpty())
        f.aspectos.resize(cols_);
    return &f.aspectos[col];
}

// Common path of the cell format setters. It does nothing when the grid has no cell at the current
// position, and otherwise sends a notice even if the value is unchanged.
template <typename F> void Rejilla::CambiarCeldaActual(F cambio)
{
    if (Aspecto *a = FormatoEditable(fila_, col_)) {
        cambio(*a);
        AvisarCeldas(fila_, col_, fila_, col_);
    }
}

int Rejilla::AlineacionEfectiva(qsizetype fila, qsizetype col) const
{
    if (fila < fijasFilas_)
        return FixedAlignment(col);
    // 0 means that the cell has no alignment of its own, so setting 0 hands it back to the column.
    // Fixed rows never get this far and ignore cell alignments.
    const int propia = Formato(fila, col).alineacion;
    return propia != 0 ? propia : ColAlignment(col);
}

void Rejilla::SetCellAlignment(int alineacion)
{
    CambiarCeldaActual([&](Aspecto &a) { a.alineacion = alineacion; });
}

void Rejilla::SetCellForeColor(quint32 color)
{
    // Only the low 24 bits are kept. The print engine takes a text colour of 0 as unset and uses
    // the grid's ForeColor instead.
    CambiarCeldaActual([&](Aspecto &a) { a.colorTexto = color & 0xFFFFFF; });
}

void Rejilla::SetCellBackColor(quint32 color)
{
    CambiarCeldaActual([&](Aspecto &a) { a.colorFondo = color & 0xFFFFFF; });
}

QString Rejilla::CellFontName() const
{
    const QString propia = Formato(fila_, col_).fuente;
    // Setting an empty name therefore returns the cell to the grid's font.
    return propia.isEmpty() ? fuente_ : propia;
}

void Rejilla::SetCellFontName(const QString &nombre)
{
    CambiarCeldaActual([&](Aspecto &a) { a.fuente = nombre; });
}

double Rejilla::CellFontSize() const
{
    const double propio = Formato(fila_, col_).puntos;
    return propio > 0 ? propio : puntos_;
}

void Rejilla::SetCellFontSize(double puntos)
{
    // A size of 0 or less is stored as 0, which CellFontSize reads as "use the grid's size".
    CambiarCeldaActual([&](Aspecto &a) { a.puntos = std::max(puntos, 0.0); });
}

bool Rejilla::CellFontBold() const
{
    // Unset differs from false here: a cell set to not bold stays so even when the whole grid is
    // bold.
    return Formato(fila_, col_).negrita.value_or(negrita_);
}

void Rejilla::SetCellFontBold(bool negrita)
{
    CambiarCeldaActual([&](Aspecto &a) { a.negrita = negrita; });
}

bool Rejilla::CellFontItalic() const
{
    return Formato(fila_, col_).cursiva.value_or(false);
}

void Rejilla::SetCellFontItalic(bool cursiva)
{
    CambiarCeldaActual([&](Aspecto &a) { a.cursiva = cursiva; });
}

// ---- rows and columns

int Rejilla::AltoFilaPorDefecto() const
{
    // a text line of the grid's font with some room: 240 twips at 8 points
    return int(std::lround(puntos_ * 30.0));
}

int Rejilla::RowHeight(qsizetype fila) const
{
    if (fila < 0 || fila >= Rows())
        return 0;
    const int alto = filas_[size_t(fila)].alto;
    // The default is worked out at each read, so rows without a height of their own follow the
    // grid's font size: 240 twips at 8 points, 300 at 10.
    return alto < 0 ? AltoFilaPorDefecto() : alto;
}

void Rejilla::SetRowHeight(qsizetype fila, int alto)
{
    if (fila < 0 || fila >= Rows())
        return;
    filas_[size_t(fila)].alto = alto < 0 ? -1 : alto;
    if (redibujar_)
        Q_EMIT altoCambiado(fila);
    else
        pendiente_ = true;
}

int Rejilla::ColWidth(qsizetype col) const
{
    return col >= 0 && col < cols_ ? columnas_[size_t(col)].ancho : 0;
}

void Rejilla::SetColWidth(qsizetype col, int ancho)
{
    if (col < 0 || col >= cols_)
        return;
    // Unlike a row height, a negative width is replaced by the default at once, so the stored
    // width is never negative. 0 is kept as it is and hides the column in print.
    columnas_[size_t(col)].ancho = ancho < 0 ? AnchoColumnaPorDefecto : ancho;
    if (redibujar_)
        Q_EMIT anchoCambiado(col);
    else
        pendiente_ = true;
}

qint32 Rejilla::RowData(qsizetype fila) const
{
    return fila >= 0 && fila < Rows() ? filas_[size_t(fila)].dato : 0;
}

void Rejilla::SetRowData(qsizetype fila, qint32 dato)
{
    if (fila >= 0 && fila < Rows())
        filas_[size_t(fila)].dato = dato;
}

qint32 Rejilla::ColData(qsizetype col) const
{
    return col >= 0 && col < cols_ ? columnas_[size_t(col)].dato : 0;
}

void Rejilla::SetColData(qsizetype col, qint32 dato)
{
    if (col >= 0 && col < cols_)
        columnas_[size_t(col)].dato = dato;
}

int Rejilla::ColAlignment(qsizetype col) const
{
    return col >= 0 && col < cols_ ? columnas_[size_t(col)].alineacion : General;
}

void Rejilla::SetColAlignment(qsizetype col, int alineacion)
{
    if (col < 0 || col >= cols_)
        return;
    columnas_[size_t(col)].alineacion = alineacion;
    // Only the rows below the fixed ones are announced, as the fixed rows take their alignment
    // from SetFixedAlignment.
    if (Rows() > fijasFilas_)
        AvisarCeldas(fijasFilas_, col, Rows() - 1, col);
}

int Rejilla::FixedAlignment(qsizetype col) const
{
    return col >= 0 && col < cols_ ? columnas_[size_t(col)].alineacionFija : General;
}

void Rejilla::SetFixedAlignment(qsizetype col, int alineacion)
{
    if (col < 0 || col >= cols_)
        return;
    columnas_[size_t(col)].alineacionFija = alineacion;
    if (fijasFilas_ > 0)
        AvisarCeldas(0, col, fijasFilas_ - 1, col);
}

// ---- position

void Rejilla::SetRow(qsizetype fila)
{
    // An index out of range moves to the nearest row instead of being ignored, and the notice goes
    // out even if the position stays the same.
    fila_ = std::clamp<qsizetype>(fila, 0, std::max<qsizetype>(Rows() - 1, 0));
    Q_EMIT posicionCambiada();
}

void Rejilla::SetCol(qsizetype col)
{
    col_ = std::clamp<qsizetype>(col, 0, std::max<qsizetype>(cols_ - 1, 0));
    Q_EMIT posicionCambiada();
}

void Rejilla::SetTopRow(qsizetype fila)
{
    filaSuperior_ = std::clamp<qsizetype>(fila, fijasFilas_, std::max(Rows() - 1, fijasFilas_));
    Q_EMIT posicionCambiada();
}

void Rejilla::SetLeftCol(qsizetype col)
{
    colIzquierda_ = std::clamp<qsizetype>(col, fijasCols_, std::max(cols_ - 1, fijasCols_));
    Q_EMIT posicionCambiada();
}

// ---- the grid as a whole

void Rejilla::SetRedraw(bool redibujar)
{
    if (redibujar == redibujar_)
        return;
    redibujar_ = redibujar;
    if (redibujar_ && pendiente_) {
        // Cleared before the signal, so that changes a listener makes with drawing turned off
        // again are recorded as pending anew.
        pendiente_ = false;
        Q_EMIT todoCambiado();
    }
}

void Rejilla::SetGridLines(int lineas)
{
    lineas_ = lineas;
    AvisarTodo();
}

void Rejilla::SetBackColor(quint32 color)
{
    fondo_ = color & 0xFFFFFF;
    AvisarTodo();
}

void Rejilla::SetForeColor(quint32 color)
{
    texto_ = color & 0xFFFFFF;
    AvisarTodo();
}

void Rejilla::SetBackColorFixed(quint32 color)
{
    fondoFijo_ = color & 0xFFFFFF;
    AvisarTodo();
}

void Rejilla::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    Q_EMIT ventanaCambiada();
}

void Rejilla::Move(int izquierda, int arriba, int ancho, int alto)
{
    izquierda_ = izquierda;
    arriba_ = arriba;
    ancho_ = std::max(ancho, 0);
    alto_ = std::max(alto, 0);
    Q_EMIT ventanaCambiada();
}

void Rejilla::SetFontName(const QString &nombre)
{
    fuente_ = nombre;
    AvisarTodo();
}

void Rejilla::SetFontSize(double puntos)
{
    // A size of 0 or less keeps the old one, though the notice is still sent.
    if (puntos > 0)
        puntos_ = puntos;
    AvisarTodo();
}

void Rejilla::SetFontBold(bool negrita)
{
    negrita_ = negrita;
    AvisarTodo();
}
