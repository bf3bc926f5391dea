#pragma once
// Import and merge. A click on "Importar" merges the previewed file into the
// accumulated remittance: the headers of the first file, the debits of every file in
// the order imported, and one set of total records at the end, recomputed.
#include "FicheroQ19.h"
#include "MesaTrabajo.h"

#include <QStringList>
#include <functional>

namespace Q19 {
// Merges MesaTrabajo::Preview into Acumulado. Does nothing when the previewed file
// is already imported or nothing has been previewed. A previewed file without total
// records keeps the totals already accumulated (moved to the end, recomputed).
void Importar(MesaTrabajo &mesa);

struct ResultadoUnion {
    Comprobacion estado = Comprobacion::Aceptado;
    QString fichero; // the file that stopped the merge
    QString mensaje; // Spanish, ";" separating lines
    bool detenida = false; // stopped by the caller before `fichero` was merged
    bool correcto() const { return estado == Comprobacion::Aceptado && !detenida; }
};

// Checks, previews and imports each file in turn, exactly as selecting it and
// clicking "Importar" would. Stops at the first file that is rejected or unreadable.
// antesDeUnir, when given, sees each file previewed before it is merged; false stops
// the merge there, with nothing of that file merged.
ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros,
                            const std::function<bool(const MesaTrabajo &, const QString &)> &antesDeUnir = {});
} // namespace Q19
