#include "Importacion.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include <QFileInfo>

namespace Q19 {
void Importar(MesaTrabajo &mesa)
{
    if (mesa.Importado || mesa.Preview.isEmpty())
        return;
    const bool primera = mesa.Acumulado.isEmpty();

    QStringList anteriores; // old totals, kept if the new file brings none
    for (const QString &r : mesa.Acumulado.lineas())
        if (EsTotal(r))
            anteriores.append(r);
    QuitarTotalesRemesa(mesa.Acumulado);

    QStringList nuevas;
    bool traeTotales = false;
    for (const QString &r : mesa.Preview.lineas()) {
        const QStringView tipo = TipoDe(r);
        if (tipo == u"01" || tipo == u"02") {
            if (primera)
                nuevas.append(r);
        } else if (tipo == u"03") {
            nuevas.append(r);
        } else if (EsTotal(r)) {
            nuevas.append(r);
            traeTotales = true;
        }
    }
    if (!traeTotales)
        nuevas.append(anteriores);
    mesa.Acumulado.anadir(nuevas);

    mesa.Importados += MesaTrabajo::Clave(mesa.FicheroActual);
    mesa.Importado = true;
    RecalcularTotales(mesa.Acumulado);
}

ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros)
{
    for (const QString &f : ficheros) {
        // The same full name the file list would build.
        const QString nombre = QFileInfo(f).absoluteFilePath();
        Comprobacion c = ComprobarQ19(nombre);
        if (c == Comprobacion::Aceptado && !mesa.CargarFichero(nombre, mesa.Preview))
            c = Comprobacion::NoLegible;
        if (c != Comprobacion::Aceptado)
            return {c, f, MensajeComprobacion(c, f)};
        Importar(mesa);
    }
    return {};
}
} // namespace Q19
