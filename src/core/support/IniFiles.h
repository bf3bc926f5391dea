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

// The program-wide settings path: the program's folder followed by "Mervo.INI".
QString RutaAjustes();
void PonerRutaAjustes(const QString &ruta);
} // namespace IniFiles
