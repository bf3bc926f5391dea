/*
 * Compares the groups of an open remittance with those of a file to be joined to it, and words the
 * question for the user. ClavesDe collects one key per header, CompararGrupos looks for a creditor
 * or date the remittance does not have, and the two question functions fill in the texts it kept.
 * The comparison uses the raw bytes; decoding and trimming serve only the texts shown.
 */
#include "GuardaGrupos.h"
#include "RegistroQ19.h"

#include "support/Cp1252.h"

namespace Q19 {
namespace {
QString Texto(const QByteArray &b)
{
    return Cp1252::Decodificar(b).trimmed();
}
} // namespace

QList<ClaveGrupo> ClavesDe(const QByteArrayList &lineas)
{
    QList<ClaveGrupo> l;
    for (const QByteArray &r : lineas)
        if (ClaseDe(r) == ClaseLinea::Cabecera)
            l.append(ClaveDe(r));
    return l;
}

DiferenciaGrupos CompararGrupos(const QList<ClaveGrupo> &remesa, const QList<ClaveGrupo> &fichero)
{
    DiferenciaGrupos d;
    // With no groups there is nothing to differ from, and first() below needs at least one.
    if (remesa.isEmpty())
        return d;
    d.acreedorRemesa = Texto(remesa.first().acreedor);
    d.fechaRemesa = FechaDMA(Texto(remesa.first().fecha));
    for (const ClaveGrupo &g : fichero) {
        const bool acreedorConocido = std::any_of(
            remesa.cbegin(), remesa.cend(), [&g](const ClaveGrupo &x) { return x.acreedor == g.acreedor; });
        // A group of an unknown creditor is not checked for its date. The text kept is that of the
        // first such group.
        if (!acreedorConocido) {
            if (!d.otroAcreedor)
                d.acreedorFichero = Texto(g.acreedor);
            d.otroAcreedor = true;
            continue;
        }
        // The date must be known for this same creditor; the account is not compared. If the
        // remittance has A on day 1, a file with A on day 2 and B on day 1 raises both
        // differences.
        const bool fechaConocida = std::any_of(remesa.cbegin(), remesa.cend(), [&g](const ClaveGrupo &x) {
            return x.acreedor == g.acreedor && x.fecha == g.fecha;
        });
        if (!fechaConocida && !d.otraFecha) {
            d.otraFecha = true;
            d.fechaFichero = FechaDMA(Texto(g.fecha));
        }
    }
    return d;
}

QString PreguntaOtraFecha(const DiferenciaGrupos &d, const QString &fichero)
{
    // One arg call with all the texts fills the places in a single pass, so a "%2" within the file
    // name is not taken for a place.
    return QStringLiteral("La remesa %1 cobra el %2; la remesa abierta, el %3. ¿Cómo desea unirla?")
        .arg(fichero, d.fechaFichero, d.fechaRemesa);
}

QString PreguntaOtroAcreedor(const DiferenciaGrupos &d, const QString &fichero)
{
    return QStringLiteral("La remesa %1 es del acreedor %2 y la remesa abierta, del acreedor %3.\n"
                          "¿Unirla como otro acreedor?")
        .arg(fichero, d.acreedorFichero, d.acreedorRemesa);
}
} // namespace Q19
