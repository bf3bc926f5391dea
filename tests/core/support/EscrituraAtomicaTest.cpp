// Whole-or-nothing writes: the target changes only on Confirmar, no temporary file
// is left behind, and failures carry their reason in Spanish.
#include "support/EscrituraAtomica.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray Leer(const QString &ruta)
{
    QFile f;
    return NombreFichero::AbrirLectura(f, ruta) ? f.readAll() : QByteArray("<ninguno>");
}
QStringList Contenido(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST(EscrituraAtomica, SustituyeSoloAlConfirmar)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("r.Q19"));
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    ::chmod(QFile::encodeName(destino).constData(), 0640);
    {
        EscrituraAtomica e(destino);
        ASSERT_TRUE(e.Abrir());
        ASSERT_TRUE(e.Escribir(QByteArray("nuevo contenido")));
        EXPECT_EQ(Leer(destino), "viejo"); // not yet
        EXPECT_EQ(Contenido(dir).size(), 2);
        ASSERT_TRUE(e.Confirmar());
    }
    EXPECT_EQ(Leer(destino), "nuevo contenido");
    EXPECT_EQ(Contenido(dir), QStringList{u"r.Q19"_qs});
    struct stat s;
    ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u) << "the old file's mode is kept";

    // Abandoned before Confirmar: the old contents stay and nothing is left over.
    for (bool cancelar : {true, false}) {
        EscrituraAtomica e(destino);
        ASSERT_TRUE(e.Abrir());
        ASSERT_TRUE(e.Escribir(QByteArray("a medias")));
        if (cancelar)
            e.Cancelar();
    }
    EXPECT_EQ(Leer(destino), "nuevo contenido");
    EXPECT_EQ(Contenido(dir), QStringList{u"r.Q19"_qs});
}

TEST(EscrituraAtomica, NombreNoUtf8SeEscribeTalCual)
{
    QTemporaryDir dir;
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/sal\xf1.Q19";
    EscrituraAtomica e(NombreFichero::Decodificar(bytes));
    ASSERT_TRUE(e.Abrir());
    ASSERT_TRUE(e.Escribir(QByteArray("x")));
    ASSERT_TRUE(e.Confirmar());
    struct stat s;
    EXPECT_EQ(::stat(bytes.constData(), &s), 0) << "exactly the bytes given";
    EXPECT_EQ(Leer(NombreFichero::Decodificar(bytes)), "x");
    ::unlink(bytes.constData()); // QTemporaryDir cannot decode it
}

TEST(EscrituraAtomica, FallosConSuRazon)
{
    QTemporaryDir dir;
    const struct {
        QString destino;
        int error;
    } casos[] = {
        {dir.filePath(QStringLiteral("no/hay/carpeta.Q19")), ENOENT},
        {dir.path(), EISDIR},
        {dir.path() + u'/', EISDIR},
        {QStringLiteral("/"), EISDIR},
        {dir.filePath(QString(300, u'x')), ENAMETOOLONG},
    };
    for (const auto &c : casos) {
        EscrituraAtomica e(c.destino);
        EXPECT_FALSE(e.Abrir()) << c.destino.toStdString();
        EXPECT_EQ(e.Error(), c.error) << c.destino.toStdString();
        EXPECT_FALSE(e.Escribir(QByteArray("x")));
        EXPECT_FALSE(e.Confirmar());
        EXPECT_EQ(e.Razon(), RazonSistema::Texto(c.error));
    }
    EXPECT_TRUE(Contenido(dir).isEmpty());
}

TEST(EscrituraAtomica, DiscoLlenoNoDejaNada)
{
    // /dev/full fails every write with ENOSPC; its folder cannot take a temporary
    // file for a non-root user, so the failure may come at Abrir instead.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("lleno.Q19"));
    ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(destino + u".enlace").constData()), 0);
    EscrituraAtomica e(destino);
    ASSERT_TRUE(e.Abrir());
    // Swap the temporary file for the full device under the same descriptor number.
    const int lleno = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(lleno, 0);
    ASSERT_GE(::dup2(lleno, e.Descriptor()), 0);
    ::close(lleno);
    EXPECT_FALSE(e.Escribir(QByteArray(4096, 'x')));
    EXPECT_EQ(e.Error(), ENOSPC);
    EXPECT_EQ(e.Razon(), u"no queda espacio en el disco"_qs);
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_EQ(Contenido(dir), QStringList{u"lleno.Q19.enlace"_qs});
}

TEST(RazonSistema, EspanolNuncaElTextoDelSistema)
{
    for (int codigo : {ENOENT, EACCES, ENOSPC, EROFS, EISDIR, ENOTDIR, ENAMETOOLONG, EIO, 9999}) {
        const QString t = RazonSistema::Texto(codigo);
        EXPECT_FALSE(t.isEmpty());
        EXPECT_NE(t, QString::fromLocal8Bit(std::strerror(codigo))) << codigo;
        EXPECT_FALSE(t.contains(u"No such") || t.contains(u"Permission") || t.contains(u"denied")) << codigo;
    }
}

TEST(EscrituraAtomica, UnQFileSobreElDescriptor)
{
    // How a writer that needs a QIODevice uses it.
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("x.xml"));
    EscrituraAtomica e(destino);
    ASSERT_TRUE(e.Abrir());
    {
        QFile f;
        ASSERT_TRUE(f.open(e.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle));
        f.write("<a/>");
        ASSERT_TRUE(f.flush());
    }
    EXPECT_FALSE(QFile::exists(destino));
    ASSERT_TRUE(e.Confirmar());
    EXPECT_EQ(Leer(destino), "<a/>");
    EXPECT_EQ(Contenido(dir), QStringList{u"x.xml"_qs});
}
