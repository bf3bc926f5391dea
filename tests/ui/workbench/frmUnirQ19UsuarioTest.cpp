// The main window as one user sees it over several sessions: the user's own settings
// over the shared ones, and the folders remembered where the settings leave them empty.
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "VentanaPrueba.h"
#include "support/IniFiles.h"
#include "support/Recuerdos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

using Fixtura::RemesaSimple;

namespace {
// A missing or unreadable file gives "ausente", seven bytes that can't equal a 32-byte SHA-256
// digest. A settings file created or lost between two calls therefore shows up as a difference,
// just as an edit does.
QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "ausente";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// Adds the user's own settings file to the window fixture, so a test can set it against the shared
// one that Ajustes writes.
class frmUnirQ19Usuario : public VentanaPrueba {
protected:
    // Replaces the whole file with the bytes given, so the caller supplies the [Comunes] header as
    // well as the keys. A failed open leaves this helper only, and the test body goes on. Call it
    // before Abrir, since the window is expected to start with these values.
    void AjustesUsuario(const QByteArray &contenido)
    {
        QDir().mkpath(IniFiles::CarpetaUsuario());
        QFile f(IniFiles::RutaAjustesUsuario());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    void TearDown() override
    {
        // The user's values win over the shared ones, so a file left behind would change the next
        // test. Removing a file that was never written only returns false.
        QFile::remove(IniFiles::RutaAjustesUsuario());
        VentanaPrueba::TearDown();
    }
};

TEST_F(frmUnirQ19Usuario, OwnSettingsChangeTheFolderAndKeepTheSharedPattern)
{
    const QString mia = QDir(raiz.path()).filePath(QStringLiteral("mia"));
    QDir().mkpath(mia);
    // The two files differ in extension so that the list tells which pattern was applied: *.TXT
    // from the shared settings leaves uno.txt alone, and dos.q19 must not appear.
    Fixtura::EscribirRemesa(mia, QStringLiteral("uno.txt"), RemesaSimple({100}));
    Fixtura::EscribirRemesa(mia, QStringLiteral("dos.q19"), RemesaSimple({100}));
    Ajustes(QStringLiteral("OrigenQ19=%1\r\nExtensionQ19=*.TXT\r\n").arg(remesas));
    AjustesUsuario("[Comunes]\r\nOrigenQ19=" + mia.toUtf8() + "\r\n");
    // Taken once both files are written and before the window opens, so a write at start-up would
    // be noticed as well as one on import or save.
    const QByteArray antesUsuario = huella(IniFiles::RutaAjustesUsuario());
    const QByteArray antesSistema = huella(IniFiles::RutaAjustes());

    Abrir();
    EXPECT_EQ(ventana->Carpetas->Ruta(), mia);
    EXPECT_EQ(ventana->Ficheros->Nombres(), QStringList{QStringLiteral("uno.txt")});

    // A whole session leaves both settings files as they were.
    ASSERT_TRUE(ClicFichero(QStringLiteral("uno.txt")));
    Pulsar(ventana->Importar);
    // The answer is set up before the click, because the click is what opens the dialog. The name
    // goes in without an extension and the file is expected as unida.Q19.
    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("unida")));
    Pulsar(ventana->Guardar);
    ASSERT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("unida.Q19"))));
    EXPECT_EQ(huella(IniFiles::RutaAjustesUsuario()), antesUsuario);
    EXPECT_EQ(huella(IniFiles::RutaAjustes()), antesSistema);
}

TEST_F(frmUnirQ19Usuario, EmptyFoldersStartWhereTheUserLastImportedAndSaved)
{
    Ajustes(QStringLiteral("OrigenQ19=\r\nDestinoQ19=\r\n"));
    Remesa(QStringLiteral("enero.q19"), RemesaSimple({100, 200}));
    // With both folders empty and nothing remembered, the window falls back to the process's
    // working folder, so the test pins it to a known one.
    QDir::setCurrent(raiz.path());

    // First session: starts in the working folder, imports from remesas, saves into destino.
    Abrir();
    EXPECT_EQ(ventana->Carpetas->Ruta(), QDir(raiz.path()).absolutePath());
    ventana->Carpetas->PonerRuta(remesas);
    ASSERT_TRUE(ClicFichero(QStringLiteral("enero.q19")));
    Pulsar(ventana->Importar);
    Prueba::DialogoVisto primero;
    Prueba::ResponderFichero(QDir(destino).filePath(QStringLiteral("unida")), &primero);
    Pulsar(ventana->Guardar);
    // The first dialog must not open in destino already; otherwise finding destino remembered
    // later would not show that the save put it there.
    EXPECT_NE(primero.carpeta, destino);
    ASSERT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("unida.Q19"))));
    // Destroying the window ends the session. What the next one knows must come from what was
    // stored, not from the old widgets.
    ventana.reset();

    // Next session, started elsewhere: both folders come back.
    QDir::setCurrent(destino);
    Abrir();
    // The working folder is now destino, so remesas can only come from the remembered import.
    EXPECT_EQ(ventana->Carpetas->Ruta(), remesas);
    EXPECT_EQ(ventana->Ficheros->Nombres(), QStringList{QStringLiteral("enero.q19")});
    ASSERT_TRUE(ClicFichero(QStringLiteral("enero.q19"))); // something to save
    Pulsar(ventana->Importar);
    Prueba::DialogoVisto segundo;
    // An empty path cancels the dialog, while segundo still records that it opened and in which
    // folder.
    Prueba::ResponderFichero(QString(), &segundo);
    Pulsar(ventana->Guardar);
    EXPECT_TRUE(segundo.abierto);
    // The folder saved into is remembered, yet a merge starts beside its first file.
    EXPECT_EQ(Recuerdos::Recordada(Recuerdos::Carpeta::Destino), destino);
    EXPECT_EQ(segundo.carpeta, remesas);
    ventana.reset();

    // A folder named in the settings still wins over the remembered one.
    Ajustes(QStringLiteral("OrigenQ19=%1\r\n").arg(destino));
    Abrir();
    EXPECT_EQ(ventana->Carpetas->Ruta(), destino);
}

TEST_F(frmUnirQ19Usuario, NothingImportedOrSaveCancelledRemembersNothing)
{
    Ajustes(QStringLiteral("OrigenQ19=\r\nDestinoQ19=\r\n"));
    Remesa(QStringLiteral("enero.q19"), RemesaSimple({100, 200}));
    QDir::setCurrent(raiz.path());
    Abrir();
    ventana->Carpetas->PonerRuta(remesas);
    Pulsar(ventana->Importar); // nothing previewed: nothing imported
    {
        ResponderBox r("Aceptar"); // and nothing to save: no dialog
        Pulsar(ventana->Guardar);
        EXPECT_EQ(r.Vistas().size(), 1u);
    }
    // PonerRuta moved the window to remesas, yet browsing there is not enough: the origin is
    // remembered on an import.
    EXPECT_EQ(Recuerdos::Recordada(Recuerdos::Carpeta::Origen), QString());
    EXPECT_EQ(Recuerdos::Recordada(Recuerdos::Carpeta::Destino), QString());

    // A save cancelled in its dialog remembers no destination either.
    ASSERT_TRUE(ClicFichero(QStringLiteral("enero.q19")));
    Pulsar(ventana->Importar);
    Prueba::DialogoVisto visto;
    Prueba::ResponderFichero(QString(), &visto);
    Pulsar(ventana->Guardar);
    // Shows that the dialog did open, so the empty destination below comes from cancelling and not
    // from a save that stopped earlier.
    EXPECT_TRUE(visto.abierto);
    EXPECT_EQ(Recuerdos::Recordada(Recuerdos::Carpeta::Destino), QString());
}

TEST_F(frmUnirQ19Usuario, BothSavesOpenInTheUsersOwnDestination)
{
    const QString mia = QDir(raiz.path()).filePath(QStringLiteral("mia"));
    QDir().mkpath(mia);
    // The shared file names a destination too, so mia in both dialogs shows the user's value
    // winning, while OrigenQ19 still comes from the shared file.
    Ajustes(QStringLiteral("OrigenQ19=%1\r\nDestinoQ19=%2\r\n").arg(remesas, destino));
    AjustesUsuario("[Comunes]\r\nDestinoQ19=" + mia.toUtf8() + "\r\n");
    Remesa(QStringLiteral("enero.q19"), RemesaSimple({100, 200}));
    Abrir();
    ASSERT_TRUE(ClicFichero(QStringLiteral("enero.q19"))); // something to save
    Pulsar(ventana->Importar);
    // Both dialogs are cancelled, so the first button writes nothing that could affect the second.
    // Each turn has its own visto, so one button's result can't pass for the other's.
    for (QToolButton *boton : {ventana->Guardar, ventana->cmdGuardarXml}) {
        Prueba::DialogoVisto visto;
        Prueba::ResponderFichero(QString(), &visto);
        Pulsar(boton);
        EXPECT_TRUE(visto.abierto) << boton->objectName().toStdString();
        EXPECT_EQ(visto.carpeta, mia) << boton->objectName().toStdString();
    }
}

TEST_F(frmUnirQ19Usuario, SavesStartBesideTheFirstFileWithANameUnlessADestinationIsSet)
{
    Remesa(QStringLiteral("enero.q19"), RemesaSimple({100, 200}));
    Remesa(QStringLiteral("febrero.q19"), RemesaSimple({300}, QStringLiteral("f")));
    // Remembered beforehand so that the first case has something to ignore: without a destination
    // set, the dialogs must open in remesas and not here.
    Recuerdos::Recordar(Recuerdos::Carpeta::Destino, destino);
    struct Caso {
        const char *nombre;
        QString ajustes;
        QString carpeta;
    };
    const Caso casos[] = {
        {"no destination set", QStringLiteral("OrigenQ19=%1\r\nDestinoQ19=\r\n").arg(remesas), remesas},
        {"destination set", QStringLiteral("OrigenQ19=%1\r\nDestinoQ19=%2\r\n").arg(remesas, destino),
         destino},
    };
    for (const Caso &c : casos) {
        Ajustes(c.ajustes);
        Abrir();
        // The order matters: enero.q19 goes in first, and the suggested name stays enero_unida
        // after febrero.q19 is added.
        for (const char *f : {"enero.q19", "febrero.q19"}) {
            ASSERT_TRUE(ClicFichero(QString::fromLatin1(f)));
            Pulsar(ventana->Importar);
        }
        for (QToolButton *boton : {ventana->Guardar, ventana->cmdGuardarXml}) {
            Prueba::DialogoVisto visto;
            Prueba::ResponderFichero(QString(), &visto);
            Pulsar(boton);
            // The parentheses make the literal join a std::string first; c.nombre + ", " would be
            // a sum of two pointers and would not compile.
            const std::string donde = c.nombre + (", " + boton->objectName().toStdString());
            EXPECT_TRUE(visto.abierto) << donde;
            EXPECT_EQ(visto.carpeta, c.carpeta) << donde;
            EXPECT_EQ(visto.nombreInicial, QStringLiteral("enero_unida")) << donde;
        }
        ventana.reset();
    }
}
