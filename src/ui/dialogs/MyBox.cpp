// Placeholder until the real box lands.
#include "MyBox.h"

#include <QMessageBox>

int MyMsgBox(const QString &mensaje, const QString &titulo, int, int, int, double, double, QWidget *owner,
             bool)
{
    QMessageBox::information(owner, titulo, QString(mensaje).replace(u';', u'\n'));
    return 1;
}
