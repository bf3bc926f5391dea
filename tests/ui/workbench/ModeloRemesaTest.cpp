/*
 * Checks a table model over a Remesa, with one column for the whole record and others for fields
 * such as name, amount and IBAN. Edits go to the Remesa and must reach the views as row signals,
 * with a reset only when it is emptied. Beyond the text, the tests read the roles for font,
 * background, alignment, icon and tooltip. Findings are the exception to the flow: they are handed
 * straight to the model, by row number, and last only until the lines move.
 */
#include "workbench/ModeloRemesa.h"
#include "workbench/TextosFila.h"
#include "workbench/Remesa.h"

#include "Registros.h"

#include <QFont>
#include <QIcon>
#include <QListView>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The tests that compare raw lines read this column, because it gives back the record's full text.
constexpr int Registro = int(Q19::Columna::Registro);

// Records every kind of change a view hears of.
struct Escucha {
    // The spies count from here on, so this is built after the model and before the first edit
    // under test.
    explicit Escucha(QAbstractItemModel *m)
        : insertadas(m, &QAbstractItemModel::rowsInserted), quitadas(m, &QAbstractItemModel::rowsRemoved),
          cambiadas(m, &QAbstractItemModel::dataChanged), reinicios(m, &QAbstractItemModel::modelReset)
    {
    }
    QSignalSpy insertadas, quitadas, cambiadas, reinicios;
};

QByteArrayList lineas(int n)
{
    QByteArrayList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l.append(QByteArray::number(i));
    return l;
}
} // namespace

TEST(ModeloRemesa, EachChangeOfTheListReachesOnlyItsRows)
{
    Remesa r;
    r.reemplazar(lineas(100000));
    ModeloRemesa m(&r);
    ASSERT_EQ(m.rowCount(), 100000);
    Escucha e(&m);

    r.insertar(500, "nueva");
    ASSERT_EQ(e.insertadas.count(), 1);
    // Spy arguments follow the signal: parent, first row, last row. A single inserted row gives
    // the same number twice.
    EXPECT_EQ(e.insertadas.at(0).at(1).toInt(), 500);
    EXPECT_EQ(e.insertadas.at(0).at(2).toInt(), 500);
    EXPECT_EQ(m.index(500, Registro).data().toString(), QStringLiteral("nueva"));
    EXPECT_EQ(m.index(501, Registro).data().toString(), QStringLiteral("500"));

    r.eliminar(10, 3);
    ASSERT_EQ(e.quitadas.count(), 1);
    EXPECT_EQ(e.quitadas.at(0).at(1).toInt(), 10);
    EXPECT_EQ(e.quitadas.at(0).at(2).toInt(), 12);

    r.cambiar(99997, "cambiada");
    r.cambiar(99997, "cambiada"); // the same text: nothing to repaint
    ASSERT_EQ(e.cambiadas.count(), 1);
    EXPECT_EQ(e.cambiadas.at(0).at(0).toModelIndex().row(), 99997);

    r.anadir(QByteArrayList{"a", "b"});
    ASSERT_EQ(e.insertadas.count(), 2);
    // The list had 100000 + 1 - 3 = 99998 rows, so the two appended ones take 99998 and 99999 and
    // bring the count back to 100000.
    EXPECT_EQ(e.insertadas.at(1).at(1).toInt(), 99998);
    EXPECT_EQ(e.insertadas.at(1).at(2).toInt(), 99999);

    EXPECT_EQ(e.reinicios.count(), 0);
    EXPECT_EQ(m.rowCount(), 100000);

    r.vaciar();
    EXPECT_EQ(e.reinicios.count(), 1);
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(ModeloRemesa, OutOfRangeAndOtherRolesGiveNothing)
{
    Remesa r;
    r.reemplazar(QByteArrayList{"01", "02"});
    ModeloRemesa m(&r);
    EXPECT_FALSE(m.data(m.index(2), Qt::DisplayRole).isValid());
    // Columns count from 0, so NumeroColumnas is itself one past the last column.
    EXPECT_FALSE(m.data(m.index(0, Q19::NumeroColumnas), Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.data(m.index(0), Qt::DecorationRole).isValid()) << "no finding, no mark";
    EXPECT_EQ(m.rowCount(m.index(0)), 0) << "a table has no children";
    EXPECT_EQ(m.columnCount(m.index(0)), 0);
}

TEST(ModeloRemesa, SelectionOfAViewSurvivesAnInsertionAbove)
{
    Remesa r;
    r.reemplazar(lineas(10));
    ModeloRemesa m(&r);
    QListView v;
    v.setModel(&m);
    // A QListView shows column 0 unless told otherwise; the selection below is made in the record
    // column, so the view must show that one.
    v.setModelColumn(Registro);
    v.setSelectionMode(QAbstractItemView::MultiSelection);
    v.selectionModel()->select(m.index(5, Registro), QItemSelectionModel::Select);

    r.insertar(2, "x");
    const QModelIndexList sel = v.selectionModel()->selectedIndexes();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel.at(0).data().toString(), QStringLiteral("5"));
    EXPECT_EQ(sel.at(0).row(), 6);
}

TEST(ModeloRemesa, ARowShowsItsBytesAsWindows1252Text)
{
    Remesa r;
    r.reemplazar(QByteArrayList{"03 MU\xD1OZ \x80 \x81"});
    ModeloRemesa m(&r);
    EXPECT_EQ(m.index(0, Registro).data().toString(), QStringLiteral("03 MUÑOZ € \u0081"));
    // The text role decodes the bytes, while this role must return them exactly as the Remesa
    // holds them.
    EXPECT_EQ(m.index(0, Registro).data(ModeloRemesa::RolRegistro).toByteArray(), r.linea(0));
}

TEST(ModeloRemesa, HeadersAndTotalsStandOutAndFindingsMarkTheirRowUntilTheLinesMove)
{
    Remesa r;
    r.reemplazar(Fixtura::RemesaSimple({4500, 1200}));
    ModeloRemesa m(&r);
    for (int fila = 0; fila < m.rowCount(); ++fila) {
        // Any line that is not a debit counts as a header or total here, and must be both bold and
        // shaded; a debit must be neither.
        const bool adeudo = Q19::EsTipo03(r.linea(fila));
        const QModelIndex i = m.index(fila, int(Q19::Columna::Nombre));
        EXPECT_EQ(i.data(Qt::FontRole).value<QFont>().bold(), !adeudo) << fila;
        EXPECT_EQ(i.data(Qt::BackgroundRole).isValid(), !adeudo) << fila;
    }
    // The role may combine horizontal and vertical flags, so only the right-align bit is compared.
    EXPECT_EQ(m.index(0, int(Q19::Columna::Importe)).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(m.headerData(int(Q19::Columna::Iban), Qt::Horizontal).toString(), QStringLiteral("IBAN"));

    QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
    m.PonerHallazgos({{3, QStringLiteral("Error: IBAN del adeudo A2 incorrecto")}});
    EXPECT_EQ(cambios.count(), 1);
    EXPECT_FALSE(m.index(3, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The icon is read in column 0 and the tooltip in column 5: the explanation must be found away
    // from the marked cell too.
    EXPECT_EQ(m.index(3, 5).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Error: IBAN del adeudo A2 incorrecto"));
    EXPECT_FALSE(m.index(2, 0).data(Qt::DecorationRole).isValid());

    // Line 3 is another line once one is inserted above it: the mark goes.
    r.insertar(2, r.linea(2));
    // The line that had the finding is now in row 4. The mark must neither stay on row 3 nor
    // follow the line, so both rows are looked at.
    EXPECT_FALSE(m.index(3, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(m.index(4, 0).data(Qt::ToolTipRole).isValid());
}
