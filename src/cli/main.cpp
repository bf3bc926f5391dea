// q19: the batch command. Runs the workbench's rules without a window; it links
// QtCore only, and "listado" is handed over to the companion program that prints.
#include "Comandos.h"
#include "support/NombreFichero.h"
#include "support/SinMemoria.h"

#include <QCoreApplication>
#include <new>

int main(int argc, char **argv)
{
    SinMemoria::Instalar();
    Comandos::RecordarArgv(argc, argv);
    QCoreApplication app(argc, argv);
    // The bytes as given: QCoreApplication::arguments() would change a name that is
    // not UTF-8.
    QStringList args = NombreFichero::Argumentos(argc, argv);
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
    for (const Comandos::Subcomando &s : Comandos::Tabla()) {
        if (nombre != QLatin1String(s.nombre))
            continue;
        try {
            return s.ejecutar(args);
        } catch (const std::bad_alloc &) {
            // Unwinding has removed any file begun: nothing is written.
            Comandos::Error(SinMemoria::Linea() + u'\n');
            return 1;
        }
    }
    Comandos::Error(QStringLiteral("q19: orden desconocida: %1\n").arg(nombre) + Comandos::Uso());
    return 2;
}
