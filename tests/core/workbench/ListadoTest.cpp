// The remittance listing's content: what goes into each cell, the total row, the
// hidden reference column and the summary, checked on the grid and on the recorder.
#include "ImprimirQt.h"
#include "Grabado.h"
#include "Registros.h"
#include "listing/Rejilla.h"
#include "listing/SuperficieGrabadora.h"
#include "workbench/Listado.h"

#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Reads one row left to right, over each column whatever its width, so a hidden column's text is
// returned as well and the result always has g.Cols() entries. Comparing whole lists therefore
// catches a value put in the wrong column.
QStringList Fila(const Rejilla &g, qsizetype r)
{
    QStringList l;
    for (qsizetype c = 0; c < g.Cols(); ++c)
        l << g.TextMatrix(r, c);
    return l;
}

// Row 0 holds the titles, and a column counts as hidden when its width is 0. Only the width
// decides here: a hidden column may still have its title text in the grid.
QStringList TitulosVisibles(const Rejilla &g)
{
    QStringList l;
    for (qsizetype c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            l << g.TextMatrix(0, c);
    return l;
}
} // namespace

// Fills the same grid twice, first without and then with the reference column, so the second call
// must also bring back a column that the first one hid. The expected order puts Referencia last,
// after the four columns that show in both cases.
TEST(Listado, ColumnasConYSinReferencia)
{
    const QByteArrayList lineas = RemesaSimple({1000});
    Rejilla g(QStringLiteral("VisorPrt"));
    PrepararListado(g, lineas, false);
    EXPECT_EQ(TitulosVisibles(g), (QStringList{QStringLiteral("Nombre"), QStringLiteral("Importe"),
                                               QStringLiteral("IBAN"), QStringLiteral("Concepto")}));
    PrepararListado(g, lineas, true);
    EXPECT_EQ(TitulosVisibles(g).size(), 5);
    EXPECT_EQ(TitulosVisibles(g).last(), QStringLiteral("Referencia"));

    // And on paper: the titles printed in the header row.
    for (const bool ref : {false, true}) {
        // Grid and recorder are new on each pass: a "Referencia" recorded in one pass would
        // otherwise still be found in the other and blur the check.
        Rejilla r(QStringLiteral("VisorPrt"));
        const DatosListado d = PrepararListado(r, lineas, ref);
        SuperficieGrabadora s;
        ImprimirListado(s, r, d, QString());
        EXPECT_EQ(s.BuscarTexto(QStringLiteral("Referencia")) != nullptr, ref);
        EXPECT_NE(s.BuscarTexto(QStringLiteral("Concepto")), nullptr);
    }
}

// Each record is checked by two routes that must agree: CeldasAdeudo on the bare record, and the
// row PrepararListado writes into a grid. The spoilt amount "0000012X345" stops at the X, which
// leaves 12 cents and the cell "0,12". The long concept loses its three leading blanks first and
// is cut to 40 characters after that, so the blanks take no room from the text.
TEST(Listado, CeldasDeUnAdeudo)
{
    struct Caso {
        const char *que;
        QByteArray registro;
        // In column order: name, amount, IBAN, concept, reference. An empty QString stands for a
        // blank cell, which is how a zero amount and a missing account are expected to show.
        QStringList celdas;
    } casos[] = {
        {"importe cero en blanco",
         Registro03().importe(0).nombre(QStringLiteral("  PÉREZ  ")),
         {QStringLiteral("PÉREZ"), QString(), QStringLiteral("IBAN ES79 2100 0813 6101 2345 6789"),
          QStringLiteral("CUOTA ENERO 2026"), QStringLiteral("REF1")}},
        {"1234 céntimos",
         Registro03().importe(1234),
         {QStringLiteral("DEUDOR DE PRUEBA"), QStringLiteral("12,34"),
          QStringLiteral("IBAN ES79 2100 0813 6101 2345 6789"), QStringLiteral("CUOTA ENERO 2026"),
          QStringLiteral("REF1")}},
        {"miles",
         Registro03().importe(123456789).referencia(QStringLiteral("  R-77")),
         {QStringLiteral("DEUDOR DE PRUEBA"), QStringLiteral("1.234.567,89"),
          QStringLiteral("IBAN ES79 2100 0813 6101 2345 6789"), QStringLiteral("CUOTA ENERO 2026"),
          QStringLiteral("R-77")}},
        {"concepto cortado a 40 tras quitar blancos",
         Registro03().importe(1).concepto(
             QStringLiteral("   0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ-SOBRA")),
         {QStringLiteral("DEUDOR DE PRUEBA"), QStringLiteral("0,01"),
          QStringLiteral("IBAN ES79 2100 0813 6101 2345 6789"),
          QStringLiteral("0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ"), QStringLiteral("REF1")}},
        {"sin cuenta",
         Registro03().importe(5).cuenta(QString()),
         {QStringLiteral("DEUDOR DE PRUEBA"), QStringLiteral("0,05"), QString(),
          QStringLiteral("CUOTA ENERO 2026"), QStringLiteral("REF1")}},
        {"importe con basura",
         Registro03().importeTexto(QStringLiteral("0000012X345")),
         {QStringLiteral("DEUDOR DE PRUEBA"), QStringLiteral("0,12"),
          QStringLiteral("IBAN ES79 2100 0813 6101 2345 6789"), QStringLiteral("CUOTA ENERO 2026"),
          QStringLiteral("REF1")}},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(CeldasAdeudo(c.registro), c.celdas) << c.que;
        Rejilla g;
        // The 01 and 02 records get no row of their own, so the debit lands in row 1, right under
        // the titles.
        PrepararListado(g, {Registro01(), Registro02(), c.registro}, true);
        EXPECT_EQ(Fila(g, 1), c.celdas) << c.que;
    }
}

// Works through one remittance where the table and the summary differ on purpose. Two debits are
// added to a finished remittance without recomputing its total records, so the total row, which
// adds up cells, and the summary, which quotes the records, must give different figures.
TEST(Listado, UnaFilaPorAdeudoListableYFilaDeTotal)
{
    QByteArrayList lineas = RemesaSimple({1000, 0, 123456});
    // Not a listed debit (characters 7-9 are not "300"), and a short line that is.
    lineas.insert(3,
                  Registro03().en(7, QStringLiteral("301")).importe(999900).nombre(QStringLiteral("OCULTO")));
    // Inserted at the same index as the line before it, so it ends up ahead of that one. The
    // debits then run 1000, CORTO (50), OCULTO, 0, 123456, and CORTO must appear in row 2.
    lineas.insert(3, Registro03().importe(50).nombre(QStringLiteral("CORTO")).bytes().left(200));
    Rejilla g(QStringLiteral("VisorPrt"));
    const DatosListado d = PrepararListado(g, lineas, false);
    EXPECT_EQ(d.filas, 4);
    // One row of titles, four listed debits and the total make six. This is an ASSERT because the
    // checks below read rows up to index 5.
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("DEUDOR DE PRUEBA"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("CORTO"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("0,50"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString()) << "la cuenta queda fuera de una línea de 200";
    // Row data 1 marks the total row; its text alone would not tell it from a debtor called
    // "Total".
    EXPECT_EQ(g.RowData(5), 1);
    EXPECT_EQ(g.TextMatrix(5, 0), QStringLiteral("Total"));
    // 10,00 + 0,50 + a blank cell + 1.234,56 = 1.245,06. The 9.999,00 of OCULTO would show at once
    // if it were added.
    EXPECT_EQ(g.TextMatrix(5, 1), QStringLiteral("1.245,06"))
        << "las celdas listadas, sin el adeudo no listado";
    // The summary keeps what the total records say.
    EXPECT_EQ(d.importeTotal, QStringLiteral("1.244,56"));
    EXPECT_EQ(d.adeudos, QStringLiteral("3"));
}

// Two collection dates: two "04"; the summary counts the whole remittance, as the
// table's total does, not the last date.
TEST(Listado, ResumenDeVariasFechasSumaTodosLosAdeudos)
{
    // The dates hold 30,00 and 450,00 euros, so a summary taken from the last 04 would read 450,00
    // and one debit instead of 480,00 and three.
    const QByteArrayList lineas = {
        Registro01().bytes(),
        Registro02().fechaCobro(QStringLiteral("20260201")).bytes(),
        Registro03().importe(1000).bytes(),
        Registro03().importe(2000).bytes(),
        Registro04().importe(3000).adeudos(2).bytes(),
        Registro02().fechaCobro(QStringLiteral("20260215")).bytes(),
        Registro03().importe(45000).bytes(),
        Registro04().importe(45000).adeudos(1).bytes(),
        Registro05().importe(48000).adeudos(3).bytes(),
        Registro99().importe(48000).adeudos(3).bytes(),
    };
    Rejilla g;
    const DatosListado d = PrepararListado(g, lineas, false);
    EXPECT_EQ(d.importeTotal, QStringLiteral("480,00"));
    EXPECT_EQ(d.adeudos, QStringLiteral("3"));
    // The last row is the total. It is added up from the cells while the summary is read from a
    // record, and here the two must meet.
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), d.importeTotal);
}

// Amounts far past 10 million euros and a "99" past what 64 bits of ten-thousandths
// hold: every figure keeps all its digits.
TEST(Listado, ImportesEnormesEnteros)
{
    // The 99 deliberately disagrees with the debits, which shows where each figure comes from: the
    // total row from the cells, the summary from the record. Its 98765432109876543 cents fit in 64
    // bits, but a hundred times that, about 9.88e18, passes the signed limit of about 9.22e18.
    const QByteArrayList lineas = {
        Registro01().bytes(),
        Registro02().bytes(),
        Registro03().importe(12508550000).bytes(),
        Registro03().importe(99999999999).bytes(),
        Registro03().importe(99999999999).bytes(),
        Registro04().importe(212508549998).adeudos(3).bytes(),
        Registro05().importe(212508549998).adeudos(3).bytes(),
        Registro99().campo(Q19::R99::Importe, QStringLiteral("98765432109876543")).adeudos(3).bytes(),
    };
    Rejilla g;
    const DatosListado d = PrepararListado(g, lineas, false);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("125.085.500,00"));
    // Eleven nines fill the amount field of a debit, so this is the largest amount one record can
    // carry.
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("999.999.999,99"));
    // 12508550000 + 2 × 99999999999 = 212508549998 cents.
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), QStringLiteral("2.125.085.499,98"));
    EXPECT_EQ(d.importeTotal, QStringLiteral("987.654.321.098.765,43"));
}

TEST(Listado, ResumenConElUltimoDeCadaCabecera)
{
    QByteArrayList lineas = RemesaSimple({2500, 7500});
    // The second 02 goes in straight after the first, before the debits. Creditor, collection date
    // and account must all come from this later header, with the name trimmed and the date turned
    // round, while the sending date still comes from the 01.
    lineas.insert(2, Registro02()
                         .nombre(QStringLiteral("  SEGUNDO ACREEDOR SA  "))
                         .fechaCobro(QStringLiteral("20260301"))
                         .cuenta(QStringLiteral("ES6000491500051234567892")));
    Rejilla g;
    const DatosListado d = PrepararListado(g, lineas, false);
    EXPECT_EQ(d.acreedor, QStringLiteral("SEGUNDO ACREEDOR SA"));
    EXPECT_EQ(d.fechaCobro, QStringLiteral("01/03/2026"));
    EXPECT_EQ(d.cuentaAcreedor, QStringLiteral("IBAN ES60 0049 1500 0512 3456 7892"));
    EXPECT_EQ(d.fechaEnvio, QStringLiteral("10/01/2026"));
    // Fields are parted by semicolons, and a label from its value by a tab and a blank. The empty
    // field before Total belongs to the expected text too, as do the extra blanks after "Envío:".
    // The total is 2500 + 7500 cents.
    EXPECT_EQ(ResumenListado(d, QStringLiteral("/DATOS/REMESA ENERO.Q19")),
              QStringLiteral(
                  ";Emisor:\t SEGUNDO ACREEDOR SA;Fichero:\t /DATOS/REMESA ENERO.Q19;Envío:  \t 10/01/2026"
                  ";Emisión:\t 01/03/2026;Cuenta:\t IBAN ES60 0049 1500 0512 3456 7892;;Total:\t 100,00 €"
                  "   (2 recibos)"));
}

// A lone debit has no header or total record to quote, so the summary fields stay empty rather
// than showing zeros. The total row does not depend on those records: row 2, under the titles and
// the single debit, still reads 1,00.
TEST(Listado, SinCabecerasNiTotalesElResumenQuedaVacio)
{
    Rejilla g;
    const DatosListado d = PrepararListado(g, {Registro03().importe(100)}, false);
    EXPECT_EQ(d.acreedor, QString());
    EXPECT_EQ(d.fechaEnvio, QString());
    EXPECT_EQ(d.importeTotal, QString());
    EXPECT_EQ(d.adeudos, QString());
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("1,00"));
}

TEST(Listado, ImpresoConCabeceraTituloYResumen)
{
    const QByteArrayList lineas = RemesaSimple({1000, 0, 123456});
    Rejilla g(QStringLiteral("VisorPrt"));
    // The grid starts hidden so that the check after printing can tell whether printing restores
    // that state.
    g.SetVisible(false);
    const DatosListado d = PrepararListado(g, lineas, false);
    SuperficieGrabadora s;
    ASSERT_TRUE(ImprimirListado(s, g, d, QStringLiteral("/TMP/ENERO.Q19")));
    EXPECT_FALSE(g.Visible()) << "la rejilla del listado vuelve a ocultarse";
    const auto *titulo = s.BuscarTexto(QStringLiteral("Remesa al Cobro"));
    // The pointer is tested with an ASSERT before it is used, since BuscarTexto gives nullptr for
    // a text that was not recorded. The lookups below follow the same pattern.
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->y1, 240);
    const auto *cabecera = s.BuscarTexto(QStringLiteral("ACADEMIA DE PRUEBA SL"));
    ASSERT_NE(cabecera, nullptr);
    EXPECT_EQ(cabecera->y1, 40);
    const auto *nombre = s.BuscarTexto(QStringLiteral("Nombre"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->y1, 567);
    // The texts with a leading blank are values from the summary, which keep the blank that
    // ResumenListado puts after the tab. The plain "1.244,56" is the table's total, 10,00 +
    // 1.234,56.
    for (const char *t :
         {"10,00", "1.244,56", "Total", "Fichero:", " /TMP/ENERO.Q19", " 1.244,56 €   (3 recibos)"})
        EXPECT_NE(s.BuscarTexto(QString::fromUtf8(t)), nullptr) << t;
    // Four columns of 120 twips a character centred on A4 portrait.
    const auto *primera = s.BuscarTexto(QStringLiteral("DEUDOR DE PRUEBA"));
    ASSERT_NE(primera, nullptr);
    EXPECT_NEAR(primera->x1, 673, 0.5);
}

// Printed a piece at a time, the listing is call for call the one laid out whole:
// around the edges of a piece, of a page, with the total row alone after a piece,
// without debits, with the reference, with figures drawn smaller.
TEST(Listado, PorTramosIgualQueEntero)
{
    // The sizes are given relative to FilasPorTramo, so the cases stay on the edges of a piece if
    // that constant changes.
    struct Caso {
        const char *que;
        qsizetype adeudos;
        bool referencia;
    } casos[] = {
        {"sin adeudos", 0, false},
        {"uno", 1, true},
        {"un tramo menos uno", FilasPorTramo - 1, false},
        {"un tramo justo", FilasPorTramo, false},
        {"un tramo y uno", FilasPorTramo + 1, true},
        {"varios tramos y páginas", 3 * FilasPorTramo + 17, false},
    };
    for (const Caso &c : casos) {
        QList<qint64> importes;
        // Every seventh debit, starting with the first, is 125.085.500,00 euros, wide enough to
        // try the smaller figures among ordinary ones. The others grow by 37 cents a row (137 for
        // i = 1, 174 for i = 2), so a skipped or repeated row changes the recorded text.
        for (qsizetype i = 0; i < c.adeudos; ++i)
            importes << (i % 7 == 0 ? 12508550000 : 100 + i * 37);
        QByteArrayList lineas = RemesaSimple(importes);
        // Without debits the remittance is written out by hand as 01, 02 and 99. It then has just
        // three lines, so the unlisted record below goes to the end; in the other cases it goes in
        // after the first debit.
        if (c.adeudos == 0)
            lineas = {Registro01().bytes(), Registro02().bytes(), Registro99().bytes()};
        // a line that is no listed debit between the rows
        lineas.insert(std::min<qsizetype>(3, lineas.size()),
                      Registro03().en(7, QStringLiteral("301")).importe(5).nombre(QStringLiteral("OCULTO")));
        Rejilla g(QStringLiteral("VisorPrt"));
        const DatosListado d = PrepararListado(g, lineas, c.referencia);
        SuperficieGrabadora entero;
        ASSERT_TRUE(ImprimirListado(entero, g, d, QStringLiteral("/TMP/R.Q19"))) << c.que;
        // The second route gets the lines themselves, not the grid or the summary data, so it has
        // to arrive at the same rows, total and summary by its own way.
        SuperficieGrabadora tramos;
        ASSERT_TRUE(ImprimirListadoPorTramos(tramos, lineas, c.referencia, QStringLiteral("/TMP/R.Q19")))
            << c.que;
        // Each recording becomes a list with one text per drawing call, so order, position and
        // content are compared together.
        const QStringList a = Grabado(entero), b = Grabado(tramos);
        EXPECT_EQ(a.size(), b.size()) << c.que;
        // Runs only as far as the shorter list; a difference in length has already been reported
        // above.
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                ADD_FAILURE() << c.que << ": llamada " << i << "\n  entero " << a[i].toStdString()
                              << "\n  tramos " << b[i].toStdString();
                // One lost or extra call shifts all that follow, so only the first difference is
                // reported before going on to the next case.
                break;
            }
        // Two recordings could be equal and still both lack rows, so the page number must reach at
        // least one for every 80 debits. The division is whole: below 80 debits it asks for
        // nothing.
        EXPECT_GE(entero.Pagina(), c.adeudos / 80) << c.que;
    }
}

// Whatever an amount field holds, its cell shows the cents the totals count, and
// the total row is the sum of the cells printed above it: never a field read as
// euros, never a sign.
TEST(Listado, LaFilaDeTotalSumaLasCeldasDeEncima)
{
    // The raw text of the amount field and the cell it must give. Blanks are skipped and reading
    // stops at the first other character that is no digit: "68902A67778" gives 68902 cents,
    // "0000001.999" gives 1 cent, and a leading sign gives zero, hence a blank cell.
    const struct {
        const char *campo;
        const char *celda;
    } casos[] = {
        {"00000001500", "15,00"},  {"68902A67778", "689,02"}, {"-0000000500", ""}, {"+0000005000", ""},
        {"   00012 34", "12,34"},  {"           ", ""},       {"ABCDEFGHIJK", ""}, {"0000001.999", "0,01"},
        {"99999999999", "999.999.999,99"},
    };
    // No total records are added, so the total row can only come from the debits.
    QByteArrayList lineas{Registro01(), Registro02()};
    for (const auto &c : casos)
        lineas.append(Registro03().importeTexto(QString::fromLatin1(c.campo)));
    Rejilla g(QStringLiteral("VisorPrt"));
    PrepararListado(g, lineas, false);
    // The two extra rows are the titles and the total. The loop below relies on this count to read
    // one row per case.
    ASSERT_EQ(g.Rows(), qsizetype(std::size(casos)) + 2);
    // The cells as a reader would add them up: "1.234,56" is 123456 cents.
    qint64 suma = 0;
    for (qsizetype i = 0; i < qsizetype(std::size(casos)); ++i) {
        const QString celda = g.TextMatrix(i + 1, 1);
        EXPECT_EQ(celda, QString::fromLatin1(casos[i].celda)) << casos[i].campo;
        QString cifras = celda;
        // A blank cell leaves an empty text here, which toLongLong turns into 0, so it adds
        // nothing to the sum.
        cifras.remove(u'.').remove(u',');
        suma += cifras.toLongLong();
    }
    QString total = g.TextMatrix(g.Rows() - 1, 1);
    // Looked for apart from the sum, because a minus sign would outlast the removal of the
    // separators and be read as part of the number.
    EXPECT_FALSE(total.contains(u'-')) << total.toStdString();
    total.remove(u'.').remove(u',');
    // The cells come to 1500 + 68902 + 1234 + 1 + 99999999999 = 100000071636 cents.
    EXPECT_EQ(total.toLongLong(), suma) << g.TextMatrix(g.Rows() - 1, 1).toStdString();
}
