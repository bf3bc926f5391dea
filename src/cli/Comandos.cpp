#include "Comandos.h"

#include <cstdio>

namespace Comandos {
const QList<Subcomando> &Tabla()
{
    static const QList<Subcomando> tabla = {
        {"unir", &Unir, "q19 unir -o SALIDA FICHERO...   une las remesas en SALIDA (extensión .Q19)"},
        {"listado", &Listado,
         "q19 listado [--referencia] -o LISTADO.pdf FICHERO...\n"
         "                                  une las remesas e imprime \"Remesa al Cobro\" en un PDF A4"},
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

void Salida(const QString &texto)
{
    std::fputs(texto.toLocal8Bit().constData(), stdout);
}
void Error(const QString &texto)
{
    std::fputs(texto.toLocal8Bit().constData(), stderr);
}
} // namespace Comandos
