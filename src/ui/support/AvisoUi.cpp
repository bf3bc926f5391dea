/*
 * Gives the core two callbacks: one shows a notice in a modal message box, the other passes
 * pointer modes on to PunteroRaton.
 */
#include "support/AvisoUi.h"

#include "support/Aviso.h"
#include "support/Formulario.h"
#include "support/Puntero.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

void InstalarAvisoUi(QWidget *dueno)
{
    // The guarded pointer turns null once the owner is destroyed; the box then opens without a
    // parent.
    Aviso::Instalar([d = QPointer<QWidget>(dueno)](const QString &texto, const QString &titulo) {
        const QMessageBox::Icon icono =
            Aviso::IconoDelAviso() == Aviso::Icono::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
        QMessageBox caja(icono, titulo, texto, QMessageBox::Ok, d);
        caja.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
        caja.exec();
    });
    // the busy pointer that core's long grid operations ask for
    Puntero::Instalar([](const QString &modo) { PunteroRaton(modo); });
}
