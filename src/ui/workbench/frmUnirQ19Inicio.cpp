// Several files handed to the program at once (the menu entry, a file manager).
#include "frmUnirQ19.h"
#include "support/ListasDisco.h"

#include <QFileInfo>

void frmUnirQ19::ImportarFicheros(const QStringList &ficheros)
{
    for (const QString &f : ficheros) {
        if (f.trimmed().isEmpty())
            continue;
        if (ComprobarYCargar(QFileInfo(f).absoluteFilePath(), m_mesa.Preview))
            Importar_Click();
        else
            MostrarImportado();
    }
}
