// q19 xml -o SALIDA.xml FICHERO...: merges the files as q19 unir does and writes the
// result as one pain.008.001.02 message.
#include "Comandos.h"
#include "export/Pain008.h"
#include "support/Cp1252.h"
#include "workbench/Importacion.h"

namespace Comandos {
namespace {
QByteArrayList Bytes(const QStringList &lineas)
{
    QByteArrayList r;
    r.reserve(lineas.size());
    for (const QString &l : lineas)
        r.append(Cp1252::Codificar(l));
    return r;
}
} // namespace

int Xml(const QStringList &argumentos)
{
    const auto args = LeerArgumentos(argumentos);
    if (!args)
        return 2;
    const QString final = Q19::NombreXml(args->salida);
    if (NombraEntrada(args->ficheros, {final, args->salida},
                      QStringLiteral("El archivo de salida es uno de los de entrada: %1").arg(final)))
        return 1;

    MesaTrabajo mesa;
    if (!UnirOAvisar(mesa, args->ficheros))
        return 1;
    const Q19::ResultadoGuardado r = Q19::GuardarXml(Bytes(mesa.Acumulado.lineas()), args->salida);
    if (!r.correcto()) {
        Error(Lineas(r.mensaje) + u'\n');
        return 1;
    }
    return 0;
}
} // namespace Comandos
