#include "SinMemoria.h"
#include "EscrituraAtomica.h"
#include "Senales.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <new>
#include <unistd.h>

namespace SinMemoria {
namespace {
std::terminate_handler g_anterior = nullptr;

// Written as it stands, with no memory needed to say it; the same text as
// RazonSistema::MensajeSinMemoria on one line (a test holds them together).
constexpr char Fija[] =
    "q19: No queda memoria para terminar la operaci\xc3\xb3n: No se ha guardado ni escrito nada\n";
constexpr char Grave[] = "q19: el programa de listados ha fallado (\xc2\xbf"
                         "falta memoria?): no se ha guardado ni escrito nada\n";

void Escribir(const char *t, size_t n)
{
    [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, t, n);
}

extern "C" void AlFallar(int)
{
    EscrituraAtomica::BorrarPendientes();
    Escribir(Grave, sizeof Grave - 1);
    ::_exit(1);
}

[[noreturn]] void AlTerminar()
{
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc &) {
            Salir();
        } catch (...) {
        }
    }
    if (g_anterior)
        g_anterior();
    std::abort();
}
} // namespace

QString Linea()
{
    return QString::fromUtf8(Fija, sizeof Fija - 2);
}

void Salir()
{
    EscrituraAtomica::BorrarPendientes();
    std::fflush(stdout);
    Escribir(Fija, sizeof Fija - 1);
    ::_exit(1);
}

void Instalar()
{
    g_anterior = std::set_terminate(AlTerminar);
}

void InstalarFallosGraves()
{
#if defined(__SANITIZE_ADDRESS__)
    return; // the sanitizer's own report is worth more
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    Senales::Poner({SIGSEGV, SIGBUS}, AlFallar, SA_RESETHAND);
}
} // namespace SinMemoria
