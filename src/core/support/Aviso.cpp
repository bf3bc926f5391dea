#include "Aviso.h"
#include "Programa.h"

#include <cstdio>

namespace Aviso {
namespace {
Receptor &actual()
{
    static Receptor r;
    return r;
}

Icono &icono()
{
    static Icono i = Icono::Ninguno;
    return i;
}
} // namespace

void Avisar(const QString &texto, const QString &titulo, Icono conIcono)
{
    const QString t = titulo.isEmpty() ? Programa::Nombre() : titulo;
    // a notice raised while another one is shown gets its own icon, then the outer one's back
    const Icono antes = icono();
    icono() = conIcono;
    if (actual())
        actual()(texto, t);
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(texto));
    icono() = antes;
}

Icono IconoActual()
{
    return icono();
}

Receptor Instalar(Receptor receptor)
{
    Receptor anterior = std::move(actual());
    actual() = std::move(receptor);
    return anterior;
}
} // namespace Aviso
