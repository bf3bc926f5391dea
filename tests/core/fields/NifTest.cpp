/*
 * Checks two functions that rewrite a QString in place: one swaps a trailing question mark for a
 * control letter, the other pads a short code to eight characters. The table tests give each case
 * a fresh string and compare the whole text afterwards, so refused input is checked for what is
 * left of it. A loop also works the letter out again from the remainder by 23.
 */
#include "ImprimirQt.h"
#include "fields/Nif.h"

#include <gtest/gtest.h>

TEST(LetraNif, AppendsTheControlLetter)
{
    // Without the mark nothing changes. Zero, negative or plain-letter text loses the mark and
    // gains no letter, but "12345678(?" keeps it.
    struct Caso {
        const char16_t *texto;
        const char16_t *esperado;
    } casos[] = {
        {u"12345678?", u"12345678Z"}, // remainder 14
        {u"0?", u"0"},
        {u"?", u""},
        {u"ABC?", u"ABC"},
        {u"12345678(?", u"12345678(?"},
        {u"12345678", u"12345678"},
        {u"", u""},
        {u"23?", u"23T"},
        {u"1?", u"1R"},
        {u"22?", u"22E"},
        {u"00000046?", u"00000046T"},
        {u" 87654321?", u" 87654321X"},
        {u"-5?", u"-5"},
    };
    for (const Caso &c : casos) {
        QString t = QString::fromUtf16(c.texto);
        LetraNif(t);
        EXPECT_EQ(t, QString::fromUtf16(c.esperado)) << "[" << qPrintable(QString::fromUtf16(c.texto)) << "]";
    }
}

TEST(LetraNif, FollowsTheTaxNumberRule)
{
    const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    for (qint64 n = 1; n < 200; ++n) {
        // With 199 offsets each remainder comes up at least eight times per base.
        for (qint64 base : {0LL, 10000000LL, 99999000LL}) {
            QString t = QString::number(base + n) + u'?';
            LetraNif(t);
            EXPECT_EQ(t, QString::number(base + n) + letras[(base + n) % 23]) << base + n;
        }
    }
}

TEST(ExpandirCodigo, FillsWithZeros)
{
    // Zeros go between head and tail: "57215" splits into 572 and 15, so three zeros make
    // 57200015, while "43015" splits into 43 and 015.
    struct Caso {
        const char16_t *texto;
        const char16_t *esperado;
    } casos[] = {
        {u"430.15", u"43000015"},
        {u"43015", u"43000015"}, // "43" keeps two digits
        {u"40123", u"40000123"},
        {u"41123", u"41000123"},
        {u"44123", u"44000123"},
        {u"57215", u"57200015"}, // other codes keep three
        {u"430,15", u"43000015"},
        {u"7", u"70000000"},
        {u"43", u"43000000"},
        {u"12345678", u"12345678"},
        {u"  572.1  ", u"57200001"},
        {u"43.123456789", u"43456789"}, // separator at 3: the last 6 after it stay
        {u"1.5,3", u"100005,3"},        // the point wins over the comma
        {u"12345678.9", u"12345678"},   // separator at 9 leaves nothing after it
        {u".5", u"00000005"},
        {u"123456789", u"123456789"},     // too long: unchanged
        {u"123456789.1", u"123456789.1"}, // separator after the ninth: unchanged
        {u"   ", u"   "},
        {u"", u""},
    };
    for (const Caso &c : casos) {
        QString t = QString::fromUtf16(c.texto);
        ExpandirCodigo(t);
        EXPECT_EQ(t, QString::fromUtf16(c.esperado)) << "[" << qPrintable(QString::fromUtf16(c.texto)) << "]";
    }
}
