#include "Comandos.h"
#include "check/GuardaUnion.h"
#include "workbench/Importacion.h"

#include "support/NombreFichero.h"
#include "support/Regional.h"
#include "workbench/CompletarTotales.h"
#include "workbench/Guardado.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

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
    texto += QStringLiteral("  -q                              no escribe la línea final con lo escrito\n");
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
        } else if (!soloFicheros && (a == u"-q" || a == u"--silencio")) {
            r.silencio = true;
        } else if (!soloFicheros && (a == u"-o" || a == u"--salida")) {
            if (i + 1 >= argumentos.size()) {
                Error(QStringLiteral("q19: falta el nombre de SALIDA tras %1\n").arg(a) + Uso());
                return std::nullopt;
            }
            if (!r.salida.isEmpty()) {
                Error(QStringLiteral("q19: se ha indicado más de una SALIDA\n") + Uso());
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
    QStringList faltas;
    if (r.salida.isEmpty())
        faltas.append(QStringLiteral("q19: falta -o SALIDA\n"));
    if (r.ficheros.isEmpty())
        faltas.append(QStringLiteral("q19: no se ha indicado ningún FICHERO\n"));
    if (!faltas.isEmpty()) {
        Error(faltas.join(QString()) + Uso());
        return std::nullopt;
    }
    return r;
}

bool NombraEntrada(const QStringList &ficheros, const QStringList &salidas, const QString &mensaje)
{
    // By identity: a link or another spelling of an input is that input.
    for (const QString &s : salidas) {
        const auto destino = NombreFichero::IdentidadDe(s);
        if (!destino)
            continue;
        for (const QString &f : ficheros) {
            if (NombreFichero::IdentidadDe(f) == destino) {
                Error(mensaje + u'\n');
                return true;
            }
        }
    }
    return false;
}

bool SalidaNoValida(const QString &salida)
{
    if (!Q19::NombraCarpeta(salida))
        return false;
    Error(QStringLiteral("q19: la SALIDA ha de ser un nombre de archivo, no una carpeta: %1\n").arg(salida));
    return true;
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
    for (const Q19::Rechazo &x : r.rechazos)
        Error(x.fichero + QStringLiteral(": ") + x.mensaje + u'\n');
    if (!r.rechazos.isEmpty())
        Error(QStringLiteral("q19: %1 de %2 archivos rechazados; no se ha escrito nada\n")
                  .arg(r.rechazos.size())
                  .arg(ficheros.size()));
    else if (r.totalesAnadidos && r.correcto())
        Error(QStringLiteral("q19: aviso: ") +
              QString(Q19::MensajeTotalesAnadidos).replace(u'\n', QStringLiteral(": ")) + u'\n');
    return r.correcto();
}

QString Resumen(const QString &fichero, const QByteArrayList &lineas)
{
    qint64 importe = 0, adeudos = 0;
    for (qsizetype i = lineas.size() - 1; i >= 0; --i) {
        if (Q19::EsTipo(lineas[i], "99")) {
            importe = Q19::LeerImporte(Q19::Ver(lineas[i], Q19::R99::Importe));
            adeudos = Q19::LeerImporte(Q19::Ver(lineas[i], Q19::R99::Adeudos));
            break;
        }
    }
    return QStringLiteral("q19: escrito %1: %2 %3, total %4 €\n")
        .arg(fichero)
        .arg(adeudos)
        .arg(adeudos == 1 ? QStringLiteral("adeudo") : QStringLiteral("adeudos"))
        .arg(Regional::ImporteCentimos(importe));
}

// Names go to the terminal as the bytes they were given in.
void Salida(const QString &texto)
{
    std::fputs(NombreFichero::Codificar(texto).constData(), stdout);
}
void Error(const QString &texto)
{
    std::fputs(NombreFichero::Codificar(texto).constData(), stderr);
}
} // namespace Comandos
