#pragma once
// A remittance file on disk checked as it is read: its lines go to the check one at a
// time through one fixed buffer, so a file of a million debits costs the buffer and
// the check's own tables, never the file.
#include "Comprobar.h"

#include <optional>

namespace Q19 {
// The file as a source for ComprobarRemesa, when it is a regular file whose first
// bytes make it a remittance of this edition; nothing otherwise (a pipe, which can be
// read only once, or a file the ordinary reading must judge and name).
std::optional<FuenteRemesa> FuenteEnFlujo(const QString &fichero);
} // namespace Q19
