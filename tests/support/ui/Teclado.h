#pragma once
// Typing as a user does, for window tests.
#include <QString>

class QLineEdit;
class QWidget;

namespace Prueba {
// One key press per character; letters outside ASCII ("ñ", "é") go as their own key
// with their text, as a Spanish keyboard sends them.
void Teclas(QWidget *destino, const QString &texto);

// Clicks into the field, selects its text and types over it; with salir, Tab then
// leaves the field and pending events run.
void Teclear(QLineEdit *campo, const QString &texto, bool salir = true);
} // namespace Prueba
