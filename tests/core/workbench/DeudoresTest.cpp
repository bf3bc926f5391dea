/*
 * Tests counting, inserting and deleting debits in a remittance, and the text that asks before
 * deleting. The fixture holds a small list with known rows, and each edit is followed by reading
 * the "04" or "99" back, because inserting and deleting must also leave the totals right.
 * Selections are sets of row numbers in the list as it stands before the call; rows that hold no
 * debit are passed over. An insertion that is refused must leave the list untouched.
 */
#include "Registros.h"
#include "workbench/Deudores.h"
#include "workbench/Totales.h"

#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// 01 02 A1 A2 A3 04 05 99, amounts 100, 200, 300.
struct DeudoresTest : ::testing::Test {
    void SetUp() override { lista.anadir(RemesaSimple({100, 200, 300})); }
    qint64 Total04() const
    {
        // Finds the "04" by counting back from the end, so it holds after debits come or go, but
        // only while the list still ends in 04 05 99.
        return Q19::Leer(lista.linea(lista.size() - 3), Q19::R04::Importe).toLongLong();
    }
    qint64 Registros99() const { return Q19::Leer(lista.lineas().last(), Q19::R99::Registros).toLongLong(); }
    Remesa lista;
};
} // namespace

TEST_F(DeudoresTest, ContarDeudoresCountsType03Lines)
{
    EXPECT_EQ(Q19::ContarDeudores(lista), 3);
    // The count goes by the record type alone, so a record with data code "004" is included even
    // though the totals leave its amount out.
    lista.anadir(Registro03().codigoDato(QStringLiteral("004"))); // still "03"
    EXPECT_EQ(Q19::ContarDeudores(lista), 4);
    EXPECT_EQ(Q19::ContarDeudores(Remesa()), 0);
}

TEST_F(DeudoresTest, InsertRefusesARecordTheTotalsLeaveOut)
{
    // Pushes the "04" down to row 6 and puts the refused record right above it, at the row where a
    // debit could be copied.
    lista.insertar(5, Registro03().codigoDato(QStringLiteral("004")));
    const QByteArrayList antes = lista.lineas();
    EXPECT_FALSE(Q19::InsertarDeudor(lista, 5).has_value());
    EXPECT_EQ(lista.lineas(), antes);
}

TEST_F(DeudoresTest, InsertCopiesTheLastDebitAboveThe04)
{
    const auto nueva = Q19::InsertarDeudor(lista, 4);
    // The copy goes in below the row it was made from, and the result is the row of the copy.
    ASSERT_EQ(nueva, 5);
    EXPECT_EQ(Forma(lista.lineas()), QStringLiteral("01 02 A1 A2 A3 A3 04 05 99"));
    EXPECT_EQ(lista.linea(5), lista.linea(4));
    // 100 + 200 + 300 and the copied 300. The six records of the group are its header, four debits
    // and the "04" itself.
    EXPECT_EQ(Total04(), 900);
    EXPECT_EQ(Q19::Leer(lista.linea(6), Q19::R04::Adeudos).toLongLong(), 4);
    EXPECT_EQ(Q19::Leer(lista.linea(6), Q19::R04::Registros).toLongLong(), 6);
}

TEST_F(DeudoresTest, InsertIgnoredOnOtherLines)
{
    // Characters 7-9 must read "300"; another edition digit there fails the test.
    lista.anadir(Registro03().en(7, QStringLiteral("4")));
    // With the extra line the list has rows 0 to 8, so 9 in the table is the first row past the
    // end.
    const QByteArrayList antes = lista.lineas();
    struct Caso {
        const char *nombre;
        std::optional<qsizetype> actual;
    } casos[] = {{"no current line", std::nullopt},
                 {"01 header", 0},
                 {"02 header", 1},
                 {"04 total", 5},
                 {"99 total", 7},
                 {"edition 19144", 8},
                 {"past the end", 9},
                 {"negative", -1}};
    for (const Caso &c : casos) {
        EXPECT_FALSE(Q19::InsertarDeudor(lista, c.actual).has_value()) << c.nombre;
        EXPECT_EQ(lista.lineas(), antes) << c.nombre;
    }
}

TEST_F(DeudoresTest, WhenDeletionIsRefused)
{
    struct Caso {
        const char *nombre;
        QSet<qsizetype> seleccion;
        bool permitido;
    } casos[] = {
        {"two of three debits", {2, 3}, true},
        {"no line selected", {}, true},
        {"every debit selected", {2, 3, 4}, false},
        {"every debit and other lines unselected", {2, 3, 4, 0}, false},
        {"only headers and totals", {0, 1, 5, 6, 7}, true},
    };
    // The rule is that at least one debit must remain. Headers and totals in the selection neither
    // help nor hinder.
    for (const Caso &c : casos)
        EXPECT_EQ(Q19::SePuedenSuprimir(lista, c.seleccion), c.permitido) << c.nombre;

    Remesa sinDeudores;
    sinDeudores.anadir({Registro01(), Registro02(), Registro04()});
    // With no debit in the list nothing could remain, so even an empty selection is refused.
    EXPECT_FALSE(Q19::SePuedenSuprimir(sinDeudores, {}));
}

TEST_F(DeudoresTest, DeleteSelectedDebitsKeepsOtherSelectedLines)
{
    // A2, A3 and the selected "04" and "02": only the debits go.
    EXPECT_EQ(Q19::SuprimirDeudores(lista, {1, 3, 4, 5}), 2);
    EXPECT_EQ(Forma(lista.lineas()), QStringLiteral("01 02 A1 04 05 99"));
    EXPECT_EQ(Total04(), 100);
    // The "99" counts each line of the file, itself included: 01 02 A1 04 05 99.
    EXPECT_EQ(Registros99(), 6);
}

TEST_F(DeudoresTest, DeleteNothingSelectedStillRecomputes)
{
    // A bare "04" stands in for outdated totals; deleting no debit must still bring it back to
    // 600.
    lista.cambiar(5, Registro04()); // stale totals
    EXPECT_EQ(Q19::SuprimirDeudores(lista, {}), 0);
    EXPECT_EQ(Forma(lista.lineas()), QStringLiteral("01 02 A1 A2 A3 04 05 99"));
    EXPECT_EQ(Total04(), 600);
}

TEST_F(DeudoresTest, DeleteNeverRemovesTheLastDebit)
{
    // Called without the check: the first debit from the top is kept.
    EXPECT_EQ(Q19::SuprimirDeudores(lista, {2, 3, 4}), 2);
    EXPECT_EQ(Forma(lista.lineas()), QStringLiteral("01 02 A1 04 05 99"));
}

TEST(SuprimirDeudores, ScatteredSelectionOnALongList)
{
    QList<qint64> importes(5000, 1);
    Remesa lista;
    lista.anadir(RemesaSimple(importes));
    QSet<qsizetype> pares;
    // Debits fill rows 2 to 5001, with A1 at row 2. The even rows hold the odd references, so A1,
    // A3 and so on up to A4999 go, and no two selected rows are neighbours.
    for (qsizetype i = 2; i < 2 + 5000; i += 2)
        pares.insert(i);
    EXPECT_EQ(Q19::SuprimirDeudores(lista, pares), 2500);
    EXPECT_EQ(Q19::ContarDeudores(lista), 2500);
    EXPECT_EQ(ReferenciaDe(lista.linea(2)), QStringLiteral("A2"));
    // The 2500 debits left take rows 2 to 2501. Finding A5000 in the last of them shows that rows
    // removed earlier did not shift the selection.
    EXPECT_EQ(ReferenciaDe(lista.linea(2 + 2499)), QStringLiteral("A5000"));
    EXPECT_EQ(Q19::Leer(lista.lineas().last(), Q19::R99::Importe).toLongLong(), 2500);
}

TEST(MensajeEliminarDeudores, CountAndUpToThreeNamesOnALineOfTheirOwn)
{
    Remesa lista;
    lista.anadir(RemesaSimple({100, 200, 300, 400, 500}));
    const QStringList nombres = {QStringLiteral("GARCIA LOPEZ MARIA"),
                                 QStringLiteral("FERNANDEZ RUIZ JAVIER"), QString(),
                                 QStringLiteral("PEREZ; ANA"), QStringLiteral("SOTO LUIS")};
    for (int i = 0; i < 5; ++i) {
        QByteArray r = lista.linea(2 + i);
        // Filled with blanks to 70 characters, so nothing of the former name shows through and the
        // empty name becomes a blank field.
        Q19::Escribir(r, Q19::R03::NombreDeudor, nombres[i].leftJustified(70, u' ', true));
        lista.cambiar(2 + i, r);
    }
    // The semicolon parts the question from the line of names. That is why the one inside "PEREZ;
    // ANA" has to come out as a comma, and why an empty selection gives the question without it.
    const QString cabeza = Q19::MensajeConfirmarEliminar + u';';
    const struct {
        QSet<qsizetype> seleccion;
        QString mensaje;
    } casos[] = {
        {{3, 2},
         cabeza + QStringLiteral("Se eliminarán 2 adeudos: GARCIA LOPEZ MARIA, FERNANDEZ RUIZ JAVIER")},
        {{2}, cabeza + QStringLiteral("Se eliminará 1 adeudo: GARCIA LOPEZ MARIA")},
        {{0, 1, 4}, cabeza + QStringLiteral("Se eliminará 1 adeudo: (sin nombre)")}, // headers do not count
        {{5, 6, 4, 3},
         cabeza + QStringLiteral(
                      "Se eliminarán 4 adeudos: FERNANDEZ RUIZ JAVIER, (sin nombre), PEREZ, ANA y 1 más")},
        {{}, Q19::MensajeConfirmarEliminar},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Q19::MensajeEliminarDeudores(lista, c.seleccion), c.mensaje) << c.mensaje.toStdString();
}
