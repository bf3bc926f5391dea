/*
 * Checks the on-screen view of a listing grid: what it shows, how it follows the grid and how
 * clicks travel back to it. The fixture fills one grid with three debtors, and the tests put a
 * view on it, change the grid through its own calls or the listing helpers, and then read the
 * view's model, sizes and pixels. Grid rows count the title row as row 0 while view rows do not,
 * so grid row r is view row r - 1; columns are the same in both. Sizes are twips in the grid and
 * pixels in the view. Tests that install the message and pointer handlers must clear them at the
 * end, because these are shared beyond the fixture.
 */
#include "Registros.h"
#include "ImprimirQt.h"
#include "ResponderBox.h"
#include "listing/Columnas.h"
#include "listing/TotalesRejilla.h"
#include "listing/VistaRejilla.h"
#include "support/Aviso.h"
#include "support/AvisoUi.h"
#include "support/Escala.h"
#include "support/Formulario.h"
#include "support/Puntero.h"

#include <QApplication>
#include <QMessageBox>
#include <cmath>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The listing's grid with three debtors, its total row and the reference hidden.
class VistaRejillaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PonerFactores(0, 0);
        // Each column is a title, a width after the # and an alignment mark: > is right, = is
        // centred, and none leaves the text at the left. A width of 25 becomes 3000 twips and 8
        // becomes 960, so one unit is 120 twips.
        DefinirColumnas(g, QStringLiteral("Nombre#25;Importe#8>;IBAN#25=;Concepto#30;Referencia#10<"));
        const QStringList filas[] = {
            {QStringLiteral("MUÑOZ PÉREZ, ANA"), QStringLiteral("10,00"),
             QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"), QStringLiteral("Cuota de enero"),
             QStringLiteral("R1")},
            {QStringLiteral("LÓPEZ, LUIS"), QString(), QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"),
             QStringLiteral("Cuota de enero"), QStringLiteral("R2")},
            {QStringLiteral("GARCÍA, EVA"), QStringLiteral("1.234,56"),
             QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"), QStringLiteral("Cuota de enero"),
             QStringLiteral("R3")},
        };
        // Row r of the table goes to grid row r + 1, below the titles.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                PonerCelda(g, r + 1, c, filas[r][c]);
    }
    // Adds a total row at the end, labelled in Nombre and summing Importe. An empty amount adds
    // nothing: 10,00 and 1.234,56 give 1.244,56 with LÓPEZ's cell blank.
    void Totales()
    {
        Totalizar(QString(), g, QStringLiteral("Total"), QStringLiteral("Nombre"), QStringLiteral("NOSORT"),
                  {QStringLiteral("Importe")});
    }
    QString Celda(const VistaRejilla &v, int fila, int col) const
    {
        return v.model()->index(fila, col).data().toString();
    }
    // The point is relative to the viewport, which is also where the tests send their mouse
    // events.
    QPoint Centro(const VistaRejilla &v, int fila, int col) const
    {
        return v.visualRect(v.model()->index(fila, col)).center();
    }

    // A member of the fixture, so it outlives the views, which are locals of each test and keep
    // working on it through a pointer.
    Rejilla g{QStringLiteral("VisorMini")};
};
} // namespace

TEST_F(VistaRejillaTest, ShowsTheListingAsTheUserSeesIt)
{
    Totales();
    OcultarColumnas(g, false, {QStringLiteral("Referencia")});
    // The view is made after the total and the hidden column, so it has to take over a state that
    // it was never notified of.
    VistaRejilla v(&g);
    v.resize(900, 200);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));

    ASSERT_EQ(v.model()->rowCount(), 4);
    // A hidden column still counts in the model, so the column numbers stay equal to the grid's.
    ASSERT_EQ(v.model()->columnCount(), 5);
    EXPECT_EQ(v.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Importe"));
    EXPECT_TRUE(v.horizontalHeader()->isVisible());
    EXPECT_EQ(Celda(v, 0, 0), QStringLiteral("MUÑOZ PÉREZ, ANA"));
    EXPECT_EQ(Celda(v, 3, 0), QStringLiteral("Total"));
    EXPECT_EQ(Celda(v, 3, 1), QStringLiteral("1.244,56"));

    EXPECT_TRUE(v.isColumnHidden(4)) << "the reference column is hidden";
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(v.isColumnHidden(c)) << c;
    EXPECT_EQ(v.columnWidth(0), TwipsAPixelesX(3000, &v));
    EXPECT_EQ(v.columnWidth(1), TwipsAPixelesX(960, &v));

    const QModelIndex suma = v.model()->index(3, 1);
    EXPECT_EQ(suma.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(Qt::Alignment(suma.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(Qt::Alignment(v.model()->index(0, 2).data(Qt::TextAlignmentRole).toInt()) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(Qt::Alignment(v.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt()) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(v.model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

    // what is painted: the total cell's silver shows in the picture
    const QImage imagen = v.grab().toImage();
    imagen.save(Fixtura::RutaCaptura(QStringLiteral("VistaRejilla-listado.png")));
    // visualRect counts from the viewport but the picture is of the whole view, header included,
    // so the viewport's position is added.
    const QPoint p = Centro(v, 3, 1) + v.viewport()->pos();
    const QRect celda = v.visualRect(suma).translated(v.viewport()->pos());
    // Three pixels in from the left edge: the amount is aligned right, so this spot shows
    // background and not a digit.
    EXPECT_EQ(QColor(imagen.pixel(celda.left() + 3, p.y())), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(VistaRejillaTest, FollowsChangesOfTheGrid)
{
    VistaRejilla v(&g);
    v.resize(900, 300);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    ASSERT_EQ(v.model()->rowCount(), 3);

    // Writing to grid row 5 makes the grid grow from 3 rows to 5, with row 4 left blank in
    // between.
    PonerCelda(g, 5, 0, QStringLiteral("NUEVO"));
    EXPECT_EQ(v.model()->rowCount(), 5);
    EXPECT_EQ(Celda(v, 4, 0), QStringLiteral("NUEVO"));
    // A height of 0 hides the row and -1 gives it back its default height. Grid row 2 is view row
    // 1.
    g.SetRowHeight(2, 0);
    EXPECT_TRUE(v.isRowHidden(1));
    g.SetRowHeight(2, -1);
    EXPECT_FALSE(v.isRowHidden(1));
    g.SetRowHeight(1, 600);
    EXPECT_EQ(v.rowHeight(0), TwipsAPixelesY(600, &v));

    g.RemoveItem(1);
    EXPECT_EQ(v.model()->rowCount(), 4);
    EXPECT_EQ(Celda(v, 0, 0), QStringLiteral("LÓPEZ, LUIS"));

    Totales();
    EXPECT_EQ(v.model()->rowCount(), 5);
    // ANA's 10,00 went with the removed row and the new rows have no amount, so only EVA's is left
    // in the sum.
    EXPECT_EQ(Celda(v, 4, 1), QStringLiteral("1.234,56"));
    OcultarColumnas(g, false, {QStringLiteral("IBAN")});
    EXPECT_TRUE(v.isColumnHidden(2));
    // With true and no titles, the columns hidden before are shown again.
    OcultarColumnas(g, true, {});
    EXPECT_FALSE(v.isColumnHidden(2));

    // a new layout replaces everything at once
    DefinirColumnas(g, QStringLiteral("Uno;Dos"));
    EXPECT_EQ(v.model()->rowCount(), 1);
    EXPECT_EQ(v.model()->columnCount(), 2);
    EXPECT_EQ(v.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Uno"));
    // Uno has no width of its own and gets 360 twips, 120 for each of its three letters.
    EXPECT_EQ(v.columnWidth(0), TwipsAPixelesX(360, &v));

    g.SetVisible(false);
    EXPECT_FALSE(v.isVisible());
    g.SetVisible(true);
    EXPECT_TRUE(v.isVisible());
}

TEST_F(VistaRejillaTest, ClickAndDoubleClickPickGridRows)
{
    VistaRejilla v(&g);
    v.resize(900, 300);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    std::vector<std::pair<qsizetype, qsizetype>> pulsadas, dobles;
    QObject::connect(&v, &VistaRejilla::celdaPulsada,
                     [&](qsizetype f, qsizetype c) { pulsadas.emplace_back(f, c); });
    QObject::connect(&v, &VistaRejilla::celdaDobleClic,
                     [&](qsizetype f, qsizetype c) { dobles.emplace_back(f, c); });

    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, Centro(v, 2, 0));
    ASSERT_EQ(pulsadas.size(), 1u);
    EXPECT_EQ(pulsadas[0], std::make_pair(qsizetype(3), qsizetype(0))) << "grid rows count the header";
    // The click also moves the grid's current cell, so code that reads Row, Col or Text afterwards
    // gets the row that was clicked.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.Text(), QStringLiteral("GARCÍA, EVA"));

    // a user's double-click: a click, then the second press that makes it double
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, Centro(v, 0, 4));
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, Centro(v, 0, 4));
    // Stops the test before back() is called on an empty vector.
    ASSERT_FALSE(dobles.empty());
    EXPECT_EQ(dobles.back(), std::make_pair(qsizetype(1), qsizetype(4)));
    EXPECT_EQ(g.TextMatrix(g.Row(), 4), QStringLiteral("R1"));

    // a click on the header picks no row
    const qsizetype antes = pulsadas.size();
    QTest::mouseClick(v.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(v.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(pulsadas.size(), antes);

    // the grid's current cell shows as the view's
    g.SetRow(2);
    g.SetCol(3);
    EXPECT_EQ(v.currentIndex(), v.model()->index(1, 3));
}

TEST_F(VistaRejillaTest, ALongListingLoadsInOneGo)
{
    VistaRejilla v(&g);
    v.resize(900, 400);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const qsizetype n = 100000;
    // Redraw is off while the rows are filled and one is hidden; the checks below show that the
    // view has caught up with both once it is on again.
    g.SetRedraw(false);
    for (qsizetype r = 1; r <= n; ++r) {
        PonerCelda(g, r, 0, QStringLiteral("DEUDOR %1").arg(r));
        PonerCelda(g, r, 1, QStringLiteral("1,00"));
    }
    g.SetRowHeight(5000, 0);
    g.SetRedraw(true);
    Totales();
    EXPECT_EQ(v.model()->rowCount(), n + 1);
    EXPECT_TRUE(v.isRowHidden(4999));
    // 100000 rows of 1,00 less the one hidden at grid row 5000: rows of height 0 are left out of
    // the total.
    EXPECT_EQ(Celda(v, int(n), 1), QStringLiteral("99.999,00"));
    g.SetTopRow(n);
    // Lets pending layout and scrolling take place before the row's position is read.
    QApplication::processEvents();
    EXPECT_TRUE(v.viewport()->rect().intersects(v.visualRect(v.model()->index(int(n) - 1, 0))))
        << "scrolled to the end";
}

TEST_F(VistaRejillaTest, CoreBusyPointerReachesTheScreen)
{
    InstalarAvisoUi();
    Puntero::Cambiar(QStringLiteral("reloj"));
    // Must hold before the next line reads the cursor's shape through the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Puntero::Cambiar(QStringLiteral("Normal"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Totales();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a total leaves no busy pointer behind";
    // Empty handlers take the place of those set by InstalarAvisoUi, so that later tests do not
    // reach the screen through them.
    Aviso::Instalar({});
    Puntero::Instalar({});
}

TEST_F(VistaRejillaTest, KeepsItsPlaceUntilTheGridIsMoved)
{
    {
        // In a block of its own, so this view is gone before another one is put on the same grid.
        VistaRejilla suelta(&g);
        EXPECT_FALSE(suelta.isVisible()) << "a view without a window does not pop up by itself";
    }
    QWidget ventana;
    ventana.resize(800, 400);
    // Hidden before the view exists: showing the window must not bring up a view whose grid is
    // hidden.
    g.SetVisible(false);
    VistaRejilla v(&g, &ventana);
    v.setGeometry(48, 4, 433, 95);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_FALSE(v.isVisible()) << "hidden like its grid";

    Totales(); // hides and shows the grid on the way
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.geometry(), QRect(48, 4, 433, 95)) << "the window's layout stands";
    // The size also travels from view to grid. At 15 twips per pixel, for example, 433 pixels are
    // 6495 twips.
    EXPECT_EQ(g.Width(), int(std::lround(433 * TwipsPorPixelX(&v)))) << "the grid knows its size in twips";

    // Only an explicit move of the grid overrides the place given by the window. At the same 15
    // twips per pixel this would be 100, 20, 400 and 200 pixels.
    g.Move(1500, 300, 6000, 3000);
    EXPECT_EQ(v.geometry(), QRect(TwipsAPixelesX(1500, &v), TwipsAPixelesY(300, &v), TwipsAPixelesX(6000, &v),
                                  TwipsAPixelesY(3000, &v)));
    v.grab().save(Fixtura::RutaCaptura(QStringLiteral("VistaRejilla-ventana.png")));
}

TEST_F(VistaRejillaTest, UnknownTitleIsToldInTheStandardBox)
{
    InstalarAvisoUi();
    {
        // Has to exist before the search, since it answers the box that BuscarColumna opens and
        // keeps what the box showed for the checks below.
        ResponderBox r("Aceptar");
        // Titles are compared with their case: the grid has Importe, so IMPORTE is not found.
        EXPECT_EQ(BuscarColumna(g, QStringLiteral("IMPORTE")), 0);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].clase, QStringLiteral("QMessageBox"));
        EXPECT_EQ(r.Vistas()[0].titulo, QStringLiteral("Búsqueda en [VisorMini]"));
        EXPECT_EQ(r.Vistas()[0].mensaje,
                  QStringLiteral("No encontrado ninguna columna con el título [IMPORTE]"));
        EXPECT_EQ(r.Vistas()[0].botones, QStringList{QStringLiteral("Aceptar")});
        EXPECT_EQ(r.Vistas()[0].icono, int(QMessageBox::Critical)) << "the stop sign";
    }
    Aviso::Instalar({});
    Puntero::Instalar({});
}
