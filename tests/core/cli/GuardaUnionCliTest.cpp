// q19 unir and q19 listado before merging a file of another creditor in any of its
// groups (refused unless --forzar, then kept as a creditor of its own) or of another
// collection date (kept as a group of its own; under --cabecera-unica moved, with a
// warning).
#include "OrdenQ19.h"
#include "Registros.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
using Salida = SalidaQ19;

// The offscreen platform lets listado run where there is no display. The folder argument is left
// empty, so callers name the files by the full paths that SetUp and Ruta give.
Salida Ejecutar(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return EjecutarQ19(args, {}, env);
}

// Fields are fixed width: SetUp pads this to 35 characters before writing it, and the checks trim
// what they read back before comparing.
const QString Otro = QStringLiteral("ES45000B26547317");

// Four one-debit inputs built from the same base, where each differs from a.q19 in the one thing
// its test is about; segundo.q19 has a further group added. The prefix given to RemesaSimple
// starts each reference (a1, o1, f1, s1), so FormaDe shows where each debit ended up.
struct GuardaUnionCli : ::testing::Test {
    void SetUp() override
    {
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({100}, QStringLiteral("a")));
        QByteArrayList l = RemesaSimple({200}, QStringLiteral("o"));
        for (QByteArray &r : l) {
            // Only the header changes here; the 04 and 05 records stay as RemesaSimple made them.
            if (Q19::EsTipo(r, "02"))
                Q19::Escribir(r, Q19::R02::IdAcreedor, QStringView(Otro.leftJustified(35)));
        }
        otro = EscribirRemesa(dir.path(), QStringLiteral("otro.q19"), l);
        l = RemesaSimple({300}, QStringLiteral("f"));
        for (QByteArray &r : l) {
            if (Q19::EsTipo(r, "02"))
                Q19::Escribir(r, Q19::R02::FechaCobro, QByteArrayView("20260120"));
        }
        fecha = EscribirRemesa(dir.path(), QStringLiteral("fecha.q19"), l);
        // The first group is the workbench's creditor; only the second is another.
        l = RemesaSimple({400}, QStringLiteral("s"));
        // Each insert shifts the lines after it, so 4, 5 and 6 in ascending order put the new 02,
        // 03 and 04 in a row, right behind the first group's 04.
        l.insert(4, Registro02().acreedor(Otro));
        l.insert(5, Registro03().referencia(QStringLiteral("s9")).importe(9));
        l.insert(6, Registro04());
        segundo = EscribirRemesa(dir.path(), QStringLiteral("segundo.q19"), l);
    }
    // Types and references of a file written by q19.
    QString FormaDe(const char *n) const { return Forma(LineasDeFichero(Ruta(n))); }
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    QTemporaryDir dir;
    QString a, otro, fecha, segundo;
};
} // namespace

TEST_F(GuardaUnionCli, AnotherCreditorIsRefusedUnlessForced)
{
    // Both commands must apply the same guard, so each goes through the refused and the forced run
    // with its own output name.
    struct {
        const char *orden;
        const char *salida;
    } ordenes[] = {{"unir", "junta.Q19"}, {"listado", "listado.pdf"}};
    for (const auto &o : ordenes) {
        const QString orden = QString::fromLatin1(o.orden);
        Salida s = Ejecutar({orden, QStringLiteral("-o"), Ruta(o.salida), a, otro});
        EXPECT_EQ(s.codigo, 1) << o.orden;
        EXPECT_TRUE(s.err.contains(otro + QStringLiteral(": error: acreedor ") + Otro +
                                   QStringLiteral(" distinto del de la remesa, ES11000B12345674")))
            << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("--forzar"))) << s.err.toStdString();
        // This has to come before the forced run, which writes to the same path: the file found
        // afterwards can then only be the forced run's.
        EXPECT_FALSE(QFile::exists(Ruta(o.salida))) << o.orden;

        s = Ejecutar({orden, QStringLiteral("--forzar"), QStringLiteral("-o"), Ruta(o.salida), a, otro});
        EXPECT_EQ(s.codigo, 0) << o.orden << s.err.toStdString();
        // Forcing does not silence the finding: it goes from error to aviso and the status from 1
        // to 0.
        EXPECT_TRUE(s.err.contains(QStringLiteral(": aviso: acreedor ") + Otro)) << s.err.toStdString();
        EXPECT_TRUE(QFile::exists(Ruta(o.salida))) << o.orden;
    }
    // The forced file's debit is in, under its own creditor's block.
    EXPECT_EQ(FormaDe("junta.Q19"), QStringLiteral("01 02 a1 04 05 02 o1 04 05 99"));
    const QByteArrayList l = LineasDeFichero(Ruta("junta.Q19"));
    // Lines count from 0: the first block ends with its 05 at 4, and the second has its 02 at 5,
    // o1 at 6, 04 at 7 and 05 at 8. SetUp wrote Otro in the 02 alone, so the totals must carry it
    // as well.
    EXPECT_EQ(Q19::Leer(l[5], Q19::R02::IdAcreedor).trimmed(), Otro);
    EXPECT_EQ(Q19::Leer(l[7], Q19::R04::IdAcreedor).trimmed(), Otro);
    EXPECT_EQ(Q19::Leer(l[8], Q19::R05::IdAcreedor).trimmed(), Otro);
    EXPECT_EQ(Q19::Leer(l[4], Q19::R05::IdAcreedor).trimmed(), QStringLiteral("ES11000B12345674"));

    // Under one header, as the merge was before groups: everything under the first 02.
    const Salida u =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("--forzar"), QStringLiteral("--cabecera-unica"),
                  QStringLiteral("-o"), Ruta("unica.Q19"), a, otro});
    EXPECT_EQ(u.codigo, 0) << u.err.toStdString();
    // With a single 02 there is a single 04 and 05 too, and o1 follows a1 directly.
    EXPECT_EQ(FormaDe("unica.Q19"), QStringLiteral("01 02 a1 o1 04 05 99"));
}

TEST_F(GuardaUnionCli, EveryHeaderOfTheFileIsLookedAt)
{
    for (const char *orden : {"unir", "listado", "xml"}) {
        const Salida s =
            Ejecutar({QString::fromLatin1(orden), QStringLiteral("-o"), Ruta("s.out"), a, segundo});
        EXPECT_EQ(s.codigo, 1) << orden;
        // The first 02 of segundo.q19 matches a.q19, so a check that stopped there would report
        // nothing.
        EXPECT_TRUE(s.err.contains(segundo + QStringLiteral(": error: acreedor ") + Otro))
            << s.err.toStdString();
        // The output name has no usual extension, so names with one added are looked for as well.
        EXPECT_FALSE(QFile::exists(Ruta("s.out")) || QFile::exists(Ruta("s.out.Q19")) ||
                     QFile::exists(Ruta("s.out.xml")))
            << orden;
    }
    const Salida f = Ejecutar({QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("--forzar"),
                               QStringLiteral("-o"), Ruta("s.Q19"), a, segundo});
    EXPECT_EQ(f.codigo, 0) << f.err.toStdString();
    // The file is split by group: s1 shares creditor and date with a1 and joins its group, while
    // s9 gets a block with its own 05.
    EXPECT_EQ(FormaDe("s.Q19"), QStringLiteral("01 02 a1 s1 04 05 02 s9 04 05 99"));
}

TEST_F(GuardaUnionCli, AnotherCollectionDateKeepsItsGroupOrWarnsUnderOneHeader)
{
    // -q: the success line is not what this is about.
    const Salida s = Ejecutar(
        {QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("junta.Q19"), a, fecha});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
    // A new date opens another 02 to 04 group, but the creditor is the same, so one 05 closes
    // both; another creditor would have brought a second 05.
    EXPECT_EQ(FormaDe("junta.Q19"), QStringLiteral("01 02 a1 04 02 f1 04 05 99"));

    const Salida u =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("--cabecera-unica"),
                  QStringLiteral("-o"), Ruta("unica.Q19"), a, fecha});
    EXPECT_EQ(u.codigo, 0) << u.err.toStdString();
    // Compared whole, so the warning must be the only line: -q drops the success line but not an
    // aviso. The field's 20260120 is shown as 20/01/2026.
    EXPECT_EQ(u.err, fecha + QStringLiteral(": aviso: fecha de cobro 20/01/2026 distinta de la de la remesa, "
                                            "15/01/2026\n"));
    EXPECT_EQ(FormaDe("unica.Q19"), QStringLiteral("01 02 a1 f1 04 05 99"));
    // The same creditor and date: not a word.
    const Salida t =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("dos.Q19"), a, a});
    // The same file is given twice, which is no error; only the status and the silence are
    // checked, not the merged lines.
    EXPECT_EQ(t.codigo, 0);
    EXPECT_TRUE(t.err.isEmpty()) << t.err.toStdString();
}
