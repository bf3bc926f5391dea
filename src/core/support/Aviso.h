#pragma once
// The notice hook. A few deep routines must tell the user something through the
// platform's standard box (a missing required tag entry, an unknown column title,
// an empty settings file name). Core has no widgets, so it reports here; the ui
// installs a QMessageBox, tests install a recorder.
#include <QString>
#include <functional>

namespace Aviso {
using Receptor = std::function<void(const QString &texto, const QString &titulo)>;

// The standard box shows no icon unless the notice asks for the stop sign.
enum class Icono { Ninguno, Stop };

// Shows (or records) a notice. Without a receptor the text goes to stderr.
void Avisar(const QString &texto, const QString &titulo = QString(), Icono icono = Icono::Ninguno);

// The icon of the notice being shown, for the receptor; Ninguno outside a notice.
Icono IconoDelAviso();

// Installs the receptor and returns the one it replaces.
Receptor Instalar(Receptor receptor);
} // namespace Aviso
