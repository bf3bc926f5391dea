/*
 * Tests the saving of a remittance: the final name, the shape of the records on disk, and what
 * remains after a failure. GuardarRemesa takes the lines and the name chosen, and returns a state,
 * a message and the path it meant to write. Guardar does this for a MesaTrabajo and clears its
 * accumulated work only once the file is written. The failure tests compare the old file's bytes
 * before and after, and list the folder to catch leftovers.
 */
#include "Registros.h"
#include "support/Cp1252.h"
#include "workbench/FicheroQ19.h"
#include "workbench/Guardado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Fixtura;

TEST(QuitarExtension, LastDotOfTheFileNameOnly)
{
    // A dot in a folder name is no extension, so "enero.2026/REMESA" keeps its folder whole. Only
    // the last dot of the file name cuts: "R.ENERO.q19" gives "R.ENERO", and "REMESA." merely
    // loses its dot. The final name then gets ".Q19" in capitals, whatever was typed.
    struct Caso {
        const char *nombre;
        const char *sinExtension;
        const char *final;
    } casos[] = {
        {"/datos/REMESA", "/datos/REMESA", "/datos/REMESA.Q19"},
        {"/datos/REMESA.q19", "/datos/REMESA", "/datos/REMESA.Q19"},
        {"/datos/REMESA.Q19", "/datos/REMESA", "/datos/REMESA.Q19"},
        {"/datos/REMESA.txt", "/datos/REMESA", "/datos/REMESA.Q19"},
        {"/datos/enero.2026/REMESA", "/datos/enero.2026/REMESA", "/datos/enero.2026/REMESA.Q19"},
        {"/datos/enero.2026/REMESA.dat", "/datos/enero.2026/REMESA", "/datos/enero.2026/REMESA.Q19"},
        {"/datos/R.ENERO.q19", "/datos/R.ENERO", "/datos/R.ENERO.Q19"},
        {"REMESA.", "REMESA", "REMESA.Q19"},
        {"sin_carpeta", "sin_carpeta", "sin_carpeta.Q19"},
    };
    for (const Caso &c : casos) {
        const QString n = QString::fromUtf8(c.nombre);
        EXPECT_EQ(Q19::QuitarExtension(n), QString::fromUtf8(c.sinExtension)) << c.nombre;
        EXPECT_EQ(Q19::NombreFinal(n), QString::fromUtf8(c.final)) << c.nombre;
    }
}

TEST(GuardarRemesa, EveryLine600CharactersAndCrLf)
{
    QTemporaryDir dir;
    // One line too short, one too long and one left as the fixture builds it, so that both padding
    // and cutting are exercised.
    const QByteArrayList lineas{Registro01().largo(580),
                                Registro03().nombre(QStringLiteral("MUÑOZ")).largo(610), Registro99()};
    const auto r = Q19::GuardarRemesa(lineas, dir.filePath(QStringLiteral("salida")));
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(r.fichero, dir.filePath(QStringLiteral("salida.Q19")));
    const QByteArray bytes = LeerBytes(r.fichero);
    // A record takes 600 characters plus CR LF, 602 bytes, so line i starts at i * 602 and its
    // line end at i * 602 + 600.
    ASSERT_EQ(bytes.size(), 3 * 602);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bytes.mid(i * 602 + 600, 2), QByteArray("\r\n")) << "line " << i;
    EXPECT_EQ(bytes.mid(580, 20), QByteArray(20, ' '));                     // padded
    EXPECT_EQ(bytes.mid(602, 600), lineas[1].left(600));                    // cut
    EXPECT_TRUE(bytes.mid(602, 600).contains("MU\xD1OZ"));                  // one byte per letter
}

TEST(GuardarRemesa, EmptyRemittanceGivesEmptyFile)
{
    // No lines is a valid remittance and not a failure: the file is still created, under the final
    // name and not the ".txt" one chosen.
    QTemporaryDir dir;
    const QString final = dir.filePath(QStringLiteral("vacia.Q19"));
    ASSERT_TRUE(Q19::GuardarRemesa({}, dir.filePath(QStringLiteral("vacia.txt"))).correcto());
    ASSERT_TRUE(QFile::exists(final));
    EXPECT_EQ(QFileInfo(final).size(), 0);
}

TEST(GuardarRemesa, EightBitRoundTripUnchanged)
{
    // Every byte value except the line ends, in 600-character records.
    QByteArray todos;
    // CR and LF are left out because reading would cut the record at them. The 254 other values
    // repeated three times after the 10-character prefix make 772 bytes, and the cut at 600 still
    // keeps each value at least twice.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            todos.append(char(b));
    QByteArray original;
    for (int i = 0; i < 3; ++i)
        original += QByteArray("0319143003" + todos + todos + todos).left(600) + "\r\n";
    QTemporaryDir dir;
    const QString entrada = dir.filePath(QStringLiteral("ENTRADA.Q19"));
    {
        // The inner scope closes the file, so its bytes are written out before LeerLineas opens
        // it.
        QFile f(entrada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    const auto lineas = Q19::LeerLineas(entrada);
    ASSERT_TRUE(lineas.has_value());
    const auto r = Q19::GuardarRemesa(*lineas, dir.filePath(QStringLiteral("SALIDA")));
    ASSERT_TRUE(r.correcto());
    EXPECT_EQ(LeerBytes(r.fichero), original);
}

TEST(GuardarRemesa, FailuresLeaveTheOldFileAndSayWhy)
{
    QTemporaryDir dir;
    const QString viejo = EscribirRemesa(dir.path(), QStringLiteral("VIEJA.Q19"), RemesaSimple({1}));
    const QByteArray antes = LeerBytes(viejo);
    const QByteArrayList nuevas = RemesaSimple({1, 2, 3});

    struct Caso {
        const char *nombre;
        QString elegido;
        Q19::Guardado estado;
        const char *palabra; // the message says this
    };
    // The 300-letter name exceeds the 255 bytes that common Linux file systems allow for one name.
    QList<Caso> casos = {
        {"folder missing", dir.filePath(QStringLiteral("no/existe/R")), Q19::Guardado::CarpetaNoExiste,
         "carpeta"},
        {"name too long", dir.filePath(QString(300, u'x')), Q19::Guardado::NombreNoValido, "nombre"},
    };
    // The final name of "CARPETA" is "CARPETA.Q19", which this folder already occupies, so the
    // clash shows only after the extension is added.
    QDir(dir.path()).mkdir(QStringLiteral("CARPETA.Q19"));
    casos.append({"name of a folder", dir.filePath(QStringLiteral("CARPETA")), Q19::Guardado::NombreNoValido,
                  "carpeta"});
    const bool root = ::geteuid() == 0; // root writes anywhere: no permission case
    if (!root) {
        // Only the folder loses its write permission, while the old file keeps its own. From here
        // to the restoring call below nothing may leave the test early, which is why the loop uses
        // EXPECT and not ASSERT.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        casos.append({"read-only folder", viejo, Q19::Guardado::SinPermiso, "permiso"});
    }
    for (const Caso &c : casos) {
        const auto r = Q19::GuardarRemesa(nuevas, c.elegido);
        EXPECT_EQ(r.estado, c.estado) << c.nombre;
        EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.palabra)))
            << c.nombre << ": " << r.mensaje.toStdString();
        EXPECT_TRUE(r.mensaje.contains(QDir::toNativeSeparators(r.fichero))) << c.nombre;
    }
    // Without write permission on the folder QTemporaryDir could not delete its contents at the
    // end.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(LeerBytes(viejo), antes);
    // QDir::Files leaves CARPETA.Q19 out of the list, since it is a folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("VIEJA.Q19")})
        << "no leftovers";
}

TEST(GuardarRemesa, WriteFailingHalfwayLeavesTheOldFile)
{
    // A file-size limit makes the write fail part way, as a full disk does.
    QTemporaryDir dir;
    const QString viejo = EscribirRemesa(dir.path(), QStringLiteral("VIEJA.Q19"), RemesaSimple({1}));
    const QByteArray antes = LeerBytes(viejo);
    rlimit previo{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previo), 0);
    // SIGXFSZ ends the process by default. Once it is ignored, the write that passes the limit
    // returns an error instead, which the code under test can report.
    const auto manejador = std::signal(SIGXFSZ, SIG_IGN);
    rlimit corto = previo;
    // Only the soft limit goes down, so it can be raised again without privileges. In 5000 bytes
    // fit eight records of 602 bytes and part of a ninth, while the twenty debits with their
    // headers and totals need 25.
    corto.rlim_cur = 5000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);
    const auto r = Q19::GuardarRemesa(RemesaSimple(QList<qint64>(20, 5)), viejo);
    ::setrlimit(RLIMIT_FSIZE, &previo);
    // Limit and signal belong to the whole process, so both are put back before any check can
    // write output or end the test.
    std::signal(SIGXFSZ, manejador);

    EXPECT_FALSE(r.correcto());
    EXPECT_TRUE(r.mensaje.contains(viejo)) << r.mensaje.toStdString();
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("no se ha guardado"))) << r.mensaje.toStdString();
    EXPECT_EQ(LeerBytes(viejo), antes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("VIEJA.Q19")})
        << "no leftovers";
}

TEST(Guardar, SavesThenStartsAfreshOnlyOnSuccess)
{
    QTemporaryDir dir;
    MesaTrabajo mesa;
    const QString a = EscribirRemesa(dir.path(), QStringLiteral("A.Q19"), RemesaSimple({7}));
    ASSERT_EQ(mesa.CargarFichero(a, mesa.Preview), Q19::Comprobacion::Aceptado);
    // The state that an import leaves is set by hand here, so this test does not depend on
    // Importar.
    mesa.Acumulado.anadir(mesa.Preview.lineas());
    mesa.Importados = MesaTrabajo::Clave(a);
    mesa.Importado = true;

    EXPECT_FALSE(Q19::Guardar(mesa, dir.filePath(QStringLiteral("no/existe/B"))).correcto());
    EXPECT_EQ(mesa.Acumulado.size(), 6) << "a failed save keeps the work";
    EXPECT_TRUE(mesa.Importado);

    EXPECT_FALSE(Q19::ExisteFinal(dir.filePath(QStringLiteral("B.txt"))));
    const auto r = Q19::Guardar(mesa, dir.filePath(QStringLiteral("B.txt")));
    ASSERT_TRUE(r.correcto());
    EXPECT_TRUE(Q19::ExisteFinal(dir.filePath(QStringLiteral("B"))));
    EXPECT_EQ(LeerBytes(r.fichero), LeerBytes(a));
    EXPECT_TRUE(mesa.Acumulado.isEmpty());
    EXPECT_TRUE(mesa.Importados.isEmpty());
    EXPECT_FALSE(mesa.Importado);
    // The preview and the current file outlive the save. With Importado false again, the file
    // still on view can go into the next remittance.
    EXPECT_EQ(mesa.Preview.size(), 6);
    EXPECT_EQ(mesa.FicheroActual, a.toUpper());
}
