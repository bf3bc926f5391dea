// What every subcommand shares, in q19 and in the listing program alike: reading
// "-o SALIDA" and the files, the input/output clash, the merge, and the terminal.
#include "Comandos.h"
#include "workbench/Importacion.h"

#include <QFileInfo>

#include <cstdio>

namespace Comandos {
std::optional<Argumentos> LeerArgumentos(const QStringList &argumentos, const QStringList &aceptadas)
{
    Argumentos r;
    bool soloFicheros = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (!soloFicheros && a == u"--") {
            soloFicheros = true;
        } else if (!soloFicheros && aceptadas.contains(a)) {
            r.banderas.append(a);
        } else if (!soloFicheros && (a == u"-o" || a == u"--salida")) {
            if (i + 1 >= argumentos.size() || !r.salida.isEmpty()) {
                Error(Uso());
                return std::nullopt;
            }
            r.salida = argumentos.at(++i);
        } else if (!soloFicheros && a.startsWith(u'-') && a.size() > 1) {
            Error(QStringLiteral("Opción desconocida: %1\n").arg(a) + Uso());
            return std::nullopt;
        } else {
            r.ficheros.append(a);
        }
    }
    if (r.salida.isEmpty() || r.ficheros.isEmpty()) {
        Error(Uso());
        return std::nullopt;
    }
    return r;
}

QString Canonica(const QString &fichero)
{
    const QFileInfo info(fichero);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

bool NombraEntrada(const QStringList &ficheros, const QStringList &salidas, const QString &mensaje)
{
    QStringList destinos;
    for (const QString &s : salidas)
        destinos.append(Canonica(s));
    for (const QString &f : ficheros) {
        if (destinos.contains(Canonica(f))) {
            Error(mensaje + u'\n');
            return true;
        }
    }
    return false;
}

bool UnirOAvisar(MesaTrabajo &mesa, const QStringList &ficheros)
{
    const Q19::ResultadoUnion r = Q19::UnirFicheros(mesa, ficheros);
    if (!r.correcto())
        Error(r.fichero + QStringLiteral(": ") + Lineas(r.mensaje) + u'\n');
    return r.correcto();
}

QString Lineas(const QString &mensaje)
{
    return QString(mensaje).replace(u';', u'\n');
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
