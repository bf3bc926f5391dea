#pragma once
// The subcommands of q19. Each lives in its own file and gets the arguments that
// follow its name; it returns the exit code: 0 done, 1 failed, 2 wrong usage.
#include <QString>
#include <QStringList>

namespace Comandos {
struct Subcomando {
    const char *nombre;
    int (*ejecutar)(const QStringList &argumentos);
    const char *uso; // one usage line, shown by --help
};

// The dispatch table, in the order --help lists it.
const QList<Subcomando> &Tabla();

QString Uso();

// Writes Spanish text to stdout or stderr, in the terminal's encoding.
void Salida(const QString &texto);
void Error(const QString &texto);

int Unir(const QStringList &argumentos);
int Listado(const QStringList &argumentos);
} // namespace Comandos
