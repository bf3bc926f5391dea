/*
 * Checks the SEPA helpers that print, validate and reduce text, with fixed examples and with
 * answers worked out by a second route. Remainders modulo 97 are compared with RestoPorTrozos, and
 * both reductions run over the 256 characters of Windows-1252 as well as over short phrases. The
 * reductions keep to the same set, SEPA::CaracteresSEPA, but fill gaps differently: TextoSEPA puts
 * "0", TextoReducido a blank, or Y for an ampersand. No test changes anything another one reads,
 * so their order does not matter.
 */
#include "ImprimirQt.h"
#include "sepa/SEPA.h"
#include "support/Cp1252.h"

#include <gtest/gtest.h>

namespace {
const QString Correcto = QStringLiteral("ES1520856471123456789012");

// Remainder by the usual nine-digit chunks, a different road from the digit walk.
int RestoPorTrozos(const QString &cifras)
{
    // Sixty-four bits are needed: r is at most 96 and potencia at most 10^9, so a step can come
    // close to 97 × 10^9, far above a 32-bit int. An empty text skips the loop and gives 0.
    qint64 r = 0;
    for (qsizetype i = 0; i < cifras.size(); i += 9) {
        const QString trozo = cifras.mid(i, 9);
        // The power follows the length of the chunk, not its value, so leading zeros and a short
        // last chunk keep their place. For 526018159083016613186091390996 the remainders go 60,
        // 39, 59 and, with 996 and a power of 1000, (59 × 1000 + 996) % 97 = 50.
        qint64 potencia = 1;
        for (qsizetype k = 0; k < trozo.size(); ++k)
            potencia *= 10;
        r = (r * potencia + trozo.toLongLong()) % 97;
    }
    return int(r);
}
} // namespace

TEST(IbanTexto, GroupsOfFour)
{
    EXPECT_EQ(SEPA::IbanTexto(Correcto, true), QStringLiteral("ES15 2085 6471 1234 5678 9012"));
    EXPECT_EQ(SEPA::IbanTexto(Correcto, false), QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"));
    EXPECT_EQ(SEPA::IbanTexto(Correcto + QString(10, u' '), false),
              QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"));
    // An unfinished IBAN is grouped as far as it goes: four characters, then the three left over,
    // with no padding.
    EXPECT_EQ(SEPA::IbanTexto(QStringLiteral("ES15208"), true), QStringLiteral("ES15 208"));
    // A blank or empty IBAN gives an empty text in both forms, so the word IBAN does not stand
    // there alone.
    for (bool sinPrefijo : {true, false}) {
        EXPECT_EQ(SEPA::IbanTexto(QStringLiteral("    "), sinPrefijo), QString()) << sinPrefijo;
        EXPECT_EQ(SEPA::IbanTexto(QString(), sinPrefijo), QString()) << sinPrefijo;
    }
}

TEST(IbanValido, ChecksTheControlDigits)
{
    EXPECT_TRUE(SEPA::IbanValido(Correcto));
    // Starts after the two country letters. Raising a digit by 1, or turning 9 into 0, moves the
    // number by 1 or 9 times a power of ten, which the prime 97 cannot divide, so each of these
    // changes must be refused.
    for (qsizetype i = 2; i < Correcto.size(); ++i) {
        QString malo = Correcto;
        malo[i] = QChar(u'0' + (malo[i].digitValue() + 1) % 10);
        EXPECT_FALSE(SEPA::IbanValido(malo)) << qPrintable(malo);
    }
    EXPECT_FALSE(SEPA::IbanValido(Correcto.toLower()));
    // Twenty characters filled up to 24 with blanks: the right length alone must not pass.
    EXPECT_FALSE(SEPA::IbanValido(QStringLiteral("ES152085647112345678").leftJustified(24, u' ')));
    EXPECT_FALSE(SEPA::IbanValido(QString()));
    // a foreign one with letters inside the account
    EXPECT_TRUE(SEPA::IbanValido(QStringLiteral("GB33BUKB20201555555555")));
}

TEST(IbanDigitos, OneCharacter)
{
    // Capitals count from A as 10, so E, four places on, gives 14. The characters tried in the
    // loop, a small letter and Ñ among them, give a single 9 instead of an empty text.
    EXPECT_EQ(SEPA::IbanDigitos(u'7'), QStringLiteral("7"));
    EXPECT_EQ(SEPA::IbanDigitos(u'A'), QStringLiteral("10"));
    EXPECT_EQ(SEPA::IbanDigitos(u'E'), QStringLiteral("14"));
    EXPECT_EQ(SEPA::IbanDigitos(u'Z'), QStringLiteral("35"));
    for (QChar c : {QChar(u'a'), QChar(u' '), QChar(u'-'), QChar(u'Ñ')})
        EXPECT_EQ(SEPA::IbanDigitos(c), QStringLiteral("9")) << int(c.unicode());
}

TEST(Modulo97, MatchesTheRemainderOfLongNumbers)
{
    struct Caso {
        const char *cifras;
        int resto;
    } casos[] = {
        {"", 0},
        {"96", 96},
        {"97", 0},
        {"526018159083016613186091390996", 50},
        {"030824628194821993518190937865797543231948757491186252760189", 95},
        {"555979711471049746507529170342366712768426846563212233079244026859952890786666176031372159010928159"
         "0"
         "139624595711777741215472803852808414852538885393363387500474395755131373537990751163726516761222029"
         "7",
         11},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromLatin1(c.cifras);
        // The written remainder catches a mistake that both calculations might share.
        EXPECT_EQ(SEPA::Modulo97(t), c.resto) << c.cifras;
        EXPECT_EQ(SEPA::Modulo97(t), RestoPorTrozos(t)) << c.cifras;
    }
    // As 7 and 10 have no common factor, the digits run 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and repeat,
    // so all ten occur in a number no integer type could hold.
    QString largo;
    for (int i = 0; i < 5000; ++i)
        largo += QChar(u'0' + (i * 7 + 3) % 10);
    EXPECT_EQ(SEPA::Modulo97(largo), RestoPorTrozos(largo));
}

TEST(TextoSEPA, ReducesToTheSepaSet)
{
    struct Caso {
        const char16_t *texto;
        const char16_t *esperado;
    } casos[] = {
        {u"Muñoz & Cía", u"Munoz 0 Cia"},
        {u"MUÑOZ PÉREZ, JOSÉ", u"MUNOZ PEREZ, JOSE"},
        {u"Façade", u"Facade"},
        {u"PEÑA ÇA", u"PENA CA"},
        {u"Calle Mayor, 5 (2º) 28001/Madrid-?:.'+", u"Calle Mayor, 5 (2o) 28001/Madrid-?:.'+"},
        {u"ÁÉÍÓÚü€\"@_;", u"AEIOUu00000"},
        {u"Ærøskøbing Straße", u"Aroskobing Strase"},
        {u"", u""},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromUtf16(c.texto);
        const QString r = SEPA::TextoSEPA(t);
        EXPECT_EQ(r, QString::fromUtf16(c.esperado)) << qPrintable(t);
        // One character in, one out: ß gives a single s and Æ a single A.
        EXPECT_EQ(r.size(), t.size()) << qPrintable(t);
    }
    const QString conjunto = QString::fromUtf16(SEPA::CaracteresSEPA);
    EXPECT_EQ(SEPA::TextoSEPA(conjunto), conjunto);
}

// Every byte of Windows-1252 against a table written by hand: each Latin letter
// becomes its base letter, everything else outside the SEPA set "0".
TEST(TextoSEPA, EveryWindows1252LetterBecomesItsBaseLetter)
{
    const struct {
        const char16_t *letras;
        char16_t base;
    } tabla[] = {
        {u"ÀÁÂÃÄÅÆ", u'A'}, {u"Ç", u'C'},       {u"ÈÉÊË", u'E'},     {u"ÌÍÎÏ", u'I'},     {u"Ð", u'D'},
        {u"Ñ", u'N'},       {u"ÒÓÔÕÖØŒ", u'O'}, {u"ÙÚÛÜ", u'U'},     {u"ÝŸ", u'Y'},       {u"Þ", u'T'},
        {u"Š", u'S'},       {u"Ž", u'Z'},       {u"àáâãäåæª", u'a'}, {u"ç", u'c'},        {u"èéêë", u'e'},
        {u"ìíîï", u'i'},    {u"ð", u'd'},       {u"ñ", u'n'},        {u"òóôõöøœº", u'o'}, {u"ùúûü", u'u'},
        {u"ýÿ", u'y'},      {u"þ", u't'},       {u"ßš", u's'},       {u"ž", u'z'},        {u"ƒ", u'f'},
    };
    // The order counts: a character already in the set stays as it is, then the table is tried,
    // and only what neither knows becomes 0.
    auto esperado = [&](QChar c) -> QChar {
        if (QString::fromUtf16(SEPA::CaracteresSEPA).contains(c))
            return c;
        for (const auto &fila : tabla)
            if (QString::fromUtf16(fila.letras).contains(c))
                return QChar(fila.base);
        return QChar(u'0');
    };
    QString todos;
    for (int b = 0; b < 256; ++b)
        todos += Cp1252::Caracter(static_cast<unsigned char>(b));
    const QString r = SEPA::TextoSEPA(todos);
    // Fatal, because the loop below reads r at all 256 positions.
    ASSERT_EQ(r.size(), 256);
    for (int b = 0; b < 256; ++b) {
        const QChar c = todos.at(b);
        EXPECT_EQ(r.at(b), esperado(c)) << "byte " << b << " " << qPrintable(QString(c));
        // The table must cover the code page's letters: only the micro sign and the
        // modifier circumflex have no Latin letter form.
        if (b >= 128 && c.isLetter() && c != u'µ' && c != u'ˆ') {
            // Needed besides the comparison above: a letter forgotten by both the table and
            // TextoSEPA would be 0 on each side and pass as equal.
            EXPECT_NE(r.at(b), u'0') << "byte " << b << " " << qPrintable(QString(c));
        }
    }
}

// The reduction for names, addresses and concepts in the XML message: never a digit
// for a letter or sign, so "PEREZ & HIJOS" cannot read "PEREZ 0 HIJOS".
TEST(TextoReducido, LettersToTheirBaseAmpersandToYAnythingElseToABlank)
{
    struct Caso {
        const char16_t *texto;
        const char16_t *esperado;
    } casos[] = {
        {u"PEREZ & HIJOS", u"PEREZ Y HIJOS"},
        {u"Muñoz & Cía", u"Munoz Y Cia"},
        {u"ÁÉÍÓÚü€\"@_;<>", u"AEIOUu       "},
        {u"C/ Mayor, 5 (2º) 28001-?:.'+", u"C/ Mayor, 5 (2o) 28001-?:.'+"},
        {u"Ærøskøbing Straße", u"Aroskobing Strase"},
        {u"", u""},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromUtf16(c.texto);
        EXPECT_EQ(SEPA::TextoReducido(t), QString::fromUtf16(c.esperado)) << qPrintable(t);
    }
    // Over every Windows-1252 character: the result is in the SEPA set, the same
    // length, and a digit only where the text had that digit.
    QString todos;
    for (int b = 0; b < 256; ++b)
        todos += Cp1252::Caracter(static_cast<unsigned char>(b));
    const QString r = SEPA::TextoReducido(todos);
    ASSERT_EQ(r.size(), todos.size());
    const QString conjunto = QString::fromUtf16(SEPA::CaracteresSEPA);
    for (qsizetype i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(conjunto.contains(r.at(i))) << i;
        // A filler 0 such as TextoSEPA uses would fail here, while a 0 that was in the text
        // passes.
        if (r.at(i).isDigit()) {
            EXPECT_EQ(r.at(i), todos.at(i)) << i;
        }
    }
}
