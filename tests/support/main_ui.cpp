// Test entry for window tests: a real QApplication on the offscreen platform, set up
// in Spanish as the program sets itself up.
#include "VigiaCajas.h"
#include "support/TraduccionQt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // A user's own settings and remembered folders never reach a test, and a test
    // never writes into the real ones.
    QTemporaryDir usuario;
    qputenv("XDG_CONFIG_HOME", usuario.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows speak Spanish as in the program, whatever the machine's locale.
    PonerLocaleEspanol();
    QApplication app(argc, argv);
    InstalarTraduccionQt();
    // A box nobody answers fails its test within seconds instead of hanging it.
    VigiaCajas::Instalar();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
