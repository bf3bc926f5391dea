#pragma once
// The state of the workbench behind the main window: the two record lists, the file
// last loaded and the files imported so far. The window and the q19 command both
// work on it, so every rule runs the same way in both.
#include "FicheroQ19.h"
#include "Remesa.h"

#include <QString>

class MesaTrabajo {
public:
    Remesa Acumulado;
    Remesa Preview;
    QString FicheroActual; // upper-case full name of the file last loaded, as shown and printed
    QString ClaveActual;   // Clave of the file last loaded
    QString Importados;    // Clave of every file imported, one after another
    bool Importado = false; // the "IMPORTADO" mark: the previewed file was imported
    // Whether Acumulado's totals are those of a full pass, so that an edit may move
    // them by the difference. A file loaded straight into Acumulado keeps the totals
    // it was read with until the first edit.
    bool TotalesAlDia = true;

    // A file counts as imported when its Clave is recorded.
    bool EstaImportado(const QString &fichero) const;

    // Of the file last tried by CargarFichero, when it was XML: why it was refused, or
    // what its reading cut or left out (findings named as nombre was given).
    QString MotivoRechazo;
    QList<Q19::Hallazgo> AvisosLectura;
    QList<Q19::Hallazgo> AvisosPreview; // the same of the file in Preview, for Importar to tell

    // Checks the file and loads every line of it into the list, from one read. The
    // check's verdict; nothing changed unless it is Aceptado. nombre names the
    // findings of an XML file (the file itself when empty).
    Q19::Comprobacion CargarFichero(const QString &fichero, Remesa &lista, const QString &nombre = {});

    // Start again: nothing imported, nothing accumulated; the preview stays.
    void Empezar();

    // "[" + the file's identity + "]": its device and inode, so a symbolic or hard
    // link and "./a" beside "a" are the same file, and "A.Q19" and "a.q19" are two
    // where the file system tells them apart. A name that cannot be looked up gives
    // its absolute form.
    static QString Clave(const QString &fichero);
};
