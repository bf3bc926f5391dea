#pragma once
// The program's command line. Typed by hand it is one file name, which may arrive
// split in parts at its blanks. The menu entry and file managers pass every chosen
// file as an argument of its own after "--ficheros": the first is opened as the
// command-line file, the others are imported after it, in order.
#include <QString>
#include <QStringList>

namespace Arranque {
inline constexpr char OpcionFicheros[] = "--ficheros";

struct Ordenes {
    QString lineaOrdenes; // the file the window opens with; may be empty
    QStringList importar; // imported after it
};

Ordenes LeerArgumentos(const QStringList &argumentos);

// True when there is a screen to show a window on: a Qt platform chosen by the user,
// or an X11 or Wayland display named in the environment.
bool HayPantalla();
// The one line said when there is none.
QString MensajeSinPantalla();
} // namespace Arranque
