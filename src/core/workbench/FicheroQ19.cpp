#include "FicheroQ19.h"
#include "RegistroQ19.h"
#include "support/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace Q19 {
Comprobacion ComprobarQ19(const QString &fichero)
{
    QFile f(fichero);
    if (QFileInfo(fichero).isDir() || !f.open(QIODevice::ReadOnly))
        return Comprobacion::NoLegible;
    const QByteArray inicio = f.read(7);
    const bool error = f.error() != QFileDevice::NoError;
    f.close();
    if (error)
        return Comprobacion::NoLegible;
    const QString siete = inicio.size() < 7 ? QStringLiteral("NOESQ19") : Cp1252::Decodificar(inicio);
    if (siete.mid(2, 5) == QLatin1String(MarcaEdicion))
        return Comprobacion::Aceptado;
    if (siete.startsWith(QLatin1String("5180")))
        return Comprobacion::VersionIncorrecta;
    return Comprobacion::NoEsQ19;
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
    return QStringLiteral("No se puede leer el archivo;%1").arg(fichero);
}

QStringList PartirLineas(const QString &texto)
{
    QStringList lineas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lineas.append(texto.mid(inicio, i - inicio));
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return lineas;
}

namespace {
// Splits the bytes first and decodes each line on its own: a 60 MB file is then
// copied once, not decoded whole and cut up again.
QStringList PartirBytes(const QByteArray &datos)
{
    QStringList lineas;
    const char *p = datos.constData();
    const qsizetype n = datos.size();
    lineas.reserve(n / (LargoRegistro + 2) + 1);
    qsizetype inicio = 0;
    while (inicio < n) {
        // memchr for the usual CR, then a look for a bare LF before it.
        const char *cr = static_cast<const char *>(std::memchr(p + inicio, '\r', n - inicio));
        const qsizetype hasta = cr ? cr - p : n;
        const char *lf = static_cast<const char *>(std::memchr(p + inicio, '\n', hasta - inicio));
        const qsizetype fin = lf ? lf - p : hasta;
        if (fin == n)
            break;
        lineas.append(Cp1252::Decodificar(QByteArray::fromRawData(p + inicio, fin - inicio)));
        inicio = fin + 1;
        if (p[fin] == '\r' && inicio < n && p[inicio] == '\n')
            ++inicio;
    }
    if (inicio < n)
        lineas.append(Cp1252::Decodificar(QByteArray::fromRawData(p + inicio, n - inicio)));
    return lineas;
}
} // namespace

std::optional<QStringList> LeerLineas(const QString &fichero)
{
    QFile f(fichero);
    if (QFileInfo(fichero).isDir() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray datos = f.readAll();
    const bool error = f.error() != QFileDevice::NoError;
    f.close();
    if (error)
        return std::nullopt;
    return PartirBytes(datos);
}
} // namespace Q19
