/*
 * Checks that a list model over a Remesa hands each edit on to its views as a narrow row signal
 * and shows the stored bytes as text. The tests edit the Remesa, not the model, and read the
 * result from signal spies, from data() or from a view's selection. In the first test the row
 * numbers build on the edits before them, so a step added in the middle shifts the later expected
 * values.
 */
#include "workbench/ModeloLineas.h"
#include "workbench/Remesa.h"

#include <QListView>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// Records every kind of change a view hears of.
struct Escucha {
    explicit Escucha(QAbstractItemModel *m)
        : insertadas(m, &QAbstractItemModel::rowsInserted), quitadas(m, &QAbstractItemModel::rowsRemoved),
          cambiadas(m, &QAbstractItemModel::dataChanged), reinicios(m, &QAbstractItemModel::modelReset)
    {
    }
    QSignalSpy insertadas, quitadas, cambiadas, reinicios;
};

// Row n holds the text n, so its text still tells where it started once other rows have come or
// gone.
QByteArrayList lineas(int n)
{
    QByteArrayList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l.append(QByteArray::number(i));
    return l;
}
} // namespace

TEST(ModeloLineas, EachChangeOfTheListReachesOnlyItsRows)
{
    Remesa r;
    r.reemplazar(lineas(100000));
    ModeloLineas m(&r);
    ASSERT_EQ(m.rowCount(), 100000);
    Escucha e(&m);

    r.insertar(500, "nueva");
    ASSERT_EQ(e.insertadas.count(), 1);
    EXPECT_EQ(e.insertadas.at(0).at(1).toInt(), 500);
    EXPECT_EQ(e.insertadas.at(0).at(2).toInt(), 500);
    EXPECT_EQ(m.index(500).data().toString(), QStringLiteral("nueva"));
    EXPECT_EQ(m.index(501).data().toString(), QStringLiteral("500"));

    r.eliminar(10, 3);
    ASSERT_EQ(e.quitadas.count(), 1);
    EXPECT_EQ(e.quitadas.at(0).at(1).toInt(), 10);
    // The last row is inclusive: three rows from 10 end at 12.
    EXPECT_EQ(e.quitadas.at(0).at(2).toInt(), 12);

    // 100000 + 1 - 3 leaves 99998 rows, so 99997 is the last one.
    r.cambiar(99997, "cambiada");
    r.cambiar(99997, "cambiada"); // the same text: nothing to repaint
    ASSERT_EQ(e.cambiadas.count(), 1);
    EXPECT_EQ(e.cambiadas.at(0).at(0).toModelIndex().row(), 99997);

    r.anadir(QByteArrayList{"a", "b"});
    ASSERT_EQ(e.insertadas.count(), 2);
    EXPECT_EQ(e.insertadas.at(1).at(1).toInt(), 99998);
    EXPECT_EQ(e.insertadas.at(1).at(2).toInt(), 99999);

    EXPECT_EQ(e.reinicios.count(), 0);
    EXPECT_EQ(m.rowCount(), 100000);

    r.vaciar();
    EXPECT_EQ(e.reinicios.count(), 1);
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(ModeloLineas, OutOfRangeAndOtherRolesGiveNothing)
{
    Remesa r;
    r.reemplazar(QByteArrayList{"01", "02"});
    ModeloLineas m(&r);
    EXPECT_FALSE(m.data(m.index(2), Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.data(m.index(0), Qt::DecorationRole).isValid());
    EXPECT_EQ(m.rowCount(m.index(0)), 0) << "a list has no children";
}

TEST(ModeloLineas, SelectionOfAViewSurvivesAnInsertionAbove)
{
    Remesa r;
    r.reemplazar(lineas(10));
    ModeloLineas m(&r);
    QListView v;
    v.setModel(&m);
    v.setSelectionMode(QAbstractItemView::MultiSelection);
    v.selectionModel()->select(m.index(5), QItemSelectionModel::Select);

    // Qt moves the selection along with a row insertion, here from 5 to 6; a model reset would
    // clear it.
    r.insertar(2, "x");
    const QModelIndexList sel = v.selectionModel()->selectedIndexes();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel.at(0).data().toString(), QStringLiteral("5"));
    EXPECT_EQ(sel.at(0).row(), 6);
}

TEST(ModeloLineas, ARowShowsItsBytesAsWindows1252Text)
{
    Remesa r;
    // 0xD1 is Ñ and 0x80 is €, while 0x81 has no character in Windows-1252 and comes through as
    // U+0081.
    r.reemplazar(QByteArrayList{"03 MU\xD1OZ \x80 \x81"});
    ModeloLineas m(&r);
    EXPECT_EQ(m.index(0).data().toString(), QStringLiteral("03 MUÑOZ € \u0081"));
}
