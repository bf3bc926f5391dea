// The filter follows the remittance one change at a time: after any insertion or
// removal its rows are exactly the lines its text finds, and the rows it says it
// inserted and removed add up to its rows, without a reset.
#include "Registros.h"
#include "workbench/FiltroRemesa.h"
#include "workbench/ModeloRemesa.h"
#include "workbench/Remesa.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// The reference the filter is compared with: a plain scan of the whole remittance, with no model
// between, that gives the matching line numbers in ascending order.
std::vector<qsizetype> Encontradas(const Remesa &r, const QString &texto)
{
    const Q19::BusquedaAdeudos b(texto);
    std::vector<qsizetype> filas;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (b.Coincide(r.linea(i)))
            filas.push_back(i);
    return filas;
}

// Asks the filter for its rows in order and maps each back to its line, so comparing with
// Encontradas checks the order as well as the set.
std::vector<qsizetype> Mostradas(const FiltroRemesa &f)
{
    std::vector<qsizetype> filas;
    for (int i = 0; i < f.rowCount(); ++i)
        filas.push_back(f.mapToSource(f.index(i, 0)).row());
    return filas;
}

// Multiples of three are found by "pared" and the rest are not: 3 gives PAREDES 3, 4 gives LOPEZ
// 4.
QByteArray Deudor(int i)
{
    return Registro03()
        .referencia(QStringLiteral("R%1").arg(i))
        .nombre(i % 3 == 0 ? QStringLiteral("PAREDES %1").arg(i) : QStringLiteral("LOPEZ %1").arg(i))
        .importe(100 + i);
}
} // namespace

TEST(FiltroRemesa, AfterEveryInsertionAndRemovalItShowsExactlyTheLinesItFinds)
{
    Remesa r;
    QByteArrayList l{Registro01(), Registro02()};
    for (int i = 0; i < 40; ++i)
        l.append(Deudor(i));
    l.append({Registro04(), Registro05(), Registro99()});
    r.reemplazar(l);
    ModeloRemesa tabla(&r);
    FiltroRemesa filtro(&tabla);
    filtro.PonerTexto(QStringLiteral("pared"));
    // Taken once the text is set; from here on only the two signals move it. Their ranges include
    // both ends, so rows 2 to 4 count as 4 - 2 + 1 = 3.
    int contadas = filtro.rowCount();
    QObject::connect(&filtro, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int a, int b) { contadas += b - a + 1; });
    QObject::connect(&filtro, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex &, int a, int b) { contadas -= b - a + 1; });
    QSignalSpy reinicios(&filtro, &QAbstractItemModel::modelReset);

    ASSERT_EQ(Mostradas(filtro), Encontradas(r, QStringLiteral("pared")));
    // Of debtors 0 to 39, the multiples of three are 0, 3, ... 39: fourteen.
    ASSERT_EQ(filtro.rowCount(), 14);
    // The fixed seed repeats the same 300 changes on each run, so a step named in a failure can be
    // reached again.
    QRandomGenerator azar(19143);
    for (int paso = 0; paso < 300; ++paso) {
        // Keeps clear of the first two lines and the last three. With the initial 45 lines it
        // gives 2 to 41, the first and last debtor.
        const qsizetype pos = 2 + azar.bounded(int(r.size() - 5));
        switch (azar.bounded(4)) {
        case 0:
            r.insertar(pos, Deudor(azar.bounded(1000)));
            break;
        case 1:
            r.insertar(pos, QByteArrayList{Deudor(azar.bounded(1000)), Deudor(azar.bounded(1000))});
            break;
        case 2:
            // The count stops short of the last three lines: at position 41 of 45, 45 - 41 - 3
            // leaves one line to remove.
            r.eliminar(pos, 1 + azar.bounded(std::min<int>(3, int(r.size() - pos - 3))));
            break;
        default:
            r.insertar(pos, Registro04());
            break;
        }
        ASSERT_EQ(Mostradas(filtro), Encontradas(r, QStringLiteral("pared"))) << "step " << paso;
        ASSERT_EQ(contadas, filtro.rowCount()) << "step " << paso;
        // Row to line and back must return the same row, which fails if either direction keeps
        // numbers from before the change.
        for (int i = 0; i < filtro.rowCount(); ++i)
            ASSERT_EQ(filtro.FilaDeLinea(filtro.LineaDeFila(i)), i);
    }

    // A reset would bring the rows up to date without passing through contadas.
    EXPECT_EQ(reinicios.count(), 0);

    // A longer text narrows what is shown; a shorter one looks at every line again.
    filtro.PonerTexto(QStringLiteral("paredes 1"));
    EXPECT_EQ(Mostradas(filtro), Encontradas(r, QStringLiteral("paredes 1")));
    filtro.PonerTexto(QStringLiteral("pa"));
    EXPECT_EQ(Mostradas(filtro), Encontradas(r, QStringLiteral("pa")));
    filtro.PonerTexto(QString());
    EXPECT_EQ(filtro.rowCount(), r.size());
    // With no text nothing is hidden, so row and line numbers coincide.
    EXPECT_EQ(filtro.LineaDeFila(7), 7);
}

TEST(FiltroRemesa, AnEditedLineStaysInViewAndAResetFiltersAgain)
{
    Remesa r;
    r.reemplazar({Registro01(), Deudor(3), Deudor(4), Deudor(6)});
    ModeloRemesa tabla(&r);
    FiltroRemesa filtro(&tabla);
    filtro.PonerTexto(QStringLiteral("paredes"));
    ASSERT_EQ(Mostradas(filtro), (std::vector<qsizetype>{1, 3}));
    QSignalSpy cambios(&filtro, &QAbstractItemModel::dataChanged);
    r.cambiar(3, Registro03().nombre(QStringLiteral("OTRO")));
    ASSERT_EQ(cambios.count(), 1);
    EXPECT_EQ(cambios.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(Mostradas(filtro), (std::vector<qsizetype>{1, 3})) << "it does not vanish under the editor";
    r.cambiar(2, Registro03().nombre(QStringLiteral("NADA")));
    EXPECT_EQ(cambios.count(), 1) << "a hidden line's change reaches no row";

    r.reemplazar({Deudor(9), Deudor(1)});
    // The text outlives the reset: PAREDES 9 is found and LOPEZ 1 is not.
    EXPECT_EQ(Mostradas(filtro), std::vector<qsizetype>{0});
}
