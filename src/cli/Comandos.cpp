#include "Comandos.h"
#include "workbench/Importacion.h"

#include <QFileInfo>

#include <cstdio>

namespace Comandos {
const QList<Subcomando> &Tabla()
{
    static const QList<Subcomando> tabla = {
        {"unir", &Unir, "q19 unir -o SALIDA FICHERO...   une las remesas en SALIDA (extensión .Q19)"},
        {"listado", &Listado,
         "q19 listado [--referencia] -o LISTADO.pdf FICHERO...\n"
         "                                  une las remesas e imprime \"Remesa al Cobro\" en un PDF A4"},
        {"comprobar", &Comprobar,
         "q19 comprobar [--estricto] FICHERO...\n"
         "                                  comprueba las remesas antes de enviarlas al banco"},
        {"xml", &Xml,
         "q19 xml -o SALIDA.xml FICHERO...\n"
         "                                  une las remesas y las escribe en XML ISO 20022 (pain.008.001.02)"},
    };
    return tabla;
}

QString Uso()
{
    QString texto = QStringLiteral("Uso:\n");
    for (const Subcomando &s : Tabla())
        texto += QStringLiteral("  ") + QString::fromUtf8(s.uso) + u'\n';
    texto += QStringLiteral("  q19 --help                      muestra esta ayuda\n");
    return texto;
}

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
