// q19 unir [--forzar] [--cabecera-unica] -o SALIDA FICHERO...: imports every file in order, as the window
// would after selecting each one and clicking "Importar", and saves the result.
#include "Comandos.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"

#include <cerrno>

namespace Comandos {
namespace {
// "-o -": the same bytes, to standard output as they are made.
int UnirAEstandar(const Argumentos &args)
{
    QByteArray bloque;
    bool escrito = true;
    int error = 0;
    const auto vaciar = [&] {
        if (escrito && !EscribirEstandar(bloque)) {
            escrito = false;
            error = errno;
        }
        bloque.clear();
        return escrito;
    };
    const auto r = UnirEnFlujoOAvisar(
        args.ficheros, args.banderas.contains(QStringLiteral("--forzar")),
        [&](const QByteArray &linea) {
            bloque += Q19::TextoRemesa({linea});
            return bloque.size() < (1 << 18) || vaciar();
        },
        ModoDe(args));
    if (!r)
        return 1;
    if (ApartadosPerdidos(*r, QStringLiteral("q19: no se ha escrito ") + QString::fromUtf8(NombreEstandar)))
        return 1;
    if (!vaciar()) {
        Error(NoEscrito(QString::fromUtf8(NombreEstandar), RazonSalida(error)));
        return 1;
    }
    if (!args.silencio)
        Error(Resumen(QString::fromUtf8(NombreEstandar), r->escrito));
    return 0;
}
} // namespace

int Unir(const QStringList &argumentos)
{
    const auto args =
        LeerArgumentos(argumentos, {QStringLiteral("--forzar"), QString::fromLatin1(OpcionCabeceraUnica)});
    if (!args)
        return 2;
    if (SalidaNoValida(args->salida))
        return 1;

    if (EsEstandar(args->salida))
        return UnirAEstandar(*args);

    // The name as typed counts too: "-o a.q19 a.q19" names an input even though the
    // file written would be a.Q19.
    const QString final = Q19::NombreFinal(args->salida);
    if (NombraEntrada(args->ficheros, {final, args->salida},
                      QStringLiteral("q19: el archivo de salida es uno de los de entrada: %1").arg(final)))
        return 1;

    // Straight from the inputs into the file: no merged list is held. Refused inputs
    // or a failed write drop what was begun.
    Q19::GuardadoEnFlujo salida(args->salida);
    const auto r = UnirEnFlujoOAvisar(
        args->ficheros, args->banderas.contains(QStringLiteral("--forzar")),
        [&salida](const QByteArray &linea) { return salida.Anadir(linea); }, ModoDe(*args));
    if (!r)
        return 1;
    if (ApartadosPerdidos(*r, QStringLiteral("q19: no se ha escrito ") + final))
        return 1;
    const Q19::ResultadoGuardado g = salida.Confirmar();
    if (!g.correcto()) {
        Error(NoEscrito(g));
        return 1;
    }
    const QString resumen = Resumen(final, r->escrito);
    if (!args->silencio)
        Error(resumen);
    return 0;
}
} // namespace Comandos
