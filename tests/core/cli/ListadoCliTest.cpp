// q19 listado, end to end: the real command, without a display, writing a PDF that is
// read back as text.
#include "Registros.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_Q19), QStringList{QStringLiteral("listado")} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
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
        {"opción desconocida", {QStringLiteral("-x"), QStringLiteral("-o"), pdf, a}, 2, "Opción desconocida"},
        {"fichero que no es Q19", {QStringLiteral("-o"), pdf, a, notas}, 1, "no parece ser tipo Q19"},
        {"fichero que no existe", {QStringLiteral("-o"), pdf, dir.filePath(QStringLiteral("no.q19"))}, 1, ""},
        {"salida sobre una entrada", {QStringLiteral("-o"), a, a, b}, 1, "uno de los archivos de entrada"},
        {"carpeta de salida inexistente",
         {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/l.pdf")), a},
         1,
         "No se pudo escribir el listado"},
    };
    for (const Caso &c : casos) {
        const Resultado r = Q19Listado(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.que << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensaje))) << c.que << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.que;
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

    QFile::remove(pdf);
    for (const QString &salida : QStringList{dir.path() + u'/', dir.path(), QStringLiteral("/")}) {
        const Resultado c = Q19Listado({QStringLiteral("-o"), salida, a});
        EXPECT_EQ(c.codigo, 1) << salida.toStdString();
        EXPECT_TRUE(c.err.contains(QStringLiteral("no una carpeta"))) << c.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".pdf"))));
}
} // namespace
