#pragma once
// Setting a signal handler, as the writer, the out-of-memory end and q19's hand-over
// to its companion each need: one plain handler for a few signals.
#include <initializer_list>

namespace Senales {
using Manejador = void (*)(int);
// Installs manejador for each signal with these sigaction flags. With soloPorDefecto,
// a signal that already has a handler, or is ignored (nohup), is left as it is.
void Poner(std::initializer_list<int> senales, Manejador manejador, int banderas,
           bool soloPorDefecto = false);
} // namespace Senales
