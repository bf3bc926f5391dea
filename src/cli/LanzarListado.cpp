// q19 listado: the arguments are checked here, so that a usage error reads as for
// any other subcommand, and the companion program takes the process over with the
// same arguments, standard streams and exit status.
#include "Comandos.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace Comandos {
namespace {
int g_argc = 0;
char **g_argv = nullptr;

QString Motivo(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("no está instalado");
    case EACCES:
        return QStringLiteral("no se tiene permiso para ejecutarlo");
    case ENOEXEC:
        return QStringLiteral("no es un programa de este sistema");
    default:
        return QStringLiteral("error %1 del sistema").arg(error);
    }
}
} // namespace

void RecordarArgv(int argc, char **argv)
{
    g_argc = argc;
    g_argv = argv;
}

int LanzarListado(const QStringList &argumentos)
{
    if (!LeerArgumentos(argumentos, {QStringLiteral("--referencia"), QStringLiteral("--forzar"),
                                     QString::fromLatin1(OpcionCabeceraUnica)}))
        return 2;
    // Only the program's own folder: never PATH, nothing from the environment.
    const QString programa = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(ProgramaListado);
    const QByteArray ruta = QFile::encodeName(programa);
    std::vector<char *> argv{const_cast<char *>(ruta.constData())};
    // The bytes as given: q19 <orden> ARGUMENTOS...
    for (int i = 2; i < g_argc; ++i)
        argv.push_back(g_argv[i]);
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(ruta.constData(), argv.data());
    Error(
        QStringLiteral("No se puede imprimir el listado: el programa %1 %2.\n").arg(programa, Motivo(errno)));
    return 1;
}
} // namespace Comandos
