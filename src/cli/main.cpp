// q19: the batch command. Runs the workbench's rules without a window.
#include "Comandos.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && (args.first() == u"--help" || args.first() == u"-h")) {
        Comandos::Salida(Comandos::Uso());
        return 0;
    }
    if (args.isEmpty()) {
        Comandos::Error(Comandos::Uso());
        return 2;
    }
    const QString nombre = args.takeFirst();
    for (const Comandos::Subcomando &s : Comandos::Tabla())
        if (nombre == QLatin1String(s.nombre))
            return s.ejecutar(args);
    Comandos::Error(QStringLiteral("Orden desconocida: %1\n").arg(nombre) + Comandos::Uso());
    return 2;
}
