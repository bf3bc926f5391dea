#pragma once
// Import and merge. A click on "Importar" merges the previewed file into the
// accumulated remittance by collection group (UnionGrupos): the first file's "01",
// each group with its own "02" and its debits in the order imported, a "04" per
// group, a "05" per creditor and one "99", recomputed.
#include "FicheroQ19.h"
#include "MesaTrabajo.h"
#include "UnionGrupos.h"

#include <QStringList>
#include <functional>

namespace Q19 {
// Merges MesaTrabajo::Preview into Acumulado. Does nothing when the previewed file
// is already imported or nothing has been previewed. Every group gets its totals;
// when neither the workbench nor the file had a single total record the result is
// true, so the user can be told they were added. CabeceraUnica puts every debit of
// the file under the first header of the workbench instead.
bool Importar(MesaTrabajo &mesa, ModoUnion modo = ModoUnion::Grupos);

// A line a merge left out for being of no known record type: its file and line (1-based).
struct Descarte {
    QString fichero;
    qsizetype linea = 0;
};

struct Rechazo {
    Comprobacion estado = Comprobacion::Aceptado;
    QString fichero;
    QString mensaje; // Spanish, one line per "\n"
    QString motivo;  // of an XML file: why it cannot be read, in one line
};

struct ResultadoUnion {
    Comprobacion estado = Comprobacion::Aceptado;
    QString fichero;              // the first file refused, or the one the caller stopped at
    QString mensaje;              // its message, Spanish, one line per "\n"
    QList<Rechazo> rechazos;      // every file refused, in the order given
    bool detenida = false;        // stopped by the caller before `fichero` was merged
    bool totalesAnadidos = false; // the merge had no total records: they were added
    QList<Descarte> descartadas;  // lines left out, file by file
    QList<Hallazgo> avisos;       // what the reading of XML files cut or left out, by file
    bool correcto() const { return estado == Comprobacion::Aceptado && !detenida; }
};

// With any file refused, the result is the first refusal, over a stop by the caller.
void NombrarPrimerRechazo(ResultadoUnion &r);

// Checks, previews and imports each file in turn, exactly as selecting it and
// clicking "Importar" would. A file that is rejected or unreadable is left out and
// reported; the others are still looked at, so every refused file is named at once.
// antesDeUnir, when given, sees each accepted file previewed before it is merged;
// false stops the merge there, with nothing of that file merged.
// modo applies to every file.
using AntesDeUnir = std::function<bool(const MesaTrabajo &, const QString &)>;
ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros,
                            const AntesDeUnir &antesDeUnir = {}, ModoUnion modo = ModoUnion::Grupos);
} // namespace Q19
