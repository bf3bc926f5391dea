#pragma once
// The open and save file dialogs.
#include <QString>

class QWidget;

namespace Explorar {
// Asks for a file in a modal dialog and returns its full path, or the empty text
// when the user cancels. abrir picks the open dialog ("Abrir Fichero") or the save
// dialog ("Guardar Fichero"); a titulo given replaces that title. The dialog starts
// in carpeta (the root when it is empty or blanks), filters by the file type tipo
// (see FiltroFicheros::Filtros) and shows nombre in its name field. It never asks
// about replacing a file, and the working folder is the same afterwards as before.
QString ElegirFichero(bool abrir, QWidget *owner, const QString &carpeta, const QString &tipo,
                      bool varios = false, const QString &nombre = QString(),
                      const QString &titulo = QString());
} // namespace Explorar
