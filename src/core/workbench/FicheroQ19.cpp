#include "FicheroQ19.h"
#include "RegistroQ19.h"

namespace Q19 {
namespace {
constexpr qsizetype LargoInicio = 7;
}

Comprobacion ComprobarInicio(QByteArrayView inicio)
{
    if (inicio.size() < LargoInicio)
        return Comprobacion::NoEsQ19;
    if (inicio.sliced(2, 5) == QByteArrayView(MarcaEdicion))
        return Comprobacion::Aceptado;
    if (inicio.startsWith("5180"))
        return Comprobacion::VersionIncorrecta;
    return Comprobacion::NoEsQ19;
}

Comprobacion ComprobarQ19(const QString &fichero)
{
    LectorLineas lector;
    if (!lector.Abrir(fichero))
        return Comprobacion::NoLegible;
    const auto inicio = lector.Inicio(LargoInicio);
    return inicio ? ComprobarInicio(*inicio) : Comprobacion::NoLegible;
}

QString MensajeComprobacion(Comprobacion resultado, const QString &fichero)
{
    switch (resultado) {
    case Comprobacion::Aceptado:
        return {};
    case Comprobacion::VersionIncorrecta:
        return QStringLiteral("!!! Versión incorrecta de archivo Q19 ¡¡¡");
    case Comprobacion::NoEsQ19:
        return QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡");
    case Comprobacion::NoLegible:
        break;
    }
    return QStringLiteral("No se puede leer el archivo\n%1").arg(fichero);
}

LecturaQ19 LeerQ19(const QString &fichero, std::chrono::milliseconds espera)
{
    LecturaQ19 r;
    LectorLineas lector;
    if (!lector.Abrir(fichero, espera))
        return r;
    const auto inicio = lector.Inicio(LargoInicio);
    if (!inicio)
        return r;
    r.estado = ComprobarInicio(*inicio);
    if (!r.aceptada())
        return r;
    auto lineas = lector.Lineas(LargoRegistro + 2);
    if (!lineas) {
        r.estado = Comprobacion::NoLegible;
        return r;
    }
    r.lineas = std::move(*lineas);
    return r;
}

std::optional<QByteArrayList> LeerLineas(const QString &fichero)
{
    LectorLineas lector;
    if (!lector.Abrir(fichero))
        return std::nullopt;
    return lector.Lineas(LargoRegistro + 2);
}

QByteArrayList PartirLineas(QByteArrayView texto)
{
    QByteArrayList lineas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = texto[i];
        if (c != '\r' && c != '\n')
            continue;
        lineas.append(texto.sliced(inicio, i - inicio).toByteArray());
        if (c == '\r' && i + 1 < n && texto[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas.append(texto.sliced(inicio).toByteArray());
    return lineas;
}
} // namespace Q19
