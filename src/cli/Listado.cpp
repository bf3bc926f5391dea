// q19 listado [--referencia] -o LISTADO.pdf FICHERO...: merges the files as q19 unir
// does and writes the listing "Remesa al Cobro" on A4 portrait paper into a PDF.
#include "Comandos.h"
#include "listing/Rejilla.h"
#include "workbench/Importacion.h"
#include "workbench/ImprimirRemesa.h"
#include "workbench/Listado.h"

#include <QFileInfo>

namespace Comandos {
namespace {
// Reduces a path to one spelling so that two names for the same file compare equal: for a file
// that exists, links and ".." are resolved. Qt gives an empty canonical path for a file that does
// not exist, as a new output usually does not, so the absolute path stands in.
QString Canonica(const QString &fichero)
{
    const QFileInfo info(fichero);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

// Puts each part of a message on its own line: "a;b" becomes "a", then "b". The copy is needed
// because replace() changes the string it is called on.
QString Lineas(const QString &mensaje)
{
    return QString(mensaje).replace(u';', u'\n');
}
} // namespace

int Listado(const QStringList &argumentos)
{
    QString salida;
    QStringList ficheros;
    bool referencia = false;
    bool soloFicheros = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (!soloFicheros && a == u"--") {
            // From here on every argument is a file name, even "-o" or a second "--".
            soloFicheros = true;
        } else if (!soloFicheros && a == u"--referencia") {
            referencia = true;
        } else if (!soloFicheros && (a == u"-o" || a == u"--salida")) {
            // Refuses a missing value and a repeated option. An empty value passes here but ends
            // in the usage error after the loop.
            if (i + 1 >= argumentos.size() || !salida.isEmpty()) {
                Error(Uso());
                return 2;
            }
            // Stepping over the value keeps it from being read as an input file or an option.
            salida = argumentos.at(++i);
        } else if (!soloFicheros && a.startsWith(u'-') && a.size() > 1) {
            // A lone "-" is not an option: it falls through to the file names.
            Error(QStringLiteral("Opción desconocida: %1\n").arg(a) + Uso());
            return 2;
        } else {
            ficheros.append(a);
        }
    }
    if (salida.isEmpty() || ficheros.isEmpty()) {
        Error(Uso());
        return 2;
    }
    // Never write the listing over one of the remittances it is made from.
    const QString destino = Canonica(salida);
    for (const QString &f : ficheros) {
        if (Canonica(f) == destino) {
            Error(QStringLiteral("El listado de salida es uno de los archivos de entrada: %1\n").arg(salida));
            return 1;
        }
    }

    MesaTrabajo mesa;
    const Q19::ResultadoUnion union_ = Q19::UnirFicheros(mesa, ficheros);
    if (!union_.correcto()) {
        Error(union_.fichero + QStringLiteral(": ") + Lineas(union_.mensaje) + u'\n');
        return 1;
    }
    Rejilla visor(QStringLiteral("VisorPrt"));
    visor.SetVisible(false);
    const DatosListado datos = PrepararListado(visor, mesa.Acumulado.lineas(), referencia);
    if (!GuardarListadoPdf(salida, visor, mesa.FicheroActual, datos)) {
        Error(QStringLiteral("No se pudo escribir el listado: %1\n").arg(salida));
        return 1;
    }
    return 0;
}
} // namespace Comandos
