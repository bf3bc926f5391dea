#pragma once
// Reading the settings file (Mervo.INI). The program never writes it: the user keeps
// it by hand, and a missing file just means every lookup gives its default.
//
// Lookup rules of the private-profile layout: section and key names ignore letter
// case, the first matching section and key win, the value is the text after "="
// without surrounding blanks, one matching pair of quotes around it is dropped, at
// most 2047 characters reach the caller, and an empty value gives the default.
#include <QString>
#include <QStringList>

namespace IniFiles {
inline constexpr qsizetype LargoMaximoValor = 2047;

QString ReadINI(const QString &fichero, const QString &seccion, const QString &clave,
                const QString &porDefecto);

// The same lookup over several files in turn, key by key: the first file that gives
// the key a non-empty value wins, and the default comes only after the last.
QString ReadINI(const QStringList &ficheros, const QString &seccion, const QString &clave,
                const QString &porDefecto);

// The settings file of a folder: "Mervo.INI" whatever the letter case of its name
// ("mervo.ini" copied from a case-blind disk), the exact spelling first, then the
// first other spelling in byte order. A folder without one gives folder/Mervo.INI.
QString BuscarAjustes(const QString &carpeta);

// The program-wide settings path: BuscarAjustes of the program's folder.
// This is the system default that every user shares.
QString RutaAjustes();
void PonerRutaAjustes(const QString &ruta);

// A user's own settings folder: $XDG_CONFIG_HOME/unirq19, ~/.config/unirq19 when
// that variable is unset or not an absolute path.
QString CarpetaUsuario();
// The user's own Mervo.INI in that folder; it need not exist.
QString RutaAjustesUsuario();
// The files a setting is looked up in: the user's own first, then the system default.
QStringList FicherosAjustes();
// A setting of the program, looked up in FicherosAjustes().
QString LeerAjuste(const QString &seccion, const QString &clave, const QString &porDefecto);
} // namespace IniFiles
