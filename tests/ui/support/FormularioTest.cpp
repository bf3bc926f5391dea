// Window set-up on real widgets: dialog font, uniform scaling, focus, busy pointer.
#include "support/Escala.h"
#include "support/Formulario.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Measured, since fontconfig does not flag every monospace face as fixed pitch.
bool DeAnchoFijo(const QFont &f)
{
    // Four narrow letters and four wide ones have the same advance only when the face is fixed
    // pitch.
    const QFontMetrics m(f);
    return m.horizontalAdvance(QStringLiteral("iiii")) == m.horizontalAdvance(QStringLiteral("WWWW"));
}

// A small window laid out in design twips, as every window of the program is.
struct VentanaPrueba {
    // Declared first because the initialisers below take its address. The controls are its
    // children, so its destructor deletes them.
    QWidget ventana;
    QListView *lista = new QListView(&ventana);
    QLabel *etiqueta = new QLabel(QStringLiteral("Importe"), &ventana);
    QLineEdit *campo = new QLineEdit(&ventana);
    QLineEdit *aparcado = new QLineEdit(&ventana);
    QTableView *rejilla = new QTableView(&ventana);
    // Two rows by three columns, one column for each width given in the constructor. The grid does
    // not own the model.
    QStandardItemModel modelo{2, 3};

    VentanaPrueba()
    {
        // Children without a font of their own inherit this one, which is why campo is expected to
        // be bold later on.
        ventana.setFont(FuenteNombrada(QStringLiteral("Tahoma"), 9, true));
        ColocarTwips(&ventana, 0, 0, 9000, 6000);
        ColocarTwips(lista, 120, 120, 4000, 3000);
        // This tag marks a control whose typeface FuenteEstandar must leave alone.
        PonerTag(lista, QStringLiteral("(FF)"));
        lista->setFont(FuenteNombrada(QStringLiteral("Courier New"), 10));
        ColocarTwips(etiqueta, 4300, 120, 1500, 255);
        QFont negrita = etiqueta->font();
        negrita.setBold(true);
        negrita.setPointSizeF(8);
        etiqueta->setFont(negrita);
        ColocarTwips(campo, 4300, 450, 2000, 312);
        PonerTag(campo, QStringLiteral("T(N)L(10)A(D)"));
        // Parked out of sight: -74000 is 1000 - 75000. With factor 2 only the 1000 is scaled,
        // giving 2000 - 75000 = -73000.
        ColocarTwips(aparcado, -74000, 450, 2000, 312);
        rejilla->setModel(&modelo);
        ColocarTwips(rejilla, 120, 3300, 8000, 2000);
        // Column widths in twips travel as a property of the grid, from which PrepararFormulario
        // can size the header sections.
        rejilla->setProperty(PropiedadTwipsColumnas, QVariantList{1500.0, 3000.0, 750.0});
    }
};

class FormularioTest : public ::testing::Test {
protected:
    // The scale factors outlive a window, so they are reset on both sides of each test. Zero means
    // that no scaling has been set.
    void SetUp() override { PonerFactores(0, 0); }
    void TearDown() override
    {
        PonerFactores(0, 0);
        PunteroRaton(QStringLiteral("normal"));
    }
};

TEST_F(FormularioTest, FuenteEstandarRespetaLosControlesFF)
{
    VentanaPrueba v;
    // A copy taken beforehand: the standard font goes to the controls, and the window's own font
    // must not change.
    const QFont ventanaAntes = v.ventana.font();
    FuenteEstandar(&v.ventana);
    // Compared with what FuenteNombrada yields, not with the literal name, because the machine may
    // substitute another family.
    EXPECT_EQ(v.lista->font().family(), FuenteNombrada(QStringLiteral("Courier New"), 10).family());
    EXPECT_TRUE(DeAnchoFijo(v.lista->font()));
    for (QWidget *w : std::initializer_list<QWidget *>{v.etiqueta, v.campo, v.rejilla}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(w->font().family(), FamiliaDialogo());
    }
    EXPECT_EQ(v.ventana.font(), ventanaAntes);
    // Size and weight stay as designed.
    EXPECT_TRUE(v.etiqueta->font().bold());
    EXPECT_DOUBLE_EQ(v.etiqueta->font().pointSizeF(), 8);
    EXPECT_TRUE(v.campo->font().bold());
}

TEST_F(FormularioTest, VentanaPrincipalCalculaElFactorDelAreaDeTrabajo)
{
    VentanaPrueba v;
    float ancho = 0, alto = 0;
    // With false the factors are worked out from the work area. With true, as in the tests below,
    // the factors already set are used.
    PrepararFormulario(&v.ventana, ancho, alto, false);
    // The window grows by half of the spare room. For a work area of 15000 by 9000 twips, rx is
    // 12000 / 9000 = 1.33 and ry is 7500 / 6000 = 1.25, so the smaller one, 1.25, serves both
    // axes.
    const float rx = (9000 + (AnchoAreaTrabajo() - 9000) / 2.0f) / 9000;
    const float ry = (6000 + (AltoAreaTrabajo() - 6000) / 2.0f) / 6000;
    const float f = std::min(rx, ry);
    ASSERT_NEAR(FactorX(), f, 1e-4);
    EXPECT_EQ(FactorX(), FactorY());
    EXPECT_EQ(v.ventana.pos(), QPoint(0, 0));
    // Uses the stored factor instead of f, so that a tiny difference between the two cannot round
    // to another pixel.
    EXPECT_EQ(v.ventana.width(), TwipsAPixelesX(9000 * FactorX()));
    EXPECT_EQ(v.ventana.height(), TwipsAPixelesY(6000 * FactorY()));
}

TEST_F(FormularioTest, ControlesSeEscalanDesdeSuDiseno)
{
    VentanaPrueba v;
    FuenteEstandar(&v.ventana);
    // Set by hand to get round numbers that do not depend on the screen.
    PonerFactores(2, 2);
    for (int vez = 0; vez < 2; ++vez) { // a window loaded again never compounds
        SCOPED_TRACE(vez);
        float ancho = 0, alto = 0;
        PrepararFormulario(&v.ventana, ancho, alto, true);
        EXPECT_EQ(v.ventana.size(), QSize(TwipsAPixelesX(18000), TwipsAPixelesY(12000)));
        // The design values 4300, 450, 2000 and 312, each doubled before conversion to pixels.
        EXPECT_EQ(v.campo->geometry(), QRect(TwipsAPixelesX(8600), TwipsAPixelesY(900), TwipsAPixelesX(4000),
                                             TwipsAPixelesY(624)));
        // Parked control: stays 75000 twips to the left of its scaled place.
        EXPECT_EQ(v.aparcado->x(), TwipsAPixelesX(-73000));
        EXPECT_LT(v.aparcado->geometry().right(), 0);
        // Bold label: scaled and still bold.
        EXPECT_DOUBLE_EQ(v.etiqueta->font().pointSizeF(), 16);
        EXPECT_TRUE(v.etiqueta->font().bold());
        // The fixed-pitch list keeps its face and grows like the rest.
        EXPECT_EQ(v.lista->font().family(), FuenteNombrada(QStringLiteral("Courier New"), 10).family());
        EXPECT_DOUBLE_EQ(v.lista->font().pointSizeF(), 20);
        // Design widths 1500, 3000 and 750 doubled. The second turn must give the same figures and
        // not four times the design.
        EXPECT_EQ(v.rejilla->horizontalHeader()->sectionSize(0), TwipsAPixelesX(3000));
        EXPECT_EQ(v.rejilla->horizontalHeader()->sectionSize(1), TwipsAPixelesX(6000));
        EXPECT_EQ(v.rejilla->horizontalHeader()->sectionSize(2), TwipsAPixelesX(1500));
    }
}

TEST_F(FormularioTest, SinFactoresLaVentanaQuedaComoSeDiseno)
{
    VentanaPrueba v;
    v.ventana.move(100, 80);
    v.campo->move(0, 0); // moved by a previous use
    float ancho = 0, alto = 0;
    PrepararFormulario(&v.ventana, ancho, alto, true);
    EXPECT_EQ(FactorX(), 0.0f);
    // The window keeps the place it was moved to, while its size and its controls go back to the
    // design.
    EXPECT_EQ(v.ventana.pos(), QPoint(100, 80));
    EXPECT_EQ(v.ventana.size(), QSize(TwipsAPixelesX(9000), TwipsAPixelesY(6000)));
    EXPECT_EQ(v.campo->pos(), QPoint(TwipsAPixelesX(4300), TwipsAPixelesY(450)));
    EXPECT_DOUBLE_EQ(v.etiqueta->font().pointSizeF(), 8);
}

TEST_F(FormularioTest, TwipsYPixeles)
{
    // An inch has 1440 twips, so a screen of 96 dots per inch gives 15 twips per pixel, and 1500
    // twips make 100 pixels.
    const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    EXPECT_DOUBLE_EQ(TwipsPorPixelX(), tpp);
    EXPECT_EQ(TwipsAPixelesX(1500), qRound(1500 / tpp));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(AnchoAreaTrabajo(), qRound(area.width() * tpp));
    EXPECT_EQ(AltoAreaTrabajo(), qRound(area.height() * TwipsPorPixelY()));
    QWidget w;
    ColocarTwips(&w, 0, 0, 7455, 2175);
    // At 15 twips per pixel this is 497 by 145 whole pixels, and the way back has to return
    // exactly the twips given.
    EXPECT_EQ(GeometriaTwips(&w), QRectF(0, 0, 7455, 2175));
}

TEST_F(FormularioTest, FuentesConNombreTienenSustituto)
{
    const struct {
        const char *nombre;
        bool fija;
    } casos[] = {{"Courier New", true}, {"Tahoma", false}, {"MS Sans Serif", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QFont f = FuenteNombrada(QString::fromLatin1(c.nombre), 9, true);
        // Only the pitch is checked, not the family, because the named fonts need not be
        // installed.
        EXPECT_EQ(DeAnchoFijo(f), c.fija);
        EXPECT_TRUE(f.bold());
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 9);
    }
}

TEST_F(FormularioTest, PonerFocoIgnoraLoQueNoPuedeRecibirlo)
{
    QWidget ventana;
    auto *visible = new QLineEdit(&ventana);
    auto *oculto = new QLineEdit(&ventana);
    auto *inactivo = new QLineEdit(&ventana);
    // An explicit hide survives showing the parent, so this field stays hidden after
    // ventana.show().
    oculto->hide();
    inactivo->setEnabled(false);
    ventana.show();
    ventana.activateWindow();
    PonerFoco(visible);
    // The window's own focus widget is asked for, which does not depend on the window manager
    // having activated the window.
    EXPECT_EQ(ventana.focusWidget(), visible);
    // Hidden, disabled and null targets must each leave the focus where it was.
    PonerFoco(oculto);
    PonerFoco(inactivo);
    PonerFoco(nullptr);
    EXPECT_EQ(ventana.focusWidget(), visible);
}

TEST_F(FormularioTest, PunteroRatonRelojYNormal)
{
    const struct {
        const char *modo;
        bool reloj;
    } casos[] = {{"reloj", true},   {"normal", false}, {"RELOJ", true},
                 {"Normal", false}, {"espera", false}, {"", false}};
    // The pointer carries over from one case to the next: "espera" and the empty text give no busy
    // pointer only because "Normal" came just before them.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        PunteroRaton(QString::fromLatin1(c.modo));
        const QCursor *cur = QApplication::overrideCursor();
        EXPECT_EQ(cur && cur->shape() == Qt::WaitCursor, c.reloj);
    }
    // Any other text leaves a busy pointer busy; "normal" ends it even after two "reloj".
    PunteroRaton(QStringLiteral("reloj"));
    // Qt keeps override cursors on a stack, so two pushes would need two restores. A single
    // "normal" must still clear everything.
    PunteroRaton(QStringLiteral("reloj"));
    PunteroRaton(QStringLiteral("otro"));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    PunteroRaton(QStringLiteral("normal"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
} // namespace
