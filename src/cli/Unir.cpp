// q19 unir -o SALIDA FICHERO...: imports every file in order, as the window would
// after selecting each one and clicking "Importar", and saves the result.
#include "Comandos.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"

#include <QFileInfo>

namespace Comandos {
namespace {
// Canonical when the file exists, else the cleaned absolute path.
QString Canonica(const QString &fichero)
{
    const QFileInfo info(fichero);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

QString Lineas(const QString &mensaje)
{
    return QString(mensaje).replace(u';', u'\n');
}
} // namespace

int Unir(const QStringList &argumentos)
{
    QString salida;
    QStringList ficheros;
    bool soloFicheros = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (!soloFicheros && a == u"--") {
            soloFicheros = true;
        } else if (!soloFicheros && (a == u"-o" || a == u"--salida")) {
            if (i + 1 >= argumentos.size() || !salida.isEmpty()) {
                Error(Uso());
                return 2;
            }
            salida = argumentos.at(++i);
        } else if (!soloFicheros && a.startsWith(u'-') && a.size() > 1) {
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

    // The name as typed counts too: "-o a.q19 a.q19" names an input even though the
    // file written would be a.Q19.
    const QString final = Q19::NombreFinal(salida);
    const QString destino = Canonica(final), tecleado = Canonica(salida);
    for (const QString &f : ficheros) {
        if (Canonica(f) == destino || Canonica(f) == tecleado) {
            Error(QStringLiteral("El archivo de salida es uno de los de entrada: %1\n").arg(final));
            return 1;
        }
    }

    MesaTrabajo mesa;
    const Q19::ResultadoUnion union_ = Q19::UnirFicheros(mesa, ficheros);
    if (!union_.correcto()) {
        Error(union_.fichero + QStringLiteral(": ") + Lineas(union_.mensaje) + u'\n');
        return 1;
    }
    const Q19::ResultadoGuardado r = Q19::Guardar(mesa, salida);
    if (!r.correcto()) {
        Error(Lineas(r.mensaje) + u'\n');
        return 1;
    }
    return 0;
}
} // namespace Comandos
