/*
 * Pins down how a text grid stores, clamps and reports its state. Where the contents matter,
 * Llenar sizes the grid and writes "r,c" in each cell, so a value read later tells which row and
 * column it came from. Calls that name a row and column are checked against those that work on the
 * current cell, which SetRow and SetCol choose first. Signals are checked by counting what the
 * connected lambdas receive.
 */
#include "ImprimirQt.h"
#include "listing/Rejilla.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
// A grid of the given size with every cell holding "r,c".
void Llenar(Rejilla &g, qsizetype filas, qsizetype cols)
{
    // Both sizes come before the texts because SetTextMatrix ignores a cell outside the grid.
    g.SetCols(cols);
    g.SetRows(filas);
    for (qsizetype r = 0; r < filas; ++r)
        for (qsizetype c = 0; c < cols; ++c)
            g.SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}
} // namespace

TEST(Rejilla, GrowingKeepsTextShrinkingDropsIt)
{
    Rejilla g;
    Llenar(g, 4, 3);
    g.SetRows(10);
    g.SetCols(5);
    EXPECT_EQ(g.Rows(), 10);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("3,2"));
    EXPECT_EQ(g.TextMatrix(9, 4), QString());
    // Going from 10 by 5 down to 2 by 1 leaves cell (3,2) outside in both directions, so its "3,2"
    // has to be gone when the grid is 4 by 3 again.
    g.SetRows(2);
    g.SetCols(1);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1,0"));
    EXPECT_EQ(g.TextMatrix(1, 1), QString()); // out of range reads empty
    g.SetRows(4);
    g.SetCols(3);
    EXPECT_EQ(g.TextMatrix(3, 2), QString()) << "a shrunk row must not come back with its old text";
    // writes out of range are ignored, not grown
    g.SetTextMatrix(50, 50, QStringLiteral("x"));
    EXPECT_EQ(g.Rows(), 4);
    // rows never drop below the fixed ones
    g.SetRows(0);
    EXPECT_EQ(g.Rows(), g.FixedRows());
}

TEST(Rejilla, ClearEmptiesCellsKeepsMeasures)
{
    Rejilla g;
    Llenar(g, 3, 2);
    g.SetRowHeight(2, 500);
    g.SetColWidth(1, 1200);
    g.SetRowData(2, 1);
    g.SetRow(2);
    g.SetCol(1);
    g.SetCellBackColor(0xC0C0C0);
    g.SetCellFontBold(true);
    g.Clear();
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 2);
    for (qsizetype r = 0; r < 3; ++r)
        for (qsizetype c = 0; c < 2; ++c)
            EXPECT_TRUE(g.TextMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_EQ(g.CellBackColor(), 0u);
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.RowHeight(2), 500);
    EXPECT_EQ(g.ColWidth(1), 1200);
    EXPECT_EQ(g.RowData(2), 1);
}

// Removing row 1 of four moves old row 2 to 1 and old row 3, with its mark 7, to 2. Removing row 2
// then takes the marked row, and old row 2 is left as the one row below the fixed one, which is
// refused.
TEST(Rejilla, RemoveItemKeepsTheLastDataRow)
{
    Rejilla g;
    Llenar(g, 4, 2);
    g.SetRowData(3, 7);
    EXPECT_FALSE(g.RemoveItem(0)) << "fixed row";
    EXPECT_FALSE(g.RemoveItem(4)) << "out of range";
    EXPECT_TRUE(g.RemoveItem(1));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("2,0"));
    EXPECT_EQ(g.RowData(2), 7) << "marks move with their row";
    EXPECT_TRUE(g.RemoveItem(2));
    EXPECT_FALSE(g.RemoveItem(1)) << "last non-fixed row";
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("2,1"));
}

TEST(Rejilla, HeightsWidthsAndTheCurrentCell)
{
    Rejilla g;
    Llenar(g, 3, 3);
    const int normal = g.AltoFilaPorDefecto();
    EXPECT_GT(normal, 0);
    EXPECT_EQ(g.RowHeight(1), normal);
    g.SetRowHeight(1, 0);
    g.SetColWidth(2, 0);
    g.SetRow(1);
    g.SetCol(0);
    EXPECT_EQ(g.CellHeight(), 0) << "hidden row";
    EXPECT_EQ(g.Text(), QStringLiteral("1,0"));
    g.SetRow(2);
    g.SetCol(2);
    EXPECT_EQ(g.CellWidth(), 0) << "hidden column";
    EXPECT_EQ(g.CellHeight(), normal);
    // Row 1 has to give up its own height of 0 here, or the font change below would not reach it:
    // a height set by hand, like the 300 of row 2, is used as it stands.
    g.SetRowHeight(1, -1);
    EXPECT_EQ(g.RowHeight(1), normal) << "-1 restores the default";
    // the default height follows the grid's font, so design and screen sizes differ
    g.SetFontSize(16);
    EXPECT_EQ(g.RowHeight(1), 2 * normal);
    g.SetRowHeight(2, 300);
    EXPECT_EQ(g.RowHeight(2), 300);
    // current cell out of range is brought in
    g.SetRow(99);
    // With three rows and three columns, 99 becomes the last row, 2, and -3 becomes column 0,
    // which is where SetText then writes.
    g.SetCol(-3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    g.SetText(QStringLiteral("nuevo"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("nuevo"));
}

TEST(Rejilla, CellLookFallsBackToTheGrid)
{
    Rejilla g;
    Llenar(g, 3, 2);
    g.SetFontName(QStringLiteral("Tahoma"));
    g.SetFontSize(9);
    g.SetRow(1);
    g.SetCol(1);
    EXPECT_EQ(g.CellAlignment(), 0);
    EXPECT_EQ(g.CellForeColor(), 0u);
    EXPECT_EQ(g.CellBackColor(), 0u);
    EXPECT_EQ(g.CellFontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(g.CellFontSize(), 9.0);
    EXPECT_FALSE(g.CellFontBold());
    // The cell has no bold of its own yet, so the grid's new value shows through it at once.
    g.SetFontBold(true);
    EXPECT_TRUE(g.CellFontBold());

    g.SetCellAlignment(Rejilla::DerechaCentro);
    g.SetCellForeColor(0x0000FF);
    g.SetCellBackColor(0x1C0C0C0); // only 24 bits count
    g.SetCellFontName(QStringLiteral("Courier New"));
    g.SetCellFontSize(12);
    // An explicit false is not the same as no value: the grid is bold at this point, so a cell
    // left unset would read true.
    g.SetCellFontBold(false);
    g.SetCellFontItalic(true);
    EXPECT_EQ(g.CellAlignment(), 7);
    EXPECT_EQ(g.CellForeColor(), 0x0000FFu);
    EXPECT_EQ(g.CellBackColor(), 0xC0C0C0u);
    EXPECT_EQ(g.CellFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(g.CellFontSize(), 12.0);
    EXPECT_FALSE(g.CellFontBold()) << "the cell's own bold wins over the grid's";
    EXPECT_TRUE(g.CellFontItalic());

    g.SetCol(0); // the neighbour keeps no look of its own
    EXPECT_EQ(g.CellBackColor(), 0u);
    EXPECT_EQ(g.CellFontName(), QStringLiteral("Tahoma"));

    // Three sources of alignment meet here: row 0 is fixed and takes the column's fixed alignment,
    // 4; cell (1,0) takes the column's own, 1; cell (1,1) keeps the 7 it was given above.
    g.SetColAlignment(0, Rejilla::IzquierdaCentro);
    g.SetFixedAlignment(0, Rejilla::CentroCentro);
    EXPECT_EQ(g.AlineacionEfectiva(0, 0), 4);
    EXPECT_EQ(g.AlineacionEfectiva(1, 0), 1);
    EXPECT_EQ(g.AlineacionEfectiva(1, 1), 7);
    EXPECT_EQ(Rejilla::Horizontal(9), -1);
    EXPECT_EQ(Rejilla::Horizontal(4), 0);
    EXPECT_EQ(Rejilla::Horizontal(8), 1);
}

TEST(Rejilla, RedrawOffSendsOneRepaintAtTheEnd)
{
    Rejilla g;
    std::vector<std::pair<qsizetype, qsizetype>> insertadas, quitadas;
    int celdas = 0, todo = 0;
    QObject::connect(&g, &Rejilla::filasInsertadas,
                     [&](qsizetype a, qsizetype b) { insertadas.emplace_back(a, b); });
    QObject::connect(&g, &Rejilla::filasQuitadas,
                     [&](qsizetype a, qsizetype b) { quitadas.emplace_back(a, b); });
    QObject::connect(&g, &Rejilla::celdasCambiadas, [&] { ++celdas; });
    QObject::connect(&g, &Rejilla::todoCambiado, [&] { ++todo; });

    // A new grid has two rows, so growing to five reports first row 2 and count 3. The removal
    // below reports the same kind of pair.
    g.SetRows(5);
    ASSERT_EQ(insertadas.size(), 1u);
    EXPECT_EQ(insertadas[0], std::make_pair(qsizetype(2), qsizetype(3)));
    g.SetTextMatrix(4, 1, QStringLiteral("x"));
    EXPECT_EQ(celdas, 1);
    g.RemoveItem(2);
    ASSERT_EQ(quitadas.size(), 1u);
    EXPECT_EQ(quitadas[0], std::make_pair(qsizetype(2), qsizetype(1)));

    insertadas.clear();
    celdas = 0;
    g.SetRedraw(false);
    for (int i = 0; i < 100; ++i) {
        g.SetRows(g.Rows() + 1);
        g.SetTextMatrix(g.Rows() - 1, 0, QString::number(i));
    }
    EXPECT_TRUE(insertadas.empty());
    EXPECT_EQ(celdas, 0);
    EXPECT_EQ(todo, 0);
    g.SetRedraw(true);
    EXPECT_EQ(todo, 1);
    g.SetRedraw(false);
    g.SetRedraw(true);
    EXPECT_EQ(todo, 1) << "nothing changed, nothing to repaint";
}

TEST(Rejilla, WindowProperties)
{
    Rejilla g(QStringLiteral("VisorPrt"));
    EXPECT_EQ(g.Name(), QStringLiteral("VisorPrt"));
    int ventana = 0;
    QObject::connect(&g, &Rejilla::ventanaCambiada, [&] { ++ventana; });
    // The four values set in one call count as one change of the window, and hiding it is the
    // second.
    g.Move(100, 200, 3000, 1500);
    g.SetVisible(false);
    EXPECT_EQ(ventana, 2);
    EXPECT_EQ(g.Left(), 100);
    EXPECT_EQ(g.Top(), 200);
    EXPECT_EQ(g.Width(), 3000);
    EXPECT_EQ(g.Height(), 1500);
    EXPECT_FALSE(g.Visible());
    g.SetRows(10);
    g.SetTopRow(0);
    EXPECT_EQ(g.TopRow(), g.FixedRows()) << "the first scrollable row is below the fixed ones";
    g.SetTopRow(6);
    EXPECT_EQ(g.TopRow(), 6);
    g.SetLeftCol(9);
    EXPECT_EQ(g.LeftCol(), g.Cols() - 1);
    EXPECT_NE(g.GridLines(), 0);
}
