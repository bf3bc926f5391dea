#pragma once
// The busy mouse pointer seen from core: long grid operations switch it on and off
// by mode text ("reloj", "normal"). Core has no cursor, so the ui installs the
// routine that really changes it; without one, nothing happens.
#include <QString>
#include <functional>

namespace Puntero {
using Receptor = std::function<void(const QString &modo)>;

void Cambiar(const QString &modo);

// Installs the receptor and returns the one it replaces.
Receptor Instalar(Receptor receptor);
} // namespace Puntero
