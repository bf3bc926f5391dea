/*
 * Keeps one process-wide receptor in a function-local static, built on first use; Cambiar does
 * nothing while it is empty.
 */
#include "Puntero.h"

namespace Puntero {
namespace {
Receptor &actual()
{
    static Receptor r;
    return r;
}
} // namespace

void Cambiar(const QString &modo)
{
    if (actual())
        actual()(modo);
}

Receptor Instalar(Receptor receptor)
{
    Receptor anterior = std::move(actual());
    actual() = std::move(receptor);
    return anterior;
}
} // namespace Puntero
