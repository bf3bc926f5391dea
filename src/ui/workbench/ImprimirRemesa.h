#pragma once
// What a click on cmdImprimir does: ask for printer and orientation, lay out the
// listing in the hidden grid and print it. A listing never vanishes silently: when no
// printer is installed, or the chosen one cannot be used, the user is offered to save
// it as a PDF file instead.
#include <QString>
#include <functional>

class MesaTrabajo;
class QWidget;
class Rejilla;
class Superficie;
struct DatosListado;

enum class ResultadoImpresion {
    NadaQueImprimir, // empty remittance: no dialog opened
    Cancelado,
    Impreso,
    GuardadoPdf,
    Fallido, // the user was told
};

// ficheroPdf, when given, gets the name of the PDF written (GuardadoPdf).
ResultadoImpresion ImprimirRemesa(QWidget *owner, const MesaTrabajo &mesa, Rejilla &visorPrt,
                                  bool conReferencia, QString *ficheroPdf = nullptr);

// Writes the laid-out listing to an A4 PDF file, through an unnamed file aside that
// replaces the named one only when complete. On failure motivo, when given, says why
// in Spanish.
bool GuardarListadoPdf(const QString &fichero, Rejilla &visorPrt, const QString &ficheroActual,
                       const DatosListado &datos, bool apaisado = false, QString *motivo = nullptr);
// The same for any print of the listing onto the PDF's surface.
bool GuardarListadoPdf(const QString &fichero, const std::function<bool(Superficie &)> &imprimir,
                       bool apaisado = false, QString *motivo = nullptr);
