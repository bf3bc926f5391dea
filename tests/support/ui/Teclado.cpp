/*
 * Sends synthetic key events to a widget, a press and a release per character. Teclear adds the
 * click and the selection that make the typing replace the old text.
 */
#include "Teclado.h"

#include <QLineEdit>
#include <QtTest/QTest>

namespace Prueba {
void Teclas(QWidget *destino, const QString &texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(destino, char(c.unicode()));
            continue;
        }
        // Qt numbers the keys of Latin-1 letters by their capitals: ñ (U+00F1) becomes U+00D1,
        // Key_Ntilde, while the event's text stays lower case.
        const auto tecla = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, destino, tecla, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, destino, tecla, QString(c), Qt::NoModifier);
    }
}

void Teclear(QLineEdit *campo, const QString &texto, bool salir)
{
    QTest::mouseClick(campo, Qt::LeftButton);
    campo->selectAll();
    Teclas(campo, texto);
    if (salir) {
        QTest::keyClick(campo, Qt::Key_Tab);
        QTest::qWait(20);
    }
}
} // namespace Prueba
