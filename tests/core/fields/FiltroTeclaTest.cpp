/*
 * Checks what happens to one typed character, given the field's tag, text and selection. The table
 * tests pass their rows to Comprobar, which calls FiltrarTecla and compares the resulting code and
 * the focus flag. Their rows are grouped by field type, by length and by control character. The
 * "+" key and tags with missing entries have tests of their own, because Comprobar accepts neither
 * a request for the default value nor a notice.
 */
#include "AvisosGrabados.h"
#include "fields/FiltroTecla.h"

#include <gtest/gtest.h>

namespace {
// One key typed into a field: the field as it is, the key, and what must happen.
struct Caso {
    const char *nombre;
    const char *tag;
    const char *texto;
    // Caret position when selLength is 0, otherwise the start of the selection; both count UTF-16
    // units of texto.
    qsizetype selStart;
    qsizetype selLength;
    char16_t tecla;
    char16_t esperado; // 0: swallowed
    // Independent of esperado: the focus can move on with the key accepted or with it swallowed.
    bool pasarFoco;
};

constexpr char16_t Ninguna = 0;
// Without a D entry two decimals are allowed, so "12.3" takes another digit at its end and "12.34"
// does not. The D(0) in the next tag refuses the point altogether.
const char *NumeroSinD = "T(n) A(D) L(8)";
const char *EnteroConSigno = "T(N) A(D) L(8) D(0)";
const char *Fecha = "T(F) A(D) L(10)";
const char *Hora = "T(H) A(D) L(5)";

// Each row's tag needs T and L, since a lookup of a missing one raises a notice and fails the last
// check.
void Comprobar(const Caso &c)
{
    AvisosGrabados avisos;
    const EstadoCampo campo{QString::fromUtf8(c.tag), QString::fromUtf8(c.texto), c.selStart, c.selLength};
    const Pulsacion p = FiltrarTecla(campo, c.tecla);
    // Compared as int so that a failure prints the key codes as plain numbers.
    EXPECT_EQ(int(p.codigo), int(c.esperado)) << c.nombre;
    EXPECT_EQ(p.pasarFoco, c.pasarFoco) << c.nombre;
    EXPECT_FALSE(p.valorPorDefecto) << c.nombre;
    EXPECT_TRUE(avisos.textos.isEmpty()) << c.nombre;
}

TEST(FiltrarTecla, NumericTypes)
{
    // The decimal limit acts only with the caret at the end: "12.34" still takes a digit right
    // behind the point. A second point is accepted only when the whole text is selected; with "1."
    // selected in "1.2" it is refused, although the old point lies inside the selection. A minus
    // needs type N and the caret at 0.
    const Caso casos[] = {
        {"digit", NumeroSinD, "12", 2, 0, u'5', u'5', false},
        {"comma becomes point", NumeroSinD, "12", 2, 0, u',', u'.', false},
        {"minus without sign type", NumeroSinD, "", 0, 0, u'-', Ninguna, false},
        {"minus at start", EnteroConSigno, "12", 0, 0, u'-', u'-', false},
        {"minus after start", EnteroConSigno, "12", 1, 0, u'-', Ninguna, false},
        {"point without decimals", EnteroConSigno, "12", 2, 0, u'.', Ninguna, false},
        {"comma without decimals", EnteroConSigno, "12", 2, 0, u',', Ninguna, false},
        {"second point", NumeroSinD, "1.2", 3, 0, u'.', Ninguna, false},
        {"point over whole selection", NumeroSinD, "1.2", 0, 3, u'.', u'.', false},
        {"point over part selection", NumeroSinD, "1.2", 0, 2, u'.', Ninguna, false},
        {"letter", NumeroSinD, "1", 1, 0, u'a', Ninguna, false},
        {"blank", NumeroSinD, "1", 1, 0, u' ', Ninguna, false},
        {"decimals full at end", NumeroSinD, "12.34", 5, 0, u'5', Ninguna, false},
        {"decimals full, caret behind point", NumeroSinD, "12.34", 3, 0, u'5', u'5', false},
        {"decimals full, caret in whole part", NumeroSinD, "12.34", 1, 0, u'5', u'5', false},
        {"one decimal of two", NumeroSinD, "12.3", 4, 0, u'4', u'4', false},
        {"three decimals full", "T(N) A(D) L(9) D(3)", "1.234", 5, 0, u'9', Ninguna, false},
        {"code takes a point", "T(C) A(D) L(8)", "430", 3, 0, u'.', u'.', false},
        {"code refuses minus", "T(C) A(D) L(8)", "", 0, 0, u'-', Ninguna, false},
        {"code comma", "T(C) A(D) L(8)", "430", 3, 0, u',', u'.', false},
        {"code after point", "T(C) A(D) L(8)", "430.1", 5, 0, u'5', u'5', false},
    };
    for (const Caso &c : casos)
        Comprobar(c);
}

TEST(FiltrarTecla, DigitDateAndTimeTypes)
{
    // Other separators are turned into the field's own before the count is checked: minus and
    // point become a slash in dates, point and slash a colon in times. A date takes two slashes,
    // none at the start or directly behind another; a time takes one colon.
    const Caso casos[] = {
        {"digit field digit", "T(D) A(C) L(5)", "1", 1, 0, u'7', u'7', false},
        {"digit field point", "T(D) A(C) L(5)", "1", 1, 0, u'.', Ninguna, false},
        {"digit field minus", "T(D) A(C) L(5)", "", 0, 0, u'-', Ninguna, false},
        {"date digit", Fecha, "1", 1, 0, u'5', u'5', false},
        {"date minus becomes slash", Fecha, "15", 2, 0, u'-', u'/', false},
        {"date point becomes slash", Fecha, "15", 2, 0, u'.', u'/', false},
        {"date second slash", Fecha, "15/3", 4, 0, u'/', u'/', false},
        {"date third slash", Fecha, "15/3/20", 7, 0, u'/', Ninguna, false},
        {"date slash at start", Fecha, "15", 0, 0, u'/', Ninguna, false},
        {"date slash after slash", Fecha, "15/", 3, 0, u'/', Ninguna, false},
        {"date letter", Fecha, "15", 2, 0, u'x', Ninguna, false},
        {"time colon", Hora, "9", 1, 0, u':', u':', false},
        {"time point becomes colon", Hora, "9", 1, 0, u'.', u':', false},
        {"time slash becomes colon", Hora, "9", 1, 0, u'/', u':', false},
        {"time second colon", Hora, "9:3", 3, 0, u':', Ninguna, false},
        {"time letter", Hora, "9", 1, 0, u'h', Ninguna, false},
        // free day-and-month dates take anything
        {"day and month letter", "T(f) A(D) L(10)", "1", 1, 0, u'x', u'x', false},
    };
    for (const Caso &c : casos)
        Comprobar(c);
}

TEST(FiltrarTecla, UpperCaseTypesAndTaxNumber)
{
    // In type X a question mark asks for the check letter of the number typed so far. 12345678
    // leaves 14 when divided by 23, which stands for Z. In an empty field the key is swallowed.
    const Caso casos[] = {
        {"upper text", "T(M) A(I) L(10)", "", 0, 0, u'a', u'A', false},
        {"upper n tilde", "T(M) A(I) L(10)", "", 0, 0, u'ñ', u'Ñ', false},
        {"iban letter", "T(I) A(I) L(34)", "", 0, 0, u'e', u'E', false},
        {"free text keeps case", "T(Z) A(I) L(10)", "", 0, 0, u'a', u'a', false},
        {"nif letter", "T(X) A(I) L(10)", "12345678", 8, 0, u'?', u'Z', false},
        {"nif without text", "T(X) A(I) L(10)", "", 0, 0, u'?', Ninguna, false},
        {"nif without number", "T(X) A(I) L(10)", "B", 1, 0, u'?', u'B', false},
        {"nif after bracket", "T(X) A(I) L(10)", "1(", 2, 0, u'?', u'?', false},
    };
    for (const Caso &c : casos)
        Comprobar(c);
}

TEST(FiltrarTecla, LengthMovesTheFocusOn)
{
    // The key that fills the field goes in and moves the focus; one typed into a full field is
    // dropped but moves it too. The field counts as full only at exactly its length, so four
    // characters under L(2) take more, and L(0) is full while empty. A selection over the whole
    // text counts as cleared. A key refused by the type, like the x after "1234", never moves the
    // focus.
    const Caso casos[] = {
        {"fourth of five", "T(M) A(I) L(5)", "ABC", 3, 0, u'D', u'D', false},
        {"fifth of five goes in and moves", "T(M) A(I) L(5)", "ABCD", 4, 0, u'E', u'E', true},
        {"sixth is dropped and moves", "T(M) A(I) L(5)", "ABCDE", 5, 0, u'F', Ninguna, true},
        {"full with whole selection replaces", "T(M) A(I) L(5)", "ABCDE", 0, 5, u'F', u'F', false},
        {"four of five with selection", "T(M) A(I) L(5)", "ABCD", 0, 2, u'F', u'F', false},
        {"refused key does not move", "T(D) A(C) L(5)", "1234", 4, 0, u'x', Ninguna, false},
        {"numeric fifth", "T(D) A(C) L(5)", "1234", 4, 0, u'5', u'5', true},
        {"no length: first key dropped", "T(M) A(I) L(0)", "", 0, 0, u'A', Ninguna, true},
        {"longer than length keeps typing", "T(M) A(I) L(2)", "ABCD", 4, 0, u'E', u'E', false},
    };
    for (const Caso &c : casos)
        Comprobar(c);
}

TEST(FiltrarTecla, BackspaceEnterAndControlCharacters)
{
    // These are the characters that Ctrl+C, Ctrl+V, Ctrl+Z and Escape produce. Number, code,
    // digit, date and time fields swallow the ones tried here, while the text types let them
    // through unchanged.
    const char16_t copiar = 3, pegar = 22, deshacer = 26, escape = 27;
    const Caso casos[] = {
        {"backspace in number", NumeroSinD, "12", 2, 0, TeclaRetroceso, TeclaRetroceso, false},
        {"backspace in full field", "T(M) A(I) L(2)", "AB", 2, 0, TeclaRetroceso, TeclaRetroceso, false},
        {"enter", NumeroSinD, "12", 2, 0, TeclaIntro, Ninguna, true},
        {"enter in free text", "T(M) A(I) L(10)", "", 0, 0, TeclaIntro, Ninguna, true},
        {"paste in number", NumeroSinD, "", 0, 0, pegar, Ninguna, false},
        {"copy in code", "T(C) A(D) L(8)", "1", 0, 1, copiar, Ninguna, false},
        {"paste in digits", "T(D) A(C) L(5)", "", 0, 0, pegar, Ninguna, false},
        {"undo in date", Fecha, "1", 1, 0, deshacer, Ninguna, false},
        {"copy in time", Hora, "9", 0, 1, copiar, Ninguna, false},
        {"paste in upper text", "T(M) A(I) L(10)", "", 0, 0, pegar, pegar, false},
        {"copy in nif", "T(X) A(I) L(10)", "1", 0, 1, copiar, copiar, false},
        {"paste in iban", "T(I) A(I) L(34)", "", 0, 0, pegar, pegar, false},
        {"paste in free text", "T(Z) A(I) L(10)", "", 0, 0, pegar, pegar, false},
        {"escape in free text", "T(Z) A(I) L(10)", "", 0, 0, escape, escape, false},
        // a control character adds nothing, so it neither fills nor moves
        {"copy in field one short", "T(M) A(I) L(3)", "AB", 0, 0, copiar, copiar, false},
        {"copy in full field", "T(M) A(I) L(2)", "AB", 0, 0, copiar, copiar, false},
    };
    for (const Caso &c : casos)
        Comprobar(c);
}

TEST(FiltrarTecla, PlusAsksForTheDefault)
{
    // Only the second tag holds a + entry, yet the default is requested for all three. The key is
    // recognised before the type rules, which would otherwise refuse it in the number and date
    // fields.
    for (const char *tag : {"T(N) A(D) L(8)", "T(M) A(I) L(10) +[X]", "T(F) A(D) L(10)"}) {
        AvisosGrabados avisos;
        const Pulsacion p = FiltrarTecla({QString::fromUtf8(tag), QStringLiteral("12"), 2, 0}, TeclaMas);
        EXPECT_EQ(int(p.codigo), 0) << tag;
        EXPECT_TRUE(p.pasarFoco) << tag;
        EXPECT_TRUE(p.valorPorDefecto) << tag;
        EXPECT_TRUE(avisos.textos.isEmpty()) << tag;
    }
}

TEST(FiltrarTecla, MissingTypeAndLengthNoticeOncePerLookup)
{
    // Recorded here and not through Comprobar, which demands silence. A is present in the tag, so
    // only T and L can be reported.
    AvisosGrabados avisos;
    const Pulsacion p = FiltrarTecla({QStringLiteral("A(I)"), QString(), 0, 0}, u'a');
    EXPECT_EQ(avisos.textos.size(), 2); // T and L
    // length 0: the key is dropped and the focus moves on
    EXPECT_EQ(int(p.codigo), 0);
    EXPECT_TRUE(p.pasarFoco);
    // Backspace, Enter and "+" read no entry at all
    avisos.textos.clear();
    // Each call uses the tag that has just raised two notices, so the empty list shows that these
    // keys are settled before T or L is looked up.
    FiltrarTecla({QStringLiteral("A(I)"), QString(), 0, 0}, TeclaIntro);
    FiltrarTecla({QStringLiteral("A(I)"), QString(), 0, 0}, TeclaRetroceso);
    EXPECT_TRUE(avisos.textos.isEmpty());
}
} // namespace
