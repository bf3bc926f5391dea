/*
 * Checks how the entries of a field tag, each a key with a bracketed value such as T(F) or +[5],
 * are read, turned into whole numbers and written back. The table tests give each row a fresh
 * AvisosGrabados, so a notice raised by one row cannot count against the next. Tests that provoke
 * notices take them from that recorder, or install a receiver of their own when they need the
 * title. The last test chains PonerTag calls and reads the result back with LeerTag.
 */
#include "AvisosGrabados.h"
#include "fields/Etiquetas.h"

#include <gtest/gtest.h>

namespace {
struct CasoLeer {
    const char *tag;
    const char *clave;
    const char *esperado;
    bool ausente;
};

TEST(LeerTag, ReadsEntriesByKeyAndBracket)
{
    // The D row without its own entry matters: in A(D) the letter is a value with no opening
    // bracket behind it, so it must not be taken for a key.
    const CasoLeer casos[] = {
        {"T(F) A(D) L(10)", "T", "F", false},
        {"T(F) A(D) L(10)", "L", "10", false},
        {"T(F) A(D) L(10)", "A", "D", false},
        {"T(F) A(D) L(10)", "D", "", true},
        {"T(F) A(D) L(10) +[01/03/2024]", "+", "01/03/2024", false},
        // "+" reads square brackets only; parentheses after it are no entry
        {"T(F) +(01/03/2024)", "+", "", true},
        // exact case: a lower-case t is another key
        {"t(M) T(n) L(3)", "T", "n", false},
        {"t(M) T(n) L(3)", "t", "M", false},
        // the first occurrence wins
        {"D(1) D(2)", "D", "1", false},
        // a value cannot hold its own closing bracket
        {"+[a(b)c] D(x)", "+", "a(b)c", false},
        {"D() T(M)", "D", "", false},
        // a missing closing bracket reads to the end of the tag
        {"T(M) D(3", "D", "3", false},
        {"T(M) +[5", "+", "5", false},
    };
    for (const CasoLeer &c : casos) {
        AvisosGrabados avisos;
        const QString valor = LeerTag(QString::fromUtf8(c.tag), QString::fromUtf8(c.clave));
        EXPECT_EQ(valor, QString::fromUtf8(c.esperado)) << c.tag << " / " << c.clave;
        // Qt treats a null and an empty QString as equal, so the line above cannot tell them
        // apart. A missing key must give null, while D() gives an empty text that is not null.
        EXPECT_EQ(valor.isNull(), c.ausente) << c.tag << " / " << c.clave;
        // The absent keys in this table, D and +, are optional. A row lacking T, L or A would
        // raise a notice when asked for it and fail here.
        EXPECT_TRUE(avisos.textos.isEmpty()) << c.tag << " / " << c.clave;
    }
}

TEST(LeerTag, ExplicitBracketsOverrideTheDefault)
{
    EXPECT_EQ(LeerTag(QStringLiteral("Q{abc} Q(x)"), QStringLiteral("Q"), QStringLiteral("{}")),
              QStringLiteral("abc"));
    // Without the third argument + reads square brackets and would give 8; the explicit pair
    // reaches the 7.
    EXPECT_EQ(LeerTag(QStringLiteral("+(7) +[8]"), QStringLiteral("+"), QStringLiteral("()")),
              QStringLiteral("7"));
}

TEST(LeerTag, MissingRequiredEntryRaisesItsNoticeOnEveryLookup)
{
    const QString tag = QStringLiteral("D(2) +[5]");
    AvisosGrabados avisos;
    EXPECT_TRUE(LeerTag(tag, QStringLiteral("T")).isEmpty());
    EXPECT_TRUE(LeerTag(tag, QStringLiteral("L")).isEmpty());
    EXPECT_TRUE(LeerTag(tag, QStringLiteral("A")).isEmpty());
    EXPECT_TRUE(LeerTag(tag, QStringLiteral("T")).isEmpty());
    EXPECT_TRUE(LeerTag(tag, QStringLiteral("P")).isEmpty()); // optional: silent
    // Stops the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(avisos.textos.size(), 4);
    EXPECT_EQ(avisos.textos[0], QStringLiteral(" No encontrado dato TAG obligatorio (T) Tipo en D(2) +[5]"));
    EXPECT_EQ(avisos.textos[1],
              QStringLiteral(" No encontrado dato TAG obligatorio (L) Longitud en D(2) +[5]"));
    EXPECT_EQ(avisos.textos[2],
              QStringLiteral(" No encontrado dato TAG obligatorio (A) Ajuste en D(2) +[5]"));
    // The second lookup of T raises the same text again: repeated notices are not merged.
    EXPECT_EQ(avisos.textos[3], avisos.textos[0]);
}

TEST(LeerTag, NoticeCarriesTheProgramTitle)
{
    QString titulo;
    // AvisosGrabados drops the title, so this test installs its own receiver. It holds a reference
    // to titulo and must be replaced before that variable goes out of scope.
    Aviso::Receptor anterior = Aviso::Instalar([&titulo](const QString &, const QString &t) { titulo = t; });
    LeerTag(QString(), QStringLiteral("T"));
    Aviso::Instalar(std::move(anterior));
    EXPECT_EQ(titulo, QStringLiteral("UnirQ19"));
}

TEST(LeerTagEntero, ReadsTheWholePartLeniently)
{
    AvisosGrabados avisos;
    EXPECT_EQ(LeerTagEntero(QStringLiteral("L(10)"), QStringLiteral("L")), 10);
    // A leading blank is skipped and reading stops at the x. Further down, 2.7 is cut to 2, not
    // rounded, and a text without digits gives 0.
    EXPECT_EQ(LeerTagEntero(QStringLiteral("L( 8x)"), QStringLiteral("L")), 8);
    EXPECT_EQ(LeerTagEntero(QStringLiteral("D(2.7)"), QStringLiteral("D")), 2);
    EXPECT_EQ(LeerTagEntero(QStringLiteral("D(x)"), QStringLiteral("D")), 0);
    EXPECT_EQ(LeerTagEntero(QStringLiteral("T(M)"), QStringLiteral("L")), 0);
    EXPECT_EQ(avisos.textos.size(), 1); // the missing L
}

struct CasoPoner {
    const char *tag;
    const char *clave;
    const char *valor;
    const char *esperado;
};

TEST(PonerTag, ReplacesOnlyTheValueOrAppendsAnEntry)
{
    // An existing entry keeps its place and a new one goes to the end behind a blank, even in an
    // empty tag. An empty value leaves the brackets standing, as in P().
    const CasoPoner casos[] = {
        {"T(F) A(D) L(10)", "P", "255", "T(F) A(D) L(10) P(255)"},
        {"T(F) A(D) L(10) P(255)", "P", "16777152", "T(F) A(D) L(10) P(16777152)"},
        {"T(F) P(1) A(D)", "P", "", "T(F) P() A(D)"},
        {"", "P", "0", " P(0)"},
        {"T(F)", "+", "01/06/2024", "T(F) +[01/06/2024]"},
        {"T(F) +[01/06/2024] L(10)", "+", "", "T(F) +[] L(10)"},
        // an unclosed value is replaced to the end and closed again
        {"T(M) P(123", "P", "9", "T(M) P(9)"},
    };
    for (const CasoPoner &c : casos) {
        AvisosGrabados avisos;
        EXPECT_EQ(PonerTag(QString::fromUtf8(c.tag), QString::fromUtf8(c.clave), QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.esperado))
            << c.tag << " / " << c.clave << " = " << c.valor;
        EXPECT_TRUE(avisos.textos.isEmpty()) << c.tag;
    }
}

TEST(PonerTag, WrittenValueReadsBack)
{
    QString tag = QStringLiteral("T(n) L(8)");
    tag = PonerTag(tag, QStringLiteral("P"), QStringLiteral("16777215"));
    tag = PonerTag(tag, QStringLiteral("+"), QStringLiteral("12.5"));
    tag = PonerTag(tag, QStringLiteral("P"), QStringLiteral("42"));
    EXPECT_EQ(LeerTag(tag, QStringLiteral("P")), QStringLiteral("42"));
    EXPECT_EQ(LeerTag(tag, QStringLiteral("+")), QStringLiteral("12.5"));
    EXPECT_EQ(LeerTag(tag, QStringLiteral("T")), QStringLiteral("n"));
    // The second P replaces the eight-digit value where it stands, so P stays ahead of the + entry
    // that was added after it.
    EXPECT_EQ(tag, QStringLiteral("T(n) L(8) P(42) +[12.5]"));
}
} // namespace
