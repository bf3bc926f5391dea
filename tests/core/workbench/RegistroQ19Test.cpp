// The record layout and the small record helpers every part of the workbench uses.
#include "workbench/RegistroQ19.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {
struct Disposicion {
    const char *tipo;
    qsizetype primera; // first position after the fixed head of the record
    qsizetype ultima;  // last position that carries a field; the rest is blanks
    std::initializer_list<Q19::Campo> campos;
};
} // namespace

// Every field starts where the previous one ends: a position typed one off would
// shift a field over its neighbour and corrupt every record written.
TEST(RegistroQ19, FieldsFollowOneAnotherWithoutGapsOrOverlaps)
{
    using namespace Q19;
    const Disposicion tipos[] = {
        {"01", 11, 166, {R01::IdPresentador, R01::NombrePresentador, R01::FechaCreacion, R01::IdFichero,
                         R01::Entidad, R01::Oficina}},
        {"02", 11, 299, {R02::IdAcreedor, R02::FechaCobro, R02::NombreAcreedor, R02::Direccion1, R02::Direccion2,
                         R02::Direccion3, R02::Pais, R02::CuentaAcreedor}},
        {"03", 11, 600, {R03::Referencia, R03::RefMandato, R03::TipoSecuencia, R03::Categoria, R03::Importe,
                         R03::FechaFirma, R03::Bic, R03::NombreDeudor, R03::Direccion1, R03::Direccion2,
                         R03::Direccion3, R03::Pais, R03::TipoId, R03::IdDeudor, R03::IdDeudor2,
                         R03::TipoCuenta, R03::CuentaDeudor, R03::Proposito, R03::Concepto, R03::Libre}},
        {"04", 3, 80, {R04::IdAcreedor, R04::FechaCobro, R04::Importe, R04::Adeudos, R04::Registros}},
        {"05", 3, 72, {R05::IdAcreedor, R05::Importe, R05::Adeudos, R05::Registros}},
        {"99", 3, 37, {R99::Importe, R99::Adeudos, R99::Registros}},
    };
    for (const Disposicion &d : tipos) {
        qsizetype siguiente = d.primera;
        int n = 0;
        for (const Campo &c : d.campos) {
            EXPECT_EQ(c.inicio, siguiente) << d.tipo << " field " << n;
            siguiente = c.inicio + c.largo;
            ++n;
        }
        EXPECT_EQ(siguiente - 1, d.ultima) << d.tipo;
    }
    EXPECT_EQ(Tipo.inicio + Tipo.largo, Edicion.inicio);
    EXPECT_EQ(Edicion.inicio + Edicion.largo, CodigoDato.inicio);
    EXPECT_EQ(CodigoDato.inicio + CodigoDato.largo, R01::IdPresentador.inicio);
}

TEST(RegistroQ19, ThreeDebitTests)
{
    const QByteArray blancos(590, ' ');
    const struct {
        const char *nombre;
        QByteArray registro;
        bool tipo03, contable, listable;
    } casos[] = {
        {"well-formed debit", "0319143003" + blancos, true, true, true},
        // Characters 7-9 still read "300", but a record the totals leave out is
        // neither listed nor copied.
        {"data code 004", "0319143004" + blancos, true, false, false},
        {"data code 013", "0319143013" + blancos, true, false, false},
        {"edition ending in 2", "0319142003" + blancos, true, true, false},
        {"only the type", "03", true, false, false},
        {"cut inside the data code", "03191430", true, false, false},
        {"total record", "0419143003" + blancos, false, false, false},
        {"empty line", QByteArray(), false, false, false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Q19::EsTipo03(c.registro), c.tipo03) << c.nombre;
        EXPECT_EQ(Q19::EsAdeudoContable(c.registro), c.contable) << c.nombre;
        EXPECT_EQ(Q19::EsAdeudoListable(c.registro), c.listable) << c.nombre;
    }
}

TEST(RegistroQ19, FieldTextHelpers)
{
    // Dates are turned round without any check.
    EXPECT_EQ(Q19::FechaDMA(QStringLiteral("20260115")), QStringLiteral("15/01/2026"));
    EXPECT_EQ(Q19::FechaDMA(QStringLiteral("2026ABCD")), QStringLiteral("CD/AB/2026"));
    EXPECT_EQ(Q19::FechaDMA(QString()), QStringLiteral("//"));

    EXPECT_EQ(Q19::Ceros(250, 11), QByteArray("00000000250"));
    EXPECT_EQ(Q19::Ceros(0, 8), QByteArray("00000000"));
    EXPECT_EQ(Q19::Ceros(123456, 4), QByteArray("3456")); // the last digits that fit

    EXPECT_EQ(Q19::A600("03"), "03" + QByteArray(598, ' '));
    EXPECT_EQ(Q19::A600(QByteArray(601, 'x') + 'y'), QByteArray(600, 'x'));

    // Writing never changes the record's length, and never spills into the next field.
    QByteArray r = "0319143003" + QByteArray(90, ' ');
    Q19::Escribir(r, Q19::R03::Importe, QByteArrayView("000000012345999"));
    EXPECT_EQ(r.size(), 100);
    EXPECT_EQ(Q19::Ver(r, Q19::R03::Importe), QByteArrayView("00000001234"));
    EXPECT_EQ(r.mid(99), QByteArray(" "));
    QByteArray corto = "0319143003";
    Q19::Escribir(corto, Q19::R03::Importe, QByteArrayView("00000000100"));
    EXPECT_EQ(corto, QByteArray("0319143003"));
    EXPECT_EQ(Q19::Leer(corto, Q19::R03::Importe), QString());
    EXPECT_TRUE(Q19::Ver(corto, Q19::R03::Concepto).isEmpty()) << "a field past the end is empty";
}

// Records are bytes; a field is text only when it is read as text or written from
// text, and then every letter is one Windows-1252 byte.
TEST(RegistroQ19, FieldsAsTextGoThroughWindows1252)
{
    QByteArray r = "0319143003" + QByteArray(590, ' ');
    Q19::Escribir(r, Q19::R03::NombreDeudor, QStringView(u"MUÑOZ €"));
    EXPECT_EQ(r.size(), 600);
    EXPECT_EQ(Q19::Ver(r, Q19::R03::NombreDeudor).first(7), QByteArrayView("MU\xD1OZ \x80"));
    EXPECT_EQ(Q19::Leer(r, Q19::R03::NombreDeudor).trimmed(), QStringLiteral("MUÑOZ €"));
    // A character outside the code page becomes "?"; the text is cut to the field.
    Q19::Escribir(r, Q19::R03::Pais, QStringView(u"\u4e2dXYZ"));
    EXPECT_EQ(Q19::Ver(r, Q19::R03::Pais), QByteArrayView("?X"));
    EXPECT_EQ(r.size(), 600);
    // Every byte value reads back as the character it stands for.
    QByteArray todos(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        todos[b] = char(b);
    EXPECT_EQ(Q19::Leer(todos, {1, 256}).size(), 256);
    EXPECT_EQ(Q19::Leer(todos, {0x80 + 1, 1}), QStringLiteral("€"));
    EXPECT_EQ(Q19::Leer(todos, {0xF1 + 1, 1}), QStringLiteral("ñ"));
}
