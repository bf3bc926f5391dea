/*
 * Checks that the total records of a remittance are recomputed from its debits, and that the text
 * of an amount field is read as cents by lenient rules. Recalcular loads lines into a Remesa,
 * recomputes and hands the lines back; TotalesDe turns a total line into numbers, and some tests
 * compare the raw digits to fix the padding as well. Tests that listen to signals or recompute the
 * same remittance twice keep the Remesa themselves. Results are matched by line position, so the
 * order of the records in each list matters.
 */
#include "ImprimirQt.h"
#include "Registros.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <gtest/gtest.h>

using namespace Fixtura;
using Q19::Leer;

namespace {
// What one total line should say, with the amount in cents.
struct Esperado {
    qint64 importe;
    qint64 adeudos;
    // Counts lines, the total line itself included. For 01, 02, two debits, 04, 05 and 99, the 04
    // says 4 (from the 02 to itself), the 05 says 5 and the 99 says 7.
    qint64 registros;
};

// Amount, debits and records of a total line, read back as numbers.
Esperado TotalesDe(const QByteArray &r)
{
    const QByteArrayView t = Q19::TipoDe(r);
    // The 99 layout is the fallback for whatever is not a 04 or a 05, so a line that is no total
    // would be read at meaningless positions. Callers must pass total lines only.
    Q19::Campo im = Q19::R99::Importe, ad = Q19::R99::Adeudos, re = Q19::R99::Registros;
    if (t == "04") {
        im = Q19::R04::Importe, ad = Q19::R04::Adeudos, re = Q19::R04::Registros;
    } else if (t == "05") {
        im = Q19::R05::Importe, ad = Q19::R05::Adeudos, re = Q19::R05::Registros;
    }
    // toLongLong gives 0 for an empty or non-numeric field, so a 0 here does not prove that digits
    // were written. The tests that care about this compare the text.
    return {Leer(r, im).toLongLong(), Leer(r, ad).toLongLong(), Leer(r, re).toLongLong()};
}

// Works on a Remesa of its own and leaves the given list untouched, so a test can compare the
// lines before and after.
QByteArrayList Recalcular(const QByteArrayList &lineas)
{
    Remesa r;
    r.anadir(lineas);
    Q19::RecalcularTotales(r);
    return r.lineas();
}
} // namespace

// Each case lists the expected totals in the order their lines appear. With two dates the 04s
// count 3 and 4 records, the 05 counts 3 + 4 + itself = 8, and the 99 adds the 01 and itself for
// 10. With two creditors the second 05 starts again from zero, while the 99 keeps adding: 5 + 7 =
// 12 cents. A 03 with data code 004 raises the record count but neither the debits nor the amount.
TEST(RecalcularTotales, TableOfRemittances)
{
    const QString d1 = QStringLiteral("20260115"), d2 = QStringLiteral("20260220");
    struct Caso {
        const char *nombre;
        QByteArrayList lineas;
        // Expected totals of each total line, in list order.
        QList<Esperado> totales;
    } casos[] = {
        {"two debits under one header",
         {Registro01(), Registro02(), Registro03().importe(1000), Registro03().importe(2500), Registro04(),
          Registro05(), Registro99()},
         {{3500, 2, 4}, {3500, 2, 5}, {3500, 2, 7}}},
        {"two date groups each with its own 04",
         {Registro01(), Registro02().fechaCobro(d1), Registro03().importe(100), Registro04(),
          Registro02().fechaCobro(d2), Registro03().importe(200), Registro03().importe(300), Registro04(),
          Registro05(), Registro99()},
         {{100, 1, 3}, {500, 2, 4}, {600, 3, 8}, {600, 3, 10}}},
        {"blank amount counts a debit of 0",
         {Registro01(), Registro02(), Registro03().importeTexto(QString()), Registro03().importe(40),
          Registro04(), Registro05(), Registro99()},
         {{40, 2, 4}, {40, 2, 5}, {40, 2, 7}}},
        {"data code 004 is a record but no debit",
         {Registro01(), Registro02(), Registro03().codigoDato(QStringLiteral("004")).importe(999),
          Registro03().importe(1), Registro04(), Registro05(), Registro99()},
         {{1, 1, 4}, {1, 1, 5}, {1, 1, 7}}},
        {"04 without 02 above it",
         {Registro01(), Registro03().importe(70), Registro04(), Registro05(), Registro99()},
         {{70, 1, 2}, {70, 1, 3}, {70, 1, 5}}},
        {"two creditors: 05 resets the creditor sums",
         {Registro01(), Registro02(), Registro03().importe(5), Registro04(), Registro05(), Registro02(),
          Registro03().importe(7), Registro04(), Registro05(), Registro99()},
         {{5, 1, 3}, {5, 1, 4}, {7, 1, 3}, {7, 1, 4}, {12, 2, 10}}},
    };
    for (const Caso &c : casos) {
        const QByteArrayList r = Recalcular(c.lineas);
        // Must hold before the loop, which reads both lists with the same index.
        ASSERT_EQ(r.size(), c.lineas.size()) << c.nombre;
        QList<Esperado> vistos;
        for (qsizetype i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].size(), c.lineas[i].size()) << c.nombre << " line " << i;
            // Totals are gathered for the numeric comparison below; any other line has to come
            // back byte for byte.
            if (Q19::EsTotal(r[i]))
                vistos.append(TotalesDe(r[i]));
            else
                EXPECT_EQ(r[i], c.lineas[i]) << c.nombre << ": only total lines change, line " << i;
        }
        ASSERT_EQ(vistos.size(), c.totales.size()) << c.nombre;
        for (qsizetype i = 0; i < vistos.size(); ++i) {
            EXPECT_EQ(vistos[i].importe, c.totales[i].importe) << c.nombre << " total " << i;
            EXPECT_EQ(vistos[i].adeudos, c.totales[i].adeudos) << c.nombre << " total " << i;
            EXPECT_EQ(vistos[i].registros, c.totales[i].registros) << c.nombre << " total " << i;
        }
    }
}

// A 04 names its group's creditor and date, whatever it held: a 04 of another creditor
// than its 02 is rejected by the bank.
TEST(RecalcularTotales, FieldsWrittenInFullWidthWithDateAndCreditorOfTheGroup)
{
    // The 02 and the 04 name different creditors on purpose, to show which of them wins.
    const QByteArrayList r = Recalcular(
        {Registro01(),
         Registro02().acreedor(QStringLiteral("ES11000A11111111")).fechaCobro(QStringLiteral("20260320")),
         Registro03().importe(1000), Registro03().importe(2500),
         Registro04().acreedor(QStringLiteral("ES00ZZZ")), Registro05(), Registro99()});
    EXPECT_EQ(Leer(r[4], Q19::R04::IdAcreedor).trimmed(), QStringLiteral("ES11000A11111111"));
    EXPECT_EQ(Leer(r[5], Q19::R05::IdAcreedor).trimmed(), QStringLiteral("ES11000A11111111"));
    EXPECT_EQ(Leer(r[4], Q19::R04::FechaCobro), QStringLiteral("20260320"));
    EXPECT_EQ(Leer(r[4], Q19::R04::Importe), QStringLiteral("00000000000003500"));
    EXPECT_EQ(Leer(r[4], Q19::R04::Adeudos), QStringLiteral("00000002"));
    EXPECT_EQ(Leer(r[4], Q19::R04::Registros), QStringLiteral("0000000004"));
    EXPECT_EQ(Leer(r[5], Q19::R05::Registros), QStringLiteral("0000000005"));
    // 2 characters of type, 17 of amount, 8 of debits and 10 of records make the 37 compared here,
    // so this also fixes the order and the widths of the fields.
    EXPECT_EQ(r[6].left(37), QByteArray("99"
                                        "00000000000003500"
                                        "00000002"
                                        "0000000007"));
}

TEST(RecalcularTotales, SumAbove32BitsIsExact)
{
    // Three debits of 9,999,999.99 euros: 2,999,999,997 cents, past 2^31.
    QByteArrayList l{Registro01(), Registro02()};
    for (int i = 0; i < 3; ++i)
        l.append(Registro03().importe(999999999));
    l << Registro04() << Registro05() << Registro99();
    const QByteArrayList r = Recalcular(l);
    // The three debits take indexes 2 to 4, which puts the 04 at 5 and the 05 at 6. The ten digits
    // of the sum are padded with zeros to 17.
    EXPECT_EQ(Leer(r[5], Q19::R04::Importe), QStringLiteral("00000002999999997"));
    EXPECT_EQ(Leer(r[6], Q19::R05::Importe), QStringLiteral("00000002999999997"));
    EXPECT_EQ(Leer(r.last(), Q19::R99::Importe), QStringLiteral("00000002999999997"));
}

TEST(RecalcularTotales, EmptyAndShortLinesAreSafe)
{
    Remesa vacia;
    int cambios = 0;
    // Connected before the recalculation, so even a single change signalled for the empty
    // remittance would be counted.
    QObject::connect(&vacia, &Remesa::cambiada, [&] { ++cambios; });
    Q19::RecalcularTotales(vacia);
    EXPECT_TRUE(vacia.isEmpty());
    EXPECT_EQ(cambios, 0);

    // Total records cut short get their full length: written only where they reached,
    // their sums would be saved with digits missing.
    const QByteArrayList r =
        Recalcular({Registro01(), Registro02(), Registro03().importe(12), QByteArray("04").leftJustified(50),
                    QByteArray("05"), QByteArray("99")});
    // The 04 came in with 50 characters, which ends inside its amount (positions 46 to 62), and
    // the other two held just their type.
    for (qsizetype i : {3, 4, 5})
        EXPECT_EQ(r[i].size(), 600) << i;
    // Offset 37 is position 38, where the date of a 04 starts. The line held blanks there, so the
    // date can only have come from the group's 02.
    EXPECT_EQ(r[3].mid(37, 8), QByteArray("20260115"));
    EXPECT_EQ(TotalesDe(r[3]).importe, 12);
    EXPECT_EQ(TotalesDe(r[3]).registros, 3);
    EXPECT_EQ(TotalesDe(r[4]).importe, 12);
    EXPECT_EQ(TotalesDe(r[5]).importe, 12);
    EXPECT_EQ(TotalesDe(r[5]).adeudos, 1);
    EXPECT_EQ(TotalesDe(r[5]).registros, 6);
}

TEST(RecalcularTotales, SignalsOnlyTheTotalLinesThatChange)
{
    Remesa r;
    // RemesaSimple supplies totals that already match its debits, which is why the first
    // recalculation must stay silent.
    r.anadir(RemesaSimple({1000, 2500}));
    QList<qsizetype> filas;
    // Counts the signals for a reset and for inserted or removed lines; recomputing may only
    // change lines in place.
    int otros = 0;
    QObject::connect(&r, &Remesa::cambiada, [&](qsizetype f) { filas.append(f); });
    QObject::connect(&r, &Remesa::reiniciada, [&] { ++otros; });
    QObject::connect(&r, &Remesa::insertadas, [&] { ++otros; });
    QObject::connect(&r, &Remesa::eliminadas, [&] { ++otros; });
    Q19::RecalcularTotales(r); // already right: nothing to tell
    EXPECT_TRUE(filas.isEmpty());

    r.cambiar(2, Registro03().importe(1));
    filas.clear();
    Q19::RecalcularTotales(r);
    EXPECT_EQ(filas, (QList<qsizetype>{4, 5, 6}));
    EXPECT_EQ(otros, 0);
}

// Blanks are skipped wherever they stand, and the first other character that is no digit ends the
// number: "  1 2 3  " gives 123, "12A34" gives 12. A point ends it too, so "00000012.50" is 12
// cents and not twelve and a half euros.
TEST(LeerImporte, LenientReading)
{
    struct Caso {
        const char *texto;
        qint64 valor;
    } casos[] = {
        {"00000001500", 1500},
        {"           ", 0},
        {"", 0},
        {"  1 2 3  ", 123},
        {"12A34", 12},
        {"ABC", 0},
        // a sign cannot continue a number: an amount is never negative
        {"-0000004500", 0},
        {"+0000005000", 0},
        {" -12", 0},
        {"00000012.50", 12},
        {"1-2", 1},
        {"12+3", 12},
        {"99999999999", 99999999999},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Q19::LeerImporte(QByteArrayView(c.texto)), c.valor) << '"' << c.texto << '"';
}

TEST(RecalcularTotales, SignedAmountsCountAsZeroAndNoTotalHasASign)
{
    // Once a debit of -45.00 took twice its amount off the 99 and a negative sum went
    // into a digit field as "000000000000-4000".
    Remesa r;
    r.anadir({Registro01(), Registro02(), Registro03().importe(500),
              Registro03().importeTexto(QStringLiteral("-0000004500")),
              Registro03().importeTexto(QStringLiteral("+0000005000")), Registro04(), Registro05(), Registro99()});
    Q19::RecalcularTotales(r);
    for (const auto &[linea, campo, valor] :
         {std::tuple{5, Q19::R04::Importe, "00000000000000500"}, std::tuple{6, Q19::R05::Importe, "00000000000000500"},
          std::tuple{7, Q19::R99::Importe, "00000000000000500"}, std::tuple{7, Q19::R99::Adeudos, "00000003"}})
        EXPECT_EQ(Q19::Ver(r.linea(linea), campo), QByteArrayView(valor)) << linea;

    // Nothing but signs: every total is zero, in digits.
    r.cambiar(2, Registro03().importeTexto(QStringLiteral("-0000000001")));
    // The 99 still holds 500 from the first pass, so this also shows that a sum of zero is written
    // over an older figure.
    Q19::RecalcularTotales(r);
    EXPECT_EQ(Q19::Ver(r.linea(7), Q19::R99::Importe), QByteArrayView("00000000000000000"));
}
