#pragma once
// Work on a grid laid out from a column list: find a column by its title, add up a
// column, give one cell its look, append the total row (and take earlier ones out),
// hide and restore columns, and bring the view back to the first cell.
//
// A row whose RowData is not 0 is a total row; it and rows of height 0 never count
// in a sum.
#include "listing/Rejilla.h"

#include <QString>
#include <QStringList>

inline constexpr qint32 MarcaTotal = 1;
inline constexpr qint32 ColorTotal = 0xC0C0C0;

// The column whose title in row filaTitulos is exactly referencia, or for "#n" the
// number n as it stands. An unknown title is reported (unless silencioso) and gives
// column 0; with silencioso it gives -1.
qsizetype BuscarColumna(const Rejilla &rejilla, const QString &referencia, bool silencioso = false,
                        qsizetype filaTitulos = 0);

// Sum of the amounts shown in a column from row desde to row hasta, as display text
// with zero shown. With columnaClave not -1, only rows whose text there is clave.
QString SumarColumna(const Rejilla &rejilla, qsizetype columna, qsizetype desde, qsizetype hasta,
                     qsizetype columnaClave = -1, const QString &clave = QString());

// Makes (fila, columna) current, growing the grid when needed, and sets what is
// given: a non-empty text, the colours (-1 = unchanged), bold (0 off, 1 on, other
// unchanged) and the alignment letter "I" left, "C" centred, "D" right.
void PintarCelda(Rejilla &rejilla, qsizetype fila, qsizetype columna, const QString &texto,
                 qint32 colorTexto = -1, qint32 colorFondo = -1, int negrita = -1,
                 const QString &alineacion = QString());

// Appends one total row labelled etiqueta in the column titled columnaEtiqueta, with
// the sum of each column titled in columnas on a silver, right-aligned cell; earlier
// total rows go first. Grouped subtotals (a non-empty columnaGrupo) are not offered:
// the call is refused, returns false and leaves the grid as it was. claveOrden only
// matters for groups.
bool Totalizar(const QString &columnaGrupo, Rejilla &rejilla, const QString &etiqueta,
               const QString &columnaEtiqueta, const QString &claveOrden, const QStringList &columnas);

// Takes out every total row. A total row that is the only data row is emptied and
// loses its mark instead.
void QuitarTotales(Rejilla &rejilla);

// Removes a row; on a grid of two rows, row 1 is emptied instead.
void BorrarFila(Rejilla &rejilla, qsizetype fila);

// Hides the referenced columns (width 0, header text in the background colour),
// after giving every column back its laid-out width when restaurar is set.
void OcultarColumnas(Rejilla &rejilla, bool restaurar, const QStringList &ocultar);

// Current cell (0, 0), scrolled to the first row and column.
void IrAlInicio(Rejilla &rejilla);
