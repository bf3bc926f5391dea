#pragma once
// Parts of the program that bring in large libraries of their own (printing with the
// spooler's, the web help with the network's) live in modules beside the program and
// are opened the first time they are needed, so that the window starts with the
// widget libraries only.
//
// A module registers a table of its entries as it is loaded. A program that links a
// module in (the batch listing, the tests) has it registered from the start; the
// window program opens lib<nombre>.so from its own folder, and from nowhere else.
#include <QString>

namespace Modulo {
// Called by a module's own code as it is loaded; always true.
bool Registrar(const char *nombre, const void *entradas);
// The table of the named module, loaded once; nullptr, and why in Spanish in razon,
// when it cannot be opened.
const void *Cargar(const char *nombre, QString *razon = nullptr);
template <typename T> const T *Cargar(const char *nombre, QString *razon = nullptr)
{
    return static_cast<const T *>(Cargar(nombre, razon));
}
} // namespace Modulo
