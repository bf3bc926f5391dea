/*
 * Installs one handler for several signals through sigaction, optionally sparing those already
 * handled or ignored.
 */
#include "Senales.h"

#include <csignal>
#include <cstring>

namespace Senales {
void Poner(std::initializer_list<int> senales, Manejador manejador, int banderas, bool soloPorDefecto)
{
    for (const int s : senales) {
        struct sigaction previa;
        // SA_SIGINFO marks a handler kept in sa_sigaction, not sa_handler; a signal whose action
        // cannot be read is skipped too.
        if (soloPorDefecto && (::sigaction(s, nullptr, &previa) != 0 || previa.sa_handler != SIG_DFL ||
                               (previa.sa_flags & SA_SIGINFO)))
            continue;
        struct sigaction nueva;
        std::memset(&nueva, 0, sizeof nueva);
        nueva.sa_handler = manejador;
        sigemptyset(&nueva.sa_mask);
        nueva.sa_flags = banderas;
        ::sigaction(s, &nueva, nullptr);
    }
}
} // namespace Senales
