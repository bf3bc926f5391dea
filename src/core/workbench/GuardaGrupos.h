#pragma once
// Before a file joins a merge: does any group of it belong to a creditor the merge does
// not have, or to a collection date its creditor is not collected on in the merge?
// Every "02" of the file is looked at, not only the first. A merge by groups keeps
// both apart, but the user is asked (the window) or told (q19) first: another creditor
// may be a file picked by mistake.
#include "Estructura.h"

#include <QList>
#include <QString>

namespace Q19 {
struct DiferenciaGrupos {
    bool otroAcreedor = false;
    bool otraFecha = false;
    QString acreedorRemesa, acreedorFichero; // creditor identifiers, trimmed
    QString fechaRemesa, fechaFichero;       // collection dates as "15/01/2026"
    bool hay() const { return otroAcreedor || otraFecha; }
};

// The merge's first group stands for it in the texts; the file's first group that
// differs stands for the file. Nothing differs while the merge has no group.
DiferenciaGrupos CompararGrupos(const QList<ClaveGrupo> &remesa, const QList<ClaveGrupo> &fichero);

// The keys of the groups of some lines, in order.
QList<ClaveGrupo> ClavesDe(const QByteArrayList &lineas);

// The window's questions, with the file's name; lines apart by "\n".
QString PreguntaOtraFecha(const DiferenciaGrupos &d, const QString &fichero);
QString PreguntaOtroAcreedor(const DiferenciaGrupos &d, const QString &fichero);
} // namespace Q19
