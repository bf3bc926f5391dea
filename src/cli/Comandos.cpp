/*
 * Holds the list of subcommands and builds the help text from it. Each row joins the name typed,
 * the function that gets the remaining arguments and its usage text, so a new row appears in the
 * help without touching Uso.
 */
#include "Comandos.h"

namespace Comandos {
const QList<Subcomando> &Tabla()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const QList<Subcomando> tabla = {
        {"unir", &Unir,
         "q19 unir [--forzar] [--cabecera-unica] -o SALIDA FICHERO...\n"
         "                                  une las remesas en SALIDA (extensión .Q19), cada adeudo con\n"
         "                                  su acreedor, fecha de cobro y cuenta; --forzar une también\n"
         "                                  las de otro acreedor; --cabecera-unica pone todos los adeudos\n"
         "                                  bajo la cabecera de la primera remesa"},
        {"listado", &LanzarListado, UsoListado},
        {"comprobar", &Comprobar,
         "q19 comprobar [--estricto] FICHERO...\n"
         "                                  comprueba las remesas antes de enviarlas al banco"},
        {"xml", &Xml,
         "q19 xml [--forzar] [--cabecera-unica] -o SALIDA.xml FICHERO...\n"
         "                                  une las remesas como unir y las escribe en XML ISO 20022\n"
         "                                  (pain.008.001.02) si la comprobación no halla errores"},
    };
    return tabla;
}

QString Uso()
{
    QString texto = QStringLiteral("Uso:\n");
    for (const Subcomando &s : Tabla())
        texto += QStringLiteral("  ") + QString::fromUtf8(s.uso) + u'\n';
    // These two belong to no single row, so they are added by hand after the table.
    texto += QStringLiteral("  q19 --help                      muestra esta ayuda\n");
    texto += QStringLiteral("  -q                              no escribe la línea final con lo escrito\n");
    return texto;
}
} // namespace Comandos
