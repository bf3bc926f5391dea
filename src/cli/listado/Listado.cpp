// q19 listado [--referencia] [--forzar] -o LISTADO.pdf FICHERO...: merges the files as q19 unir
// does and writes the listing "Remesa al Cobro" on A4 portrait paper into a PDF.
#include "Comandos.h"
#include "listing/Superficie.h"
#include "support/FicheroTemporal.h"
#include "workbench/ImprimirRemesa.h"
#include "workbench/LineasEnDisco.h"
#include "workbench/Listado.h"

namespace Comandos {
int Listado(const QStringList &argumentos)
{
    const auto args = LeerArgumentos(argumentos, {QStringLiteral("--referencia"), QStringLiteral("--forzar"),
                                                  QString::fromLatin1(OpcionCabeceraUnica)});
    if (!args)
        return 2;
    if (RechazarEstandar(args->salida))
        return 2;
    if (SalidaNoValida(args->salida))
        return 1;
    const QString salida = NombrePdf(args->salida);
    // Never write the listing over one of the remittances it is made from.
    if (NombraEntrada(
            args->ficheros, {salida},
            QStringLiteral("q19: el listado de salida es uno de los archivos de entrada: %1").arg(salida)))
        return 1;

    // The merged lines wait in a temporary file, not in memory: the listing reads
    // them twice (its summary needs the closing "99" before the first page).
    LineasEnDisco lineas;
    lineas.Abrir();
    const auto r = UnirEnFlujoOAvisar(
        args->ficheros, args->banderas.contains(QStringLiteral("--forzar")),
        [&lineas](const QByteArray &linea) { return lineas.Anadir(linea); }, ModoDe(*args));
    if (!r)
        return 1;
    if (ApartadosPerdidos(*r, QStringLiteral("q19: no se ha escrito ") + salida))
        return 1;
    if (!lineas.Terminar()) {
        Error(NoEscrito(
            salida, QStringLiteral("no se ha podido guardar la remesa unida en la carpeta temporal %1: %2")
                        .arg(FicheroTemporal::Carpeta(), lineas.Razon())));
        return 1;
    }
    const bool referencia = args->banderas.contains(QStringLiteral("--referencia"));
    // Drawn a piece at a time: the listing holds no copy of every row.
    const auto imprimir = [&](Superficie &s) {
        return ImprimirListadoPorTramos(s, lineas, referencia, r->ficheroActual) && !lineas.LecturaFallida();
    };
    QString motivo;
    if (!GuardarListadoPdf(salida, imprimir, false, &motivo)) {
        if (lineas.LecturaFallida())
            motivo = QStringLiteral("no se ha podido leer la remesa unida de la carpeta temporal %1: %2")
                         .arg(FicheroTemporal::Carpeta(), lineas.Razon());
        Error(NoEscrito(salida, motivo));
        return 1;
    }
    if (!args->silencio)
        Error(Resumen(salida, r->escrito));
    return 0;
}
} // namespace Comandos
