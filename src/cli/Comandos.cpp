#include "Comandos.h"
#include "check/GuardaUnion.h"
#include "workbench/Importacion.h"

#include <QFileInfo>

#include <cstdio>

namespace Comandos {
const QList<Subcomando> &Tabla()
{
    static const QList<Subcomando> tabla = {
        {"unir", &Unir,
         "q19 unir [--forzar] -o SALIDA FICHERO...\n"
         "                                  une las remesas en SALIDA (extensión .Q19); --forzar une\n"
         "                                  también las de otro acreedor"},
        {"listado", &Listado,
         "q19 listado [--referencia] [--forzar] -o LISTADO.pdf FICHERO...\n"
         "                                  une las remesas e imprime \"Remesa al Cobro\" en un PDF A4"},
        {"comprobar", &Comprobar,
         "q19 comprobar [--estricto] FICHERO...\n"
         "                                  comprueba las remesas antes de enviarlas al banco"},
        {"xml", &Xml,
         "q19 xml [--forzar] -o SALIDA.xml FICHERO...\n"
         "                                  une las remesas como unir y las escribe en XML ISO 20022\n"
         "                                  (pain.008.001.02) si la comprobación no halla errores"},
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
