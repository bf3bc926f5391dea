// q19-listado: the half of q19 that prints. q19 runs it for "q19 listado"; it links
// the window library, which the other subcommands are spared.
#include "Comandos.h"

#include <QGuiApplication>

namespace Comandos {
QString Uso()
{
    return QStringLiteral("Uso:\n  ") + QString::fromUtf8(UsoListado) +
           QStringLiteral("\n  q19 --help                      muestra esta ayuda\n");
}
} // namespace Comandos

int main(int argc, char **argv)
{
    // Listings are drawn with the GUI module's PDF printer; without a display it
    // runs on the offscreen platform, so it also works on a server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return Comandos::Listado(app.arguments().mid(1));
}
