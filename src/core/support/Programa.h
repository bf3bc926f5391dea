#pragma once
// The program's name and version, kept in one place (help banner, usage texts).
#include <QString>

namespace Programa {
inline QString Nombre() { return QStringLiteral("UnirQ19"); }
inline QString Version() { return QStringLiteral(UNIRQ19_VERSION); }
} // namespace Programa
