/*
 * Checks the two conversions between a field's edit form, such as 1234.50 or 15/03/2024, and its
 * display form, such as 1.234,50 or 15 mar 2024. FormatearCampo produces the display form and
 * DesformatearCampo the edit form, both steered by the field's tag. The tables go through
 * Comprobar, and the last test feeds the output of one conversion into the other. Incomplete dates
 * are filled from a shared reference date, which the fixture fixes before each test and clears
 * afterwards.
 */
#include "AvisosGrabados.h"
#include "fields/Fechas.h"
#include "fields/FormatoCampo.h"

#include <gtest/gtest.h>

namespace {
struct Caso {
    const char *valor;
    const char *tag;
    const char *esperado;
};

// Takes the conversion as a pointer so that both directions share one check. Tags in the tables
// carry T, L and A, because a missing one can raise a notice and fail the row.
void Comprobar(QString (*conversion)(const QString &, const QString &), const Caso &c)
{
    AvisosGrabados avisos;
    EXPECT_EQ(conversion(QString::fromUtf8(c.valor), QString::fromUtf8(c.tag)), QString::fromUtf8(c.esperado))
        << "valor '" << c.valor << "' tag '" << c.tag << "'";
    EXPECT_TRUE(avisos.textos.isEmpty()) << c.tag;
}

class FormatoConReferencia : public ::testing::Test {
protected:
    // Fixes the day so that "5" gives 05 mar 2024 whenever the tests run. Without the reset in
    // TearDown the date would leak into later tests of the same process.
    void SetUp() override { PonerFechaReferencia(QDate(2024, 3, 20)); }
    void TearDown() override { PonerFechaReferencia(QDate()); }
};

using FormatearCampo_ = FormatoConReferencia;
using DesformatearCampo_ = FormatoConReferencia;

TEST_F(FormatearCampo_, NumbersInSpanishNotation)
{
    // A missing D and an empty D() both mean two decimals. Halves round away from zero: 1234.5
    // with D(0) gives 1.235, and -1234567.125 ends in ,13. Text without a number counts as zero,
    // but a blank value stays empty.
    const Caso casos[] = {
        {"1234.5", "T(n) A(D) L(8)", "1.234,50"},
        {"1234.5", "T(N) A(D) L(8) D()", "1.234,50"},
        {"1234.5", "T(n) A(D) L(8) D(0)", "1.235"},
        {"1234.4", "T(n) A(D) L(8) D(0)", "1.234"},
        {"-1234567.125", "T(N) A(D) L(12) D(2)", "-1.234.567,13"},
        {"0.5", "T(N) A(D) L(8) D(3)", "0,500"},
        {"12abc", "T(N) A(D) L(8)", "12,00"},
        {"abc", "T(N) A(D) L(8)", "0,00"},
        {"", "T(N) A(D) L(8)", ""},
        {"   ", "T(n) A(D) L(8)", ""},
    };
    for (const Caso &c : casos)
        Comprobar(FormatearCampo, c);
}

TEST_F(FormatearCampo_, DigitsPaddedByAlignment)
{
    // A(C) fills with zeros and keeps the rightmost characters, so 1234567 becomes 34567. A(D)
    // fills with blanks on the left and leaves existing blanks alone. A(I) trims first and keeps
    // the leftmost characters. An unknown alignment or a length of 0 gives an empty text.
    const Caso casos[] = {
        {"42", "T(D) A(C) L(5)", "00042"}, {"1234567", "T(D) A(C) L(5)", "34567"},
        {"42", "T(D) A(D) L(5)", "   42"}, {"  42 ", "T(D) A(D) L(5)", "  42 "},
        {"42", "T(D) A(I) L(5)", "42   "}, {" 1234567 ", "T(D) A(I) L(5)", "12345"},
        {"   ", "T(D) A(C) L(5)", ""},     {"42", "T(D) A(X) L(5)", ""},
        {"42", "T(D) A(C) L(0)", ""},
    };
    for (const Caso &c : casos)
        Comprobar(FormatearCampo, c);
}

TEST_F(FormatearCampo_, DatesWithMonthNames)
{
    // The default supplies the month only: "07" with a default in 2019 still gets 2024 from the
    // reference date. "0703" names its own month and ignores the default.
    const Caso casos[] = {
        {"5", "T(F) A(D) L(10)", "05 mar 2024"},
        {"15/", "T(F) A(D) L(10)", "15 mar 2024"},
        {"1512", "T(F) A(D) L(10)", "15 dic 2024"},
        {"15/01/23", "T(F) A(D) L(10)", "15 ene 2023"},
        {"31/02/2024", "T(F) A(D) L(10)", ""},
        {"xx", "T(F) A(D) L(10)", ""},
        {"", "T(F) A(D) L(10)", ""},
        // a default supplies the month of one- and two-digit days
        {"7", "T(F) A(D) L(10) +[01/06/2024]", "07 jun 2024"},
        {"07", "T(F) A(D) L(10) +[01/06/2019]", "07 jun 2024"},
        {"0703", "T(F) A(D) L(10) +[01/06/2024]", "07 mar 2024"},
        {"5", "T(f) A(D) L(10)", "05 marzo"},
        {"1/9/2024", "T(f) A(D) L(10)", "01 septiembre"},
    };
    for (const Caso &c : casos)
        Comprobar(FormatearCampo, c);
}

TEST_F(FormatearCampo_, OtherTypes)
{
    // Without a colon the whole text is the hour, and its last two digits are kept, so "930" gives
    // 30:00. Account codes reach eight characters with zeros at the point, or behind the third
    // digit when there is none: 57215 becomes 572, 000 and 15.
    const Caso casos[] = {
        {"9:5", "T(H) A(D) L(5)", "09:05"},
        {"9", "T(H) A(D) L(5)", "09:00"},
        {"930", "T(H) A(D) L(5)", "30:00"},
        {"123:45", "T(H) A(D) L(5)", "23:45"},
        {"", "T(H) A(D) L(5)", "00:00"},
        {" ES91 2100 0418 45 02 00051332 ", "T(I) A(I) L(34)", "ES91 2100 0418 4502 0005 1332"},
        {"   ", "T(I) A(I) L(34)", ""},
        {"12345678?", "T(X) A(I) L(9)", "12345678Z"},
        {"12345678", "T(X) A(I) L(9)", "12345678"},
        {"430.15", "T(C) A(D) L(8)", "43000015"},
        {"57215", "T(C) A(D) L(8)", "57200015"},
        {"muñoz", "T(M) A(I) L(10)", "muñoz"},
        {" x ", "T(Z) A(I) L(10)", " x "},
    };
    for (const Caso &c : casos)
        Comprobar(FormatearCampo, c);
}

TEST_F(FormatearCampo_, TagWithoutRequiredEntries)
{
    AvisosGrabados avisos;
    // With no type to go by, the value comes back unchanged.
    EXPECT_EQ(FormatearCampo(QStringLiteral("abc"), QStringLiteral("D(2)")), QStringLiteral("abc"));
    EXPECT_EQ(avisos.textos.size(), 3); // T, L and A, each once
    avisos.textos.clear();
    // A missing L has the same effect as L(0): an empty result.
    EXPECT_EQ(FormatearCampo(QStringLiteral("42"), QStringLiteral("T(D) A(C)")), QString());
    ASSERT_EQ(avisos.textos.size(), 1);
    EXPECT_TRUE(avisos.textos[0].contains(QStringLiteral("(L) Longitud")));
}

TEST_F(DesformatearCampo_, EditForms)
{
    // With an explicit D a zero whole part is not written, so -0,5 gives -.50 and 0 with D(0)
    // gives nothing; without D, 0,5 gives 0.50. The 1,005 row must reach 1.01 although the nearest
    // double lies just below 1.005. Texts that cannot be read as a number or date come back
    // untouched.
    const Caso casos[] = {
        {"1.234,56", "T(N) A(D) L(10)", "1234.56"},
        {"1.234,5", "T(n) A(D) L(10)", "1234.50"},
        {"0,5", "T(N) A(D) L(10)", "0.50"},
        {"-0,5", "T(N) A(D) L(10) D(2)", "-.50"},
        {"-1.234", "T(N) A(D) L(10) D(0)", "-1234"},
        {"1.234", "T(N) A(D) L(10) D(0)", "1234"},
        {"0", "T(N) A(D) L(10) D(0)", ""},
        {"0", "T(N) A(D) L(10)", "0.00"},
        {"1,005", "T(N) A(D) L(10)", "1.01"},
        {"12", "T(n) A(D) L(10) D(3)", "12.000"},
        {"", "T(N) A(D) L(10)", ""},
        {"abc", "T(N) A(D) L(10)", "abc"},
        // an edit form is no display form: it comes back as it is
        {"1234.50", "T(N) A(D) L(10)", "1234.50"},
        {"12.5", "T(N) A(D) L(10)", "12.5"},
        {"ES91 2100 0418 4502 0005 1332", "T(I) A(I) L(34)", "ES9121000418450200051332"},
        {"15 dic 2026", "T(F) A(D) L(10)", "15/12/2026"},
        {"1 SEP 2024", "T(F) A(D) L(10)", "01/09/2024"},
        {"15 de marzo de 2023", "T(F) A(D) L(10)", "15/03/2023"},
        {"05 marzo", "T(f) A(D) L(10)", "05/03/2024"},
        {"5/3/24", "T(F) A(D) L(10)", "05/03/2024"},
        {"15-03-2024", "T(F) A(D) L(10)", "15/03/2024"},
        {"31 feb 2024", "T(F) A(D) L(10)", "31 feb 2024"},
        {"mañana", "T(F) A(D) L(10)", "mañana"},
        {"", "T(F) A(D) L(10)", ""},
        {"9:5", "T(H) A(D) L(5)", "9:5"},
        {"43000015", "T(C) A(D) L(8)", "43000015"},
    };
    for (const Caso &c : casos)
        Comprobar(DesformatearCampo, c);
}

TEST_F(DesformatearCampo_, DisplayAndEditFormsRoundTrip)
{
    // The expected text is the normal edit form, not always the input: -7 with D(1) returns as
    // -7.0, and 1/12/2024 as 01/12/2024.
    const Caso casos[] = {
        {"1234.5", "T(n) A(D) L(10)", "1234.50"},
        {"-7", "T(N) A(D) L(10) D(1)", "-7.0"},
        {"1234567", "T(N) A(D) L(10) D(0)", "1234567"},
        {"15/03/2024", "T(F) A(D) L(10)", "15/03/2024"},
        {"1/12/2024", "T(F) A(D) L(10)", "01/12/2024"},
        {"ES9121000418450200051332", "T(I) A(I) L(34)", "ES9121000418450200051332"},
    };
    for (const Caso &c : casos) {
        const QString tag = QString::fromUtf8(c.tag);
        const QString mostrado = FormatearCampo(QString::fromUtf8(c.valor), tag);
        EXPECT_EQ(DesformatearCampo(mostrado, tag), QString::fromUtf8(c.esperado))
            << c.valor << " via " << mostrado.toStdString();
        // A second pass must show the same text, so leaving and re-entering a field does not alter
        // its value step by step.
        EXPECT_EQ(FormatearCampo(DesformatearCampo(mostrado, tag), tag), mostrado) << c.valor;
    }
}
} // namespace
