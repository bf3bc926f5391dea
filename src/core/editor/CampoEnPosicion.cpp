/*
 * Scans all of a record's definitions for the narrowest one over a position, the first listed
 * winning a tie, and cleans labels for display.
 */
#include "CampoEnPosicion.h"

namespace Editor {
const DefCampo *CampoEnPosicion(const DefRegistro &registro, qsizetype inicio)
{
    const DefCampo *elegido = nullptr;
    for (const DefCampo &c : registro.campos)
        if (c.largo > 0 && inicio >= c.inicio && inicio < c.inicio + c.largo &&
            (!elegido || c.largo < elegido->largo))
            elegido = &c;
    return elegido;
}

QString NombreCampo(const DefCampo &campo)
{
    QString t = campo.etiqueta.trimmed();
    // Several closing marks go one by one: "Fecha.:" gives "Fecha".
    while (t.endsWith(u':') || t.endsWith(u'.'))
        t.chop(1);
    return t.trimmed();
}
} // namespace Editor
