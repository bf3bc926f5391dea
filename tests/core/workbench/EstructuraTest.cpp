/*
 * Checks how a list of lines is divided into collection groups, each opened by a "02", and
 * creditor blocks, which hold one or more groups. LeerEstructura reads a whole list, and Describir
 * turns the result into one short text, so that a table of lists can be compared with expected
 * strings. A second test looks at the parts that text leaves out, such as the group keys and the
 * unknown lines. The last one passes lines one at a time to EstructuraEnCurso and requires the
 * same file sum as the whole reading.
 */
#include "ImprimirQt.h"
#include "Registros.h"
#include "workbench/Estructura.h"

#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Sample identifiers shorter than the field they go into; the tests pad them wherever they compare
// with what was read.
const QString A = QStringLiteral("ES11000A11111111"), B = QStringLiteral("ES22000B22222222");
const QString Enero = QStringLiteral("20260115"), Febrero = QStringLiteral("20260220");
const QString Cuenta1 = QStringLiteral("ES9121000418450200051332"),
              Cuenta2 = QStringLiteral("ES7921000813610123456789");

// The account has a default because it matters only where two groups differ in nothing else.
QByteArray Cab(const QString &acreedor, const QString &fecha, const QString &cuenta = Cuenta1)
{
    return Registro02().acreedor(acreedor).fechaCobro(fecha).cuenta(cuenta);
}

// Groups as "line of 02-end:line of 04 (debits, cents)", blocks as "creditor first-end:05".
QString Describir(const Q19::Estructura &e)
{
    // In 1-6:4b0(2,350,4) the group starts at row 1 and ends before row 6, its "04" is at row 4
    // and it belongs to block 0, with 2 debits, 350 cents and 4 records. A row of -1 means that
    // the total line is missing.
    QStringList g;
    for (const Q19::GrupoCobro &x : e.grupos)
        g.append(QStringLiteral("%1-%2:%3b%4(%5,%6,%7)")
                     .arg(x.cabecera)
                     .arg(x.fin)
                     .arg(x.total04)
                     .arg(x.bloque)
                     .arg(x.suma.adeudos)
                     .arg(x.suma.importe)
                     .arg(x.suma.registros));
    // The part g0+2 says that the block starts at group 0 and holds two groups. Its record count
    // adds the "05" to those of its groups: with groups of 3 and 4 records the block has 8.
    QStringList b;
    for (const Q19::BloqueAcreedor &x : e.bloques)
        b.append(QStringLiteral("%1 %2-%3:%4 g%5+%6(%7,%8,%9)")
                     .arg(QString::fromLatin1(x.acreedor).trimmed())
                     .arg(x.inicio)
                     .arg(x.fin)
                     .arg(x.total05)
                     .arg(x.primerGrupo)
                     .arg(x.grupos)
                     .arg(x.suma.adeudos)
                     .arg(x.suma.importe)
                     .arg(x.suma.registros));
    return g.join(u' ') + QStringLiteral(" | ") + b.join(u' ');
}
} // namespace

TEST(Estructura, TableOfShapes)
{
    // Three different amounts, so that a wrong sum tells which debit was counted or missed.
    const QByteArray d100 = Registro03().importe(100), d250 = Registro03().importe(250),
                     d7 = Registro03().importe(7);
    struct Caso {
        const char *nombre;
        QByteArrayList lineas;
        const char *forma;
    } casos[] = {
        {"one creditor, one date",
         {Registro01(), Cab(A, Enero), d100, d250, Registro04(), Registro05(), Registro99()},
         "1-6:4b0(2,350,4) | ES11000A11111111 1-6:5 g0+1(2,350,5)"},
        {"two dates of one creditor in one block",
         {Registro01(), Cab(A, Enero), d100, Registro04(), Cab(A, Febrero), d250, d7, Registro04(),
          Registro05(), Registro99()},
         "1-4:3b0(1,100,3) 4-9:7b0(2,257,4) | ES11000A11111111 1-9:8 g0+2(3,357,8)"},
        {"two creditors, each its block",
         {Registro01(), Cab(A, Enero), d100, Registro04(), Registro05(), Cab(B, Enero), d250, Registro04(),
          Registro05(), Registro99()},
         "1-5:3b0(1,100,3) 5-9:7b1(1,250,3) | ES11000A11111111 1-5:4 g0+1(1,100,4) "
         "ES22000B22222222 5-9:8 g1+1(1,250,4)"},
        {"same creditor again after its 05 is a new block",
         {Registro01(), Cab(A, Enero), d100, Registro04(), Registro05(), Cab(A, Enero, Cuenta2), d7,
          Registro04(), Registro05(), Registro99()},
         "1-5:3b0(1,100,3) 5-9:7b1(1,7,3) | ES11000A11111111 1-5:4 g0+1(1,100,4) "
         "ES11000A11111111 5-9:8 g1+1(1,7,4)"},
        {"another creditor without a 05 between closes the first block",
         {Registro01(), Cab(A, Enero), d100, Cab(B, Enero), d250},
         "1-3:-1b0(1,100,2) 3-5:-1b1(1,250,2) | ES11000A11111111 1-3:-1 g0+1(1,100,2) "
         "ES22000B22222222 3-5:-1 g1+1(1,250,2)"},
        {"a debit after its 04 still belongs to its group",
         {Registro01(), Cab(A, Enero), d100, Registro04(), d7, Registro05(), Registro99()},
         "1-6:3b0(2,107,4) | ES11000A11111111 1-6:5 g0+1(2,107,5)"},
        {"debits above the first 02 count in the first block, not in a group",
         {Registro01(), d7, Cab(A, Enero), d100, Registro04(), Registro05(), Registro99()},
         "2-6:4b0(1,100,3) | ES11000A11111111 2-6:5 g0+1(2,107,5)"},
        {"a 03 with another data code is a record, not a debit",
         {Registro01(), Cab(A, Enero), Registro03().importe(900).codigoDato(QStringLiteral("004")), d100,
          Registro04(), Registro05(), Registro99()},
         "1-6:4b0(1,100,4) | ES11000A11111111 1-6:5 g0+1(1,100,5)"},
    };
    for (const Caso &c : casos) {
        // Puts the name of the case on a failure, as the two strings alone do not tell which list
        // was read.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Describir(Q19::LeerEstructura(c.lineas)), QString::fromUtf8(c.forma));
    }
}

TEST(Estructura, KeysLinesAndTheFileSum)
{
    // Two groups of one creditor that differ in date and account, an unknown line inside the
    // first, and a second "01" after the "99".
    const QByteArrayList l{Registro01(),
                           Cab(A, Enero),
                           Registro03().importe(100),
                           QByteArray("88 a line of no known type"),
                           Registro04(),
                           Cab(A, Febrero, Cuenta2),
                           Registro03().importe(5),
                           Registro04(),
                           Registro05(),
                           Registro99(),
                           Registro01()};
    const Q19::Estructura e = Q19::LeerEstructura(l);
    // The first "01" is the one reported alone; the list beside it also has the one at row 10.
    EXPECT_EQ(e.presentador, 0);
    EXPECT_EQ(e.presentadores, (QList<qsizetype>{0, 10}));
    EXPECT_EQ(e.desconocidas, QList<qsizetype>{3});
    EXPECT_EQ(e.total99, 9);
    // The order is cents, debits, records, unlike the text Describir makes, where debits come
    // first.
    EXPECT_EQ(e.suma, (Q19::SumaRegistros{105, 2, 8}));
    ASSERT_EQ(e.grupos.size(), 2);
    // Keys keep the fields at full width, 35 characters for the creditor and 34 for the account,
    // so a value without its padding would not compare equal.
    EXPECT_EQ(e.grupos[1].clave.acreedor, A.leftJustified(35).toLatin1());
    EXPECT_EQ(e.grupos[1].clave.fecha, Febrero.toLatin1());
    EXPECT_EQ(e.grupos[1].clave.cuenta, Cuenta2.leftJustified(34).toLatin1());
    // The account is part of the key: the same creditor and date with the other account finds no
    // group and gives -1.
    EXPECT_EQ(e.GrupoDe(Q19::ClaveDe(Cab(A, Febrero, Cuenta2))), 1);
    EXPECT_EQ(e.GrupoDe(Q19::ClaveDe(Cab(A, Febrero, Cuenta1))), -1);
    // Both groups have the same creditor, which is listed once.
    EXPECT_EQ(e.Acreedores(), QByteArrayList{A.leftJustified(35).toLatin1()});
    // The 04 states its group as it stood there; a line of no known type counts nowhere.
    EXPECT_EQ(e.grupos[0].sumaAl04, (Q19::SumaRegistros{100, 1, 3}));
}

TEST(Estructura, StreamingStateMatchesTheWholeReading)
{
    const QByteArrayList l{Registro01(), Cab(A, Enero), Registro03().importe(3),
                           Registro04(), Registro05(),  Cab(B, Enero),
                           Registro03(), Registro04(),  Registro05(),
                           Registro99()};
    // Holds the state after the latest line only, so it has to be read after each Pasar, before
    // the next line goes in.
    Q19::EstructuraEnCurso curso;
    QStringList visto;
    for (const QByteArray &r : l) {
        // The indexes stay at -1 until the first "02". The marks g and b show only on the line
        // that opens a group or block, and the totals that follow keep the indexes of what they
        // close.
        curso.Pasar(r);
        visto.append(QStringLiteral("%1/%2%3%4")
                         .arg(curso.Grupo())
                         .arg(curso.Bloque())
                         .arg(curso.GrupoNuevo() ? QStringLiteral("g") : QString())
                         .arg(curso.BloqueNuevo() ? QStringLiteral("b") : QString()));
    }
    EXPECT_EQ(visto.join(u' '), QStringLiteral("-1/-1 0/0gb 0/0 0/0 0/0 1/1gb 1/1 1/1 1/1 1/1"));
    // Still the creditor of the last block, although its "05" and the "99" have gone by.
    EXPECT_EQ(curso.AcreedorBloque(), B.leftJustified(35).toLatin1());
    EXPECT_EQ(curso.SumaFichero(), Q19::LeerEstructura(l).suma);
}
