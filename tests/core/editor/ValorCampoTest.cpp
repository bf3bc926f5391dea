// Kinds of value of the editor's fields: readable value, check on leaving, and the
// round trip through the input box.
#include "editor/ValorCampo.h"

#include <gtest/gtest.h>

using namespace Editor;

namespace {
// Passed as today to every call that takes a date, so the results do not hang on the clock: with
// 2026 as the current year, 2027 is the last year accepted and 2028 the first refused.
const QDate Hoy(2026, 6, 15);
// A valid Spanish IBAN of 24 characters. The tests derive bad ones from it, and add ten blanks to
// it to fill a field of 34.
const QString IbanBueno = QStringLiteral("ES9121000418450200051332");
} // namespace

TEST(FechaAAAAMMDD, FechasValidasEInvalidas)
{
    // An empty expected text means the date was refused. February is tried in a leap year and in a
    // common one: 20240229 exists, 20230229 does not. Zero as month or day, letters, blanks and a
    // text shorter than eight characters are refused in the same silent way.
    const struct {
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"20240229", "29/02/2024"}, {"20230229", ""}, {"20260230", ""}, // no 29 or 30 February
        {"20271231", "31/12/2027"},                                     // next year is allowed
        {"20280101", ""},                                               // the year after is not
        {"19991231", "31/12/1999"}, {"20261301", ""}, {"20260001", ""}, {"20260100", ""},
        {"20260132", ""},           {"        ", ""}, {"", ""},         {"2026AB01", ""},
        {"00000000", ""},           {"202606", ""}, // no day
    };
    // The quotes in the failure message tell the case of eight blanks from the empty one.
    for (const auto &c : casos)
        EXPECT_EQ(FechaAAAAMMDD(QString::fromLatin1(c.texto), Hoy), QString::fromLatin1(c.esperado))
            << "'" << c.texto << "'";
}

TEST(TextoLegible, SegunElTipo)
{
    // Amounts are held in cents with leading zeros, so 00000000150 reads 1,50 and 00012345678
    // reads 123.456,78; a plain number gets the thousands dot but no decimals. Zero and blank
    // amounts come out as an empty text, as does a blank IBAN.
    const struct {
        Clase clase;
        QString texto;
        QString esperado;
    } casos[] = {
        {Clase::Euros, QStringLiteral("00000000150"), QStringLiteral("1,50")},
        {Clase::Euros, QStringLiteral("00012345678"), QStringLiteral("123.456,78")},
        {Clase::Euros, QStringLiteral("00000000000"), QString()},
        {Clase::Euros, QStringLiteral("           "), QString()},
        {Clase::Numero, QStringLiteral("0001234"), QStringLiteral("1.234")},
        {Clase::Numero, QStringLiteral("0000000"), QString()},
        {Clase::Fecha, QStringLiteral("20260305"), QStringLiteral("05/03/2026")},
        {Clase::Iban, IbanBueno + QString(10, u' '), QStringLiteral("IBAN ES91 2100 0418 4502 0005 1332")},
        {Clase::Iban, QString(34, u' '), QString()},
        {Clase::Ninguna, QStringLiteral("lo que sea"), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoLegible(c.clase, c.texto, Hoy), c.esperado) << c.texto.toStdString();
}

TEST(DatoIncorrecto, ComprobacionAlSalir)
{
    QString ibanMalo = IbanBueno;
    // Position 10 is the 1 of the group 0418, which becomes 0498. Length and shape stay right, so
    // only the check digits 91 can give the error away.
    ibanMalo[10] = u'9';
    // The kinds differ on what zero means: an amount of zero is incorrect, a number of zero is
    // accepted. An IBAN passes with or without its trailing blanks, but the same IBAN in lower
    // case is refused.
    const struct {
        Clase clase;
        QString texto;
        bool incorrecto;
    } casos[] = {
        {Clase::Fecha, QStringLiteral("20260230"), true},
        {Clase::Fecha, QStringLiteral("20270101"), false},
        {Clase::Fecha, QStringLiteral("20280101"), true},
        {Clase::Iban, IbanBueno + QString(10, u' '), false},
        {Clase::Iban, IbanBueno, false},
        {Clase::Iban, ibanMalo, true},
        {Clase::Iban, IbanBueno.toLower(), true},
        {Clase::Iban, QStringLiteral("ES91210004184502000513"), true}, // 22 characters
        {Clase::Iban, QString(), true},
        {Clase::Euros, QStringLiteral("00000000000"), true},
        {Clase::Euros, QStringLiteral("00000000001"), false},
        {Clase::Numero, QStringLiteral("00000"), false},
        {Clase::Ninguna, QString(), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DatoIncorrecto(c.clase, c.texto, Hoy), c.incorrecto) << c.texto.toStdString();
}

TEST(TagEntrada, EtiquetaDelCuadroDeEntrada)
{
    // The number in L is the length of the field except for a date, whose 8 characters become 10
    // in the box to leave room for the slashes of 05/03/2026.
    EXPECT_EQ(TagEntrada(Clase::Fecha, 8), u"T(F) A(D) L(10)");
    EXPECT_EQ(TagEntrada(Clase::Iban, 34), u"T(M) A(I) L(34)");
    EXPECT_EQ(TagEntrada(Clase::Euros, 11), u"T(n) A(D) L(11)");
    EXPECT_EQ(TagEntrada(Clase::Numero, 5), u"T(D) A(D) L(5)");
    EXPECT_EQ(TagEntrada(Clase::Ninguna, 5), QString());
}

TEST(ValorEntrada, NumeroEmpiezaPorSusCifras)
{
    EXPECT_EQ(ValorEntrada(Clase::Numero, QStringLiteral("0012345"), Hoy), u"12345"); // no "12.345"
    // A zero gives an empty box, not a 0 that has to be deleted before typing.
    EXPECT_EQ(ValorEntrada(Clase::Numero, QStringLiteral("00000"), Hoy), QString());
    EXPECT_EQ(ValorEntrada(Clase::Euros, QStringLiteral("00000123456"), Hoy), u"1.234,56");
    EXPECT_EQ(ValorEntrada(Clase::Fecha, QStringLiteral("20260305"), Hoy), u"05/03/2026");
}

TEST(TextoDesdeEntrada, RespuestaEnLaFormaDelCampo)
{
    // An answer without a usable value gives nullopt, which is not the same as an empty text.
    // Digits are filled with zeros up to largo, and when there are too many the last ones stay:
    // 1234567 in 5 places gives 34567. The dot is a decimal mark in these amounts, so 1234.56
    // becomes 123456 cents. An IBAN loses its prefix and blanks but is not padded, and it keeps
    // its case, so one answered in lower case is still refused by DatoIncorrecto.
    const struct {
        Clase clase;
        const char *respuesta;
        qsizetype largo;
        std::optional<QString> esperado;
    } casos[] = {
        {Clase::Fecha, "05/03/2026", 8, QStringLiteral("20260305")},
        {Clase::Fecha, " 5/3/2026 ", 8, QStringLiteral("20260305")},
        {Clase::Fecha, "31/02/2026", 8, std::nullopt},
        {Clase::Euros, "1234.56", 11, QStringLiteral("00000123456")},
        {Clase::Euros, "0.50", 11, QStringLiteral("00000000050")},
        {Clase::Iban, "IBAN ES91 2100 0418 4502 0005 1332", 34, QStringLiteral("ES9121000418450200051332")},
        {Clase::Iban, "es91 2100 0418 4502 0005 1332", 34, QStringLiteral("es9121000418450200051332")},
        {Clase::Iban, "ES9121000418450200051332", 34, QStringLiteral("ES9121000418450200051332")},
        {Clase::Numero, "42", 5, QStringLiteral("00042")},
        {Clase::Numero, "1234567", 5, QStringLiteral("34567")},
        {Clase::Numero, "", 5, std::nullopt},
        {Clase::Euros, "   ", 11, std::nullopt},
        {Clase::Ninguna, "x", 5, std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoDesdeEntrada(c.clase, QString::fromLatin1(c.respuesta), c.largo), c.esperado)
            << "'" << c.respuesta << "'";
}

// The refusal names what is wrong; whatever DatoIncorrecto accepts has no reason.
TEST(MotivoIncorrecto, SaysWhatIsWrong)
{
    QString ibanMalo = IbanBueno;
    ibanMalo[10] = u'9';
    // Each refused date gets one reason, even with several faults: 02024023 splits into year 0202,
    // month 40 and day 23, and the month is what gets named. The day is judged within its month,
    // so 30 is refused for month 2 and 32 for month 1.
    const struct {
        Clase clase;
        QString texto;
        QString motivo;
    } casos[] = {
        {Clase::Fecha, QStringLiteral("20262401"), QStringLiteral("Fecha: el mes 24 no existe")},
        // Seven digits typed into a zero-filled field: what is stored is checked.
        {Clase::Fecha, QStringLiteral("02024023"), QStringLiteral("Fecha: el mes 40 no existe")},
        {Clase::Fecha, QStringLiteral("20260230"), QStringLiteral("Fecha: el día 30 no existe en el mes 2")},
        {Clase::Fecha, QStringLiteral("20260132"), QStringLiteral("Fecha: el día 32 no existe en el mes 1")},
        {Clase::Fecha, QStringLiteral("20280101"), QStringLiteral("Fecha: el año 2028 es posterior a 2027")},
        {Clase::Fecha, QStringLiteral("00000101"), QStringLiteral("Fecha: el año 0 no existe")},
        {Clase::Fecha, QStringLiteral("2026AB01"),
         QStringLiteral("Fecha: escriba año, mes y día en cifras (AAAAMMDD)")},
        {Clase::Fecha, QString(), QStringLiteral("Fecha: escriba año, mes y día en cifras (AAAAMMDD)")},
        {Clase::Fecha, QStringLiteral("20260305"), QString()},
        {Clase::Iban, ibanMalo, QStringLiteral("IBAN: dígitos de control incorrectos")},
        {Clase::Iban, IbanBueno, QString()},
        {Clase::Euros, QStringLiteral("00000000000"), QStringLiteral("Importe: no puede ser cero")},
        {Clase::Euros, QStringLiteral("00000000001"), QString()},
        {Clase::Numero, QStringLiteral("00000"), QString()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(MotivoIncorrecto(c.clase, c.texto, Hoy), c.motivo) << c.texto.toStdString();
        // Ties the two functions in both directions: a refused value must have a reason to show,
        // and an accepted one must have none.
        EXPECT_EQ(DatoIncorrecto(c.clase, c.texto, Hoy), !c.motivo.isEmpty()) << c.texto.toStdString();
    }
}

// What a clerk types, in the field's own form: IBAN blanks out, euros to cents.
TEST(ValorCampo, TextoTecleadoTomaEurosEIbanConBlancos)
{
    using Editor::Clase;
    // Typed amounts are whole euros unless they have a comma: 45 becomes 4500 cents, filled to 11
    // digits. A text that already has all 11 digits is taken as stored cents. Nine digits are the
    // most that still fit, since the two added for cents make 11. Text that is no amount, such as
    // -5 or 4A, comes back untouched for the later check to refuse.
    const struct Caso {
        Clase clase;
        const char *texto, *campo;
    } casos[] = {
        {Clase::Iban, "ES65 2100 5050 1202 0078 9780", "ES6521005050120200789780"},
        {Clase::Iban, "es6521005050120200789780", "ES6521005050120200789780"},
        {Clase::Euros, "45", "00000004500"},
        {Clase::Euros, " 45 ", "00000004500"},
        {Clase::Euros, "0045", "00000004500"},
        {Clase::Euros, "00000000045", "00000000045"}, // the stored form stays cents
        {Clase::Euros, "45,5", "00000004550"},
        {Clase::Euros, "1.234,56", "00000123456"},
        {Clase::Euros, "999999999", "99999999900"},
        {Clase::Euros, "9999999999", "9999999999"}, // no room for its cents: as typed
        {Clase::Euros, "-5", "-5"},
        {Clase::Euros, "4A", "4A"},
        {Clase::Fecha, "2026 01 15", "2026 01 15"},
        {Clase::Ninguna, "  texto ", "  texto "},
    };
    // The length 11 is the one of the amounts; the IBANs come back with their 24 characters, so it
    // does not cut them.
    for (const Caso &c : casos)
        EXPECT_EQ(Editor::TextoTecleado(c.clase, QString::fromUtf8(c.texto), 11), QString::fromUtf8(c.campo))
            << c.texto;
}
