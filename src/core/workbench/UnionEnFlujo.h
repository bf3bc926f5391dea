#pragma once
// The batch merge without the workbench: each file is read through once and the
// merged remittance goes out line by line, totals recomputed on the way, so no file
// and no merge is ever held whole. The lines given out are, one for one, those
// UnirFicheros leaves in Acumulado (with RecalcularTotales and CompletarTotales).
//
// Only the closing totals of the merge so far, and those of the file being read,
// wait in memory until it is known whether a header or debit follows them. A merge
// without a single total record has them added, which needs the whole list from its
// second "02" on: that one case is held until the end.
#include "Importacion.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>
#include <functional>

namespace Q19 {
// The guard sees what CompararUnion needs: the first "02" of the merge so far and
// that of the file (each list empty when there is none). False stops the merge.
using GuardaEnFlujo =
    std::function<bool(const QByteArrayList &acumulado, const QByteArrayList &fichero, const QString &f)>;

// A debit given out whose amount field is not all digits: what it counts as is
// LeerImporte's reading of campo.
struct ImporteDudoso {
    QString fichero;
    qsizetype linea = 0; // in that file, from 1
    QByteArray campo;
};

struct ResultadoEnFlujo {
    ResultadoUnion union_;
    QString ficheroActual; // upper-case full name of the last file read, as MesaTrabajo keeps it
    QByteArray ultimo99;   // the last "99" given out, as given
    qsizetype lineas = 0;  // lines given out
    bool fallida = false;  // destino refused a line: nothing after it was given
    QList<ImporteDudoso> importesDudosos;
};

// destino gets each merged line in order. Once a file is refused or destino fails,
// no more lines are given, but every file is still looked at for its refusal.
ResultadoEnFlujo UnirEnFlujo(const QStringList &ficheros,
                             const std::function<bool(const QByteArray &)> &destino,
                             const GuardaEnFlujo &guarda = {});
} // namespace Q19
