// What the table shows of each record type: the texts a clerk reads, cut out of the
// records by field and written in the regional forms.
#include "Registros.h"
#include "workbench/TextosFila.h"

#include <gtest/gtest.h>

using Q19::Columna;
using namespace Fixtura;

namespace {
QStringList Fila(const QByteArray &r, qsizetype linea = 0)
{
    QStringList t;
    for (int c = 0; c < int(Columna::Registro); ++c)
        t.append(Q19::TextoFila(r, linea, Columna(c)));
    return t;
}
} // namespace

TEST(TextosFila, EachRecordTypeShowsItsOwnFieldsInTheirColumns)
{
    const struct Caso {
        const char *nombre;
        QByteArray registro;
        QStringList
            fila; // Línea, Tipo, Referencia, Nombre, IBAN, Importe, Fecha, Secuencia, Mandato, Concepto
    } casos[] = {
        {"01",
         Registro01(),
         {"1", "Presentador", "PRE20260110120000000001", "ACADEMIA DE PRUEBA SL", "", "", "10/01/2026", "",
          "", ""}},
        {"02",
         Registro02(),
         {"1", "Acreedor", "ES11000B12345674", "ACADEMIA DE PRUEBA SL", "ES91 2100 0418 4502 0005 1332", "",
          "15/01/2026", "", "", ""}},
        {"03",
         Registro03().referencia("ENE26-0002").nombre("GARCIA LOPEZ, LUIS").importe(123456).mandato("M-7"),
         {"1", "Adeudo", "ENE26-0002", "GARCIA LOPEZ, LUIS", "ES79 2100 0813 6101 2345 6789", "1.234,56",
          "01/09/2025", "RCUR", "M-7", "CUOTA ENERO 2026"}},
        {"04",
         Registro04().fechaCobro("20260115").importe(4500).adeudos(1).registros(3),
         {"1", "Total fecha", "ES11000B12345674", "1 adeudo", "", "45,00", "15/01/2026", "", "", ""}},
        {"05",
         Registro05().importe(5744072).adeudos(50),
         {"1", "Total acreedor", "ES11000B12345674", "50 adeudos", "", "57.440,72", "", "", "", ""}},
        {"99",
         Registro99().importe(0).adeudos(0),
         {"1", "Total general", "", "0 adeudos", "", "0,00", "", "", "", ""}},
        // A record of no known type shows its code and nothing it cannot know.
        {"otro", Q19::A600("77XYZ"), {"1", "77", "", "", "", "", "", "", "", ""}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Fila(c.registro), c.fila) << c.nombre;
}

TEST(TextosFila, LineNumbersCountFromOneAndTheRecordColumnIsTheWholeLine)
{
    const QByteArray r = Registro03().nombre(QStringLiteral("MUÑOZ"));
    EXPECT_EQ(Q19::TextoFila(r, 0, Columna::Linea), QStringLiteral("1"));
    EXPECT_EQ(Q19::TextoFila(r, 99999, Columna::Linea), QStringLiteral("100000"));
    EXPECT_EQ(Q19::TextoFila(r, 0, Columna::Registro), Cp1252::Decodificar(r));
    EXPECT_EQ(Q19::TextoFila(r, 0, Columna::Nombre), QStringLiteral("MUÑOZ"));
}

TEST(TextosFila, DatesAndAmountsThatAreNoneShowAsTheyStand)
{
    const struct Caso {
        QString fecha, texto;
    } fechas[] = {
        {"20270115", "15/01/2027"},
        {"20270230", "20270230"},
        {"        ", ""},
        {"2027011", "2027011"},
    };
    for (const Caso &c : fechas)
        EXPECT_EQ(Q19::TextoFila(Registro03().campo(Q19::R03::FechaFirma, c.fecha), 0, Columna::Fecha),
                  c.texto)
            << c.fecha.toStdString();
    EXPECT_EQ(Q19::TextoFila(Registro03().importeTexto("           "), 0, Columna::Importe), QString());
    // A short line ends inside its fields: what is there is shown, nothing more.
    EXPECT_EQ(Q19::TextoFila(QByteArray("0319143003REF"), 0, Columna::Referencia), QStringLiteral("REF"));
    EXPECT_EQ(Q19::TextoFila(QByteArray("0319143003REF"), 0, Columna::Importe), QString());
    EXPECT_EQ(Q19::TextoCentimos(-123456789), QStringLiteral("-1.234.567,89"));
}
