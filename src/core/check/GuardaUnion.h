#pragma once
// Before a file joins the workbench: does it belong to the same creditor and the same
// collection date as what is already there? A file of another creditor would have its
// debits collected for the wrong company; another date moves its debits silently.
#include <QByteArrayList>
#include <QString>

namespace Q19 {
struct DiferenciaUnion {
    bool otroAcreedor = false;
    bool otraFecha = false;
    QString acreedorRemesa, acreedorFichero; // creditor identifiers, trimmed
    QString fechaRemesa, fechaFichero;       // collection dates as "15/01/2026"
    bool hay() const { return otroAcreedor || otraFecha; }
};

// The first "02" of the workbench against the first "02" of the file. Nothing differs
// when either has no "02" (an empty workbench among them).
DiferenciaUnion CompararUnion(const QByteArrayList &acumulado, const QByteArrayList &fichero);

// The window's question before importing: names the file and both values, ";"
// separating lines as the message box takes them.
QString PreguntaUnion(const DiferenciaUnion &d, const QString &fichero);
} // namespace Q19
