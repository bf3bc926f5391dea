// Which debits the filter's text finds: case and accents ignored, each word in the
// name, reference, mandate, IBAN or amount, an IBAN with or without blanks, an
// amount as it is read.
#include "Registros.h"
#include "workbench/BusquedaAdeudos.h"

#include <gtest/gtest.h>

using namespace Fixtura;

TEST(BusquedaAdeudos, WhatATextFindsAndWhatItDoesNot)
{
    const QByteArray adeudo = Registro03()
                                  .referencia("ENE26-0002")
                                  .mandato("MAND-0002")
                                  .nombre(QStringLiteral("MUÑOZ GARCÍA, LUIS"))
                                  .cuenta("ES6521005050120200789780")
                                  .importe(4500)
                                  .concepto("CUOTA ENERO");
    const struct Caso {
        const char *texto;
        bool encuentra;
    } casos[] = {
        {"muñoz", true},
        {"MUNOZ", true},
        {"garcia", true},
        {"García luis", true},   // every word, each anywhere
        {"garcia pedro", false}, // one word missing
        {"ene26-0002", true},
        {"0002", true},
        {"mand-0002", true},
        {"ES65 2100 5050 1202 0078 9780", true}, // as the editor shows it
        {"es6521005050120200789780", true},
        {"2100 5050", true},
        {"45,00", true},
        {"45", true},
        {"45,0", true},
        {"5,00", false}, // an amount is read from its start
        {"45,01", false},
        {"cuota", false}, // the concept is not searched
        {"   ", true},    // nothing to look for
    };
    for (const Caso &c : casos) {
        const Q19::BusquedaAdeudos b(QString::fromUtf8(c.texto));
        EXPECT_EQ(b.Vacia() || b.Coincide(adeudo), c.encuentra) << c.texto;
    }
}

TEST(BusquedaAdeudos, AmountsAreFoundWithOrWithoutTheThousandsMark)
{
    const QByteArray adeudo = Registro03().importe(123456);
    for (const char *t : {"1.234,56", "1234,56", "1234", "1.2", "1.234"})
        EXPECT_TRUE(Q19::BusquedaAdeudos(QString::fromLatin1(t)).Coincide(adeudo)) << t;
    for (const char *t : {"234,56", "1.234,57", "12340"})
        EXPECT_FALSE(Q19::BusquedaAdeudos(QString::fromLatin1(t)).Coincide(adeudo)) << t;
    EXPECT_TRUE(Q19::BusquedaAdeudos(QStringLiteral("0,05")).Coincide(Registro03().importe(5)));
}

TEST(BusquedaAdeudos, HeadersAndTotalsAreNeverFound)
{
    const Q19::BusquedaAdeudos b(QStringLiteral("academia"));
    EXPECT_FALSE(b.Coincide(Registro01()));
    EXPECT_FALSE(b.Coincide(Registro02()));
    EXPECT_FALSE(b.Coincide(Registro04()));
    EXPECT_TRUE(b.Coincide(Registro03().nombre(QStringLiteral("ACADEMIA"))));
    // A line cut short is searched as far as it goes.
    EXPECT_TRUE(Q19::BusquedaAdeudos(QStringLiteral("ref")).Coincide(QByteArray("0319143003REF")));
    EXPECT_FALSE(Q19::BusquedaAdeudos(QStringLiteral("45")).Coincide(QByteArray("03")));
}

TEST(BusquedaAdeudos, FoldingTakesCaseAndAccentsOffEveryLetterOfTheCodePage)
{
    EXPECT_EQ(Q19::PlegarTexto(QStringLiteral("ÁÉÍÓÚÜÑÇàèìòùñç")), QByteArray("aeiouuncaeiounc"));
    EXPECT_EQ(Q19::PlegarTexto(QStringLiteral("ABC-12/z")), QByteArray("abc-12/z"));
    // Signs without a letter under them stay as they are.
    EXPECT_EQ(Q19::PlegarTexto(QStringLiteral("€")), Cp1252::Codificar(QStringLiteral("€")));
}
