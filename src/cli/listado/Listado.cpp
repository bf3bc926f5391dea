// q19 listado [--referencia] [--forzar] -o LISTADO.pdf FICHERO...: merges the files as q19 unir
// does and writes the listing "Remesa al Cobro" on A4 portrait paper into a PDF.
#include "Comandos.h"
#include "listing/Superficie.h"
#include "workbench/Importacion.h"
#include "workbench/ImprimirRemesa.h"
#include "workbench/Listado.h"

namespace Comandos {
int Listado(const QStringList &argumentos)
{
    const auto args = LeerArgumentos(argumentos, {QStringLiteral("--referencia"), QStringLiteral("--forzar")});
    if (!args)
        return 2;
    if (SalidaNoValida(args->salida))
        return 1;
    // Never write the listing over one of the remittances it is made from.
    if (NombraEntrada(
            args->ficheros, {args->salida},
            QStringLiteral("El listado de salida es uno de los archivos de entrada: %1").arg(args->salida)))
        return 1;

    MesaTrabajo mesa;
    if (!UnirOAvisar(mesa, args->ficheros, args->banderas.contains(QStringLiteral("--forzar"))))
        return 1;
    const bool referencia = args->banderas.contains(QStringLiteral("--referencia"));
    const QString &salida = args->salida;
    // Drawn a piece at a time: the listing holds no copy of every row.
    const auto imprimir = [&](Superficie &s) {
        return ImprimirListadoPorTramos(s, mesa.Acumulado.lineas(), referencia, mesa.FicheroActual);
    };
    QString motivo;
    if (!GuardarListadoPdf(salida, imprimir, false, &motivo)) {
        Error(QStringLiteral("No se pudo escribir el listado: %1: %2\n").arg(salida, motivo));
        return 1;
    }
    if (!args->silencio)
        Error(Resumen(salida, mesa.Acumulado.lineas()));
    return 0;
}
} // namespace Comandos
