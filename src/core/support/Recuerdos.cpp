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
    s.setValue(clave(cual), QDir(carpeta).absolutePath());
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
    s.setValue(QStringLiteral("Ventana/") + clave, valor);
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
