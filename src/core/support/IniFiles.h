#pragma once
// Reading the settings file (Mervo.INI). The program never writes it: the user keeps
// it by hand, and a missing file just means every lookup gives its default.
//
// Lookup rules of the private-profile layout: section and key names ignore letter
// case, the first matching section and key win, the value is the text after "="
// without surrounding blanks, one matching pair of quotes around it is dropped, at
// most 2047 characters reach the caller, and an empty value gives the default.
#include <QString>

namespace IniFiles {
inline constexpr qsizetype LargoMaximoValor = 2047;

QString ReadINI(const QString &fichero, const QString &seccion, const QString &clave,
                const QString &porDefecto);

// The settings file of a folder: "Mervo.INI" whatever the letter case of its name
// ("mervo.ini" copied from a case-blind disk), the exact spelling first, then the
// first other spelling in byte order. A folder without one gives folder/Mervo.INI.
QString BuscarAjustes(const QString &carpeta);

// The program-wide settings path: BuscarAjustes of the program's folder.
QString RutaAjustes();
void PonerRutaAjustes(const QString &ruta);
} // namespace IniFiles
