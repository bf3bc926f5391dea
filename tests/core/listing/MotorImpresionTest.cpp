// The print engine on the recording surface: where every text, fill and border lands.
#include "ImprimirQt.h"
#include "listing/MotorImpresion.h"
#include "listing/Rejilla.h"
#include "listing/SuperficieGrabadora.h"
#include "support/Escala.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using Tipo = SuperficieGrabadora::Tipo;
using Llamada = SuperficieGrabadora::Llamada;

// 8-point text on the recorder: 80 twips a character, 192 a line.
constexpr double Car = 8 * SuperficieGrabadora::AnchoPorPunto;
constexpr double Linea = 8 * SuperficieGrabadora::AltoPorPunto;
constexpr double AltoFila = 240; // the grid's default height for its 8-point font

// The alignment numbers are the grid's own: 1 left, 4 centred, 7 right.
struct Col {
    const char *titulo;
    int ancho;
    int alineacion;
};
// The remittance listing's columns: 98 characters of 120 twips.
const Col ColumnasListado[] = {{"Nombre", 3000, 1},
                               {"Importe", 960, 7},
                               {"IBAN", 3000, 4},
                               {"Concepto", 3600, 1},
                               {"Referencia", 1200, 1}};

// Gives each test a new grid and a new recorder. Preparar fills the grid, Imprimir runs the
// engine, and the lookup helpers read back what was drawn. The columns add up to 11760 twips on a
// page 11906 wide, so a centred table starts at (11906 - 11760) / 2 = 73, the left edge used in
// most expected positions.
class MotorImpresion_ : public ::testing::Test {
protected:
    // The listing's grid with n data rows, cell (r, c) holding "r-c".
    void Preparar(qsizetype filas)
    {
        // The extra row is row 0, which holds the titles.
        g.SetCols(std::size(ColumnasListado));
        g.SetRows(filas + 1);
        for (qsizetype c = 0; c < g.Cols(); ++c) {
            g.SetColWidth(c, ColumnasListado[c].ancho);
            g.SetColData(c, ColumnasListado[c].ancho);
            g.SetFixedAlignment(c, 4);
            g.SetColAlignment(c, ColumnasListado[c].alineacion);
            g.SetTextMatrix(0, c, QString::fromUtf8(ColumnasListado[c].titulo));
            for (qsizetype r = 1; r <= filas; ++r)
                g.SetTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        }
    }
    // Draws on the fixture's own recorder. Tests that need a second print or another paper size
    // call ImprimirRejilla with a surface of their own, so that the recorded calls do not mix.
    void Imprimir(const QString &titulo = QStringLiteral("Remesa al Cobro"), bool centrado = true,
                  bool abierto = false, const QString &resumen = QString(), bool colores = true)
    {
        ImprimirRejilla(s, g, QStringLiteral("ACREEDOR S.L."), colores, titulo, centrado, -1, -1, abierto,
                        true, resumen);
    }
    // Returns copies in the order they were drawn, which the tests rely on when they index the
    // list.
    QList<Llamada> De(Tipo tipo) const
    {
        QList<Llamada> l;
        for (const Llamada &c : s.Llamadas())
            if (c.tipo == tipo)
                l << c;
        return l;
    }
    const Llamada &Texto(const QString &t) const
    {
        const Llamada *l = s.BuscarTexto(t);
        if (!l) {
            // A missing text is recorded as a failure, but the empty call returned here lets the
            // test go on to its other checks instead of following a null pointer. It is static
            // because the caller gets a reference.
            ADD_FAILURE() << "no se imprimió " << t.toStdString();
            static const Llamada vacia;
            return vacia;
        }
        return *l;
    }
    // For texts repeated on several pages, where Texto would give just one of the calls.
    QList<Llamada> Textos(const QString &t) const
    {
        QList<Llamada> l;
        for (const Llamada &c : s.Textos())
            if (c.texto == t)
                l << c;
        return l;
    }

    Rejilla g{QStringLiteral("VisorPrt")};
    SuperficieGrabadora s; // A4 portrait
};

TEST_F(MotorImpresion_, CentraLaTablaSegunLasColumnasVisibles)
{
    Preparar(1);
    Imprimir();
    EXPECT_DOUBLE_EQ(De(Tipo::Recuadro).first().x1, 73);
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("1-0")).x1, 73) << "nombre a la izquierda de su celda";

    SuperficieGrabadora otra;
    // Without its 1200 twips the table is 10560 wide and is centred again: (11906 - 10560) / 2 =
    // 673.
    g.SetColWidth(4, 0); // "Referencia" hidden
    ImprimirRejilla(otra, g, QString(), true, QString(), true, -1, -1, false, true, QString());
    const Llamada *nombre = otra.BuscarTexto(QStringLiteral("1-0"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_DOUBLE_EQ(nombre->x1, 673);
    EXPECT_EQ(otra.BuscarTexto(QStringLiteral("Referencia")), nullptr);
    EXPECT_EQ(otra.BuscarTexto(QStringLiteral("1-4")), nullptr);

    SuperficieGrabadora izquierda;
    ImprimirRejilla(izquierda, g, QString(), true, QString(), false, -1, -1, false, true, QString());
    EXPECT_DOUBLE_EQ(izquierda.BuscarTexto(QStringLiteral("1-0"))->x1, 0);
}

TEST_F(MotorImpresion_, CabeceraDePaginaYTitulo)
{
    Preparar(1);
    Imprimir();
    const double W = s.Ancho();
    // Page header and title are 1.2 times the table's size, 9.6 points, so a character takes 96
    // twips. The 13 characters of the header are 1248 wide and start at 5329.
    const double car = 8 * 1.2 * SuperficieGrabadora::AnchoPorPunto;
    const Llamada &fecha = Texto(TextoFechaCabecera());
    EXPECT_EQ(fecha.x1, 0);
    EXPECT_EQ(fecha.y1, 40);
    EXPECT_DOUBLE_EQ(fecha.tamano, 8 * 1.2);
    const Llamada &cabecera = Texto(QStringLiteral("ACREEDOR S.L."));
    EXPECT_DOUBLE_EQ(cabecera.x1, (W - 13 * car) / 2);
    EXPECT_EQ(cabecera.y1, 40);
    const Llamada &pagina = Texto(QStringLiteral("Página 1"));
    EXPECT_DOUBLE_EQ(pagina.x2, W);
    const Llamada &titulo = Texto(QStringLiteral("Remesa al Cobro"));
    EXPECT_DOUBLE_EQ(titulo.x1, (W - 15 * car) / 2);
    EXPECT_EQ(titulo.y1, 240);
    EXPECT_EQ(titulo.color, 0u);
    // The table's font size comes back after the header.
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("Nombre")).tamano, 8);
    EXPECT_EQ(Texto(QStringLiteral("Nombre")).y1, 567);
    EXPECT_EQ(Texto(QStringLiteral("1-0")).y1, 567 + AltoFila);
}

TEST_F(MotorImpresion_, MarcasDelTitulo)
{
    // A leading "<" or ">" moves the title to that edge and is not printed. A lone "<" still draws
    // an empty text, which is why the test can find it.
    struct Caso {
        const char *titulo, *impreso;
        int lado; // -1 left edge, 0 centred, 1 right edge
    } casos[] = {{"<Remesa", "Remesa", -1}, {">Remesa", "Remesa", 1}, {"Remesa", "Remesa", 0}, {"<", "", -1}};
    for (const Caso &c : casos) {
        SuperficieGrabadora sup;
        Preparar(1);
        ImprimirRejilla(sup, g, QString(), true, QString::fromUtf8(c.titulo), true, -1, -1, false, false,
                        QString());
        // The copy must outlive the loop below, because t points into it.
        const QList<Llamada> textos = sup.Textos();
        const Llamada *t = nullptr;
        // The title is found by its height on the page, since its text is what is being checked.
        for (const Llamada &l : textos)
            if (l.y1 == 240)
                t = &l;
        ASSERT_NE(t, nullptr) << c.titulo;
        EXPECT_EQ(t->texto, QString::fromUtf8(c.impreso)) << c.titulo;
        const double esperado = c.lado < 0   ? 0
                                : c.lado > 0 ? sup.Ancho() - (t->x2 - t->x1)
                                             : (sup.Ancho() - (t->x2 - t->x1)) / 2;
        EXPECT_DOUBLE_EQ(t->x1, esperado) << c.titulo;
    }
}

TEST_F(MotorImpresion_, TablaLargaRepiteCabeceraEnCadaPagina)
{
    // At most 65 data rows fit on a page: the titles start at 567, the first row at 807, and 807 +
    // 65 * 240 = 16407, while one more row would reach 16647, past the limit of 16554.5. So 150
    // rows need at least three pages.
    Preparar(150);
    Imprimir();
    ASSERT_GE(s.Pagina(), 3);
    const QList<Llamada> titulos = Textos(QStringLiteral("Nombre"));
    // One "Nombre" per page; the loop below then checks that each stands on its own page.
    ASSERT_EQ(titulos.size(), s.Pagina());
    for (int p = 1; p <= s.Pagina(); ++p) {
        EXPECT_EQ(titulos[p - 1].pagina, p);
        EXPECT_EQ(titulos[p - 1].y1, 567) << "página " << p;
        EXPECT_EQ(Texto(QStringLiteral("Página %1").arg(p)).pagina, p);
        EXPECT_EQ(Textos(QStringLiteral("Remesa al Cobro"))[p - 1].pagina, p);
    }
    // Rows follow on without a gap or a repeat, and never end inside the bottom reserve.
    int previo = 0;
    for (const Llamada &l : s.Textos()) {
        // Only the first column's cells end in "-0", so each printed row is counted once, and the
        // number before the dash is its row.
        if (!l.texto.endsWith(u"-0"))
            continue;
        const int fila = l.texto.section(u'-', 0, 0).toInt();
        EXPECT_EQ(fila, previo + 1);
        previo = fila;
        EXPECT_LE(l.y1 + AltoFila, s.Alto() - 283.5) << "fila " << fila;
    }
    EXPECT_EQ(previo, 150);
    // The first row of page 2 sits right under the repeated titles.
    const QList<Llamada> textos = s.Textos();
    const auto primera = std::find_if(textos.begin(), textos.end(), [](const Llamada &l) {
        return l.pagina == 2 && l.texto.endsWith(u"-0");
    });
    ASSERT_NE(primera, textos.end());
    EXPECT_EQ(primera->y1, 567 + AltoFila);
    EXPECT_EQ(De(Tipo::NuevaPagina).size(), s.Pagina() - 1);
    EXPECT_EQ(s.Llamadas().last().tipo, Tipo::Fin);
}

TEST_F(MotorImpresion_, FilaDeAlturaCeroNoOcupaSitio)
{
    Preparar(3);
    // Row 3 must move up into the place of row 2, one row height below row 1, with no gap.
    g.SetRowHeight(2, 0);
    Imprimir();
    EXPECT_EQ(s.BuscarTexto(QStringLiteral("2-0")), nullptr);
    EXPECT_EQ(Texto(QStringLiteral("1-0")).y1, 567 + AltoFila);
    EXPECT_EQ(Texto(QStringLiteral("3-0")).y1, 567 + 2 * AltoFila);
}

TEST_F(MotorImpresion_, ColumnaQueSePasaDelBordeSeOmiteConLasSiguientes)
{
    Preparar(2);
    // 10000 twips: Nombre, Importe and IBAN fit (6960); Concepto would end at 10560.
    // Referencia would fit after IBAN, but it comes after the one that did not.
    SuperficieGrabadora estrecha(10000, 16838);
    // Not centred, so the columns start at 0 and their right edges can be compared directly with
    // the paper width.
    ImprimirRejilla(estrecha, g, QString(), true, QString(), false, -1, -1, false, false, QString());
    for (const char *t : {"Nombre", "Importe", "IBAN", "1-2", "2-2"})
        EXPECT_NE(estrecha.BuscarTexto(QString::fromUtf8(t)), nullptr) << t;
    for (const char *t : {"Concepto", "Referencia", "1-3", "1-4", "2-3", "2-4"})
        EXPECT_EQ(estrecha.BuscarTexto(QString::fromUtf8(t)), nullptr) << t;
}

TEST_F(MotorImpresion_, TextosDemasiadoAnchosPierdenPorSuLado)
{
    Preparar(1);
    // 43 characters need 3440 twips and the column has 3000, so the first 37 stay and the end is
    // lost.
    const QString nombre = QStringLiteral("MUÑOZ GARCÍA DE LA FUENTE Y ALCÁNTARA, JOSÉ");
    g.SetTextMatrix(1, 0, nombre);
    g.SetTextMatrix(1, 2, QStringLiteral("ES9121000418450200051332 CENTRADO")); // 33 characters
    g.SetTextMatrix(1, 4, QStringLiteral("REF 2026 12.345,67"));                // holds figures, is none
    g.SetTextMatrix(1, 1, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));              // right-aligned, no figure
    Imprimir();
    // Right-aligned text loses its beginning instead: of 20 letters the last 12 remain, and they
    // fill the cell from its left edge.
    const Llamada &derecha = Texto(QStringLiteral("IJKLMNOPQRST")); // the 12 characters that fill 960
    EXPECT_DOUBLE_EQ(derecha.x1, 73 + 3000);
    const int caben = int(3000 / Car); // 37 characters of a name column
    const Llamada &n = Texto(nombre.left(caben));
    EXPECT_DOUBLE_EQ(n.x1, 73);
    // Text that merely contains figures is cut like any other, here to 15 characters, and keeps
    // its size of 8.
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("REF 2026 12.345,67").left(int(1200 / Car))).tamano, 8);
    const Llamada &iban = Texto(QStringLiteral("ES9121000418450200051332 CENTRADO"));
    // 33 characters take 2640 of the 3000 twips, so 180 stay free on either side.
    EXPECT_DOUBLE_EQ(iban.x1, 73 + 3960 + (3000 - 33 * Car) / 2);
    // A short right-aligned text ends at the cell's right edge.
    const Llamada &corto = Texto(QStringLiteral("1-3"));
    EXPECT_DOUBLE_EQ(corto.x1, 73 + 6960);
}

// A figure never loses a digit: where it does not fit, it is drawn smaller, in its
// own cell's alignment, on the line of the row, and the row's measures stay.
TEST_F(MotorImpresion_, CifrasDemasiadoAnchasSeEncogenEnteras)
{
    // A character is 10 twips wide per point, so 18 characters fit in 960 twips at about 5.33
    // points and 14 at about 6.86.
    struct Caso {
        const char *cifra;
        int fila;
    } casos[] = {
        {"123.456.789.012,34", 1}, // 18 characters in a column of 12 at 8 points
        {"125.085.500,00", 2},     // 14
        {"-1.234.567.890,12", 3},  // a total row's sum
        {"1234567890123456789", 4},
    };
    Preparar(4);
    for (const Caso &c : casos)
        g.SetTextMatrix(c.fila, 1, QString::fromLatin1(c.cifra));
    g.SetRow(4);
    g.SetCol(1);
    g.SetCellAlignment(4); // centred in its cell
    Imprimir();
    const Llamada &cabecera = Texto(QStringLiteral("Importe"));
    const double arriba = cabecera.y1 + AltoFila;
    for (const Caso &c : casos) {
        const QString cifra = QString::fromLatin1(c.cifra);
        const Llamada &l = Texto(cifra);
        const double ancho = cifra.size() * SuperficieGrabadora::AnchoPorPunto * l.tamano;
        EXPECT_LT(l.tamano, 8) << c.cifra;
        EXPECT_LE(ancho, 960 + 1e-9) << c.cifra;
        // The lower bound catches an engine that shrinks further than it has to.
        EXPECT_GT(ancho, 960 * 0.9) << c.cifra << ": no más pequeña de lo necesario";
        const double izquierda = 73 + 3000;
        if (c.fila == 4)
            EXPECT_NEAR(l.x1, izquierda + (960 - ancho) / 2, 1e-6) << c.cifra;
        else
            EXPECT_NEAR(l.x1 + ancho, izquierda + 960, 1e-6) << c.cifra;
        const double fila = arriba + (c.fila - 1) * AltoFila;
        // Smaller text hangs lower, so that its bottom meets that of normal text. At 5.33 points a
        // line is 128 twips high instead of 192 and starts 64 further down.
        EXPECT_NEAR(l.y1 + l.tamano * SuperficieGrabadora::AltoPorPunto, fila + Linea, 1e-6)
            << c.cifra << ": sobre la línea de la fila";
    }
    // The next row's cells, and the page header of a next page, keep the design size.
    EXPECT_EQ(Texto(QStringLiteral("4-2")).tamano, 8);
    EXPECT_EQ(Texto(QStringLiteral("Página 1")).tamano, 8 * 1.2);
}

TEST_F(MotorImpresion_, ColoresFondosYBordes)
{
    Preparar(2);
    // The cell setters below act on the current cell, so SetRow and SetCol have to come before
    // each group of them.
    g.SetRows(4); // a total row
    g.SetRow(3);
    g.SetCol(1);
    g.SetTextMatrix(3, 1, QStringLiteral("99,00"));
    g.SetCellBackColor(0xC0C0C0);
    g.SetCellAlignment(7);
    g.SetRow(1);
    g.SetCol(0);
    g.SetCellForeColor(0x0000FF);
    g.SetBackColorFixed(0xFFFF00); // the title row still prints in the button face
    Imprimir();
    const QList<Llamada> rellenos = De(Tipo::Relleno);
    const QList<Llamada> recuadros = De(Tipo::Recuadro);
    // Three rows below the titles make four in all, and the total row's cells without text are
    // framed too.
    EXPECT_EQ(recuadros.size(), 4 * 5) << "toda celda impresa lleva borde";
    for (const Llamada &r : recuadros)
        EXPECT_EQ(r.color, 0x000000u);
    int cabecera = 0, plata = 0;
    for (const Llamada &r : rellenos) {
        if (r.y1 == 567 && r.color == 0xC0C0C0)
            ++cabecera;
        // Only the one coloured cell of the total row may be filled, not the whole row.
        if (r.color == 0xC0C0C0 && r.y1 == 567 + 3 * AltoFila) {
            ++plata;
            EXPECT_DOUBLE_EQ(r.x1, 73 + 3000);
            EXPECT_DOUBLE_EQ(r.x2, 73 + 3960);
        }
    }
    EXPECT_EQ(cabecera, 5);
    EXPECT_EQ(plata, 1);
    EXPECT_EQ(Texto(QStringLiteral("1-0")).color, 0x0000FFu);
    EXPECT_EQ(Texto(QStringLiteral("2-0")).color, 0u);
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("99,00")).x2, 73 + 3960);

    // Without colours the cells' own backgrounds and text colours are left out.
    SuperficieGrabadora sin;
    // The grid still holds its colours; only the flag differs from the print above.
    ImprimirRejilla(sin, g, QString(), false, QString(), true, -1, -1, false, false, QString());
    for (const Llamada &l : sin.Llamadas()) {
        if (l.tipo == Tipo::Relleno) {
            EXPECT_EQ(l.y1, 567) << "sólo la fila de títulos se rellena";
        }
    }
    EXPECT_EQ(sin.BuscarTexto(QStringLiteral("1-0"))->color, 0u);
}

TEST_F(MotorImpresion_, SoloCabeceraYUnaFilaVacia)
{
    // Preparar is not used: the columns keep their default width and the data row has no text at
    // all.
    g.SetCols(2);
    g.SetRows(2);
    g.SetTextMatrix(0, 0, QStringLiteral("A"));
    g.SetTextMatrix(0, 1, QStringLiteral("B"));
    Imprimir(QStringLiteral("Remesa al Cobro"), true, false, QStringLiteral("Fin"));
    const QList<Llamada> recuadros = De(Tipo::Recuadro);
    ASSERT_EQ(recuadros.size(), 4);
    // Frames are drawn row by row, so with two columns the third one opens the data row.
    EXPECT_EQ(recuadros[2].y1, 567 + AltoFila) << "la fila vacía también se recuadra";
    const Llamada &fin = Texto(QStringLiteral("Fin"));
    // The summary starts 40 twips below the last row's line of text, not below the bottom of its
    // cell: 807 + 192 + 40 = 1039.
    EXPECT_DOUBLE_EQ(fin.y1, 567 + AltoFila + Linea + 40);
    EXPECT_EQ(s.Llamadas().last().tipo, Tipo::Fin);
}

TEST_F(MotorImpresion_, ResumenLineasVaciasYTabuladores)
{
    Preparar(1);
    // Each semicolon ends a line, so the text makes four: blank, Emisor, blank, Total. Total is
    // therefore three lines below the start. The blanks around the last line must go, or the
    // lookups of "Total:" and "12,34 €" would fail.
    Imprimir(QStringLiteral("Remesa al Cobro"), true, false,
             QStringLiteral(";Emisor:\tACREEDOR;;  Total:\t12,34 €  "));
    const double arranque = 567 + AltoFila + Linea + 40; // below the last row's text
    const Llamada &emisor = Texto(QStringLiteral("Emisor:"));
    EXPECT_DOUBLE_EQ(emisor.x1, 73);
    EXPECT_DOUBLE_EQ(emisor.y1, arranque + Linea) << "la primera línea queda en blanco";
    const Llamada &valor = Texto(QStringLiteral("ACREEDOR"));
    // The part after the tab starts at a fixed 14 characters from the table's edge, whatever the
    // length of the label.
    EXPECT_DOUBLE_EQ(valor.x1, 73 + 14 * Car);
    EXPECT_DOUBLE_EQ(valor.y1, emisor.y1);
    const Llamada &total = Texto(QStringLiteral("Total:"));
    EXPECT_DOUBLE_EQ(total.y1, arranque + 3 * Linea) << "\";;\" deja una línea en blanco";
    EXPECT_EQ(Texto(QStringLiteral("12,34 €")).color, 0u);
}

// Whatever the length of the table, the summary lands whole on paper: when it does
// not fit below the last row it goes onto a page of its own, with its page header.
TEST_F(MotorImpresion_, ResumenQueNoCabeVaAUnaPaginaNueva)
{
    // Eight lines, two of them blank, take 8 * 192 = 1536 twips. After 60 rows they would end at
    // 16735, still on A4 paper 16838 high; after 61 they would end at 16975.
    const QString resumen =
        QStringLiteral(";Emisor:\tA;Fichero:\tB;Envío:\tC;Emisión:\tD;Cuenta:\tE;;Total:\tF");
    bool algunaNueva = false;
    // The range runs from tables with room to spare, through those that nearly fill the page, to
    // those that go on to a second one.
    for (qsizetype filas = 50; filas <= 75; ++filas) {
        // A new recorder each time, otherwise the lookups could find texts from an earlier table.
        s = SuperficieGrabadora();
        Preparar(filas);
        Imprimir(QStringLiteral("Remesa al Cobro"), true, false, resumen);
        const Llamada &ultimaFila = Texto(QStringLiteral("%1-0").arg(filas));
        const Llamada &total = Texto(QStringLiteral("F"));
        EXPECT_LE(total.y2, s.Alto()) << filas << " filas";
        if (total.pagina != ultimaFila.pagina) {
            algunaNueva = true;
            EXPECT_EQ(total.pagina, ultimaFila.pagina + 1) << filas << " filas";
            EXPECT_EQ(Texto(QStringLiteral("Emisor:")).pagina, total.pagina) << "el resumen no se parte";
            EXPECT_EQ(Texto(QStringLiteral("Página %1").arg(total.pagina)).pagina, total.pagina);
            EXPECT_GE(Texto(QStringLiteral("Emisor:")).y1, 567) << filas << " filas";
        }
    }
    // Guards the test itself: if no length reached the branch above, its checks would have passed
    // without running.
    EXPECT_TRUE(algunaNueva) << "alguna tabla llena la última página";
}

TEST_F(MotorImpresion_, MantenerAbiertoTerminaConPaginaNueva)
{
    Preparar(1);
    Imprimir(QStringLiteral("Remesa al Cobro"), true, true);
    // The surface is left on a fresh page, ready for more printing, and the document is not ended.
    EXPECT_EQ(s.Llamadas().last().tipo, Tipo::NuevaPagina);
    EXPECT_TRUE(De(Tipo::Fin).isEmpty());
}

TEST_F(MotorImpresion_, DevuelveLaRejillaComoEstaba)
{
    Preparar(40);
    g.SetRow(7);
    g.SetCol(3);
    g.SetTopRow(5);
    g.SetLeftCol(2);
    bool ocultaAlImprimir = false;
    // The grid is visible again by the time the print returns, so hiding it can only be seen from
    // the signal. The flag stays set once any signal finds the grid hidden.
    QObject::connect(&g, &Rejilla::ventanaCambiada, [&] { ocultaAlImprimir |= !g.Visible(); });
    Imprimir();
    EXPECT_TRUE(ocultaAlImprimir);
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.TopRow(), 5);
    EXPECT_EQ(g.LeftCol(), 2);
}

TEST_F(MotorImpresion_, TamanoDisenoYPantalla)
{
    Preparar(1);
    // Everything here is a design measure times 1.625, for example 1000 to 1625 and 8 points to
    // 13. The factor is exact in binary, so the sizes can be compared without a tolerance.
    g.Move(1625, 3250, 16250, 4875);
    g.SetFontSize(13);
    g.SetFontBold(true);
    for (qsizetype c = 0; c < g.Cols(); ++c)
        g.SetColWidth(c, int(ColumnasListado[c].ancho * 1.625));
    PonerFactores(1.625f, 1.625f);
    TamanoDiseno(g);
    EXPECT_EQ(g.ColWidth(0), 3000);
    EXPECT_EQ(g.ColWidth(1), 960);
    EXPECT_DOUBLE_EQ(g.FontSize(), 8);
    EXPECT_TRUE(g.FontBold());
    EXPECT_EQ(g.Left(), 1000);
    EXPECT_EQ(g.Width(), 10000);
    // The way back must give the starting sizes again, with no rounding loss.
    TamanoPantalla(g);
    EXPECT_EQ(g.ColWidth(0), 4875);
    EXPECT_DOUBLE_EQ(g.FontSize(), 13);
    EXPECT_EQ(g.Height(), 4875);

    // Clears the program-wide factors as well, so that they do not reach the next test.
    PonerFactores(0, 0);
    TamanoDiseno(g);
    EXPECT_EQ(g.ColWidth(0), 4875) << "sin factores no cambia nada";
}
} // namespace
