#pragma once
// Findings as q19 comprobar prints them, one a line: what a failing assertion shows.
#include "check/Comprobar.h"

#include <string>

namespace Fixtura {
inline std::string Listar(const QList<Q19::Hallazgo> &h)
{
    std::string s;
    for (const Q19::Hallazgo &x : h)
        s += Q19::TextoHallazgo(x).toStdString() + "\n";
    return s;
}
} // namespace Fixtura
