/*
 * Splits the arguments into the file to open and the files to import, and tells from the
 * environment whether a window can be shown.
 */
#include "Arranque.h"

namespace Arranque {
Ordenes LeerArgumentos(const QStringList &argumentos)
{
    Ordenes o;
    if (argumentos.isEmpty() || argumentos.constFirst() != QLatin1String(OpcionFicheros)) {
        o.lineaOrdenes = argumentos.join(u' ');
        return o;
    }
    const QStringList ficheros = argumentos.mid(1);
    // With the option alone both fields stay empty.
    if (!ficheros.isEmpty()) {
        o.lineaOrdenes = ficheros.constFirst();
        o.importar = ficheros.mid(1);
    }
    return o;
}

bool HayPantalla()
{
    // A variable that is set but empty counts as not set.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString MensajeSinPantalla()
{
    return QStringLiteral("unirq19: no hay pantalla gráfica (DISPLAY y WAYLAND_DISPLAY están vacías); "
                          "inicie el programa desde un escritorio");
}
} // namespace Arranque
