// q19 xml [--forzar] [--cabecera-unica] -o SALIDA.xml FICHERO...: merges the files as q19 unir does and
// writes the result as one pain.008.001.02 message, unless the remittance check finds an error.
#include "Comandos.h"
#include "export/Pain008.h"
#include "export/Procedencia.h"
#include "support/LectorLineas.h"
#include "workbench/Importacion.h"

#include <QBuffer>
#include <QDate>

#include <cerrno>

namespace Comandos {

int Xml(const QStringList &argumentos)
{
    const auto args =
        LeerArgumentos(argumentos, {QStringLiteral("--forzar"), QString::fromLatin1(OpcionCabeceraUnica)});
    if (!args)
        return 2;
    if (SalidaNoValida(args->salida))
        return 1;
    const bool estandar = EsEstandar(args->salida);
    const QString final = estandar ? QString::fromUtf8(NombreEstandar) : Q19::NombreXml(args->salida);
    if (!estandar &&
        NombraEntrada(args->ficheros, {final, args->salida},
                      QStringLiteral("q19: el archivo de salida es uno de los de entrada: %1").arg(final)))
        return 1;

    MesaTrabajo mesa;
    if (!UnirOAvisar(mesa, args->ficheros, args->banderas.contains(QStringLiteral("--forzar")),
                     ModoDe(*args)))
        return 1;
    const QByteArrayList lineas = mesa.Acumulado.lineas();
    // Findings name the files given and their lines: the merge is never seen.
    QList<Q19::Hallazgo> hallazgos = Q19::ComprobarParaXml(lineas, final, QDate::currentDate());
    if (!hallazgos.isEmpty()) {
        QList<QByteArrayList> fuentes;
        for (const QString &f : args->ficheros)
            fuentes.append(LeerLineasFichero(f).value_or(QByteArrayList()));
        Q19::Reubicar(hallazgos, Q19::Procedencias(lineas, fuentes), args->ficheros);
    }
    QString informe;
    for (const Q19::Hallazgo &h : hallazgos)
        informe += Q19::TextoHallazgo(h) + u'\n';
    if (Q19::ContarErrores(hallazgos) > 0) {
        Error(informe + QStringLiteral("q19: ") + Q19::ResumenHallazgos(hallazgos, 1) +
              QStringLiteral("\nq19: no se ha escrito %1\n").arg(final));
        return 1;
    }
    Error(informe); // warnings do not stop the export, but are worth reading
    if (estandar) {
        QBuffer documento;
        documento.open(QIODevice::WriteOnly);
        if (!Q19::EscribirPain008(documento, lineas) || !EscribirEstandar(documento.data())) {
            Error(NoEscrito(final, RazonSalida(errno)));
            return 1;
        }
    } else if (const Q19::ResultadoGuardado r = Q19::GuardarXml(lineas, args->salida); !r.correcto()) {
        Error(NoEscrito(r));
        return 1;
    }
    if (!args->silencio)
        Error(Resumen(final, lineas));
    return 0;
}
} // namespace Comandos
