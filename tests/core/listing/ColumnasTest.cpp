/*
 * Checks how a text description becomes the columns of a grid and how single cells are then
 * written. A list is split into entries, and each entry sets one column's title, width and two
 * alignments, with the width multiplied by the current screen factor. Laying out a grid again must
 * wipe what an earlier listing left in it. After that, cells are written one at a time, growing
 * the grid or adding to the amount already there.
 */
#include "ImprimirQt.h"
#include "listing/Columnas.h"
#include "support/Escala.h"

#include <gtest/gtest.h>

namespace {
// The scale factors are program-wide; every test here starts and ends without them.
class Columnas : public ::testing::Test {
protected:
    void SetUp() override { PonerFactores(0, 0); }
    void TearDown() override { PonerFactores(0, 0); }
};
} // namespace

TEST_F(Columnas, EachEntryGivesTitleWidthAndAlignments)
{
    // A leading "<" or ">" aligns the title and a trailing "<", ">" or "=" the data, where 1 is
    // left, 4 centred and 7 right. The number after "#" counts characters of 120 twips, so 25
    // gives 3000 and 2.5 gives 300. Without "#" the title's own length counts: "Total=" is 5
    // characters, 600 twips. A missing, unreadable or negative number gives width 0.
    struct Caso {
        const char16_t *entrada;
        const char16_t *titulo;
        int ancho;
        int cabecera;
        int datos;
    } casos[] = {
        {u"Nombre#25", u"Nombre", 3000, 4, 1},
        {u"Importe#8>", u"Importe", 960, 4, 7},
        {u"IBAN#25=", u"IBAN", 3000, 4, 4},
        {u"Concepto#30", u"Concepto", 3600, 4, 1},
        {u"Referencia#10<", u"Referencia", 1200, 4, 1}, // "10<" reads as 10
        {u"<Nombre", u"Nombre", 720, 1, 1},
        {u">Importe#8>", u"Importe", 960, 7, 7},
        {u"Total=", u"Total", 600, 4, 4},
        {u"Total<", u"Total<", 720, 4, 1}, // a "<" at the end stays in the title
        {u"?", u"?", 0, 4, 1},
        {u"Fecha#", u"Fecha", 0, 4, 1},
        {u"Fecha#ab", u"Fecha", 0, 4, 1},
        {u"Medio#2.5", u"Medio", 300, 4, 1},
        {u"", u"", 0, 4, 1},
        {u"<", u"", 0, 1, 1},
        {u">=", u"", 0, 7, 4},
        {u"Raro#-3", u"Raro", 0, 4, 1},
        {u"Año ñ#4", u"Año ñ", 480, 4, 1},
    };
    for (const Caso &c : casos) {
        Rejilla g;
        g.SetCols(1);
        DefinirColumna(g, 0, 0, QString::fromUtf16(c.entrada));
        const std::string nombre = QString::fromUtf16(c.entrada).toStdString();
        EXPECT_EQ(g.TextMatrix(0, 0), QString::fromUtf16(c.titulo)) << nombre;
        EXPECT_EQ(g.ColWidth(0), c.ancho) << nombre;
        // The width is stored a second time as column data, and the two must agree.
        EXPECT_EQ(g.ColData(0), c.ancho) << nombre;
        EXPECT_EQ(g.FixedAlignment(0), c.cabecera) << nombre;
        EXPECT_EQ(g.ColAlignment(0), c.datos) << nombre;
    }
}

TEST_F(Columnas, ListsAreSplitIntoColumns)
{
    // A semicolon anywhere in the list makes "|" ordinary text; "|" separates only when there is
    // none. Even an empty list gives one column, so the grid is not left without any.
    struct Caso {
        const char16_t *lista;
        QStringList titulos;
    } casos[] = {
        {u"A;B;", {QStringLiteral("A"), QStringLiteral("B")}},
        {u"A;;B", {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {u"A|B;C", {QStringLiteral("A|B"), QStringLiteral("C")}},
        {u"A|B|", {QStringLiteral("A"), QStringLiteral("B")}},
        {u"Solo", {QStringLiteral("Solo")}},
        {u"", {QString()}},
        {u";", {QString()}},
        {u"A;B;;", {QStringLiteral("A"), QStringLiteral("B"), QString()}}, // only one trailing mark goes
    };
    for (const Caso &c : casos) {
        Rejilla g;
        DefinirColumnas(g, QString::fromUtf16(c.lista));
        const std::string nombre = QString::fromUtf16(c.lista).toStdString();
        ASSERT_EQ(g.Cols(), c.titulos.size()) << nombre;
        for (qsizetype i = 0; i < c.titulos.size(); ++i)
            EXPECT_EQ(g.TextMatrix(0, i), c.titulos[i]) << nombre << " column " << i;
        // A new layout has one empty data row below the titles.
        EXPECT_EQ(g.Rows(), g.FixedRows() + 1) << nombre;
    }
    Rejilla g;
    DefinirColumnas(g, QStringLiteral("A;;B"));
    EXPECT_EQ(g.ColWidth(1), 0) << "an empty entry is a hidden column";
}

TEST_F(Columnas, TheListingLayout)
{
    Rejilla g;
    DefinirColumnas(g, QStringLiteral("Nombre#25;Importe#8>;IBAN#25=;Concepto#30;Referencia#10<"));
    const int anchos[] = {3000, 960, 3000, 3600, 1200};
    const int datos[] = {1, 7, 4, 1, 1};
    const QStringList titulos{QStringLiteral("Nombre"), QStringLiteral("Importe"), QStringLiteral("IBAN"),
                              QStringLiteral("Concepto"), QStringLiteral("Referencia")};
    ASSERT_EQ(g.Cols(), 5);
    int suma = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.TextMatrix(0, i), titulos[i]);
        EXPECT_EQ(g.ColWidth(i), anchos[i]) << i;
        EXPECT_EQ(g.FixedAlignment(i), 4) << i;
        EXPECT_EQ(g.ColAlignment(i), datos[i]) << i;
        suma += g.ColWidth(i);
    }
    // The entries ask for 25 + 8 + 25 + 30 + 10 = 98 characters, which is 11760 twips.
    EXPECT_EQ(suma, 98 * TwipsPorCaracter);
}

TEST_F(Columnas, WidthsFollowTheScreenFactor)
{
    Rejilla g;
    // 3000 * 1.625 is 4875 and 960 * 1.625 is 1560. Setting the factors back to 0 brings the plain
    // widths back on the next layout, not on columns already laid out.
    PonerFactores(1.625f, 1.625f);
    DefinirColumnas(g, QStringLiteral("Nombre#25;Importe#8>"));
    EXPECT_EQ(g.ColWidth(0), 4875);
    EXPECT_EQ(g.ColData(0), 4875);
    EXPECT_EQ(g.ColWidth(1), 1560);
    PonerFactores(0, 0);
    DefinirColumnas(g, QStringLiteral("Nombre#25;Importe#8>"));
    EXPECT_EQ(g.ColWidth(0), 3000);
}

TEST_F(Columnas, AnEarlierListingIsReplaced)
{
    Rejilla g;
    DefinirColumnas(g, QStringLiteral("A#5;B#5;C#5;D#5;E#5;F#5"));
    for (qsizetype r = 1; r <= 40; ++r)
        for (qsizetype c = 0; c < 6; ++c)
            PonerCelda(g, r, c, QStringLiteral("v%1").arg(r));
    // Leaves traces that clearing the text alone would not remove: a hidden row, a row mark and a
    // coloured cell.
    g.SetRowHeight(1, 0);
    g.SetRowData(1, 1);
    g.SetRow(1);
    g.SetCol(2);
    g.SetCellBackColor(0xC0C0C0);
    g.SetRedraw(true);
    ASSERT_EQ(g.Rows(), 41);

    // Connected only after the old listing is complete, so the count covers the second layout
    // alone.
    int repintados = 0;
    QObject::connect(&g, &Rejilla::todoCambiado, [&] { ++repintados; });
    DefinirColumnas(g, QStringLiteral("Nombre#25;Importe#8>"));
    EXPECT_EQ(g.Rows(), g.FixedRows() + 1);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nombre"));
    EXPECT_TRUE(g.TextMatrix(1, 0).isEmpty());
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(g.RowHeight(1), g.AltoFilaPorDefecto()) << "the data row is back at its default height";
    EXPECT_EQ(g.RowData(1), 0) << "no total mark left behind";
    g.SetRow(1);
    g.SetCol(1);
    EXPECT_EQ(g.CellBackColor(), 0u) << "no cell look left behind";
    EXPECT_TRUE(g.Redraw()) << "Redraw comes back as it was";
    EXPECT_EQ(repintados, 1) << "the whole layout is one repaint";
}

TEST_F(Columnas, PonerCeldaGrowsAndAdds)
{
    Rejilla g;
    DefinirColumnas(g, QStringLiteral("A;B;C"));
    // Fewer rows than the next write needs: row 7 is the eighth, so the grid must grow to 8.
    g.SetRows(3);
    PonerCelda(g, 7, 1, QStringLiteral("x"));
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.TextMatrix(7, 1), QStringLiteral("x"));
    PonerCelda(g, 1, 0, QStringLiteral("y"));
    EXPECT_EQ(g.Rows(), 8) << "writing never removes rows";
    PonerCelda(g, 2, 5, QStringLiteral("z"));
    EXPECT_EQ(g.Cols(), 6);

    // The steps build on each other in one cell, so their order matters: 10 + 1.234,56 is
    // 1.244,56, taking that away leaves a hidden zero, and the empty cell then counts as 0 when
    // 0,10 is added.
    struct Paso {
        const char16_t *texto;
        bool mostrarCero;
        const char16_t *queda;
    } pasos[] = {
        {u"10", true, u"10,00"},
        {u"1.234,56", true, u"1.244,56"}, // display amounts are read with their separators
        {u"-1.244,56", false, u""},       // zero with zero hidden
        {u"0,10", true, u"0,10"},
        {u"García", true, u"0,10"}, // a name counts as nothing
    };
    for (const Paso &p : pasos) {
        PonerCelda(g, 3, 2, QString::fromUtf16(p.texto), true, p.mostrarCero);
        EXPECT_EQ(g.TextMatrix(3, 2), QString::fromUtf16(p.queda))
            << QString::fromUtf16(p.texto).toStdString();
    }
}
