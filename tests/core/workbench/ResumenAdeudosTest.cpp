// The count and total under Acumulado: every counted debit, per collection date when
// there are several, and the shown ones while a filter is on.
#include "Registros.h"
#include "workbench/ResumenAdeudos.h"

#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Two creditors' groups on two dates: 15/01/2027 holds 4500 + 1200 and, from the
// second creditor, 300; 20/01/2027 holds 9999.
QByteArrayList DosFechas()
{
    // The filter test picks debits by their index in this list: 2 and 3 are the 4500 and the 1200,
    // 6 is the 9999 and 10 is the 300. Adding or moving a line here shifts those numbers.
    return {Registro01(),
            Registro02().fechaCobro("20270115"),
            Registro03().importe(4500),
            Registro03().importe(1200),
            Registro04(),
            Registro02().fechaCobro("20270120"),
            Registro03().importe(9999),
            Registro04(),
            Registro05(),
            Registro02().acreedor("ES11000B87654321").fechaCobro("20270115"),
            Registro03().importe(300),
            Registro03().codigoDato("004").importe(777777), // not a counted debit
            Registro04(),
            Registro05(),
            Registro99()};
}
} // namespace

// Debits are grouped by date across creditors: 4500 + 1200 + 300 gives 60,00 for 15/01/2027,
// though a group of another date lies between them. The 777777 with data code 004 must appear in
// neither the count nor the sum.
TEST(ResumenAdeudos, CountAndTotalOfEveryDebitAndPerDate)
{
    const Q19::ResumenAdeudos r = Q19::ResumirAdeudos(DosFechas());
    EXPECT_EQ(r.todos.adeudos, 4);
    EXPECT_EQ(r.todos.importe, 4500 + 1200 + 9999 + 300);
    EXPECT_EQ(Q19::TextoResumen(r), QStringLiteral("4 adeudos · 159,99 €"));
    EXPECT_EQ(Q19::TextosPorFecha(r), (QStringList{QStringLiteral("15/01/2027: 3 · 60,00 €"),
                                                   QStringLiteral("20/01/2027: 1 · 99,99 €")}));

    const Q19::ResumenAdeudos una = Q19::ResumirAdeudos(RemesaSimple({5744072}));
    EXPECT_EQ(Q19::TextoResumen(una), QStringLiteral("1 adeudo · 57.440,72 €"));
    EXPECT_TRUE(Q19::TextosPorFecha(una).isEmpty()) << "one date says nothing more";
    EXPECT_EQ(Q19::TextoResumen(Q19::ResumirAdeudos({})), QStringLiteral("0 adeudos · 0,00 €"));
}

TEST(ResumenAdeudos, WithAFilterTheShownOnesOfAll)
{
    const QByteArrayList l = DosFechas();
    // Indexes of lines in the whole list, not of debits: the 1200 and the 9999, together 111,99.
    // The "de 4" still counts all the debits.
    const std::vector<qsizetype> filas{3, 6};
    const Q19::ResumenAdeudos r = Q19::ResumirAdeudos(l, &filas);
    EXPECT_EQ(Q19::TextoResumen(r), QStringLiteral("2 de 4 adeudos · 111,99 €"));
    EXPECT_EQ(Q19::TextosPorFecha(r), (QStringList{QStringLiteral("15/01/2027: 1 · 12,00 €"),
                                                   QStringLiteral("20/01/2027: 1 · 99,99 €")}));
    // An empty selection is not the same as none: without the pointer all four debits are summed,
    // with an empty vector nothing is shown.
    const std::vector<qsizetype> nada;
    EXPECT_EQ(Q19::TextoResumen(Q19::ResumirAdeudos(l, &nada)), QStringLiteral("0 de 4 adeudos · 0,00 €"));
}
