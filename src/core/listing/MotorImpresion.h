#pragma once
// The grid print engine: prints a grid page by page on a surface, with a page header
// (date, heading, page number), a title, the header rows repeated on every page, the
// visible rows and columns in the grid's own widths, heights, fonts, alignments and
// colours, cell borders, and a closing block of summary lines.
//
// The engine chooses no printer, paper or orientation; it prints on the surface it is
// given. All positions are twips of the surface's page.
#include <QString>
#include <QtGlobal>
#include <functional>

class Rejilla;
class Superficie;

namespace MotorImpresion {
inline constexpr double LineaCabecera = 40;
inline constexpr double LineaTitulo = 240;
inline constexpr double InicioTabla = 567;
inline constexpr double ReservaInferior = 567.0 / 2.0;
inline constexpr double FactorCabecera = 1.2;
inline constexpr double SeparacionResumen = 40;
inline constexpr quint32 ColorBorde = 0x000000;        // window frame
inline constexpr quint32 ColorCabeceraFija = 0xC0C0C0; // button face, whatever the grid shows
// Tab stops of the summary lines, in characters of "0".
inline constexpr int ZonaTabulador = 14;
} // namespace MotorImpresion

// Prints the grid. titulo starting with "<" or ">" is printed left or right aligned
// (without the mark), otherwise centred. primeraFila / ultimaFila -1: the first
// non-fixed row / the last row. mantenerAbierto ends with a new page instead of ending
// the document. resumen: lines separated by ";", printed after the table.
// False when the surface could not produce the output.
bool ImprimirRejilla(Superficie &superficie, Rejilla &rejilla, const QString &cabecera, bool conColores,
                     const QString &titulo, bool centrado, qsizetype primeraFila, qsizetype ultimaFila,
                     bool mantenerAbierto, bool conFecha, const QString &resumen);

// The same print for rows that arrive in pieces, so that a long listing never needs
// all its rows laid out at once: the grid holds the header rows and room for one
// piece; cargar(desde) lays out the rows from number desde (0 = the first row after
// the header) in the grid's non-fixed rows and returns how many it put there, 0 when
// none remain. filas rows in all; the row after a piece's last is taken to be as high
// as that last one.
bool ImprimirRejillaPorTramos(Superficie &superficie, Rejilla &rejilla, qsizetype filas,
                              const std::function<qsizetype(qsizetype)> &cargar, const QString &cabecera,
                              bool conColores, const QString &titulo, bool centrado, bool mantenerAbierto,
                              bool conFecha, const QString &resumen);

// Undo and redo the screen scaling on a grid, so that it prints in its design sizes.
// Both do nothing while either scale factor is 0.
void TamanoDiseno(Rejilla &rejilla);
void TamanoPantalla(Rejilla &rejilla);

// "Fecha " and the current date in the short form, as the page header shows it.
QString TextoFechaCabecera();
