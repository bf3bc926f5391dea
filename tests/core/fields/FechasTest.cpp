#include "fields/Fechas.h"

#include <gtest/gtest.h>

namespace {
// Sets the run's reference date for one test and clears it afterwards.
class ConReferencia : public ::testing::Test {
protected:
    void SetUp() override { PonerFechaReferencia(QDate(2024, 3, 20)); }
    void TearDown() override { PonerFechaReferencia(QDate()); }
};

struct Caso {
    const char *texto;
    const char *esperado;
};

using CompletarFechaTest = ConReferencia;

TEST_F(CompletarFechaTest, CompletesByCountOfSlashes)
{
    const Caso casos[] = {
        // no slash: 1-2 characters are a day of the reference month
        {"5", "5/3/2024"},
        {"15", "15/3/2024"},
        {"31", "31/3/2024"},
        {"32", ""},
        // 3-4 characters: day and month of the reference year
        {"153", "15/3/2024"},
        {"1503", "15/03/2024"},
        {"3102", ""},
        // 0 or 5 and more: day, month and the rest as year
        {"150324", "15/03/24"},
        {"15031999", "15/03/1999"},
        {"12345", ""},
        {"", ""},
        // one slash at the end, elsewhere
        {"15/", "15/3/2024"},
        {"15/4", "15/4/2024"},
        {"15/13", ""},
        // two slashes, the last at the end
        {"15/4/", "15/4/2024"},
        {"29/2/", "29/2/2024"},
        // complete texts are checked as they are
        {"15/4/2023", "15/4/2023"},
        {"15/4/23", "15/4/23"},
        {"31/02/2024", ""},
        {"1/2/3/4", ""},
        {"ab", ""},
        {"15/x", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CompletarFecha(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST_F(CompletarFechaTest, KeepsTheReferenceDateOnceSet)
{
    CompletarFecha(QStringLiteral("1"));
    EXPECT_EQ(FechaReferencia(), QDate(2024, 3, 20));
}

TEST(FechaReferencia, IsTodayAfterTheFirstCompletion)
{
    PonerFechaReferencia(QDate());
    EXPECT_FALSE(FechaReferencia().isValid());
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(CompletarFecha(QStringLiteral("1")),
              QStringLiteral("1/%1/%2").arg(hoy.month()).arg(hoy.year()));
    EXPECT_EQ(FechaReferencia(), hoy);
    PonerFechaReferencia(QDate());
}

TEST(FechaHoy, IsTwoTwoAndFourDigits)
{
    EXPECT_EQ(FechaHoy(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(FechaHoy().size(), 10);
}

TEST(LeerFechaNumerica, TwoDigitYearsFollowOneWindow)
{
    const struct {
        const char *texto;
        QDate esperada;
    } casos[] = {
        {"1/1/00", QDate(2000, 1, 1)}, {"1/1/29", QDate(2029, 1, 1)}, {"1/1/30", QDate(1930, 1, 1)},
        {"1/1/99", QDate(1999, 1, 1)}, {"1/1/5", QDate(2005, 1, 1)},  {"29/2/2000", QDate(2000, 2, 29)},
        {"29/2/1900", QDate()},        {"1/1/0024", QDate()},         {"001/1/2024", QDate()},
        {" 1/1/2024", QDate()},        {"1/1/20245", QDate()},
    };
    for (const auto &c : casos) {
        const std::optional<QDate> f = LeerFechaNumerica(QString::fromUtf8(c.texto));
        EXPECT_EQ(f.value_or(QDate()), c.esperada) << c.texto;
    }
}
} // namespace
