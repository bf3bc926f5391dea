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
// records keeps the totals already accumulated (moved to the end, recomputed); when
// there are none at all they are added (CompletarTotales) and the result is true,
// so the user can be told.
bool Importar(MesaTrabajo &mesa);

struct Rechazo {
    Comprobacion estado = Comprobacion::Aceptado;
    QString fichero;
    QString mensaje; // Spanish, one line per "\n"
    QString motivo;  // of an XML file: why it cannot be read, in one line
};

struct ResultadoUnion {
    Comprobacion estado = Comprobacion::Aceptado;
    QString fichero; // the first file refused, or the one the caller stopped at
    QString mensaje; // its message, Spanish, one line per "\n"
    QList<Rechazo> rechazos; // every file refused, in the order given
    bool detenida = false; // stopped by the caller before `fichero` was merged
    bool totalesAnadidos = false; // the merge had no total records: they were added
    QList<Hallazgo> avisos; // what the reading of XML files cut or left out, by file
    bool correcto() const { return estado == Comprobacion::Aceptado && !detenida; }
};

// With any file refused, the result is the first refusal, over a stop by the caller.
void NombrarPrimerRechazo(ResultadoUnion &r);

// Checks, previews and imports each file in turn, exactly as selecting it and
// clicking "Importar" would. A file that is rejected or unreadable is left out and
// reported; the others are still looked at, so every refused file is named at once.
// antesDeUnir, when given, sees each accepted file previewed before it is merged;
// false stops the merge there, with nothing of that file merged.
ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros,
                            const std::function<bool(const MesaTrabajo &, const QString &)> &antesDeUnir = {});
} // namespace Q19
