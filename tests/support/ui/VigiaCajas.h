#pragma once
// The net under every window test: a modal box or dialog that no answering helper
// (ResponderBox, EnModal, ResponderFichero) takes, and that is still open a few
// seconds after it was shown, fails the running test, naming the box (class, title,
// message, buttons), and is closed, so the test goes on instead of hanging until
// ctest's timeout. Installed once by the window tests' main.
#include <QWidget>

namespace VigiaCajas {
constexpr int EsperaPorDefecto = 5000; // ms

void Instalar(int espera = EsperaPorDefecto);
// A helper has taken this box: it answers it, however long that takes.
void Atendida(QWidget *caja);
// Closes a box as its own Escape would, so no test is left waiting on it.
void Cerrar(QWidget *caja);
// How a box reads in a failure: "MyBox «título»: «mensaje» [Si|No]".
QString Describir(QWidget *caja);
} // namespace VigiaCajas
