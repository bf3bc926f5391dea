/*
 * Checks the conversions between amounts as plain text (1244.56), as exact decimals and as display
 * text (1.244,56), mostly with tables of input and expected output. LeerNumero turns plain text
 * into a Decimal, FormatearNumero and FormatoImporte produce display text, and TextoConPunto leads
 * from display text back to plain. Decimals in the tables are whole ten-thousandths, so no
 * floating point enters a comparison. FormatoCentimos works on the digits themselves, and the
 * month names of Regional come last.
 */
#include "ImprimirQt.h"
#include "listing/TextoNumero.h"
#include "support/Regional.h"

#include <gtest/gtest.h>

using TextoNumero::FormatearNumero;
using TextoNumero::LeerNumero;

namespace {
// The value 12445600 stands for 1244.56, so a table row can also state one just below a half, such
// as 12344999 for 1234.4999.
Decimal D(qint64 diezmilesimas)
{
    return Decimal::DesdeDiezmilesimas(diezmilesimas);
}
} // namespace

// Reading stops at the first character that cannot continue the number, and what was read until
// then counts: "12abc" gives 12, while "abc", with nothing read, gives 0 and no error.
TEST(LeerNumero, ReadsLenientlyFromTheStart)
{
    struct Caso {
        const char16_t *texto;
        qint64 diezmilesimas;
    } casos[] = {
        {u"1244.56", 12445600},
        {u" 1244.56", 12445600},
        {u"12abc", 120000},
        {u"1.234,56", 12340}, // the comma ends the number
        {u"", 0},
        {u"abc", 0},
        {u"-7.5", -75000},
        {u"+3", 30000},
        {u"  - 1 2 3", -1230000}, // blanks are skipped everywhere
        {u".5", 5000},
        {u"1.2.3", 12000}, // the second point ends it
        {u"5-", 50000},    // a sign after the digits ends it
        {u"--5", 0},
        {u"0000123456", 1234560000},
        {u"0.00005", 1}, // the fifth decimal rounds, half away from zero
        {u"-0.00005", -1},
        {u"0.00004999", 0},
        {u"12345678?", 123456780000},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromUtf16(c.texto);
        EXPECT_EQ(LeerNumero(t).Diezmilesimas(), c.diezmilesimas) << qPrintable(t);
    }
}

TEST(LeerNumero, SaturatesInsteadOfWrapping)
{
    const Decimal grande = LeerNumero(u"99999999999999999999999");
    // In ten-thousandths 900000000000000 is 9 x 10^18, just under the 64-bit limit of about 9.22 x
    // 10^18, so only a result held close to that limit can be greater.
    EXPECT_GT(grande, LeerNumero(u"900000000000000"));
    EXPECT_LT(LeerNumero(u"-99999999999999999999999"), Decimal());
}

TEST(Decimal, SumsStayExact)
{
    // Adding 0.10 ten times in binary floating point ends slightly below 1; in ten-thousandths it
    // is 10 x 1000 = 10000, exactly 1.
    Decimal suma;
    for (int i = 0; i < 10; ++i)
        suma += LeerNumero(u"0.10");
    EXPECT_EQ(suma, LeerNumero(u"1"));
    EXPECT_EQ(suma.Texto(), QStringLiteral("1"));
    EXPECT_EQ(Decimal::DesdeCentimos(124456).Texto(), QStringLiteral("1244.56"));
    EXPECT_EQ(Decimal::DesdeCentimos(-5).Texto(), QStringLiteral("-0.05"));
    EXPECT_EQ(LeerNumero(Decimal::DesdeCentimos(987654321).Texto()), Decimal::DesdeCentimos(987654321));
}

// Patterns use the comma for thousands and the point for decimals, and the result has the two
// swapped. The full value is rounded in one step: 1234.4999 under "#,##0" gives 1.234, whereas
// passing through 1234.50 first would give 1.235.
TEST(FormatearNumero, PatternsRoundHalvesAwayFromZero)
{
    struct Caso {
        qint64 diezmilesimas;
        const char *patron;
        const char16_t *esperado;
    } casos[] = {
        {12445600, "#,##0.00", u"1.244,56"},
        {12445600, "#,##0", u"1.245"},
        {12344999, "#,##0", u"1.234"}, // just below the half
        {12345000, "#,##0", u"1.235"},
        {12345000, "0.00", u"1234,50"},
        {50, "0.00", u"0,01"},   // 0,005 rounds up
        {-50, "0.00", u"-0,01"}, // and away from zero when negative
        {-49, "0.00", u"0,00"},  // no sign on a zero result
        {0, "#,##0.00", u"0,00"},
        {0, "#,###", u""},
        {12345678901234, "#,##0.00", u"1.234.567.890,12"},
        {10000000, "#,##0", u"1.000"}, // four digits keep their thousands mark
        {9990000, "#,##0", u"999"},
        {-12345678900, "#,##0.00", u"-1.234.567,89"},
        {15000, "0.0#", u"1,5"},
        {15500, "0.0#", u"1,55"},
        {70000, "000", u"007"},
        {12300, "0.00 €", u"1,23 €"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(FormatearNumero(D(c.diezmilesimas), QString::fromUtf8(c.patron)),
                  QString::fromUtf16(c.esperado))
            << c.diezmilesimas << " " << c.patron;
    }
}

TEST(FormatoImporte, PlainToDisplay)
{
    struct Caso {
        const char16_t *valor;
        const char *patron;
        // When false, a zero becomes an empty text. An empty value reads as 0 and so follows the
        // same rule.
        bool mostrarCero;
        const char16_t *esperado;
    } casos[] = {
        {u"1244.56", "", true, u"1.244,56"},
        {u" 1244.56", "", true, u"1.244,56"},
        {u"1244.56", "#,##0", true, u"1.245"},
        {u"0", "", false, u""},
        {u"0", "", true, u"0,00"},
        {u"", "", false, u""},
        {u"", "", true, u"0,00"},
        {u"1.234,56", "", true, u"1,23"}, // display text fed back reads only 1.234
        {u"12.34", "", false, u"12,34"},
        {u"-0.5", "", true, u"-0,50"},
    };
    for (const Caso &c : casos) {
        const QString v = QString::fromUtf16(c.valor);
        EXPECT_EQ(FormatoImporte(v, QString::fromLatin1(c.patron), c.mostrarCero),
                  QString::fromUtf16(c.esperado))
            << "valor [" << qPrintable(v) << "] patron [" << c.patron << "] cero " << c.mostrarCero;
    }
}

// Cents as digits keep every digit, far past what a 64-bit sum of ten-thousandths holds.
TEST(FormatoCentimos, EveryDigitShown)
{
    struct Caso {
        const char16_t *cifras;
        bool mostrarCero;
        // No value means the digits were refused (none at all, a blank, a sign), while an empty
        // text is an accepted zero left blank.
        std::optional<const char16_t *> esperado;
    } casos[] = {
        {u"00000012345", false, u"123,45"},
        {u"5", false, u"0,05"},
        {u"50", false, u"0,50"},
        {u"100", false, u"1,00"},
        {u"00000000000", false, u""},
        {u"00000000000", true, u"0,00"},
        {u"12508550000", false, u"125.085.500,00"},
        {u"99999999999999999", false, u"999.999.999.999.999,99"},
        {u"123456789012345678901234", false, u"1.234.567.890.123.456.789.012,34"},
        {u"", false, std::nullopt},
        {u"12 34", false, std::nullopt},
        {u"-100", false, std::nullopt},
    };
    for (const Caso &c : casos) {
        const QString v = QString::fromUtf16(c.cifras);
        const std::optional<QString> r = TextoNumero::FormatoCentimos(v, c.mostrarCero);
        // ASSERT ends the test on a mismatch, so whenever r holds a value below, c.esperado holds
        // one too and can be dereferenced.
        ASSERT_EQ(r.has_value(), c.esperado.has_value()) << qPrintable(v);
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf16(*c.esperado)) << qPrintable(v);
        }
    }
}

// A number is reformatted and its decimal comma comes out as a point: "1.234,56" gives "1234.56".
// A pattern with thousands marks keeps those as points too, hence "1.234.56". Text that is not a
// number skips the formatting.
TEST(TextoConPunto, DisplayBackToPlain)
{
    struct Caso {
        const char16_t *valor;
        // With 0 the text keeps its own length; otherwise it is brought to this many characters at
        // the left end, by adding blanks or by cutting.
        int ancho;
        const char *patron;
        const char16_t *esperado;
    } casos[] = {
        {u"1.234,56", 0, "", u"1234.56"},
        {u"7", 8, "", u"    7.00"},
        {u"1.234,56", 4, "", u"4.56"}, // cut at the left when longer than the width
        {u"", 0, "", u""},
        {u"", 5, "", u"     "},
        {u"Muñoz", 0, "", u"Muñoz"},
        {u"12abc", 0, "", u"12abc"},
        {u" -3,456 ", 0, "", u"-3.46"},
        {u",5", 0, "", u"0.50"},
        {u"1.234,56", 0, "#,##0.00", u"1.234.56"}, // only the first comma becomes a point
        {u"1,2,3", 0, "", u"1.2,3"},               // no number: unchanged but for the first comma
        {u"1.244,56", 0, "0", u"1245"},
    };
    for (const Caso &c : casos) {
        const QString v = QString::fromUtf16(c.valor);
        EXPECT_EQ(TextoConPunto(v, c.ancho, QString::fromLatin1(c.patron)), QString::fromUtf16(c.esperado))
            << "valor [" << qPrintable(v) << "] ancho " << c.ancho << " patron [" << c.patron << "]";
    }
    // a name comes back unchanged and then reads as 0
    EXPECT_TRUE(LeerNumero(TextoConPunto(QStringLiteral("García"))).EsCero());
}

// LeerNumero alone would stop at the comma of "1.234,56" and return 1.234, so TextoConPunto has to
// come in between.
TEST(TextoConPunto, RoundTripsEveryDisplayedAmount)
{
    for (qint64 centimos : {0LL, 1LL, 99LL, 100LL, 123456LL, 100000000LL, 99999999999LL, -123456LL}) {
        const Decimal d = Decimal::DesdeCentimos(centimos);
        EXPECT_EQ(LeerNumero(TextoConPunto(FormatoImporte(d))), d) << centimos;
    }
}

// Months count from 1, which leaves 0 free as the answer of BuscarMes for an unknown name. The
// search ignores case and takes short and long names.
TEST(Regional, MonthNames)
{
    EXPECT_EQ(Regional::MesCorto(1), QStringLiteral("ene"));
    EXPECT_EQ(Regional::MesCorto(12), QStringLiteral("dic"));
    EXPECT_EQ(Regional::MesLargo(9), QStringLiteral("septiembre"));
    EXPECT_TRUE(Regional::MesLargo(0).isEmpty());
    EXPECT_TRUE(Regional::MesCorto(13).isEmpty());
    EXPECT_EQ(Regional::BuscarMes(QStringLiteral("AGO")), 8);
    EXPECT_EQ(Regional::BuscarMes(QStringLiteral("Mayo")), 5);
    EXPECT_EQ(Regional::BuscarMes(QStringLiteral("xyz")), 0);
}
