// q19: the batch command. Runs the workbench's rules without a window; it links
// QtCore only, and "listado" is handed over to the companion program that prints.
#include "Comandos.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    Comandos::RecordarArgv(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto esAyuda = [](const QString &a) { return a == u"--help" || a == u"-h"; };
    // "q19 --help" and "q19 unir --help" alike.
    if (!args.isEmpty() && (esAyuda(args.first()) || (args.size() > 1 && esAyuda(args.at(1))))) {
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
