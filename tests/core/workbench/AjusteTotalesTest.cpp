/*
 * Checks that moving the totals by the difference an edit makes leaves the same bytes as
 * recomputing them all. A typical case builds a list whose totals the full pass has set, edits it,
 * describes the edit as a CambioLineas, runs a copy of the edited lines through Completo for the
 * expected result, and then calls AjustarTotales on the list itself. The return value is checked
 * as well: true stands for an edit settled by difference, false for one that needed the full pass.
 * The last two tests ask the same of CuadrarTotales and of inserting and removing debits.
 */
#include "ImprimirQt.h"
#include "Registros.h"
#include "workbench/AjusteTotales.h"
#include "workbench/Deudores.h"
#include "workbench/MesaTrabajo.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <random>

using namespace Fixtura;

namespace {
// The oracle: the same lines through the full pass.
QByteArrayList Completo(const QByteArrayList &lineas)
{
    // Works on a remittance of its own, so the caller's list keeps the totals it has and can still
    // be handed to the code under test.
    Remesa r;
    r.anadir(lineas);
    Q19::RecalcularTotales(r);
    return r.lineas();
}

// Two creditors, three date groups, a "004" record, a stray text line and a second
// "01" in the middle: every kind of line the full pass passes over or counts.
QByteArrayList Mezcla()
{
    // Rows: 0 the "01", 1 a header with debits 2 and 3 and its "04" at 4; 5 a header with debit 6,
    // the "004" at 7, the stray line at 8, its "04" at 9 and the "05" at 10; 11 the header of B,
    // 12 the second "01", 13 a debit, 14 and 15 its totals, 16 the "99". The amounts are 1250 at
    // row 4, 7 at row 9, 1257 at row 10, 40000 at rows 14 and 15, and 41257 at row 16. A line
    // added here shifts the rows the cases below rely on.
    const QString d1 = QStringLiteral("20260115"), d2 = QStringLiteral("20260220"),
                  d3 = QStringLiteral("20260305");
    // One line a row, so that the rows the cases name can be counted.
    // clang-format off
    return Completo({Registro01(),
                     Registro02().acreedor(QStringLiteral("A")).fechaCobro(d1),
                     Registro03().referencia(QStringLiteral("a1")).importe(1000),
                     Registro03().referencia(QStringLiteral("a2")).importe(250),
                     Registro04(),
                     Registro02().acreedor(QStringLiteral("A")).fechaCobro(d2),
                     Registro03().referencia(QStringLiteral("a3")).importe(7),
                     Registro03().codigoDato(QStringLiteral("004")).importe(999),
                     QByteArray("una nota suelta"),
                     Registro04(),
                     Registro05(),
                     Registro02().acreedor(QStringLiteral("B")).fechaCobro(d3),
                     Registro01(),
                     Registro03().referencia(QStringLiteral("b1")).importe(40000),
                     Registro04(),
                     Registro05(),
                     Registro99()});
    // clang-format on
}

// The caller owns the result and puts it in a unique_ptr. It goes by pointer because Remesa sends
// Qt signals, and a QObject cannot be copied.
Remesa *Nueva(const QByteArrayList &lineas)
{
    auto *r = new Remesa;
    r->anadir(lineas);
    return r;
}
} // namespace

// Each edit is made, the totals moved by the difference, and the list compared with
// the full pass over the same edited lines; `porDiferencia` says whether the edit
// must be done without the full pass.
TEST(AjustarTotales, EachKindOfEditMatchesTheFullPass)
{
    const QByteArrayList base = Mezcla();
    struct Caso {
        const char *nombre;
        // Makes the edit and returns its description: the first row touched, the lines that stood
        // there before, and how many lines stand there now. An insertion has no old lines, a
        // removal has 0 new ones.
        std::function<Q19::CambioLineas(Remesa &)> editar;
        bool porDiferencia;
    } casos[] = {
        {"amount of a debit",
         [](Remesa &r) {
             // The old line must be read before it is overwritten, since its amount is half of the
             // difference: 1000 becomes 123456, so the "04", "05" and "99" above it in the
             // hierarchy each rise by 122456.
             const QByteArray antes = r.linea(2);
             r.cambiar(2, Registro03().referencia(QStringLiteral("a1")).importe(123456));
             return Q19::CambioLineas{2, {antes}, 1};
         },
         true},
        {"name of a debit: nothing to move",
         [](Remesa &r) {
             const QByteArray antes = r.linea(3);
             QByteArray d = antes;
             Q19::Escribir(d, Q19::R03::NombreDeudor, u"PÉREZ");
             r.cambiar(3, d);
             return Q19::CambioLineas{3, {antes}, 1};
         },
         true},
        {"debit inserted right after a header",
         [](Remesa &r) {
             // Row 5 is the header, so the new debit takes row 6 and pushes a3 down to 7.
             r.insertar(6, Registro03().importe(5));
             return Q19::CambioLineas{6, {}, 1};
         },
         true},
        {"debit inserted right before a 04",
         [](Remesa &r) {
             // Row 9 held the "04", which moves to 10; the new debit is the last line it has to
             // count.
             r.insertar(9, Registro03().importe(11));
             return Q19::CambioLineas{9, {}, 1};
         },
         true},
        {"debit inserted between a 04 and its 05",
         [](Remesa &r) {
             // Row 10 held the "05", so the debit ends up below the "04" at row 9 and above the
             // "05", now at row 11.
             r.insertar(10, Registro03().importe(3));
             return Q19::CambioLineas{10, {}, 1};
         },
         true},
        {"debit inserted before the first header",
         [](Remesa &r) {
             r.insertar(0, Registro03().importe(77));
             return Q19::CambioLineas{0, {}, 1};
         },
         true},
        {"debit appended after the 99",
         [](Remesa &r) {
             // The row is worked out after appending: the list has grown from 17 to 18 lines, so
             // size() - 1 is 17, the new last line.
             r.anadir(Registro03().importe(77));
             return Q19::CambioLineas{r.size() - 1, {}, 1};
         },
         true},
        {"run of two debits removed",
         [](Remesa &r) {
             // Both debits of the first group go, 1000 and 250, which leaves a header directly
             // followed by its "04".
             const QByteArrayList antes = r.lineas().mid(2, 2);
             r.eliminar(2, 2);
             return Q19::CambioLineas{2, antes, 0};
         },
         true},
        {"004 record made a debit",
         [](Remesa &r) {
             // The "004" record already counted as a record but not as a debit, so the change adds
             // 999 and one debit while the number of records stays the same.
             const QByteArray antes = r.linea(7);
             r.cambiar(7, Registro03().importe(999));
             return Q19::CambioLineas{7, {antes}, 1};
         },
         true},
        {"debit made a stray line",
         [](Remesa &r) {
             // The reverse direction: a3 takes 7, one debit and one record with it, because a
             // stray line counts nowhere.
             const QByteArray antes = r.linea(6);
             r.cambiar(6, QByteArray("ya no es un adeudo"));
             return Q19::CambioLineas{6, {antes}, 1};
         },
         true},
        {"stray line removed",
         [](Remesa &r) {
             const QByteArrayList antes{r.linea(8)};
             r.eliminar(8);
             return Q19::CambioLineas{8, antes, 0};
         },
         true},
        {"collection date of the second header",
         [](Remesa &r) {
             // Only the date differs. The header keeps its row and its creditor, so no debit
             // changes group.
             const QByteArray antes = r.linea(5);
             r.cambiar(5, Registro02().acreedor(QStringLiteral("A")).fechaCobro(QStringLiteral("20261231")));
             return Q19::CambioLineas{5, {antes}, 1};
         },
         true},
        {"header inserted: a new date group",
         [](Remesa &r) {
             // The new header cuts the first group between a1 and a2. The debits below it now
             // belong elsewhere, which a plain sum of old and new amounts cannot express.
             r.insertar(3, Registro02().fechaCobro(QStringLiteral("20270101")));
             return Q19::CambioLineas{3, {}, 1};
         },
         false},
        {"debit made a header",
         [](Remesa &r) {
             const QByteArray antes = r.linea(3);
             r.cambiar(3, Registro02());
             return Q19::CambioLineas{3, {antes}, 1};
         },
         false},
        {"a 04 removed",
         [](Remesa &r) {
             const QByteArrayList antes{r.linea(4)};
             r.eliminar(4);
             return Q19::CambioLineas{4, antes, 0};
         },
         false},
        {"a 04 edited by hand",
         [](Remesa &r) {
             // The edited line is itself a total. Adding a difference to the 1 typed here would
             // carry the wrong figure on, so the full pass has to replace it.
             const QByteArray antes = r.linea(9);
             r.cambiar(9, Registro04().importe(1));
             return Q19::CambioLineas{9, {antes}, 1};
         },
         false},
        {"signed amount: counts as 0, as in the full pass",
         [](Remesa &r) {
             // The minus sign makes the field no plain number, so the 1000 that stood there leaves
             // the totals and nothing comes in for it.
             const QByteArray antes = r.linea(2);
             r.cambiar(2, Registro03().importeTexto(QStringLiteral("-0000099999")));
             return Q19::CambioLineas{2, {antes}, 1};
         },
         true},
        {"change outside the list",
         [](Remesa &r) {
             // Nothing is edited; the description alone is out of range, row 20 of a list of 17.
             // The call must report false and still leave the list as the full pass would.
             return Q19::CambioLineas{r.size() + 3, {}, 1};
         },
         false},
    };
    for (const Caso &c : casos) {
        std::unique_ptr<Remesa> r(Nueva(base));
        const Q19::CambioLineas cambio = c.editar(*r);
        // Taken before the call under test, because AjustarTotales rewrites the totals in this
        // same list.
        const QByteArrayList esperado = Completo(r->lineas());
        EXPECT_EQ(Q19::AjustarTotales(*r, cambio), c.porDiferencia) << c.nombre;
        EXPECT_EQ(r->lineas(), esperado) << c.nombre;
    }
}

TEST(AjustarTotales, TotalsThatAreNoPlainNumberGetTheFullPass)
{
    // A total field edited into letters cannot be read back as the number the full
    // pass wrote. Short total records are made whole by the full pass, and the
    // difference runs on them as on any other.
    const QByteArrayList casos[] = {
        {Registro02(), Registro03().importe(5), Registro04(), Registro05(), Registro99()},
        {Registro02(), Registro03().importe(12), QByteArray("04").leftJustified(50), Registro99().largo(30)},
    };
    // One entry for each list in casos, in the same order.
    const bool porDiferencia[] = {false, true};
    for (int k = 0; k < 2; ++k) {
        // The lists go through the full pass first, so the cut "04" and "99" of the second one
        // already have their full form when the edit comes.
        std::unique_ptr<Remesa> r(Nueva(Completo(casos[k])));
        if (k == 0)
            r->cambiar(4, Registro99().campo(Q19::R99::Importe, QStringLiteral("00000000000000ABC")));
        // In the second list the 8 joins the 12, so its totals must come to 20.
        r->insertar(1, Registro03().importe(8));
        const QByteArrayList esperado = Completo(r->lineas());
        EXPECT_EQ(Q19::AjustarTotales(*r, {1, {}, 1}), porDiferencia[k]) << qPrintable(Forma(casos[k]));
        EXPECT_EQ(r->lineas(), esperado) << qPrintable(Forma(casos[k]));
    }
}

TEST(AjustarTotales, TellsOnlyTheTotalLinesThatMove)
{
    std::unique_ptr<Remesa> r(Nueva(Mezcla()));
    QList<qsizetype> filas;
    // The slot takes the row each cambiada signal carries, which shows which lines were written
    // and not just what the list holds in the end.
    QObject::connect(r.get(), &Remesa::cambiada, [&](qsizetype f) { filas.append(f); });
    const QByteArray antes = r->linea(6);
    r->cambiar(6, Registro03().referencia(QStringLiteral("a3")).importe(8));
    // The edit itself may signal too; clearing the list leaves only the rows AjustarTotales
    // touches.
    filas.clear();
    ASSERT_TRUE(Q19::AjustarTotales(*r, {6, {antes}, 1}));
    // The group's 04, the first creditor's 05 and the 99; not the first group's 04.
    EXPECT_EQ(filas, (QList<qsizetype>{9, 10, 16}));
}

// Many random edits one after the other, each moved by the difference, each checked
// against the full pass over the list as it then stands.
TEST(AjustarTotales, RandomEditsStayByteIdenticalToTheFullPass)
{
    // The fixed seed repeats the same run with a given standard library, so the edit number in a
    // failure message can be reached again.
    std::mt19937 azar(20260115);
    auto numero = [&](int desde, int hasta) {
        return std::uniform_int_distribution<int>(desde, hasta)(azar);
    };
    auto lineaAlAzar = [&]() -> QByteArray {
        // Twelve draws: 5 to 9 fall to the default and give plain debits, and each of the other
        // kinds has one draw in twelve.
        switch (numero(0, 11)) {
        case 10: // a header of another creditor: a block of its own
            return Registro02().acreedor(QStringLiteral("ES45000B26547317"));
        case 11:
            return Registro05();
        case 0:
            return Registro03().codigoDato(QStringLiteral("004")).importe(numero(0, 5000));
        case 1:
            return QByteArray("nota");
        case 2:
            return Registro02().fechaCobro(QStringLiteral("202601%1").arg(numero(10, 28)));
        case 3:
            return Registro04();
        case 4:
            // An amount with blanks in it, to see that both ways of totalling read a malformed
            // field alike.
            return Registro03().importeTexto(QStringLiteral("   12 34"));
        default:
            return Registro03().importe(numero(0, 9999999));
        }
    };

    Remesa r;
    r.anadir(Mezcla());
    int porDiferencia = 0;
    const int ediciones = 3000;
    for (int n = 0; n < ediciones; ++n) {
        Q19::CambioLineas cambio;
        const int tipo = numero(0, 2);
        // Below six lines the edit is always an insertion. This also keeps the list from running
        // empty, where the other two kinds would ask for a row between 0 and -1.
        if (tipo == 0 || r.size() < 6) {
            // The upper bound is size() and not size() - 1, so a line can also go in after the
            // last one.
            cambio.pos = numero(0, int(r.size()));
            r.insertar(cambio.pos, lineaAlAzar());
            cambio.puestas = 1;
        } else if (tipo == 1) {
            cambio.pos = numero(0, int(r.size()) - 1);
            // Cut to the lines left below the row: with a draw of 3 at the last row, just one is
            // removed.
            const qsizetype cuantas = std::min<qsizetype>(numero(1, 3), r.size() - cambio.pos);
            cambio.quitadas = r.lineas().mid(cambio.pos, cuantas);
            r.eliminar(cambio.pos, cuantas);
        } else {
            cambio.pos = numero(0, int(r.size()) - 1);
            cambio.quitadas = {r.linea(cambio.pos)};
            QByteArray nueva = r.linea(cambio.pos);
            // Three debits in four get a new amount. For a header, a third of the draws change the
            // date, a third the creditor, and the remaining third falls through, like the fourth
            // debit, to a whole new line of some random kind.
            if (Q19::EsTipo03(nueva) && numero(0, 3) > 0)
                Q19::Escribir(nueva, Q19::R03::Importe, QByteArrayView(Q19::Ceros(numero(0, 99999), 11)));
            else if (Q19::EsTipo(nueva, "02") && numero(0, 2) == 0)
                Q19::Escribir(nueva, Q19::R02::FechaCobro, u"20261130");
            else if (Q19::EsTipo(nueva, "02") && numero(0, 1) == 0)
                Q19::Escribir(nueva, Q19::R02::IdAcreedor, u"ES22000B22222222                   ");
            else
                nueva = lineaAlAzar();
            r.cambiar(cambio.pos, nueva);
            cambio.puestas = 1;
        }
        const QByteArrayList esperado = Completo(r.lineas());
        // The result counts as 1 when the difference was enough, and the sum is checked at the
        // end.
        porDiferencia += Q19::AjustarTotales(r, cambio);
        // Stops at the first mismatch, since each edit starts from the list the one before it left
        // and later failures would only echo this one.
        ASSERT_EQ(r.lineas(), esperado) << "edit " << n << ": " << qPrintable(Forma(r.lineas()));
        // Every so often the list grows a fresh end, so the edits never run dry of
        // totals; the full pass makes the whole list right again.
        if (n % 200 == 199) {
            r.anadir(
                Completo({Registro02(), Registro03().importe(n), Registro04(), Registro05(), Registro99()}));
            Q19::RecalcularTotales(r);
        }
    }
    // Most edits are of debits and must not need the full pass.
    EXPECT_GT(porDiferencia, ediciones / 2);
}

TEST(CuadrarTotales, FileLoadedStraightIntoTheRemittanceGetsTheFullPassFirst)
{
    // Totals as read are wrong; the first edit must give what the full pass gives.
    QByteArrayList leidas = RemesaSimple({100, 200});
    // Row 4 is the "04" of 01 02 A1 A2 04 05 99. It should say 300; moving the 1 by the edit's 50
    // would give 51, while the full pass gives 350.
    leidas[4] = Registro04().importe(1);
    MesaTrabajo mesa;
    mesa.Acumulado.reemplazar(leidas);
    // Marks the totals as not yet checked. CuadrarTotales must then ignore the difference and set
    // the flag once the full pass has run.
    mesa.TotalesAlDia = false;
    const QByteArray antes = mesa.Acumulado.linea(2);
    mesa.Acumulado.cambiar(2, Registro03().importe(150));
    const QByteArrayList esperado = Completo(mesa.Acumulado.lineas());
    Q19::CuadrarTotales(mesa, {2, {antes}, 1});
    EXPECT_EQ(mesa.Acumulado.lineas(), esperado);
    EXPECT_TRUE(mesa.TotalesAlDia);
}

TEST(Deudores, InsertAndRemoveByDifferenceMatchTheFullPass)
{
    // Both lists start with totals set by the full pass, so passing true for alDia is a correct
    // claim. Whatever its value, the outcome must equal that of the call without the argument.
    for (const bool alDia : {false, true}) {
        Remesa porDiferencia, completa;
        porDiferencia.anadir(Mezcla());
        completa.anadir(Mezcla());
        ASSERT_EQ(Q19::InsertarDeudor(porDiferencia, 6, alDia), Q19::InsertarDeudor(completa, 6));
        EXPECT_EQ(porDiferencia.lineas(), completa.lineas()) << "insert, alDia " << alDia;
        // One run, then two scattered runs.
        for (const QSet<qsizetype> &seleccion : {QSet<qsizetype>{2, 3}, QSet<qsizetype>{2, 5}}) {
            EXPECT_EQ(Q19::SuprimirDeudores(porDiferencia, seleccion, alDia),
                      Q19::SuprimirDeudores(completa, seleccion));
            EXPECT_EQ(porDiferencia.lineas(), completa.lineas()) << "remove, alDia " << alDia;
        }
    }
}
