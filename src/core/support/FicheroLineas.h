#pragma once
// Small text-file and list helpers of the input box: the lines of a text file, and
// the items of a choice list.
#include <QString>
#include <QStringList>
#include <optional>

// The lines of a text file (Windows-1252; a line ends at CR, CR LF or LF). With
// maximo of 1 or more at most that many lines are read. Nothing when the file does
// not exist or cannot be read (a folder among them); an empty file gives no lines.
std::optional<QStringList> LeerFicheroLineas(const QString &fichero, qsizetype maximo = 0);

// The items of a choice list: "@" and a file name gives that file's lines (none for
// a missing file); otherwise the text is split at ";" when it holds one, else at
// "<<". An empty text gives one empty item; a separator at the end adds no item.
QStringList ElementosLista(const QString &origen);
