#pragma once
// File-name patterns and the filters of the file dialogs.
//
// A pattern is one or more masks separated by ";" ("*.Q19;*.TXT"); "*" stands for
// any run of characters and "?" for one. Letter case is ignored, as remittance files
// arrive named in either case. "*.*" keeps its old meaning of every file, with or
// without an extension.
#include <QList>
#include <QString>
#include <QStringList>

namespace FiltroFicheros {
struct Filtro {
    QString descripcion; // what the user reads: "Ficheros (*.q19)"
    QString patron;      // the masks, ";"-separated: "*.Q19"
    bool operator==(const Filtro &) const = default;
};

// True when the file name (no folder) matches one of the masks of the pattern.
bool Coincide(const QString &nombre, const QString &patron);
// The same against masks split once, for a whole folder.
bool Coincide(const QString &nombre, const QStringList &mascaras);

// The masks of a pattern, blanks trimmed and empty ones dropped.
QStringList Mascaras(const QString &patron);

// The filter entries of a file type:
//  "|Desc|*.a|Otra|*.b|"  pairs of description and pattern,
//  "@*.a;*.b"             one entry "Ficheros (*.a;*.b)" with that pattern,
//  "q19"                  one entry "Ficheros (*.q19)" with pattern "*.Q19".
QList<Filtro> Filtros(const QString &tipo);

// The folder a dialog opens in: the root when the folder is empty or blanks.
QString CarpetaInicial(const QString &carpeta);
} // namespace FiltroFicheros
