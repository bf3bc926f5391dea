// q19 comprobar, end to end: output lines, their order, the summary and the exit
// status, on files written to a temporary folder.
#include "OrdenQ19.h"
#include "Registros.h"
#include "check/Comprobar.h"
#include "support/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
using Salida = SalidaQ19;

Salida Comprobar(const QStringList &args, const QString &carpeta)
{
    return EjecutarQ19(QStringList{QStringLiteral("comprobar")} + args, carpeta);
}

// A remittance collected far ahead, so that no "anterior a hoy" aviso depends on the day.
QByteArrayList Futura(std::initializer_list<qint64> importes, const QString &prefijo)
{
    QByteArrayList l = RemesaSimple(importes, prefijo);
    for (QByteArray &r : l) {
        if (Q19::EsTipo(r, "02"))
            Q19::Escribir(r, Q19::R02::FechaCobro, QByteArrayView("20991231"));
        if (Q19::EsTipo(r, "04"))
            Q19::Escribir(r, Q19::R04::FechaCobro, QByteArrayView("20991231"));
    }
    return l;
}

void Escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct ComprobarCli : ::testing::Test {
    void SetUp() override
    {
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), Futura({1500, 2500}, QStringLiteral("a")));
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(ComprobarCli, CleanFileExitsZero)
{
    const Salida s = Comprobar({QStringLiteral("a.q19")}, dir.path());
    EXPECT_EQ(s.codigo, 0) << s.out.toStdString();
    EXPECT_EQ(s.out, QStringLiteral("Sin errores ni avisos en 1 fichero\n"));
    EXPECT_TRUE(s.err.isEmpty());
}

// Bare LF ends and a blank line: line numbers count every line end. The second file
// repeats a reference of the first; a file that is no remittance is line 0.
TEST_F(ComprobarCli, FindingsInFileAndLineOrder)
{
    QByteArrayList b = Futura({700}, QStringLiteral("b"));
    Q19::Escribir(b[2], Q19::R03::Referencia, QByteArrayView(QByteArray("a2").leftJustified(35)));
    Q19::Escribir(b[2], Q19::R03::CuentaDeudor, QByteArrayView("ES7921000813610123456788"));
    b.insert(2, QByteArray());
    Escribir(dir.filePath(QStringLiteral("b.q19")), b.join('\n') + '\n');
    Escribir(dir.filePath(QStringLiteral("notas.txt")), "Notas de la remesa\r\n");

    const Salida s = Comprobar(
        {QStringLiteral("a.q19"), QStringLiteral("notas.txt"), QStringLiteral("./b.q19")}, dir.path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(
        s.out,
        QStringLiteral(
            "notas.txt:0: error: !!! El archivo no parece ser tipo Q19 ¡¡¡\n"
            "./b.q19:3: error: línea vacía\n"
            "./b.q19:4: error: referencia del adeudo a2 (DEUDOR DE PRUEBA) repetida (ya en la a.q19:4)\n"
            "./b.q19:4: error: IBAN del adeudo a2 (DEUDOR DE PRUEBA), ES79 2100 0813 6101 2345 6788: "
            "dígitos de control "
            "incorrectos\n"
            "4 errores y 0 avisos en 3 ficheros\n"));
}

TEST_F(ComprobarCli, StrictCountsAvisos)
{
    QByteArrayList c = Futura({900}, QStringLiteral("c"));
    Q19::Escribir(c[2], Q19::R03::NombreDeudor, QStringView(QStringLiteral("MUÑOZ").leftJustified(70)));
    EscribirRemesa(dir.path(), QStringLiteral("c.q19"), c);
    const QString aviso = QStringLiteral(
        "c.q19:3: aviso: nombre del deudor del adeudo c1, MUÑOZ: caracteres fuera del juego SEPA: Ñ\n"
        "0 errores y 1 aviso en 1 fichero\n");
    Salida s = Comprobar({QStringLiteral("c.q19")}, dir.path());
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, aviso);
    s = Comprobar({QStringLiteral("--estricto"), QStringLiteral("c.q19")}, dir.path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.out, aviso);
}

TEST_F(ComprobarCli, UsageAndRepeatedNames)
{
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("--estricto")},
                                    QStringList{QStringLiteral("--rapido"), QStringLiteral("a.q19")}}) {
        const Salida s = Comprobar(args, dir.path());
        EXPECT_EQ(s.codigo, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(s.out.isEmpty());
        EXPECT_TRUE(s.err.contains(QStringLiteral("q19 comprobar"))) << s.err.toStdString();
    }
    // Named twice, checked once: its references do not repeat themselves.
    const Salida s = Comprobar({QStringLiteral("a.q19"), dir.filePath(QStringLiteral("a.q19"))}, dir.path());
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, QStringLiteral("Sin errores ni avisos en 1 fichero\n"));
    // A missing file is an error on line 0.
    const Salida f = Comprobar({QStringLiteral("falta.q19")}, dir.path());
    EXPECT_EQ(f.codigo, 1);
    EXPECT_EQ(
        f.out,
        QStringLiteral("falta.q19:0: error: No se puede leer el archivo: no existe el archivo o la carpeta\n"
                       "1 error y 0 avisos en 1 fichero\n"));
}

// A report too big for the findings' memory budget: they go to disk in runs and come
// back merged, the same lines in the same order as the check held in memory gives,
// with a rejected file still where it was named and the summary over all of them.
TEST_F(ComprobarCli, ABigReportIsTheHeldChecksLineForLine)
{
    const QByteArrayList grande = RemesaConFallos(15000, QStringLiteral("g"));
    QByteArrayList c = RemesaConFallos(40, QStringLiteral("g")); // its references repeat the big one's
    EscribirRemesa(dir.path(), QStringLiteral("grande.q19"), grande);
    EscribirRemesa(dir.path(), QStringLiteral("c.q19"), c);
    Escribir(dir.filePath(QStringLiteral("notas.txt")), "Notas de la remesa\r\n");

    const QList<Q19::Hallazgo> held = Q19::ComprobarRemesa(
        {{QStringLiteral("grande.q19"), grande}, {QStringLiteral("c.q19"), c}}, QDate::currentDate());
    ASSERT_GT(held.size(), 40000);
    QString esperada;
    bool rechazo = false;
    for (const Q19::Hallazgo &h : held) {
        if (!rechazo && h.fichero == u"c.q19")
            esperada += QStringLiteral("notas.txt:0: error: !!! El archivo no parece ser tipo Q19 ¡¡¡\n");
        rechazo = rechazo || h.fichero == u"c.q19";
        esperada += Q19::TextoHallazgo(h) + u'\n';
    }
    ASSERT_TRUE(rechazo);
    esperada += Q19::ResumenHallazgos(Q19::ContarErrores(held) + 1, Q19::ContarAvisos(held), 3) + u'\n';

    const Salida s = Comprobar(
        {QStringLiteral("grande.q19"), QStringLiteral("notas.txt"), QStringLiteral("c.q19")}, dir.path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
    EXPECT_EQ(s.out.size(), esperada.size());
    EXPECT_TRUE(s.out == esperada);
}
