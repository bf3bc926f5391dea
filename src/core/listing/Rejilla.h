#pragma once
// The grid the listings are laid out in: a plain table of texts with per-row and
// per-column measures, a current cell whose look can be set, and the few window
// properties the listing code reads (name, position, size, font, visibility).
// Rows and columns count from 0, fixed (header) rows and columns first; lengths are
// twips; colours are 24-bit &HBBGGRR values. The print engine draws from these
// measures, and a view repaints from the signals.
//
// While Redraw is false no content signal is sent; turning it back on sends one
// todoCambiado, so bulk loading costs a single repaint.
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class Rejilla : public QObject {
    Q_OBJECT
public:
    // Alignment codes: left, centred and right, each top / centre / bottom, then general.
    enum Alineacion : int {
        IzquierdaArriba = 0,
        IzquierdaCentro = 1,
        IzquierdaAbajo = 2,
        CentroArriba = 3,
        CentroCentro = 4,
        CentroAbajo = 5,
        DerechaArriba = 6,
        DerechaCentro = 7,
        DerechaAbajo = 8,
        General = 9,
    };
    // Horizontal placement of an alignment code: -1 left (general too), 0 centred, 1 right.
    static int Horizontal(int alineacion);

    static constexpr int AnchoColumnaPorDefecto = 960;
    static constexpr quint32 Blanco = 0xFFFFFF;
    static constexpr quint32 Negro = 0x000000;
    static constexpr quint32 GrisBoton = 0xC0C0C0;
    static constexpr double PuntosPorDefecto = 8.0;

    explicit Rejilla(const QString &nombre = QString(), QObject *parent = nullptr);

    // Dimensions. Rows never drop below FixedRows + 1 when they can help it, nor
    // columns below FixedCols; growing keeps every existing text.
    qsizetype Rows() const { return qsizetype(filas_.size()); }
    void SetRows(qsizetype n);
    qsizetype Cols() const { return cols_; }
    void SetCols(qsizetype n);
    // Adds rows and columns until the cell exists; false for a negative position.
    bool Abarcar(qsizetype fila, qsizetype columna);
    qsizetype FixedRows() const { return fijasFilas_; }
    void SetFixedRows(qsizetype n);
    qsizetype FixedCols() const { return fijasCols_; }
    void SetFixedCols(qsizetype n);

    // Empties every cell, text and look; dimensions, heights, widths and marks stay.
    void Clear();
    // Removes one row. Refused (false) for a fixed row, a row out of range, or the
    // last non-fixed row.
    bool RemoveItem(qsizetype fila);

    QString TextMatrix(qsizetype fila, qsizetype col) const;
    void SetTextMatrix(qsizetype fila, qsizetype col, const QString &texto);
    QString Text() const { return TextMatrix(fila_, col_); }
    void SetText(const QString &texto) { SetTextMatrix(fila_, col_, texto); }

    // Heights follow the grid's font unless set; 0 hides the row, -1 restores the default.
    int RowHeight(qsizetype fila) const;
    void SetRowHeight(qsizetype fila, int alto);
    int AltoFilaPorDefecto() const;
    int ColWidth(qsizetype col) const;
    void SetColWidth(qsizetype col, int ancho);
    qint32 RowData(qsizetype fila) const;
    void SetRowData(qsizetype fila, qint32 dato);
    qint32 ColData(qsizetype col) const;
    void SetColData(qsizetype col, qint32 dato);
    int ColAlignment(qsizetype col) const;
    void SetColAlignment(qsizetype col, int alineacion);
    int FixedAlignment(qsizetype col) const;
    void SetFixedAlignment(qsizetype col, int alineacion);

    // The current cell; out-of-range values are brought into range.
    qsizetype Row() const { return fila_; }
    void SetRow(qsizetype fila);
    qsizetype Col() const { return col_; }
    void SetCol(qsizetype col);

    // The current cell's look. CellWidth/CellHeight are 0 for a hidden column or row.
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(fila_); }
    int CellAlignment() const { return Formato(fila_, col_).alineacion; }
    void SetCellAlignment(int alineacion);
    quint32 CellForeColor() const { return Formato(fila_, col_).colorTexto; }
    void SetCellForeColor(quint32 color);
    quint32 CellBackColor() const { return Formato(fila_, col_).colorFondo; }
    void SetCellBackColor(quint32 color);
    QString CellFontName() const;
    void SetCellFontName(const QString &nombre);
    double CellFontSize() const;
    void SetCellFontSize(double puntos);
    bool CellFontBold() const;
    void SetCellFontBold(bool negrita);
    bool CellFontItalic() const;
    void SetCellFontItalic(bool cursiva);

    // The look of any cell, for views and the print engine, without moving the current cell.
    struct Aspecto {
        int alineacion = 0;     // 0: none of its own (the column's applies)
        quint32 colorTexto = 0; // 0: the grid's text colour
        quint32 colorFondo = 0; // 0: the grid's background
        QString fuente;         // empty: the grid's font
        double puntos = 0;      // 0: the grid's size
        std::optional<bool> negrita, cursiva;
    };
    Aspecto AspectoCelda(qsizetype fila, qsizetype col) const { return Formato(fila, col); }
    // The alignment that shows: the header alignment in fixed rows, otherwise the
    // cell's own or, without one, the column's.
    int AlineacionEfectiva(qsizetype fila, qsizetype col) const;

    qsizetype TopRow() const { return filaSuperior_; }
    void SetTopRow(qsizetype fila);
    qsizetype LeftCol() const { return colIzquierda_; }
    void SetLeftCol(qsizetype col);

    bool Redraw() const { return redibujar_; }
    void SetRedraw(bool redibujar);
    int GridLines() const { return lineas_; }
    void SetGridLines(int lineas);
    quint32 BackColor() const { return fondo_; }
    void SetBackColor(quint32 color);
    quint32 ForeColor() const { return texto_; }
    void SetForeColor(quint32 color);
    quint32 BackColorFixed() const { return fondoFijo_; }
    void SetBackColorFixed(quint32 color);

    // The control as a window.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    QString Name() const { return nombre_; }
    void SetName(const QString &nombre) { nombre_ = nombre; }
    int Left() const { return izquierda_; }
    int Top() const { return arriba_; }
    int Width() const { return ancho_; }
    int Height() const { return alto_; }
    void SetLeft(int v) { Move(v, arriba_, ancho_, alto_); }
    void SetTop(int v) { Move(izquierda_, v, ancho_, alto_); }
    void SetWidth(int v) { Move(izquierda_, arriba_, v, alto_); }
    void SetHeight(int v) { Move(izquierda_, arriba_, ancho_, v); }
    void Move(int izquierda, int arriba, int ancho, int alto);
    QString FontName() const { return fuente_; }
    void SetFontName(const QString &nombre);
    double FontSize() const { return puntos_; }
    void SetFontSize(double puntos);
    bool FontBold() const { return negrita_; }
    void SetFontBold(bool negrita);

Q_SIGNALS:
    // After the change: rows or columns added or taken out at a place.
    void filasInsertadas(qsizetype desde, qsizetype cuantas);
    void filasQuitadas(qsizetype desde, qsizetype cuantas);
    void columnasInsertadas(qsizetype desde, qsizetype cuantas);
    void columnasQuitadas(qsizetype desde, qsizetype cuantas);
    // Text or look of a block of cells.
    void celdasCambiadas(qsizetype fila0, qsizetype col0, qsizetype fila1, qsizetype col1);
    void altoCambiado(qsizetype fila);
    void anchoCambiado(qsizetype col);
    // Anything at all; a view rereads everything.
    void todoCambiado();
    // Current cell or scroll position.
    void posicionCambiada();
    // Visibility, position, size.
    void ventanaCambiada();

private:
    struct Fila {
        QList<QString> textos;
        QList<Aspecto> aspectos; // empty until a cell of the row gets a look
        int alto = -1;           // -1: the default height
        qint32 dato = 0;
    };
    struct Columna {
        int ancho = AnchoColumnaPorDefecto;
        qint32 dato = 0;
        int alineacion = General;
        int alineacionFija = General;
    };

    bool Dentro(qsizetype fila, qsizetype col) const;
    Aspecto Formato(qsizetype fila, qsizetype col) const;
    Aspecto *FormatoEditable(qsizetype fila, qsizetype col);
    template <typename F> void CambiarCeldaActual(F cambio);
    void AjustarPosicion();
    void Avisar(void (Rejilla::*senal)(qsizetype, qsizetype), qsizetype a, qsizetype b);
    void AvisarCeldas(qsizetype fila0, qsizetype col0, qsizetype fila1, qsizetype col1);
    void AvisarTodo();

    std::vector<Fila> filas_;
    std::vector<Columna> columnas_;
    qsizetype cols_ = 0;
    qsizetype fijasFilas_ = 1;
    qsizetype fijasCols_ = 0;
    qsizetype fila_ = 0, col_ = 0;
    qsizetype filaSuperior_ = 1, colIzquierda_ = 0;
    bool redibujar_ = true;
    bool pendiente_ = false;
    int lineas_ = 1;
    quint32 fondo_ = Blanco, texto_ = Negro, fondoFijo_ = GrisBoton;
    bool visible_ = true;
    QString nombre_;
    int izquierda_ = 0, arriba_ = 0, ancho_ = 4800, alto_ = 3000;
    QString fuente_ = QStringLiteral("MS Sans Serif");
    double puntos_ = PuntosPorDefecto;
    bool negrita_ = false;
};
