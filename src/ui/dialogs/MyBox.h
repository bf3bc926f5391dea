#pragma once
// The program's own dialog box: message box, typed input box and small table viewer.
#include <QString>

class QWidget;

// Button codes: "Aceptar" 1, "Cancelar" 2, "Abortar" 3, "Reintentar" 4, "Ignorar" 5,
// "Si" 6, "No" 7. Each ";" of the message is a line break. top/left in twips, -1 centres.
int MyMsgBox(const QString &mensaje, const QString &titulo, int icono, int botones, int defecto = 1,
             double top = -1, double left = -1, QWidget *owner = nullptr, bool modal = true);
