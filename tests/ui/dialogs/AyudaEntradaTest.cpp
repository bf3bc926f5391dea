// The input box's help button, end to end: the help window with the file, the banner
// and the close button, and the focus back on the field the user last left.
#include "EnModal.h"
#include "dialogs/MyBox.h"
#include "fields/CampoEtiquetado.h"
#include "support/Escala.h"
#include "support/MiniHelp.h"
#include "support/NavegadorAyuda.h"
#include "support/PanelTexto.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(AyudaDeLaEntrada, ElBotonAbreLaAyudaYAlCerrarVuelveElFoco)
{
    PonerFactores(0, 0);
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("importe.rtf"));
    {
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            R"({\rtf1\ansi Escriba el {\b importe} en euros, con dos decimales. El m\'e1ximo es 99.999,99.})");
    }

    // The window the user was working in: the first field is left for the second.
    QWidget ventana;
    auto *nombre = new QLineEdit(&ventana);
    auto *importe = new QLineEdit(&ventana);
    importe->move(0, 40);
    CampoEtiquetado::Instalar(nombre, QStringLiteral("T(M) A(I) L(20)"));
    CampoEtiquetado::Instalar(importe, QStringLiteral("T(N) A(D) L(12) D(2)"));
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QTest::mouseClick(nombre, Qt::LeftButton);
    QTest::mouseClick(importe, Qt::LeftButton);
    ASSERT_EQ(UltimoCampo(), nombre);

    bool botonVisible = false, abiertaSobreLaCaja = false, cajaSigueAbierta = false;
    QString texto, banner, consejo;
    bool cerrarVisible = false, cerradaConElBoton = false;
    EnModal m({[&](QWidget *) {
                   MyBox &caja = MyBox::Instancia();
                   botonVisible = caja.Ayuda->isVisible();
                   QTest::mouseClick(caja.Ayuda, Qt::LeftButton);
                   // Back in the input box once the help window is closed.
                   cajaSigueAbierta = caja.isVisible();
                   QTest::mouseClick(caja.Boton[0], Qt::LeftButton); // "Cancelar"
               },
               [&](QWidget *w) {
                   auto *ayuda = qobject_cast<MiniHelp *>(w);
                   ASSERT_NE(ayuda, nullptr);
                   abiertaSobreLaCaja = ayuda->parentWidget() == &MyBox::Instancia();
                   texto = ayuda->TextoAyuda->toPlainText();
                   banner = ayuda->MiVersion->isVisible() ? ayuda->MiVersion->Texto() : QString();
                   cerrarVisible = ayuda->cmdCerrar->isVisible();
                   consejo = ayuda->cmdCerrar->toolTip();
                   QTest::mouseClick(ayuda->cmdCerrar, Qt::LeftButton);
                   cerradaConElBoton = !ayuda->isVisible();
               }});
    const QString r = MyInputBox(QStringLiteral("Importe"), QString(), 4,
                                 QStringLiteral("T(N) A(D) L(12) D(2)"), QString(), -1, -1, &ventana, rtf);

    EXPECT_EQ(m.Ejecutadas(), 2);
    EXPECT_EQ(m.Forzadas(), 0);
    EXPECT_EQ(r, QString());
    EXPECT_TRUE(botonVisible);
    EXPECT_TRUE(abiertaSobreLaCaja);
    EXPECT_EQ(texto,
              QString::fromUtf8("Escriba el importe en euros, con dos decimales. El máximo es 99.999,99."));
    EXPECT_EQ(banner, QString::fromUtf8("Programa UnirQ19  -  Versión 1.0.0"));
    EXPECT_TRUE(cerrarVisible);
    EXPECT_EQ(consejo, QStringLiteral("Cerrar"));
    EXPECT_TRUE(cerradaConElBoton);
    EXPECT_TRUE(cajaSigueAbierta);
    // The input box's own fields never become the last field.
    EXPECT_EQ(UltimoCampo(), nombre);
    EXPECT_EQ(ventana.focusWidget(), nombre);
    PonerUltimoCampo(nullptr);
}

} // namespace
