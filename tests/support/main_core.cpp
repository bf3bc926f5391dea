// Test entry for core tests: a QCoreApplication, so QtCore services (files, codecs,
// the application folder) behave as in the program.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // A user's own settings and remembered folders never reach a test, and a test
    // never writes into the real ones.
    QTemporaryDir usuario;
    qputenv("XDG_CONFIG_HOME", usuario.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
