// What every subcommand shares, in q19 and in the listing program alike: reading
// "-o SALIDA" and the files, the input/output clash, the merge, and the terminal.
#include "Comandos.h"
#include "check/GuardaUnion.h"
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

bool UnirOAvisar(MesaTrabajo &mesa, const QStringList &ficheros, bool forzar)
{
    // Another creditor stops the merge unless forced; another collection date only warns.
    const auto guarda = [forzar](const MesaTrabajo &m, const QString &f) {
        const Q19::DiferenciaUnion d = Q19::CompararUnion(m.Acumulado.lineas(), m.Preview.lineas());
        if (d.otroAcreedor) {
            Error(QStringLiteral("%1: %2 acreedor %3 distinto del de la remesa, %4%5\n")
                      .arg(f, forzar ? QStringLiteral("aviso:") : QStringLiteral("error:"), d.acreedorFichero,
                           d.acreedorRemesa,
                           forzar ? QString() : QStringLiteral(" (con --forzar se une de todos modos)")));
            if (!forzar)
                return false;
        }
        if (d.otraFecha)
            Error(QStringLiteral("%1: aviso: fecha de cobro %2 distinta de la de la remesa, %3\n")
                      .arg(f, d.fechaFichero, d.fechaRemesa));
        return true;
    };
    const Q19::ResultadoUnion r = Q19::UnirFicheros(mesa, ficheros, guarda);
    if (!r.correcto() && !r.detenida)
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
