// The peer of the window program's start: a bare QMainWindow with a menu bar, shown
// and left to the event loop. bench/comparar.sh runs it, like unirq19, with
// primera_pintura.so preloaded, which ends either program at its first paint.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.menuBar()->addMenu(QStringLiteral("&Archivo"));
    ventana.resize(800, 600);
    ventana.show();
    return app.exec();
}
