// The message as a file and the messages about it: the atomic write, the check
// before it and what the window tells.
#include "Pain008.h"
#include "check/ReglasXml.h"
#include "support/DispositivoAtomico.h"
#include "support/EscrituraAtomica.h"
#include "support/Regional.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QBuffer>
#include <QFile>

namespace Q19 {
namespace {
// A box of a few lines; the whole list is what q19 comprobar is for.
constexpr qsizetype Mostrados = 10;

// ";"-separated lines, one a finding (a ";" inside one would break it in the box).
QString Lista(const QString &titulo, const QList<Hallazgo> &hallazgos, qsizetype total)
{
    QString texto = titulo;
    qsizetype n = 0;
    for (const Hallazgo &h : hallazgos) {
        if (n == Mostrados)
            break;
        ++n;
        texto += u';' + TextoHallazgo(h).replace(u';', u',');
    }
    if (total > n)
        texto += QStringLiteral(";... y %1 más").arg(total - n);
    return texto;
}
} // namespace

QString NombreXml(const QString &elegido)
{
    return QuitarExtension(elegido) == elegido ? elegido + QStringLiteral(".xml") : elegido;
}

QList<Hallazgo> ComprobarParaXml(const QByteArrayList &lineas, const QString &fichero, const QDate &hoy)
{
    return ComprobarRemesa({FuenteRemesa{fichero, lineas}}, hoy);
}

QString MensajeNoExportado(const QList<Hallazgo> &hallazgos)
{
    const qsizetype errores = ContarErrores(hallazgos);
    QList<Hallazgo> lista;
    for (const Hallazgo &h : hallazgos)
        if (h.gravedad == Gravedad::Error)
            lista.append(h);
    return Lista(errores == 1
                     ? QStringLiteral("La remesa tiene un error y no se ha guardado en XML:")
                     : QStringLiteral("La remesa tiene %1 errores y no se ha guardado en XML:").arg(errores),
                 lista, errores);
}

QString MensajeTextosReducidos(const QList<Hallazgo> &hallazgos)
{
    QList<Hallazgo> lista;
    for (const Hallazgo &h : hallazgos)
        if (Reglas::EsTextoReducido(h))
            lista.append(h);
    if (lista.isEmpty())
        return {};
    return Lista(
        lista.size() == 1
            ? QStringLiteral("Un texto lleva caracteres que SEPA no admite y se exportará con ellos "
                             "reducidos (Ñ a N, & a Y, los demás signos a un blanco):")
            : QStringLiteral("%1 textos llevan caracteres que SEPA no admite y se exportarán con ellos "
                             "reducidos (Ñ a N, & a Y, los demás signos a un blanco):")
                  .arg(lista.size()),
        lista, lista.size());
}

QString MensajeExportado(const QString &fichero, const QByteArrayList &lineas)
{
    qsizetype adeudos = 0;
    qint64 centimos = 0;
    for (const QByteArray &l : lineas) {
        if (!EsAdeudoContable(l))
            continue;
        ++adeudos;
        centimos += LeerImporte(Ver(l, R03::Importe));
    }
    return QStringLiteral("La remesa se ha guardado en XML en;%1;%2 %3, total %4 €")
        .arg(fichero)
        .arg(adeudos)
        .arg(adeudos == 1 ? QStringLiteral("adeudo") : QStringLiteral("adeudos"))
        .arg(Regional::ImporteCentimos(centimos));
}

QByteArray DocumentoPain008(const QByteArrayList &lineas, const QDateTime &momento)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EscribirPain008(b, lineas, momento);
    return b.data();
}

ResultadoGuardado GuardarXml(const RecorridoLineas &lineas, const QString &elegido, const QDateTime &momento)
{
    const QString fichero = NombreXml(elegido);
    // "carpeta/", "." or "/" would otherwise be written as a hidden ".xml".
    if (NombraCarpeta(elegido))
        return FalloCarpeta(elegido);
    EscrituraAtomica e(fichero);
    if (!e.Abrir())
        return FalloEscritura(fichero, e);
    // Through the writer itself: a failed write keeps its reason (a full disk).
    DispositivoAtomico f(e);
    f.open(QIODevice::WriteOnly);
    // A source that could not be read through is told as such, not as a write error.
    bool leidas = true;
    const RecorridoLineas vigilado = [&](const std::function<void(const QByteArray &)> &porLinea) {
        return leidas = lineas(porLinea) && leidas;
    };
    if (!EscribirPain008(f, vigilado, momento) || !f.Vaciar()) {
        if (!leidas) // e removes the temporary file
            return {Guardado::Error, fichero,
                    QStringLiteral(
                        "La remesa no se ha guardado en XML.\nNo se ha podido leer la remesa de entrada.")};
        return FalloEscritura(fichero, e); // e removes the temporary file
    }
    if (!e.Confirmar())
        return FalloEscritura(fichero, e);
    return {Guardado::Correcto, fichero, {}};
}

ResultadoGuardado GuardarXml(const QByteArrayList &lineas, const QString &elegido, const QDateTime &momento)
{
    return GuardarXml(RecorrerLista(lineas), elegido, momento);
}
} // namespace Q19
