// Core notices reach the user in the standard box.
#include "ResponderBox.h"
#include "support/Aviso.h"
#include "support/AvisoUi.h"

#include <QMessageBox>
#include <gtest/gtest.h>

TEST(AvisoUiTest, ElAvisoSeMuestraYSeCierraConAceptar)
{
    // Avisar reaches the user only through what is installed here, so this comes before the
    // notice.
    InstalarAvisoUi();
    // The box has to be answered while Avisar is still running, hence a responder set up in
    // advance.
    ResponderBox r("Aceptar");
    Aviso::Avisar(QStringLiteral("Falta la entrada L en la etiqueta"), QStringLiteral("UnirQ19"));
    // Placed before the fatal check, so it runs even when that check ends the test early.
    Aviso::Instalar(nullptr);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].clase, "QMessageBox");
    EXPECT_EQ(r.Vistas()[0].mensaje, "Falta la entrada L en la etiqueta");
    EXPECT_EQ(r.Vistas()[0].titulo, "UnirQ19");
    EXPECT_EQ(r.Vistas()[0].botones, QStringList{"Aceptar"});
    EXPECT_EQ(r.Vistas()[0].icono, int(QMessageBox::NoIcon));
    EXPECT_TRUE(r.Fallos().isEmpty());
}
