/*
 * Passes an opened file through the pain.008 reader, handing on each record as it is made, and
 * words refusals and findings for the user.
 */
#include "LecturaXml.h"
#include "support/LectorLineas.h"

namespace Q19 {
ResultadoXml RecorrerXml(LectorLineas &lector, const QString &fichero,
                         const std::function<void(const QByteArray &, const OrigenRegistro &)> &porLinea)
{
    ResultadoXml r;
    LectorPain008 xml(fichero, [&porLinea](const QByteArray &registro, const OrigenRegistro &origen) {
        porLinea(registro, origen);
        return true;
    });
    // When the blocks cannot be gone through, the untouched result goes back: leido false with an
    // empty motivo, which tells a read error from a refusal.
    if (!lector.Bloques([&xml](QByteArrayView bloque) { return xml.Anadir(bloque); }))
        return r;
    r.leido = xml.Terminar();
    r.motivo = xml.Motivo();
    r.hallazgos = xml.Hallazgos();
    return r;
}

QString MensajeRechazoXml(const QString &motivo)
{
    return QStringLiteral("no se puede leer como remesa: ") + motivo;
}
QString MensajeAvisosLectura(const QList<Hallazgo> &avisos)
{
    // A box of a few lines; q19 comprobar gives the whole list.
    constexpr qsizetype Mostrados = 10;
    QString texto = QStringLiteral("Al leer el XML como remesa no se ha guardado todo:");
    for (qsizetype i = 0; i < std::min(Mostrados, avisos.size()); ++i)
        texto += u'\n' + TextoHallazgo(avisos.at(i));
    // With 13 findings, ten are shown and the last line says "... y 3 más".
    if (avisos.size() > Mostrados)
        texto += QStringLiteral("\n... y %1 más").arg(avisos.size() - Mostrados);
    return texto;
}
} // namespace Q19
