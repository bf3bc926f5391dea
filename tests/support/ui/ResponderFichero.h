#pragma once
// Answers the next file dialog (QFileDialog) that opens modally: notes what it shows,
// then accepts it with a path or cancels it.
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;

namespace Prueba {
struct DialogoVisto {
    bool abierto = false;
    QString titulo;
    QString carpeta;
    QStringList filtros;   // as the type combo shows them
    QString nombreInicial; // the text of the name field when it opened
    QStringList listados;  // the names the dialog lists in its folder
};

// elegir: the full path to accept, or the empty text to cancel. The optional
// mirar runs first, with the dialog, for checks or moves of its own; despues runs
// once the dialog has closed, the place to arm a ResponderBox for the boxes that
// follow it (armed earlier, that one would answer the file dialog itself).
void ResponderFichero(const QString &elegir, DialogoVisto *visto = nullptr,
                      std::function<void(QFileDialog *)> mirar = {}, std::function<void()> despues = {});
} // namespace Prueba
