// q19-listado: the half of q19 that prints. q19 runs it for "q19 listado"; it links
// the window library, which the other subcommands are spared.
#include "Comandos.h"
#include "support/NombreFichero.h"
#include "support/EscrituraAtomica.h"
#include "support/SinMemoria.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>
#include <new>

namespace Comandos {
QString Uso()
{
    return QStringLiteral("Uso:\n  ") + QString::fromUtf8(UsoListado) +
           QStringLiteral("\n  q19 --help                      muestra esta ayuda\n");
}
} // namespace Comandos

namespace {
// Run by q19: say so with a NUL byte on standard error, which q19 reads. Should
// q19 be killed, this goes too.
void Arrancado()
{
    const char *arranque = std::getenv(Comandos::VariableArranque);
    const char *padre = std::getenv(Comandos::VariablePadre);
    if (!arranque || !padre)
        return;
    const pid_t q19 = pid_t(std::atoll(padre));
    ::unsetenv(Comandos::VariableArranque);
    ::unsetenv(Comandos::VariablePadre);
    const char cero = 0;
    [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, &cero, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != q19)
        ::raise(SIGTERM); // gone before the line above
}

// Qt's own notes ("XDG_RUNTIME_DIR not set", font fallbacks) are English and say
// nothing about the listing: the command's messages are its own, in Spanish.
void SoloGraves(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo == QtFatalMsg) {
        // Qt would abort next. Without its display plugin (which fails to load when
        // memory runs short) nothing can be drawn: said in Spanish, ended as a failure.
        const QString linea =
            texto.contains(u"platform plugin")
                ? QStringLiteral("q19: no se puede imprimir el listado: no se ha podido cargar "
                                 "el módulo gráfico de Qt (¿falta memoria?)")
                : QStringLiteral("q19: error grave de Qt: ") + texto;
        std::fprintf(stderr, "%s\n", linea.toLocal8Bit().constData());
        EscrituraAtomica::BorrarPendientes();
        std::fflush(stderr);
        ::_exit(1);
    }
    if (tipo == QtCriticalMsg)
        std::fprintf(stderr, "q19: Qt: %s\n", texto.toLocal8Bit().constData());
}
} // namespace

int main(int argc, char **argv)
{
    SinMemoria::Instalar();
    SinMemoria::InstalarFallosGraves();
    Arrancado();
    qInstallMessageHandler(SoloGraves);
    // Listings are drawn with the GUI module's PDF printer; without a display it
    // runs on the offscreen platform, so it also works on a server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        QGuiApplication app(argc, argv);
        // The bytes as given: arguments() would change a name that is not UTF-8.
        return Comandos::Listado(NombreFichero::Argumentos(argc, argv));
    } catch (const std::bad_alloc &) {
        // Unwinding has removed any file begun: nothing is written.
        Comandos::Error(SinMemoria::Linea() + u'\n');
        return 1;
    }
}
