// UnirQ19: merges Cuaderno 19.14 remittance files in one window.
#include "support/AvisoUi.h"
#include "support/NombreFichero.h"
#include "support/Programa.h"
#include "support/TraduccionQt.h"
#include "workbench/frmUnirQ19.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Programa::Nombre());
    QApplication::setApplicationVersion(Programa::Version());

    InstalarTraduccionQt();
    InstalarAvisoUi();

    // The one argument is a file name; a name with blanks may arrive split in parts.
    // Taken as bytes (Qt's own options already removed): arguments() would change a
    // name that is not UTF-8.
    const QString lineaOrdenes = NombreFichero::Argumentos(argc, argv).join(u' ');
    frmUnirQ19 ventana(lineaOrdenes);
    ventana.show();
    return app.exec();
}
