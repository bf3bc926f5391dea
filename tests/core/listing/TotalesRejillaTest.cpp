/*
 * Runs the column layout, column search, hiding and totals of a listing on a real Rejilla, with
 * notices and pointer changes caught in lists. Many tests fill the grid through Listado, add the
 * total row through Totales, then read back texts, marks and widths. Row 0 holds the titles and
 * data starts at row 1; a RowData other than 0 marks a row that sums leave out. Listado lays the
 * columns out anew, so one test can call it several times.
 */
#include "ImprimirQt.h"
#include "listing/Columnas.h"
#include "listing/TextoNumero.h"
#include "listing/TotalesRejilla.h"
#include "support/Aviso.h"
#include "support/Escala.h"
#include "support/Puntero.h"

#include <gtest/gtest.h>

namespace {
// The number after # sets the width, at 120 for each unit: Importe#8 comes out as 960 and
// Referencia#10 as 1200, the values expected further down.
const QString ListaListado = QStringLiteral("Nombre#25;Importe#8>;IBAN#25=;Concepto#30;Referencia#10<");

struct Deudor {
    QString nombre, importe, iban, concepto, referencia;
};

// Records notices and pointer changes, and lays out the listing's grid.
class TotalesRejilla : public ::testing::Test {
protected:
    void SetUp() override
    {
        PonerFactores(0, 0);
        // Instalar hands back the former receiver, which TearDown puts back. The lambda holds this
        // fixture's pointer and each test gets its own fixture object, so a receiver left
        // installed would refer to a destroyed one.
        anteriorAviso = Aviso::Instalar(
            [this](const QString &texto, const QString &titulo) {
                avisos << titulo + u'|' + texto;
                // The icon is asked for while the notice is being delivered, since afterwards it
                // is Ninguno again.
                iconos << Aviso::IconoDelAviso();
            });
        anteriorPuntero = Puntero::Instalar([this](const QString &modo) { punteros << modo; });
    }
    void TearDown() override
    {
        Aviso::Instalar(anteriorAviso);
        Puntero::Instalar(anteriorPuntero);
    }

    void Listado(const QList<Deudor> &deudores)
    {
        DefinirColumnas(g, ListaListado);
        qsizetype fila = 0;
        for (const Deudor &d : deudores) {
            // Raised before its first use, so the title row 0 is not overwritten.
            ++fila;
            const QString textos[] = {d.nombre, d.importe, d.iban, d.concepto, d.referencia};
            for (int c = 0; c < 5; ++c)
                PonerCelda(g, fila, c, textos[c], false, false);
        }
    }

    // The empty first argument asks for one total over the whole listing instead of one for each
    // group. The label goes under Nombre and the sum under Importe.
    void Totales()
    {
        Totalizar(QString(), g, QStringLiteral("Total"), QStringLiteral("Nombre"), QStringLiteral("NOSORT"),
                  {QStringLiteral("Importe")});
    }

    // Counts any mark, not just MarcaTotal, so a row left behind with another mark shows up too.
    qsizetype FilasDeTotal() const
    {
        qsizetype n = 0;
        for (qsizetype r = 0; r < g.Rows(); ++r)
            n += g.RowData(r) != 0;
        return n;
    }

    Rejilla g{QStringLiteral("VisorPrt")};
    QStringList avisos, punteros;
    QList<Aviso::Icono> iconos;
    Aviso::Receptor anteriorAviso;
    Puntero::Receptor anteriorPuntero;
};

// The amounts 10.00, 0 and 1234.56 add up to the 1.244,56 expected below. The zero is formatted
// with mostrarCero false, so it reaches the grid as an empty text and has to sum as 0.
const QList<Deudor> TresDeudores = {
    {QStringLiteral("MUÑOZ PÉREZ, ANA"), FormatoImporte(QStringLiteral("10.00"), {}, false),
     QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"), QStringLiteral("Cuota enero"),
     QStringLiteral("R1")},
    {QStringLiteral("LÓPEZ, LUIS"), FormatoImporte(QStringLiteral("0"), {}, false),
     QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"), QStringLiteral("Cuota enero"),
     QStringLiteral("R2")},
    {QStringLiteral("GARCÍA, EVA"), FormatoImporte(QStringLiteral("1234.56"), {}, false),
     QStringLiteral("IBAN ES15 2085 6471 1234 5678 9012"), QStringLiteral("Cuota enero"),
     QStringLiteral("R3")},
};
} // namespace

TEST_F(TotalesRejilla, ListingGetsItsTotalRowAndHiddenReference)
{
    Listado(TresDeudores);
    Totales();
    EXPECT_EQ(g.Row(), 0) << "back at the first cell";
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.TopRow(), g.FixedRows());
    OcultarColumnas(g, false, {QStringLiteral("Referencia")});

    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("MUÑOZ PÉREZ, ANA"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("10,00"));
    EXPECT_EQ(g.TextMatrix(2, 1), QString()) << "a zero amount shows blank";
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("1.234,56"));
    EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("R3"));

    const qsizetype t = 4;
    EXPECT_EQ(g.RowData(t), MarcaTotal);
    EXPECT_EQ(g.TextMatrix(t, 0), QStringLiteral("Total"));
    EXPECT_EQ(g.TextMatrix(t, 1), QStringLiteral("1.244,56"));
    for (qsizetype c = 2; c < 5; ++c)
        EXPECT_EQ(g.TextMatrix(t, c), QString()) << c;
    const Rejilla::Aspecto suma = g.AspectoCelda(t, 1);
    EXPECT_EQ(suma.colorFondo, 0xC0C0C0u);
    EXPECT_EQ(suma.colorTexto, 0u);
    EXPECT_EQ(suma.alineacion, Rejilla::DerechaCentro);
    EXPECT_FALSE(suma.negrita.has_value()) << "bold left as it was";
    EXPECT_EQ(g.AspectoCelda(t, 0).colorFondo, 0u) << "the label keeps the plain look";

    EXPECT_EQ(g.ColWidth(4), 0);
    EXPECT_EQ(g.ColData(4), 1200) << "the laid-out width is kept for restoring";
    EXPECT_EQ(g.AspectoCelda(0, 4).colorTexto, g.BackColor()) << "the hidden title is drawn invisible";
    for (qsizetype c = 0; c < 4; ++c)
        EXPECT_GT(g.ColWidth(c), 0) << c;

    EXPECT_TRUE(g.Visible());
    EXPECT_TRUE(g.Redraw());
    // The pointer changes once on the way in and once on the way out; without the second entry it
    // would stay changed after the call.
    EXPECT_EQ(punteros, (QStringList{QStringLiteral("reloj"), QStringLiteral("Normal")}));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
}

TEST_F(TotalesRejilla, TotalsOfEdgeListings)
{
    Listado({});
    Totales();
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), QStringLiteral("0,00")) << "zero shows in sums";

    Listado(TresDeudores);
    Totales();
    // This count already includes the total row of the call above. Had that row stayed and been
    // summed as data, the new total would be 2.489,12.
    const qsizetype filas = g.Rows();
    Totales();
    EXPECT_EQ(g.Rows(), filas) << "a second call replaces the total row";
    EXPECT_EQ(FilasDeTotal(), 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), QStringLiteral("1.244,56"));

    // hidden rows and marked rows do not count
    Listado(TresDeudores);
    // Row 1, with 10,00, is hidden by its height of 0, and row 2 is marked. Row 2 also gets 99,00,
    // because its blank amount could not show whether it was counted. Row 3 alone is left:
    // 1.234,56.
    g.SetRowHeight(1, 0);
    g.SetRowData(2, 5);
    PonerCelda(g, 2, 1, QStringLiteral("99,00"));
    EXPECT_EQ(SumarColumna(g, 1, 1, g.Rows() - 1), QStringLiteral("1.234,56"));
    Totales();
    EXPECT_EQ(FilasDeTotal(), 1) << "every marked row goes, whatever its mark";
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), QStringLiteral("1.234,56"));
}

TEST_F(TotalesRejilla, SumsAreExactAndRangesSafe)
{
    DefinirColumnas(g, QStringLiteral("Clave;Importe#8>"));
    for (qsizetype r = 1; r <= 10; ++r) {
        PonerCelda(g, r, 0, r % 2 ? QStringLiteral("A") : QStringLiteral("B"));
        PonerCelda(g, r, 1, QStringLiteral("0,10"));
    }
    EXPECT_EQ(SumarColumna(g, 1, 1, 10), QStringLiteral("1,00"));
    // The last two arguments are a key column and the text it must hold: "A" stands in the five
    // odd rows, so 5 x 0,10 = 0,50.
    EXPECT_EQ(SumarColumna(g, 1, 1, 10, 0, QStringLiteral("A")), QStringLiteral("0,50"));
    EXPECT_EQ(SumarColumna(g, 1, -5, 1000), QStringLiteral("1,00")) << "rows outside the grid are ignored";
    EXPECT_EQ(SumarColumna(g, 1, 4, 2), QStringLiteral("0,00"));
}

TEST_F(TotalesRejilla, TotalsOfALongListingCountEveryRow)
{
    DefinirColumnas(g, ListaListado);
    const qsizetype n = 40000; // beyond what a 16-bit row number reaches
    // The grid is sized first because SetTextMatrix does not grow it as PonerCelda does; the extra
    // row is the one for the titles.
    g.SetRows(n + 1);
    for (qsizetype r = 1; r <= n; ++r)
        g.SetTextMatrix(r, 1, QStringLiteral("1,00"));
    Totales();
    EXPECT_EQ(g.TextMatrix(n + 1, 1), QStringLiteral("40.000,00"));
}

TEST_F(TotalesRejilla, BuscarColumnaByTitleOrNumber)
{
    Listado(TresDeudores);
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("Importe")), 1);
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("Referencia")), 4);
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("#3")), 3);
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("#12")), 12) << "a number is taken as it stands";
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("#")), 0);
    EXPECT_TRUE(avisos.isEmpty());

    // Titles must match in case. A failed search still returns a column, 0, and gives a notice;
    // the silent form returns -1 instead, which a caller has to test for before using it as an
    // index.
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("importe")), 0);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0],
              QStringLiteral("Búsqueda en [VisorPrt]|No encontrado ninguna columna con el título [importe]"));
    EXPECT_EQ(iconos, QList<Aviso::Icono>{Aviso::Icono::Stop}) << "told with the stop sign";
    EXPECT_EQ(Aviso::IconoDelAviso(), Aviso::Icono::Ninguno) << "only while the notice is shown";
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("importe"), true), -1);
    EXPECT_EQ(avisos.size(), 1) << "silent lookups say nothing";
    EXPECT_EQ(BuscarColumna(g, QStringLiteral("MUÑOZ PÉREZ, ANA"), true, 1), 0) << "any title row";
}

TEST_F(TotalesRejilla, HideAndRestoreColumns)
{
    Listado(TresDeudores);
    OcultarColumnas(g, false, {QStringLiteral("Referencia"), QStringLiteral("#2")});
    EXPECT_EQ(g.ColWidth(4), 0);
    EXPECT_EQ(g.ColWidth(2), 0);
    EXPECT_EQ(g.ColWidth(1), 960);

    // With true, hidden columns first get back the width kept in ColData and their title colour;
    // the empty list then hides none again.
    OcultarColumnas(g, true, {});
    const int anchos[] = {3000, 960, 3000, 3600, 1200};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(g.ColWidth(c), anchos[c]) << c;
        EXPECT_EQ(g.AspectoCelda(0, c).colorTexto, 0u) << "title visible again, column " << c;
    }

    // an unknown title is reported and the first column is hidden instead
    OcultarColumnas(g, false, {QStringLiteral("Nada")});
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(g.ColWidth(0), 0);
    // a number beyond the grid hides nothing and grows nothing
    OcultarColumnas(g, true, {QStringLiteral("#9")});
    EXPECT_EQ(g.Cols(), 5);
    // The step before had hidden column 0; it is back because restoring does not depend on what
    // the list names.
    EXPECT_EQ(g.ColWidth(0), 3000);
}

TEST_F(TotalesRejilla, PintarCeldaSetsOnlyWhatIsGiven)
{
    DefinirColumnas(g, QStringLiteral("A;B"));
    // PintarCelda grows the grid to reach its cell, here from two columns to three and up to four
    // rows. It also leaves that cell as the current one, which is why the Cell getters below read
    // it.
    PintarCelda(g, 3, 2, QStringLiteral("x"), 0x0000FF, -1, 1, QStringLiteral("C"));
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Text(), QStringLiteral("x"));
    EXPECT_EQ(g.CellForeColor(), 0x0000FFu);
    EXPECT_EQ(g.CellBackColor(), 0u);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), 4);

    // Here the empty text, the text colour -1, the bold value 2 and the letter X each leave what
    // the cell had; the background alone changes.
    PintarCelda(g, 3, 2, QString(), -1, 0x00FF00, 2, QStringLiteral("X"));
    EXPECT_EQ(g.Text(), QStringLiteral("x")) << "an empty text leaves the text";
    EXPECT_EQ(g.CellForeColor(), 0x0000FFu);
    EXPECT_EQ(g.CellBackColor(), 0x00FF00u);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), 4);

    PintarCelda(g, 3, 2, QString(), -1, -1, 0, QStringLiteral("I"));
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), 1);
    PintarCelda(g, 3, 2, QString(), -1, -1, -1, QStringLiteral("D"));
    EXPECT_EQ(g.CellAlignment(), 7);
}

TEST_F(TotalesRejilla, RowsComeOutAndTheLastOneIsEmptied)
{
    Listado(TresDeudores);
    BorrarFila(g, 2);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("GARCÍA, EVA"));

    Listado({TresDeudores[0]});
    // RemoveItem refuses the last row below the fixed ones, so BorrarFila empties it and the count
    // stays at 2.
    BorrarFila(g, 1);
    EXPECT_EQ(g.Rows(), 2);
    for (qsizetype c = 0; c < 5; ++c)
        EXPECT_TRUE(g.TextMatrix(1, c).isEmpty()) << c;
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nombre"));

    // the only data row carries the mark: it is emptied and the loop still ends
    Listado({TresDeudores[2]});
    g.SetRowData(1, MarcaTotal);
    QuitarTotales(g);
    EXPECT_EQ(g.Rows(), 2);
    // The mark has to go along with the text: this row cannot be removed, so a loop looking for
    // marked rows would keep finding it.
    EXPECT_EQ(g.RowData(1), 0);
    EXPECT_TRUE(g.TextMatrix(1, 0).isEmpty());
}

// A grouping column makes Totalizar return false before it does any work: no row is added or
// marked, and the pointer never changes.
TEST_F(TotalesRejilla, GroupedTotalsAreRefused)
{
    Listado(TresDeudores);
    const qsizetype filas = g.Rows();
    EXPECT_FALSE(Totalizar(QStringLiteral("Concepto"), g, QStringLiteral("Total"), QStringLiteral("Nombre"),
                           QStringLiteral("NOSORT"), {QStringLiteral("Importe")}));
    EXPECT_EQ(g.Rows(), filas);
    EXPECT_EQ(FilasDeTotal(), 0);
    EXPECT_TRUE(punteros.isEmpty());
}

TEST_F(TotalesRejilla, IrAlInicio)
{
    Listado(TresDeudores);
    g.SetRows(30);
    g.SetRow(20);
    g.SetCol(3);
    g.SetTopRow(15);
    g.SetLeftCol(2);
    // The current cell goes to the corner (0,0), which is fixed, while the view goes to the first
    // row and column that scroll.
    IrAlInicio(g);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.TopRow(), g.FixedRows());
    EXPECT_EQ(g.LeftCol(), g.FixedCols());
}
