// q19 listado: the arguments are checked here, so that a usage error reads as for
// any other subcommand, and the companion program does the listing with the same
// arguments, standard streams and exit status.
//
// It runs as a child rather than in q19's place, so that a companion that cannot
// start (a library missing, too little memory for the loader) is told in Spanish:
// its standard error goes through q19, which keeps the loader's own words to itself
// until the companion says it has started, and afterwards the English notes of the
// font library ("Fontconfig error: ...", when memory runs short). Signals that stop
// q19 stop it too.
#include "Comandos.h"
#include "support/Senales.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Comandos {
namespace {
int g_argc = 0;
char **g_argv = nullptr;
volatile sig_atomic_t g_hijo = 0;
volatile sig_atomic_t g_pasada = 0; // a signal q19 got and passed on

QString Motivo(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("no está instalado");
    case EACCES:
        return QStringLiteral("no se tiene permiso para ejecutarlo");
    case ENOEXEC:
        return QStringLiteral("no es un programa de este sistema");
    case ENOMEM:
    case E2BIG:
        return QStringLiteral("no ha podido arrancar: no queda memoria");
    default:
        return QStringLiteral("error %1 del sistema").arg(error);
    }
}

extern "C" void PasarSenal(int senal)
{
    g_pasada = 1;
    if (g_hijo > 0)
        ::kill(pid_t(g_hijo), senal);
}

// What the loader said before the companion's own code ran: only its gist.
QString Arranque(const QByteArray &dicho)
{
    const QByteArray t = dicho.toLower();
    if (t.contains("memory") || t.contains("map segment") || t.contains("allocate") ||
        t.contains("bad_alloc"))
        return QStringLiteral("no ha podido arrancar: no queda memoria");
    if (t.contains("shared librar") || t.contains("cannot open"))
        return QStringLiteral("no ha podido arrancar: le falta una de sus bibliotecas");
    return QStringLiteral("no ha podido arrancar");
}

int Fracaso(const QString &programa, const QString &motivo)
{
    Error(QStringLiteral("q19: no se puede imprimir el listado: el programa %1 %2\n").arg(programa, motivo));
    return 1;
}
} // namespace

void RecordarArgv(int argc, char **argv)
{
    g_argc = argc;
    g_argv = argv;
}

int LanzarListado(const QStringList &argumentos)
{
    const auto args = LeerArgumentos(argumentos, {QStringLiteral("--referencia"), QStringLiteral("--forzar"),
                                                  QString::fromLatin1(OpcionCabeceraUnica)});
    if (!args)
        return 2;
    if (RechazarEstandar(args->salida))
        return 2;
    // Only the program's own folder: never PATH, nothing from the environment.
    const QString programa = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(ProgramaListado);
    const QByteArray ruta = QFile::encodeName(programa);
    std::vector<char *> argv{const_cast<char *>(ruta.constData())};
    // The bytes as given: q19 <orden> ARGUMENTOS...
    for (int i = 2; i < g_argc; ++i)
        argv.push_back(g_argv[i]);
    argv.push_back(nullptr);

    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return Fracaso(programa, Motivo(errno));
    ::setenv(VariableArranque, "1", 1);
    ::setenv(VariablePadre, QByteArray::number(qint64(::getpid())).constData(), 1);
    Senales::Poner({SIGTERM, SIGINT, SIGHUP}, PasarSenal, SA_RESTART);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t hijo = ::fork();
    if (hijo < 0)
        return Fracaso(programa, Motivo(errno));
    if (hijo == 0) {
        ::dup2(tubo[1], STDERR_FILENO);
        ::execv(ruta.constData(), argv.data());
        // The reason, marked so that it reads apart from anything a loader says.
        const int e = errno;
        const char marca[2] = {'\1', char(e < 256 ? e : 255)};
        [[maybe_unused]] const ssize_t w = ::write(tubo[1], marca, 2);
        ::_exit(127);
    }
    g_hijo = hijo;
    ::close(tubo[1]);

    // Until its first byte, a NUL, the companion has not started; after it, its
    // lines go on to q19's standard error, the font library's notes left out.
    QByteArray antes, linea;
    bool arrancado = false;
    const auto pasar = [&linea](bool todo) {
        for (qsizetype fin; (fin = linea.indexOf('\n')) >= 0 || (todo && !linea.isEmpty());) {
            const qsizetype n = fin >= 0 ? fin + 1 : linea.size();
            if (!linea.startsWith("Fontconfig ")) [[maybe_unused]]
                const ssize_t w = ::write(STDERR_FILENO, linea.constData(), size_t(n));
            linea.remove(0, n);
        }
    };
    char bloque[4096];
    for (;;) {
        const ssize_t n = ::read(tubo[0], bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (arrancado) {
            linea.append(bloque, n);
            pasar(false);
            continue;
        }
        antes.append(bloque, n);
        if (const qsizetype cero = antes.indexOf('\0'); cero >= 0) {
            arrancado = true;
            linea = antes.mid(cero + 1);
            antes.truncate(cero);
            pasar(false);
        }
    }
    pasar(true);
    ::close(tubo[0]);
    int estado = 0;
    while (::waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
    }
    g_hijo = 0;
    if (WIFSIGNALED(estado) && (arrancado || g_pasada)) {
        // Ended by a signal, q19 ends by it too: the caller sees what happened.
        const int s = WTERMSIG(estado);
        std::signal(s, SIG_DFL);
        ::raise(s);
        return 128 + s;
    }
    // Ended before its own code ran (a library's start-up out of memory, even by an
    // abort): a start that failed, told as such.
    if (!arrancado) {
        if (antes.size() >= 2 && antes.at(0) == '\1')
            return Fracaso(programa, Motivo(static_cast<unsigned char>(antes.at(1))));
        return Fracaso(programa, Arranque(antes));
    }
    return WEXITSTATUS(estado);
}
} // namespace Comandos
