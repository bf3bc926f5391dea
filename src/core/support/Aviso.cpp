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
} // namespace

void Avisar(const QString &texto, const QString &titulo)
{
    const QString t = titulo.isEmpty() ? Programa::Nombre() : titulo;
    if (actual())
        actual()(texto, t);
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(texto));
}

Receptor Instalar(Receptor receptor)
{
    Receptor anterior = std::move(actual());
    actual() = std::move(receptor);
    return anterior;
}
} // namespace Aviso
