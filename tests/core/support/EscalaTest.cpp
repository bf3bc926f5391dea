// Scale factors from a window's design size and the screen's work area.
#include "support/Escala.h"

#include <gtest/gtest.h>

namespace {
class EscalaTest : public ::testing::Test {
protected:
    // The factors are shared by the whole process. Zero means none set, so each test starts from
    // the unscaled state and leaves it behind.
    void SetUp() override { PonerFactores(0, 0); }
    void TearDown() override { PonerFactores(0, 0); }
    AreaTrabajo area{24000, 13500, 15.0f, 15.0f}; // 1600 × 900 pixels
};

TEST_F(EscalaTest, VentanaPrincipalEnPantallaDe1600x900)
{
    float ancho = 0, alto = 0;
    // The expected sizes lie halfway between design and work area: (9000 + 24000) / 2 = 16500 and
    // (6000 + 13500) / 2 = 9750. The ratios are 1.833 and 1.625, and the smaller serves both axes.
    ASSERT_TRUE(PrepararFactores(9000, 6000, ancho, alto, false, area));
    EXPECT_FLOAT_EQ(ancho, 16500);
    EXPECT_FLOAT_EQ(alto, 9750);
    EXPECT_FLOAT_EQ(FactorX(), 1.625f);
    EXPECT_FLOAT_EQ(FactorY(), 1.625f);
    EXPECT_FLOAT_EQ(EscalaX(9000), 14625);
    EXPECT_FLOAT_EQ(EscalaY(6000), 9750);
    EXPECT_FLOAT_EQ(EscalaFuente(8), 13);
}

TEST_F(EscalaTest, TamanosDeVentanaYAreaDanElFactorMenor)
{
    const struct {
        float ancho, alto, anchoQuerido, altoQuerido, factor;
    } casos[] = {
        {30000, 6000, 0, 0, 0.9f},    // wider than the work area: shrinks
        {9000, 20000, 0, 0, 0.8375f}, // taller than the work area: shrinks
        {12000, 6750, 0, 0, 1.5f},    // same proportions as the area: rx == ry
        {9000, 6000, 600, 0, 1.0f},   // wanted width in pixels (9000 twips)
        {9000, 6000, 0, 300, 0.75f},  // wanted height in pixels (4500 twips)
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ancho << " x " << c.alto << " querido " << c.anchoQuerido
                                        << " x " << c.altoQuerido);
        PonerFactores(0, 0);
        // Copies, because PrepararFactores reads a wanted size in pixels from these arguments and
        // writes its result back into them.
        float w = c.anchoQuerido, h = c.altoQuerido;
        ASSERT_TRUE(PrepararFactores(c.ancho, c.alto, w, h, false, area));
        EXPECT_NEAR(FactorX(), c.factor, 1e-5);
        EXPECT_EQ(FactorX(), FactorY());
    }
}

TEST_F(EscalaTest, ReusarSinFactoresDejaElDiseno)
{
    float ancho = 0, alto = 0;
    // With nothing to reuse the call fails and leaves the sizes alone. A zero factor then means no
    // scaling, not a product of zero.
    EXPECT_FALSE(PrepararFactores(7455, 2175, ancho, alto, true, area));
    EXPECT_EQ(FactorX(), 0.0f);
    EXPECT_EQ(ancho, 0.0f);
    EXPECT_FLOAT_EQ(EscalaX(7455), 7455);
    EXPECT_FLOAT_EQ(EscalaY(2175), 2175);
    EXPECT_FLOAT_EQ(EscalaFuente(9), 9);
}

TEST_F(EscalaTest, ReusarConFactoresNoLosCambia)
{
    PonerFactores(1.5f, 1.5f);
    float ancho = 0, alto = 0;
    ASSERT_TRUE(PrepararFactores(7455, 2175, ancho, alto, true, area));
    EXPECT_FLOAT_EQ(FactorX(), 1.5f);
    EXPECT_FLOAT_EQ(ancho, 11182.5f);
    EXPECT_FLOAT_EQ(alto, 3262.5f);
}

TEST_F(EscalaTest, ElEditorVuelveACalcularLosFactores)
{
    float a = 0, b = 0;
    PrepararFactores(9000, 6000, a, b, false, area);
    // Without this the 16500 and 9750 left by the first call would be taken as wanted sizes in
    // pixels.
    a = b = 0;
    PrepararFactores(12000, 9000, a, b, false, area);
    // 18000 / 12000 = 1.5; 11250 / 9000 = 1.25
    EXPECT_FLOAT_EQ(FactorX(), 1.25f);
}

TEST_F(EscalaTest, FuenteConUnSoloFactorNoCambia)
{
    // The font takes the mean of both factors, (2 + 1) / 2 = 1.5 further down, and keeps its size
    // when either is missing.
    PonerFactores(2, 0);
    EXPECT_FLOAT_EQ(EscalaFuente(10), 10);
    EXPECT_FLOAT_EQ(EscalaX(100), 200);
    EXPECT_FLOAT_EQ(EscalaY(100), 100);
    PonerFactores(2, 1);
    EXPECT_FLOAT_EQ(EscalaFuente(10), 15);
}

TEST_F(EscalaTest, ControlAparcadoSigueOculto)
{
    PonerFactores(2, 2);
    // A parked control lies left of -50000 and is scaled from -75000: -74000 is 1000 away, doubled
    // 2000, giving -73000. At exactly -50000 the plain product applies.
    const struct {
        float izquierda, esperada;
    } casos[] = {{-74000, -73000}, {-50001, -25002}, {-50000, -100000}, {1000, 2000}, {0, 0}};
    // -50001 is parked: (24999 × 2) − 75000 = −25002.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.izquierda);
        EXPECT_FLOAT_EQ(EscalaIzquierda(c.izquierda), c.esperada);
    }
    EXPECT_TRUE(EstaAparcado(-74000));
    EXPECT_FALSE(EstaAparcado(-50000));
}

TEST_F(EscalaTest, PixelesATwipsRedondea)
{
    EXPECT_EQ(PixelesATwips(1600, 15), 24000);
    // An inch has 1440 twips, so 120 dots per inch make 12 twips a pixel, and 1366 × 12 = 16392.
    EXPECT_EQ(PixelesATwips(1366, 1440.0 / 120), 16392);
    EXPECT_EQ(PixelesATwips(101, 1440.0 / 144), 1010);
}

TEST_F(EscalaTest, VentanaSinTamanoNoDaFactor)
{
    float a = 0, b = 0;
    // A design width of 0 would be a divisor, so the call must refuse it and leave the factors
    // unset.
    EXPECT_FALSE(PrepararFactores(0, 6000, a, b, false, area));
    EXPECT_EQ(FactorX(), 0.0f);
}
} // namespace
