// q19-listado: the half of q19 that prints. q19 runs it for "q19 listado"; it links
// the window library, which the other subcommands are spared.
#include "Comandos.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"

#include <QGuiApplication>
#include <cstdio>
#include <new>

namespace Comandos {
QString Uso()
{
    return QStringLiteral("Uso:\n  ") + QString::fromUtf8(UsoListado) +
           QStringLiteral("\n  q19 --help                      muestra esta ayuda\n");
}
} // namespace Comandos

namespace {
// Qt's own notes ("XDG_RUNTIME_DIR not set", font fallbacks) are English and say
// nothing about the listing: the command's messages are its own, in Spanish.
void SoloGraves(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}
} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(SoloGraves);
    // Listings are drawn with the GUI module's PDF printer; without a display it
    // runs on the offscreen platform, so it also works on a server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        // The bytes as given: arguments() would change a name that is not UTF-8.
        return Comandos::Listado(NombreFichero::Argumentos(argc, argv));
    } catch (const std::bad_alloc &) {
        // Unwinding has removed any file begun: nothing is written.
        Comandos::Error(QStringLiteral("q19: ") +
                        QString(RazonSistema::MensajeSinMemoria).replace(u'\n', QStringLiteral(": ")) +
                        u'\n');
        return 1;
    }
}
