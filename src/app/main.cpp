// UnirQ19: merges Cuaderno 19.14 remittance files in one window.
#include "support/Arranque.h"
#include "support/AvisoUi.h"
#include "support/NombreFichero.h"
#include "support/Programa.h"
#include "support/TraduccionQt.h"
#include "workbench/frmUnirQ19.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    // Without a screen Qt would abort with a long story about plugins.
    if (!Arranque::HayPantalla()) {
        std::fprintf(stderr, "%s\n", Arranque::MensajeSinPantalla().toLocal8Bit().constData());
        return 1;
    }
    PonerLocaleEspanol();
    QApplication app(argc, argv);
    QApplication::setApplicationName(Programa::Nombre());
    QApplication::setApplicationVersion(Programa::Version());

    InstalarTraduccionQt();
    InstalarAvisoUi();

    // Taken as bytes (Qt's own options already removed): arguments() would change a
    // name that is not UTF-8.
    const Arranque::Ordenes ordenes = Arranque::LeerArgumentos(NombreFichero::Argumentos(argc, argv));
    frmUnirQ19 ventana(ordenes.lineaOrdenes);
    ventana.show();
    ventana.ImportarFicheros(ordenes.importar);
    return app.exec();
}
