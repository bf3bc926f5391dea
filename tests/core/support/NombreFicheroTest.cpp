// File names kept as bytes: the lossless codec, opening by the exact bytes, identity.
#include "support/NombreFichero.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace NombreFichero;

namespace {
// Creates a file by its raw name bytes, without any of our own code.
void Crear(const QByteArray &ruta, const QByteArray &datos)
{
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << ruta.constData();
    // Also fails on a short write, so a test never goes on with half a file.
    ASSERT_EQ(::write(fd, datos.constData(), size_t(datos.size())), datos.size());
    ::close(fd);
}
} // namespace

TEST(NombreFichero, CualquierSecuenciaDeBytesVuelveIgual)
{
    // The last row is the subtle one: its three bytes spell U+DCF1, the very character that stands
    // for a lone byte F1. Were they decoded to it, they would come back as that single byte.
    const QByteArray casos[] = {
        "plain.Q19",
        "Mu\xc3\xb1oz.Q19",       // UTF-8
        "Mu\xf1oz.Q19",           // Latin-1: invalid UTF-8
        "\xff\xfe\x80",           // no lead byte at all
        "\xc3",                   // sequence cut at the end
        "\xe2\x82",               // cut three-byte sequence
        "\xc0\xaf",               // overlong "/"
        "\xed\xa0\x80",           // an encoded surrogate
        "\xf4\x90\x80\x80",       // past U+10FFFF
        "\xf0\x9f\x98\x80 emoji", // four bytes, valid
        "\xed\xb3\xb1",           // UTF-8 of U+DCF1 itself
    };
    for (const QByteArray &b : casos)
        EXPECT_EQ(Codificar(Decodificar(b)), b) << b.toHex().constData();

    // Every single byte and every pair, so no case is missed by the table.
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            const QByteArray b{char(a), char(c)};
            ASSERT_EQ(Codificar(Decodificar(b)), b) << b.toHex().constData();
        }
}

TEST(NombreFichero, TextoValidoComoQtLoLee)
{
    // Holds valid sequences of two, three and four bytes. The four-byte one becomes a surrogate
    // pair in a QString, which must not be confused with the lone surrogates used for invalid
    // bytes.
    const QByteArray utf8 = "Mu\xc3\xb1oz \xe2\x82\xac \xf0\x9f\x98\x80";
    EXPECT_EQ(Decodificar(utf8), QString::fromUtf8(utf8));
    EXPECT_EQ(Codificar(QString::fromUtf8(utf8)), utf8);
    // An invalid byte is one lone surrogate, not a replacement character.
    const QString latin = Decodificar("Mu\xf1oz");
    EXPECT_EQ(latin.size(), 5);
    // The byte is added to DC00: DC00 + F1 = DCF1. Five bytes therefore give five characters, and
    // the value can be turned back into the byte.
    EXPECT_EQ(latin.at(2).unicode(), 0xDCF1);
}

TEST(NombreFichero, AbreYDistingueNombresNoUtf8)
{
    QTemporaryDir dir;
    const QByteArray carpeta = QFile::encodeName(dir.path());
    // Two names that look the same to a reader but differ in bytes, F1 against C3 B1. Both files
    // exist with different contents, so opening the wrong one shows in what is read.
    Crear(carpeta + "/Mu\xf1oz.Q19", "latin");
    Crear(carpeta + "/Mu\xc3\xb1oz.Q19", "utf8");
    const QString latin = Decodificar(carpeta + "/Mu\xf1oz.Q19");
    const QString utf8 = Decodificar(carpeta + "/Mu\xc3\xb1oz.Q19");
    for (const auto &[nombre, esperado] : {std::pair{latin, "latin"}, std::pair{utf8, "utf8"}}) {
        QFile f;
        ASSERT_TRUE(AbrirLectura(f, nombre)) << esperado;
        EXPECT_EQ(f.readAll(), esperado);
        EXPECT_TRUE(Existe(nombre));
    }
    EXPECT_NE(IdentidadDe(latin), IdentidadDe(utf8));

    QFile carpetaComoFichero;
    EXPECT_FALSE(AbrirLectura(carpetaComoFichero, Decodificar(carpeta)));
    // Read straight after the call, since later library calls may change errno. Opening a folder
    // for reading is refused with this code.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(EsCarpeta(Decodificar(carpeta)));
    // Only the extension's letter case differs, and that makes it another name.
    EXPECT_FALSE(Existe(Decodificar(carpeta + "/Mu\xf1oz.q19")));
    ::unlink(QByteArray(carpeta + "/Mu\xf1oz.Q19").constData()); // QTemporaryDir cannot decode it
}

TEST(NombreFichero, IdentidadDeEnlacesYLetras)
{
    QTemporaryDir dir;
    const QByteArray c = QFile::encodeName(dir.path());
    Crear(c + "/a.Q19", "a");
    Crear(c + "/A.Q19", "A");
    // The link's target is relative, so it is resolved from the folder that holds the link.
    ASSERT_EQ(::symlink("a.Q19", QByteArray(c + "/enlace.Q19").constData()), 0);
    ASSERT_EQ(::link(QByteArray(c + "/a.Q19").constData(), QByteArray(c + "/duro.Q19").constData()), 0);
    const QString carpeta = Decodificar(c);
    const auto a = IdentidadDe(carpeta + u"/a.Q19");
    ASSERT_TRUE(a);
    // Four other ways to the same file: a symbolic link, a hard link, a "." step, and going up and
    // back down by the folder's own name. Identity belongs to the file reached, not to the text of
    // the path.
    const QString otros[] = {carpeta + u"/enlace.Q19", carpeta + u"/duro.Q19", carpeta + u"/./a.Q19",
                             carpeta + u"/../" + Base(carpeta) + u"/a.Q19"};
    for (const QString &n : otros)
        EXPECT_EQ(IdentidadDe(n), a) << n.toStdString();
    // Differs in letter case alone and is a separate file.
    EXPECT_NE(IdentidadDe(carpeta + u"/A.Q19"), a);
    EXPECT_FALSE(IdentidadDe(carpeta + u"/falta.Q19"));
}

TEST(NombreFichero, PartesYAbsoluto)
{
    // A final slash leaves an empty base, a name without slashes belongs to ".", and the root is
    // its own folder.
    const struct {
        const char *nombre, *base, *carpeta;
    } casos[] = {
        {"/a/b/c.Q19", "c.Q19", "/a/b"}, {"c.Q19", "c.Q19", "."}, {"/c.Q19", "c.Q19", "/"},
        {"carpeta/", "", "carpeta"},     {"/", "", "/"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Base(QString::fromLatin1(c.nombre)), QString::fromLatin1(c.base)) << c.nombre;
        EXPECT_EQ(Carpeta(QString::fromLatin1(c.nombre)), QString::fromLatin1(c.carpeta)) << c.nombre;
    }
    // Worked out step by step: "." is dropped, the double slash counts as one, and ".." takes away
    // "b", leaving "/a/c".
    EXPECT_EQ(Absoluto(u"/a/./b//../c"_qs), u"/a/c"_qs);
    EXPECT_EQ(Absoluto(u"x.Q19"_qs), QDir::currentPath() + u"/x.Q19");
    EXPECT_EQ(Absoluto(u"/"_qs), u"/"_qs);
}

TEST(NombreFichero, FicherosDeUnaCarpetaComoBytes)
{
    QTemporaryDir dir;
    const QByteArray c = QFile::encodeName(dir.path());
    for (const char *n : {"b.Q19", "A.q19", "Mu\xf1oz.Q19", ".oculto.Q19", "a.Q19"})
        Crear(c + '/' + n, "x");
    ASSERT_EQ(::mkdir(QByteArray(c + "/carpeta.Q19").constData(), 0755), 0);
    ASSERT_EQ(::symlink("b.Q19", QByteArray(c + "/enlace.Q19").constData()), 0);
    // A link to nothing. It must be left out of the list, like the folder above and the hidden
    // file, while the link to b.Q19 stays in.
    ASSERT_EQ(::symlink("no-hay", QByteArray(c + "/roto.Q19").constData()), 0);
    const QStringList f = Ficheros(Decodificar(c));
    QByteArrayList bytes;
    for (const QString &n : f)
        bytes.append(Codificar(n));
    // The order ignores letter case: by plain bytes "Mu" would come before "a". Between A.q19 and
    // a.Q19 the capital goes first. Comparing encoded bytes shows that F1 came through unchanged.
    EXPECT_EQ(bytes, (QByteArrayList{"A.q19", "a.Q19", "b.Q19", "enlace.Q19", "Mu\xf1oz.Q19"}));
    // Each name opens as it is.
    for (const QString &n : f) {
        // The list holds names without their folder, so it has to be put in front.
        QFile fichero;
        EXPECT_TRUE(AbrirLectura(fichero, Decodificar(c) + u'/' + n)) << Codificar(n).constData();
    }
    ::unlink(QByteArray(c + "/Mu\xf1oz.Q19").constData());
    // A folder that does not exist gives an empty list, the same as one without files.
    EXPECT_TRUE(Ficheros(Decodificar(c + "/no-existe")).isEmpty());
}
