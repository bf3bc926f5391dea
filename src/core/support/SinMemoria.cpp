#include "SinMemoria.h"
#include "EscrituraAtomica.h"
#include "RazonSistema.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <unistd.h>

namespace SinMemoria {
namespace {
std::terminate_handler g_anterior = nullptr;

// Made once, while memory is there: none may be left when it is needed.
const QByteArray &Texto()
{
    static const QByteArray t = Linea().toLocal8Bit() + '\n';
    return t;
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
    return QStringLiteral("q19: ") +
           QString(RazonSistema::MensajeSinMemoria).replace(u'\n', QStringLiteral(": "));
}

void Salir()
{
    EscrituraAtomica::BorrarPendientes();
    std::fflush(stdout);
    const QByteArray &t = Texto();
    [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, t.constData(), size_t(t.size()));
    ::_exit(1);
}

void Instalar()
{
    Texto();
    g_anterior = std::set_terminate(AlTerminar);
}
} // namespace SinMemoria
