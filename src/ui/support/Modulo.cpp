#include "support/Modulo.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace {
struct Registro {
    QMutex cerrojo;
    QHash<QByteArray, const void *> tablas;
};
Registro &Modulos()
{
    static Registro r;
    return r;
}

const void *Buscar(const char *nombre)
{
    Registro &r = Modulos();
    const QMutexLocker cierre(&r.cerrojo);
    return r.tablas.value(QByteArray(nombre), nullptr);
}
} // namespace

bool Modulo::Registrar(const char *nombre, const void *entradas)
{
    Registro &r = Modulos();
    const QMutexLocker cierre(&r.cerrojo);
    r.tablas.insert(QByteArray(nombre), entradas);
    return true;
}

const void *Modulo::Cargar(const char *nombre, QString *razon)
{
    if (const void *t = Buscar(nombre))
        return t;
    // The program's own folder only: never a search path, nothing from the environment.
    const QString ruta = QCoreApplication::applicationDirPath() + QStringLiteral("/lib") +
                         QLatin1String(nombre) + QStringLiteral(".so");
    // Never unloaded: its code stays in use until the program ends.
    auto *biblioteca = new QLibrary(ruta);
    // Every symbol at once: a module that does not match the program fails here, not later.
    biblioteca->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!biblioteca->load()) {
        if (razon)
            *razon =
                QStringLiteral("no se puede abrir el módulo %1: %2").arg(ruta, biblioteca->errorString());
        delete biblioteca;
        return nullptr;
    }
    const void *t = Buscar(nombre);
    if (!t && razon)
        *razon = QStringLiteral("el módulo %1 no es de este programa").arg(ruta);
    return t;
}
