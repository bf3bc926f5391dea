#pragma once
// Printing as a module opened on demand (see support/Modulo.h): the printer dialog,
// the spooler and the PDF surface, with Qt's printing library and libcups.
#include "workbench/ImprimirRemesa.h"

inline constexpr auto NombreModuloImpresion = "unirq19-impresion";

struct ModuloImpresion {
    ResultadoImpresion (*imprimirRemesa)(QWidget *owner, const MesaTrabajo &mesa, Rejilla &visorPrt,
                                         bool conReferencia, QString *ficheroPdf);
};

// ImprimirRemesa through the module, which is loaded here the first time; when it
// cannot be, the user is told and nothing is printed.
ResultadoImpresion ImprimirRemesaBajoDemanda(QWidget *owner, const MesaTrabajo &mesa, Rejilla &visorPrt,
                                             bool conReferencia, QString *ficheroPdf = nullptr);
