/*
 * Checks how a setting is looked up in an INI file, when the default is returned instead, and how
 * the settings file is found in a folder. Cases that need a file write it as raw bytes into a
 * temporary folder of their own, so none sees what another left. The last test joins both halves:
 * the path chosen by BuscarAjustes is handed to ReadINI.
 */
#include "support/Aviso.h"
#include "support/IniFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The file name is fixed, so a second call on the same folder replaces the first file.
QString escribirIni(const QTemporaryDir &dir, const QByteArray &contenido)
{
    const QString ruta = dir.filePath(QStringLiteral("Mervo.INI"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    return ruta;
}

struct CasoIni {
    const char *nombre;
    // A byte array and not a plain literal, because one row is put together at run time.
    QByteArray contenido;
    const char *seccion;
    const char *clave;
    const char *porDefecto;
    QString esperado;
};
} // namespace

TEST(ReadINI, LookupRules)
{
    const QByteArray largo(3000, 'x');
    // Quotes go only as a matching pair, and an empty value counts as a missing one. The last row
    // tells windows-1252 from Latin-1: byte 80 is the euro sign only in the former.
    const CasoIni casos[] = {
        {"missing section", "[Otra]\r\nOrigenQ19=X\r\n", "Comunes", "OrigenQ19", "C:\\", "C:\\"},
        {"missing key", "[Comunes]\r\nDestinoQ19=X\r\n", "Comunes", "OrigenQ19", "def", "def"},
        {"empty value gives default", "[Comunes]\r\nOrigenQ19=\r\n", "Comunes", "OrigenQ19", "def", "def"},
        {"letter case ignored", "[comunes]\r\norigenq19=/datos\r\n", "Comunes", "OrigenQ19", "", "/datos"},
        {"double quotes dropped", "[Comunes]\r\nOrigenQ19=\"/mis datos/\"\r\n", "Comunes", "OrigenQ19", "",
         "/mis datos/"},
        {"single quotes dropped", "[Comunes]\r\nOrigenQ19='a b'\r\n", "Comunes", "OrigenQ19", "", "a b"},
        {"unmatched quote kept", "[Comunes]\r\nOrigenQ19=\"a b\r\n", "Comunes", "OrigenQ19", "", "\"a b"},
        {"surrounding blanks dropped", "[ Comunes ]\r\n  OrigenQ19 =   /x y   \r\n", "Comunes", "OrigenQ19", "",
         "/x y"},
        {"first key wins", "[Comunes]\nK=1\nK=2\n", "Comunes", "K", "", "1"},
        {"key of another section not found", "[A]\nK=1\n[B]\nJ=2\n", "B", "K", "d", "d"},
        {"bare line feeds and no final end", "[A]\nK=v", "A", "K", "", "v"},
        {"value cut to 2047", "[A]\nK=" + largo + "\n", "A", "K", "", QString(2047, u'x')},
        {"windows-1252 text", "[A]\nK=Se\xf1or \x80\n", "A", "K", "", QStringLiteral("Señor €")},
    };
    for (const CasoIni &c : casos) {
        QTemporaryDir dir;
        const QString ruta = escribirIni(dir, c.contenido);
        EXPECT_EQ(IniFiles::ReadINI(ruta, QString::fromLatin1(c.seccion), QString::fromLatin1(c.clave),
                                    QString::fromLatin1(c.porDefecto)),
                  c.esperado)
            << c.nombre;
    }
}

TEST(ReadINI, MissingFileGivesDefault)
{
    QTemporaryDir dir;
    // The folder exists but nothing was written into it.
    EXPECT_EQ(IniFiles::ReadINI(dir.filePath(QStringLiteral("Mervo.INI")), QStringLiteral("Comunes"),
                                QStringLiteral("ExtensionQ19"), QStringLiteral("*.Q19")),
              QStringLiteral("*.Q19"));
}

TEST(ReadINI, EmptyFileNameShowsNoticeAndGivesDefault)
{
    QStringList avisos;
    // Instalar returns the handler that was in place. The new one holds a reference to avisos, so
    // it must be taken out before that list goes out of scope.
    const auto anterior = Aviso::Instalar([&](const QString &t, const QString &) { avisos << t; });
    // EXPECT and not ASSERT: an early return here would skip putting the former handler back.
    EXPECT_EQ(IniFiles::ReadINI(QString(), QStringLiteral("Comunes"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    Aviso::Instalar(anterior);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("ReadINI no recibió nombre de fichero a leer")});
}

TEST(BuscarAjustes, AnyLetterCaseOfTheNameIsFound)
{
    // Capitals come before small letters in byte order (M is 4D, m is 6D), so MERVO.ini beats
    // mervo.ini. With no match the standard name is returned all the same, as a path to a file
    // that does not exist.
    const struct {
        const char *que;
        QStringList presentes; // files in the folder
        QString hallado;       // the one chosen
    } casos[] = {
        {"exact", {u"Mervo.INI"_qs}, u"Mervo.INI"_qs},
        {"lower case", {u"mervo.ini"_qs}, u"mervo.ini"_qs},
        {"upper case", {u"MERVO.INI"_qs}, u"MERVO.INI"_qs},
        {"exact wins", {u"mervo.ini"_qs, u"Mervo.INI"_qs}, u"Mervo.INI"_qs},
        {"first in byte order", {u"mervo.ini"_qs, u"MERVO.ini"_qs}, u"MERVO.ini"_qs},
        {"none", {u"otro.ini"_qs}, u"Mervo.INI"_qs},
    };
    for (const auto &c : casos) {
        QTemporaryDir dir;
        for (const QString &n : c.presentes) {
            QFile f(dir.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each file holds its own name as the value, so reading the key shows which one was
            // really opened.
            f.write("[Comunes]\r\nClave=" + n.toUtf8() + "\r\n");
        }
        const QString ruta = IniFiles::BuscarAjustes(dir.path());
        EXPECT_EQ(ruta, dir.filePath(c.hallado)) << c.que;
        // Leaves out the "none" row, where the path returned has no file to read.
        if (c.hallado != u"Mervo.INI" || c.presentes.contains(c.hallado)) {
            EXPECT_EQ(IniFiles::ReadINI(ruta, u"Comunes"_qs, u"Clave"_qs, {}), c.hallado) << c.que;
        }
    }
    // A folder of that name is no settings file.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("mervo.ini"));
    EXPECT_EQ(IniFiles::BuscarAjustes(dir.path()), dir.filePath(u"Mervo.INI"_qs));
}
