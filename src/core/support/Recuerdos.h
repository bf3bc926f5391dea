#pragma once
// Folders the program remembers for each user between sessions: where files were
// last imported from and where the remittance was last saved. Kept with QSettings
// in the user's own settings folder (never in Mervo.INI, which the program does not
// write), and used only where Mervo.INI leaves the folder empty.
#include <QByteArray>
#include <QString>

namespace Recuerdos {
enum class Carpeta { Origen, Destino };

// The remembered folder, or the empty text when none is remembered or it is gone.
QString Recordada(Carpeta cual);
// Remembers the folder (an absolute path); an empty text forgets nothing.
void Recordar(Carpeta cual, const QString &carpeta);

// The folder to start in: the setting when it is not empty, else the remembered one.
// With neither, the origin gives the empty text (the lists stay in the working folder,
// the home folder when started from the menu) and the destination the home folder.
QString CarpetaInicial(Carpeta cual, const QString &ajuste);

// Other choices of the window kept the same way (the table's column widths, the
// record view): the stored value, or `porDefecto` when none is.
QByteArray Valor(const QString &clave, const QByteArray &porDefecto = QByteArray());
void Recordar(const QString &clave, const QByteArray &valor);

// The file that holds what is remembered.
QString RutaRecuerdos();
} // namespace Recuerdos
