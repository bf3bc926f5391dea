#pragma once
// The batch merge without the workbench: each file is read through once and the
// merged remittance goes out line by line, totals recomputed on the way. The lines
// given out are, one for one, those UnirFicheros leaves in Acumulado: both follow the
// same plan (UnionGrupos). The plan holds the headers and totals. The beginning of the
// result (the "01", the first group's "02" and its debits: all of a merge of one
// creditor and one date) goes out as it is read; the other debits wait on disk
// (AdeudosApartados) until every file is read, so no merge is ever held whole.
#include "Estructura.h"
#include "Importacion.h"
#include "UnionGrupos.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>
#include <functional>

namespace Q19 {
// The guard sees the groups of the merge so far and those of the file (each empty
// when there are none). False stops the merge.
using GuardaEnFlujo = std::function<bool(const QList<ClaveGrupo> &acumulado, const QList<ClaveGrupo> &fichero,
                                         const QString &f)>;

// A debit given out whose amount field is not all digits: what it counts as is
// LeerImporte's reading of campo.
struct ImporteDudoso {
    QString fichero;
    qsizetype linea = 0; // in that file, from 1
    QByteArray campo;
};

// A record of a flat file that is not 600 characters long (a file cut short, a line
// lost its end): the merge takes it as the writer makes it, padded or cut.
struct LargoDistinto {
    QString fichero;
    qsizetype linea = 0; // in that file, from 1
    qsizetype largo = 0;
};

struct ResultadoEnFlujo {
    ResultadoUnion union_;
    QString ficheroActual; // upper-case full name of the last file read, as MesaTrabajo keeps it
    QByteArray ultimo99;   // the last "99" given out, as given
    qsizetype lineas = 0;  // lines given out
    SumaRegistros escrito; // the debits and records given out, the "01" not among them
    bool fallida = false;  // destino refused a line, or the debits set aside were lost
    QString razon;         // why the debits set aside were lost, Spanish; empty otherwise
    QList<ImporteDudoso> importesDudosos;
    QList<LargoDistinto> largosDistintos;
};

// destino gets each merged line in order. Once a file is refused or destino fails,
// no more lines are given, but every file is still looked at for its refusal.
ResultadoEnFlujo UnirEnFlujo(const QStringList &ficheros,
                             const std::function<bool(const QByteArray &)> &destino,
                             const GuardaEnFlujo &guarda = {}, ModoUnion modo = ModoUnion::Grupos);
} // namespace Q19
