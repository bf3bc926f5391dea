#include "Comandos.h"
#include "workbench/Importacion.h"

#include <QFileInfo>

#include <cstdio>

namespace Comandos {
const QList<Subcomando> &Tabla()
{
    static const QList<Subcomando> tabla = {
        {"unir", &Unir, "q19 unir -o SALIDA FICHERO...   une las remesas en SALIDA (extensión .Q19)"},
        {"listado", &LanzarListado, UsoListado},
    };
    return tabla;
}

QString Uso()
{
    QString texto = QStringLiteral("Uso:\n");
    for (const Subcomando &s : Tabla())
        texto += QStringLiteral("  ") + QString::fromUtf8(s.uso) + u'\n';
    texto += QStringLiteral("  q19 --help                      muestra esta ayuda\n");
    return texto;
}
} // namespace Comandos
