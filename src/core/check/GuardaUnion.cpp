/*
 * Compares the first 02 record of two line lists by creditor and collection date, then words the
 * differences as a Spanish question; later 02 records play no part.
 */
#include "GuardaUnion.h"
#include "Reglas.h"
#include "workbench/RegistroQ19.h"

namespace Q19 {
namespace {
// The pointer is into the caller's list, so it holds only while that list lives unchanged.
const QByteArray *Primer02(const QByteArrayList &l)
{
    for (const QByteArray &r : l)
        if (EsTipo(r, "02"))
            return &r;
    return nullptr;
}
} // namespace

DiferenciaUnion CompararUnion(const QByteArrayList &acumulado, const QByteArrayList &fichero)
{
    DiferenciaUnion d;
    const QByteArray *a = Primer02(acumulado), *b = Primer02(fichero);
    // With no 02 record on either side there is nothing to compare, and d goes back as
    // constructed.
    if (!a || !b)
        return d;
    d.acreedorRemesa = Reglas::Texto(Ver(*a, R02::IdAcreedor)).trimmed();
    d.acreedorFichero = Reglas::Texto(Ver(*b, R02::IdAcreedor)).trimmed();
    d.fechaRemesa = Reglas::Fecha(Ver(*a, R02::FechaCobro));
    d.fechaFichero = Reglas::Fecha(Ver(*b, R02::FechaCobro));
    // Compared trimmed, so padding alone makes no difference; the dates below are compared as raw
    // bytes.
    d.otroAcreedor = d.acreedorRemesa != d.acreedorFichero;
    d.otraFecha = Ver(*a, R02::FechaCobro) != Ver(*b, R02::FechaCobro);
    return d;
}

// With neither flag set it still asks, so the caller must test them first.
QString PreguntaUnion(const DiferenciaUnion &d, const QString &fichero)
{
    QStringList l{QStringLiteral("El archivo %1").arg(fichero)};
    if (d.otroAcreedor)
        l.append(QStringLiteral("es del acreedor %1 y la remesa del acreedor %2.")
                     .arg(d.acreedorFichero, d.acreedorRemesa));
    if (d.otraFecha)
        l.append(QStringLiteral("%1 fecha de cobro %2 y la remesa %3.")
                     .arg(d.otroAcreedor ? QStringLiteral("Tiene") : QStringLiteral("tiene"), d.fechaFichero,
                          d.fechaRemesa));
    l.append(QStringLiteral("¿Importarlo de todos modos?"));
    return l.join(u';');
}
} // namespace Q19
