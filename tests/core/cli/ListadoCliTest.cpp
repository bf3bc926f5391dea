// q19 listado, end to end: the real command, without a display, writing a PDF that is
// read back as text.
#include "Registros.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <dirent.h>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Fixtura;

namespace {
struct Resultado {
    int codigo = -1;
    QString err;
};

// Runs q19 as on a server: no display and no platform chosen.
Resultado Q19Listado(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As on a server reached by ssh or cron: no display and no runtime folder.
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_Q19), QStringList{QStringLiteral("listado")} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Runs a shell line in the folder, q19 as $0: names go to q19 as the exact bytes a
// terminal gives.
Resultado EnBash(const QString &carpeta, const QString &orden)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), orden, QStringLiteral(UNIRQ19_Q19)});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLatin1(p.readAllStandardOutput() + p.readAllStandardError())};
}

// The names in a folder as the file system holds them (QDir would decode them).
std::set<std::string> Nombres(const QString &carpeta)
{
    std::set<std::string> r;
    if (DIR *d = ::opendir(QFile::encodeName(carpeta).constData())) {
        while (const dirent *e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                r.insert(e->d_name);
        ::closedir(d);
    }
    return r;
}

QString TextoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct q19Listado : ::testing::Test {
    void SetUp() override
    {
        QByteArrayList b = RemesaSimple({2500, 0}, QStringLiteral("b"));
        for (QByteArray &l : b)
            if (Q19::EsAdeudoListable(l) && Q19::Leer(l, Q19::R03::Referencia).startsWith(u"b1"))
                Q19::Escribir(l, Q19::R03::NombreDeudor, QStringView(u"SEGUNDA REMESA"));
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"),
                           RemesaSimple({1234, 100000}, QStringLiteral("a")));
        this->b = EscribirRemesa(dir.path(), QStringLiteral("b.q19"), b);
        pdf = dir.filePath(QStringLiteral("listado.pdf"));
    }
    QTemporaryDir dir;
    QString a, b, pdf;
};

TEST_F(q19Listado, UneEImprimeElListadoEnPdf)
{
    const Resultado r = Q19Listado({QStringLiteral("-o"), pdf, a, b});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QString texto = TextoPdf(pdf);
    for (const char *t : {"Remesa al Cobro", "Página 1", "ACADEMIA DE PRUEBA SL", "12,34", "1.000,00",
                          "25,00", "SEGUNDA REMESA", "Total", "1.037,34", "(4 recibos)", "Fichero:", "B.Q19"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Referencia")));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));

    ASSERT_EQ(Q19Listado({QStringLiteral("--referencia"), QStringLiteral("-o"), pdf, a, b}).codigo, 0);
    const QString con = TextoPdf(pdf);
    EXPECT_TRUE(con.contains(QStringLiteral("Referencia")));
    EXPECT_TRUE(con.contains(QStringLiteral("b2")));
}

// Figures on paper keep every digit, in the rows and in the total, and the summary
// counts the whole remittance.
TEST_F(q19Listado, CifrasEnterasEnElPdf)
{
    const QString grande = EscribirRemesa(dir.path(), QStringLiteral("grande.q19"),
                                          RemesaSimple({12508550000, 99999999999}, QStringLiteral("g")));
    const Resultado r = Q19Listado({QStringLiteral("-o"), pdf, grande});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QString texto = TextoPdf(pdf);
    for (const char *t : {"125.085.500,00", "999.999.999,99", "1.125.085.499,99", "(2 recibos)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The listing goes through an unnamed file aside: a file named like the old
// "SALIDA.part", even an input, is never touched, and nothing is left beside it.
TEST_F(q19Listado, EscribeSinFicheroApartePropio)
{
    const QString parte = pdf + QStringLiteral(".part");
    ASSERT_TRUE(QFile::copy(a, parte));
    const Resultado r = Q19Listado({QStringLiteral("-o"), pdf, parte, b});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(LeerBytes(parte), LeerBytes(a));
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("1.037,34")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4) << "a, b, su copia y el PDF";
}

// A name in Latin-1, as an older system or a copied disk gives it: the listing
// goes to exactly those bytes, not to a name Qt made of them.
TEST_F(q19Listado, NombreQueNoEsUtf8)
{
    const Resultado r = EnBash(dir.path(), QStringLiteral("\"$0\" listado -o $'sal\\xf1.pdf' a.q19 b.q19"));
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(Nombres(dir.path()), (std::set<std::string>{"a.q19", "b.q19", "sal\xf1.pdf"}));
    const Resultado texto = EnBash(dir.path(), QStringLiteral("pdftotext -layout $'sal\\xf1.pdf' -"));
    EXPECT_EQ(texto.codigo, 0) << texto.err.toStdString();
    EXPECT_TRUE(texto.err.contains(QStringLiteral("1.037,34"))) << texto.err.toStdString();
    // QTemporaryDir cannot remove names it cannot decode.
    ::unlink(QByteArray(QFile::encodeName(dir.path()) + "/sal\xf1.pdf").constData());
}

// A listing that fails while being written (here the file size limit, as a full
// disk would) says so, keeps the old listing as it was and leaves nothing beside it.
TEST_F(q19Listado, UnListadoFallidoNoDejaNada)
{
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    // Ignored, the signal of the limit turns into a failed write (EFBIG).
    const Resultado r =
        EnBash(dir.path(),
               QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" listado -o listado.pdf a.q19 b.q19"));
    EXPECT_EQ(r.codigo, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("q19: no se ha escrito listado.pdf: ")))
        << r.err.toStdString();
    EXPECT_EQ(LeerBytes(pdf), QByteArray("viejo"));
    EXPECT_EQ(Nombres(dir.path()), (std::set<std::string>{"a.q19", "b.q19", "listado.pdf"}));
}

TEST_F(q19Listado, ErroresDeUsoYFicherosRechazados)
{
    const QString notas = dir.filePath(QStringLiteral("notas.q19"));
    {
        QFile f(notas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Notas de la remesa\r\n");
    }
    struct Caso {
        const char *que;
        QStringList args;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {"sin salida", {a}, 2, "Uso:"},
        {"sin ficheros", {QStringLiteral("-o"), pdf}, 2, "Uso:"},
        {"opción desconocida",
         {QStringLiteral("-x"), QStringLiteral("-o"), pdf, a},
         2,
         "q19: opción desconocida"},
        {"fichero que no es Q19", {QStringLiteral("-o"), pdf, a, notas}, 1, "no parece ser tipo Q19"},
        {"fichero que no existe", {QStringLiteral("-o"), pdf, dir.filePath(QStringLiteral("no.q19"))}, 1, ""},
        {"salida sobre una entrada", {QStringLiteral("-o"), a, a, b}, 1, "uno de los archivos de entrada"},
        {"carpeta de salida inexistente",
         {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/l.pdf")), a},
         1,
         "q19: no se ha escrito " /* path */},
        {"carpeta de salida inexistente, con su motivo",
         {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/l.pdf")), a},
         1,
         "l.pdf: no existe la carpeta\n"},
        {"salida que es una carpeta", {QStringLiteral("-o"), dir.path(), a}, 1, "es una carpeta"},
    };
    for (const Caso &c : casos) {
        const Resultado r = Q19Listado(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.que << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << c.que << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.que;
        EXPECT_FALSE(r.err.contains(QStringLiteral("QPainter"))) << c.que << ": " << r.err.toStdString();
    }
    EXPECT_EQ(LeerBytes(a).left(2), QByteArray("01")) << "la remesa de entrada sigue intacta";
}
TEST_F(q19Listado, LineaFinalCallarYSalidaQueNoEsFichero)
{
    const Resultado r = Q19Listado({QStringLiteral("-o"), pdf, a, b});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("q19: escrito %1: 4 adeudos, total 1.037,34 €\n").arg(pdf)))
        << r.err.toStdString();
    const Resultado q = Q19Listado({QStringLiteral("-q"), QStringLiteral("-o"), pdf, a, b});
    ASSERT_EQ(q.codigo, 0) << q.err.toStdString();
    EXPECT_FALSE(q.err.contains(QStringLiteral("escrito"))) << q.err.toStdString();
    // Nothing else either: none of Qt's own English notes.
    EXPECT_EQ(q.err, QString());

    QFile::remove(pdf);
    for (const QString &salida : QStringList{dir.path() + u'/', dir.path(), QStringLiteral("/")}) {
        const Resultado c = Q19Listado({QStringLiteral("-o"), salida, a});
        EXPECT_EQ(c.codigo, 1) << salida.toStdString();
        EXPECT_TRUE(c.err.contains(QStringLiteral("es una carpeta, no un archivo"))) << c.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".pdf"))));
}
} // namespace

namespace {
// The listing prints through the window library; q19 itself must start without it,
// and without the companion it says why instead of failing in silence.
TEST(q19SinVentanas, SoloElProgramaDeListadosCargaLaBibliotecaDeVentanas)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_Q19), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString cargadas = QString::fromLocal8Bit(p.readAllStandardOutput());
    ASSERT_TRUE(cargadas.contains(QStringLiteral("libQt6Core"))) << cargadas.toStdString();
    for (const char *b : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libcups", "libQt6Network"})
        EXPECT_FALSE(cargadas.contains(QString::fromLatin1(b))) << b;
}

TEST(q19SinVentanas, SinElProgramaDeListadosLoDiceYNoEscribeNada)
{
    QTemporaryDir dir;
    const QString q19 = dir.filePath(QStringLiteral("q19"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(UNIRQ19_Q19), q19));
    const QString a =
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({1234}, QStringLiteral("a")));
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    QProcess p;
    p.start(q19, {QStringLiteral("listado"), QStringLiteral("-o"), pdf, a});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                    .startsWith(QStringLiteral("q19: no se puede imprimir el listado: el programa ")));
    EXPECT_FALSE(QFile::exists(pdf));

    // Usage is checked first, and reads as for every other subcommand.
    p.start(q19, {QStringLiteral("listado"), a});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("q19 unir ["))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("q19 comprobar"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("q19 listado [--referencia]"))) << err.toStdString();
}
} // namespace

namespace {
// The loader's own failure, as q19 sees it: English on standard error before the
// companion's first byte, and status 127.
TEST(q19SinVentanas, UnCompanieroQueNoArrancaSeDiceEnEspanol)
{
    const struct {
        const char *dice;
        const char *razon;
    } casos[] = {
        {"error while loading shared libraries: libQt6Gui.so.6: failed to map segment from shared object",
         "no ha podido arrancar: no queda memoria"},
        {"error while loading shared libraries: libQt6Gui.so.6: cannot open shared object file: No such file",
         "no ha podido arrancar: le falta una de sus bibliotecas"},
        {"Segmentation fault", "no ha podido arrancar"},
    };
    for (const auto &c : casos) {
        QTemporaryDir dir;
        const QString q19 = dir.filePath(QStringLiteral("q19"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(UNIRQ19_Q19), q19));
        const QString companero = dir.filePath(QStringLiteral("q19-listado"));
        {
            QFile f(companero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("#!/bin/sh\necho \"$0: ") + c.dice + "\" >&2\nexit 127\n");
        }
        ASSERT_TRUE(QFile::setPermissions(companero, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString a =
            EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({1234}, QStringLiteral("a")));
        QProcess p;
        p.start(q19, {QStringLiteral("listado"), QStringLiteral("-o"), dir.filePath(u"l.pdf"_qs), a});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_EQ(err, QStringLiteral("q19: no se puede imprimir el listado: el programa %1 %2\n")
                           .arg(companero, QString::fromUtf8(c.razon)));
        EXPECT_FALSE(QFile::exists(dir.filePath(u"l.pdf"_qs)));
    }
}

// Whatever the memory the listing is given, it ends as the other commands do: a
// listing, or one Spanish line and status 1, never an abort or another language,
// and nothing left behind.
TEST(q19SinVentanas, PocaMemoriaTerminaEnEspanolYSinRestos)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any of these limits";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any of these limits";
#endif
#endif
    QTemporaryDir dir, temporal;
    const QString a =
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({1234, 5678}, QStringLiteral("a")));
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    int listados = 0, sinMemoria = 0;
    for (rlim_t kb = 60000; kb <= 240000; kb += 3000) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temporal.path());
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([kb] {
            rlimit r{};
            r.rlim_cur = r.rlim_max = kb * 1024;
            ::setrlimit(RLIMIT_AS, &r);
        });
        p.start(QStringLiteral(UNIRQ19_Q19), {QStringLiteral("listado"), QStringLiteral("-o"), pdf, a});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 127 &&
            err.startsWith(QStringLiteral(UNIRQ19_Q19) + u':'))
            continue; // too little for q19 itself to load: nothing of ours ran
        const std::string que = std::to_string(kb) + " KB: " + err.toStdString();
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << que;
        if (p.exitCode() == 0) {
            ++listados;
            EXPECT_TRUE(QFile::remove(pdf)) << que;
        } else {
            ++sinMemoria;
            EXPECT_EQ(p.exitCode(), 1) << que;
            EXPECT_FALSE(QFile::exists(pdf)) << que;
        }
        for (const QString &l : err.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(l.startsWith(u"q19: "_qs)) << que;
        EXPECT_FALSE(err.contains(u"terminate"_qs) || err.contains(u"bad_alloc"_qs) ||
                     err.contains(u"error while"_qs))
            << que;
        EXPECT_EQ(Nombres(dir.path()), (std::set<std::string>{"a.q19"})) << que;
        EXPECT_TRUE(QDir(temporal.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << que;
    }
    EXPECT_GT(listados, 0) << "some limit is enough for the listing";
    EXPECT_GT(sinMemoria, 0) << "some limit is too little";
}
} // namespace
