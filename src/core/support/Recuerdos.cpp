#include "Recuerdos.h"
#include "IniFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Recuerdos {
namespace {
QString clave(Carpeta cual)
{
    return cual == Carpeta::Origen ? QStringLiteral("Carpetas/Origen") : QStringLiteral("Carpetas/Destino");
}
} // namespace

QString RutaRecuerdos()
{
    return QDir(IniFiles::CarpetaUsuario()).filePath(QStringLiteral("unirq19.conf"));
}

QString Recordada(Carpeta cual)
{
    const QSettings s(RutaRecuerdos(), QSettings::IniFormat);
    const QString carpeta = s.value(clave(cual)).toString();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return QString();
    return carpeta;
}

void Recordar(Carpeta cual, const QString &carpeta)
{
    if (carpeta.isEmpty())
        return;
    QSettings s(RutaRecuerdos(), QSettings::IniFormat);
    const QString absoluta = QDir(carpeta).absolutePath();
    // Each write replaces and syncs the file: none for what it already holds.
    if (s.value(clave(cual)).toString() == absoluta)
        return;
    s.setValue(clave(cual), absoluta);
    s.sync();
}

QByteArray Valor(const QString &clave, const QByteArray &porDefecto)
{
    const QSettings s(RutaRecuerdos(), QSettings::IniFormat);
    return s.value(QStringLiteral("Ventana/") + clave, porDefecto).toByteArray();
}

void Recordar(const QString &clave, const QByteArray &valor)
{
    QSettings s(RutaRecuerdos(), QSettings::IniFormat);
    const QString k = QStringLiteral("Ventana/") + clave;
    // The window says what it shows at every start and layout: the file is rewritten
    // (and synced) only when that changes.
    if (s.contains(k) && s.value(k).toByteArray() == valor)
        return;
    s.setValue(k, valor);
    s.sync();
}

QString CarpetaInicial(Carpeta cual, const QString &ajuste)
{
    if (!ajuste.isEmpty())
        return ajuste;
    const QString recordada = Recordada(cual);
    if (recordada.isEmpty() && cual == Carpeta::Destino)
        return QDir::homePath();
    return recordada;
}
} // namespace Recuerdos
