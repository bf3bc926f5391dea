// The printing module's table, registered as the module is loaded or linked in.
#include "support/Modulo.h"
#include "workbench/ModuloImpresion.h"

namespace {
const ModuloImpresion Entradas{&ImprimirRemesa};
const bool Registrado = Modulo::Registrar(NombreModuloImpresion, &Entradas);
} // namespace
