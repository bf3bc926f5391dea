#pragma once
// Laying out a grid from a column list such as
// "Nombre#25;Importe#8>;IBAN#25=;Concepto#30;Referencia#10<", and filling its cells.
//
// Entries are separated by ";" (or by "|" when the list has no ";"); one separator
// at the very end is ignored. An entry is: an optional header mark "<" or ">"
// (otherwise the header is centred), the title, optionally "#" and a width in
// characters of 120 twips (without it, the title's own length; a lone "?" is 0),
// and an optional data mark "=" centred or ">" right (otherwise left). Widths pass
// through the screen scaling; width 0 hides the column.
#include "listing/Rejilla.h"

#include <QList>
#include <QString>

inline constexpr int TwipsPorCaracter = 120;

// Replaces columns, titles and rows: one header row with the titles and one empty
// data row of default height and mark 0. ColData keeps each width for restoring.
void DefinirColumnas(Rejilla &rejilla, const QString &lista);

// The widths of the list's columns in twips as designed, before any screen scaling.
QList<int> AnchosDiseno(const QString &lista);

// Width, alignments and title of one column from one entry.
void DefinirColumna(Rejilla &rejilla, qsizetype filaTitulos, qsizetype columna, QString entrada);

// Writes a cell, growing the grid when needed. With sumar the cell gets the sum of
// its present amount and texto, as a display amount.
void PonerCelda(Rejilla &rejilla, qsizetype fila, qsizetype columna, const QString &texto, bool sumar = false,
                bool mostrarCero = false);
