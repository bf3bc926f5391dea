#include "Aviso.h"
#include "Programa.h"

#include <cstdio>
#include <utility>

namespace Aviso {
namespace {
Receptor &actual()
{
    static Receptor r;
    return r;
}

Icono enCurso = Icono::Ninguno;
} // namespace

void Avisar(const QString &texto, const QString &titulo, Icono icono)
{
    const QString t = titulo.isEmpty() ? Programa::Nombre() : titulo;
    // a notice raised while another one is open must not change the outer icon
    const Icono anterior = std::exchange(enCurso, icono);
    if (actual())
        actual()(texto, t);
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(texto));
    enCurso = anterior;
}

Icono IconoDelAviso()
{
    return enCurso;
}

Receptor Instalar(Receptor receptor)
{
    Receptor anterior = std::move(actual());
    actual() = std::move(receptor);
    return anterior;
}
} // namespace Aviso
