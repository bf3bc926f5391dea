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
} // namespace Q19
