// The rules for what the XML message cannot carry, with the schema as the judge: each
// value the rules refuse makes a document xmllint refuses too, and each one they let
// pass makes a valid document.
#include "Pain008Leido.h"
#include "ListaHallazgos.h"
#include "Registros.h"
#include "check/Comprobar.h"
#include "export/Pain008.h"
#include "support/Cp1252.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// A value shorter than the field is padded with blanks and a longer one is cut to the width, so
// nothing of the old content survives and no neighbouring field moves. In a field of width 4,
// "GD1" is stored as "GD1 ", and a null string blanks the field.
void Poner(QByteArray &l, Q19::Campo c, const QString &v)
{
    Q19::Escribir(l, c, v.leftJustified(c.largo, u' ', true));
}

// Runs the check with a fixed day, so that the result does not depend on the clock, and drops the
// warnings: a remittance that only earns warnings still counts as one the rules let pass.
QList<Q19::Hallazgo> Errores(const QByteArrayList &lineas)
{
    QList<Q19::Hallazgo> e;
    for (const Q19::Hallazgo &h :
         Q19::ComprobarRemesa({{QStringLiteral("r.q19"), lineas}}, QDate(2026, 1, 10)))
        if (h.gravedad == Q19::Gravedad::Error)
            e.append(h);
    return e;
}

// A row drives two tests: the check must give the error described here, and the schema must refuse
// the document written from the same change. Rows that expect no error must validate.
struct Caso {
    const char *nombre;
    std::function<void(QByteArrayList &)> cambiar;
    qsizetype linea; // of the expected error; -1: no error at all
    // Start of the field the error must point at. With 0 the field is not compared, as in the rows
    // about the whole remittance.
    qsizetype inicio;
    // Only a part of the finding's text, in UTF-8; the test looks for it inside the whole message.
    const char *texto;
    bool banco = false; // refused as banks read the rulebook, though the schema takes it
};

// 1:01 2:02 3:03 a1 4:03 a2 5:04 6:05 7:99
const Caso Casos[] = {
    {"creditor country in lower case",
     [](QByteArrayList &l) { Poner(l[1], Q19::R02::Pais, QStringLiteral("es")); }, 2, Q19::R02::Pais.inicio,
     "código de país «es»"},
    {"debtor country with a digit",
     [](QByteArrayList &l) { Poner(l[2], Q19::R03::Pais, QStringLiteral("E1")); }, 3, Q19::R03::Pais.inicio,
     "código de país «E1»"},
    {"debtor country of one letter",
     [](QByteArrayList &l) { Poner(l[2], Q19::R03::Pais, QStringLiteral("E")); }, 3, Q19::R03::Pais.inicio,
     "código de país «E»"},
    {"no country", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Pais, QString()); }, -1, 0, ""},
    {"account of another type left blank",
     [](QByteArrayList &l) {
         // The type changes together with the account, so that the error comes from the rule for
         // accounts of another type and not from the one for a missing IBAN.
         Poner(l[2], Q19::R03::TipoCuenta, QStringLiteral("B"));
         Poner(l[2], Q19::R03::CuentaDeudor, QString());
     },
     3, Q19::R03::CuentaDeudor.inicio, "el mensaje XML solo admite un IBAN"},
    {"account of another type with a blank inside",
     [](QByteArrayList &l) {
         Poner(l[2], Q19::R03::TipoCuenta, QString());
         Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES79 2100 0813"));
     },
     3, Q19::R03::CuentaDeudor.inicio, "cuenta del deudor «ES79 2100 0813»"},
    {"account of another type shaped as an IBAN",
     [](QByteArrayList &l) {
         // The check digits are 00 and still no error is expected: with type B the shape of an
         // IBAN is enough, which is also as far as the schema's pattern goes.
         Poner(l[2], Q19::R03::TipoCuenta, QStringLiteral("B"));
         Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES0012345678"));
     },
     -1, 0, ""},
    {"purpose in lower case",
     [](QByteArrayList &l) { Poner(l[3], Q19::R03::Proposito, QStringLiteral("cash")); }, 4,
     Q19::R03::Proposito.inicio, "propósito «cash»: deben ser cuatro letras mayúsculas", true},
    {"purpose with a control character",
     [](QByteArrayList &l) { Poner(l[3], Q19::R03::Proposito, QStringLiteral("CA") + QChar(1)); }, 4,
     Q19::R03::Proposito.inicio, "propósito «CA?»: tiene caracteres de control"},
    {"purpose code", [](QByteArrayList &l) { Poner(l[3], Q19::R03::Proposito, QStringLiteral("CASH")); }, -1,
     0, ""},
    {"short purpose code", [](QByteArrayList &l) { Poner(l[3], Q19::R03::Proposito, QStringLiteral("GD1")); },
     4, Q19::R03::Proposito.inicio, "propósito «GD1»: deben ser cuatro letras mayúsculas", true},
    {"no debit",
     [](QByteArrayList &l) {
         // The higher index goes first. Removing 2 first would move the second debit to 2, and
         // index 3 would then be the 04 total.
         l.removeAt(3);
         l.removeAt(2);
     },
     0, 0, "la remesa no tiene ningún adeudo"},
    {"only debits of another data code",
     [](QByteArrayList &l) {
         Poner(l[2], Q19::CodigoDato, QStringLiteral("004"));
         Poner(l[3], Q19::CodigoDato, QStringLiteral("004"));
     },
     0, 0, "la remesa no tiene ningún adeudo"},
};
} // namespace

TEST(ReglasEsquema, EachValueTheMessageCannotCarryIsAnError)
{
    for (const Caso &c : Casos) {
        // Built anew for each case, so no change carries over to the next row.
        QByteArrayList l = RemesaSimple({1500, 1500}, QStringLiteral("a"));
        c.cambiar(l);
        const QList<Q19::Hallazgo> e = Errores(l);
        if (c.linea < 0) {
            EXPECT_TRUE(e.isEmpty()) << c.nombre << ":\n" << Listar(e);
            continue;
        }
        // One match is enough: a change can upset other rules too, as when the debits go but their
        // totals stay.
        const bool hallado = std::any_of(e.begin(), e.end(), [&](const Q19::Hallazgo &h) {
            return h.linea == c.linea && (c.inicio == 0 || h.campo.inicio == c.inicio) &&
                   h.texto.contains(QString::fromUtf8(c.texto));
        });
        EXPECT_TRUE(hallado) << c.nombre << ":\n" << Listar(e);
    }
}

TEST(ReglasEsquema, TheSchemaAgreesWithTheRules)
{
    QString motivo;
    const auto esquema = EsquemaPain008(&motivo);
    // Without a schema there is no judge, so the test is skipped with the reason and does not
    // fail.
    if (!esquema)
        GTEST_SKIP() << motivo.toStdString();
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.xml"));
    // The unchanged remittance must be written and validate first. Otherwise a refusal further
    // down could come from the base document and would say nothing about the case.
    ASSERT_TRUE(Q19::GuardarXml(RemesaSimple({1500, 1500}, QStringLiteral("a")), base).correcto());
    ASSERT_EQ(ErroresEsquema(*esquema, base), QString());
    for (const Caso &c : Casos) {
        QByteArrayList l = RemesaSimple({1500, 1500}, QStringLiteral("a"));
        // With a town, so that the country goes out in the address.
        Poner(l[1], Q19::R02::Direccion2, QStringLiteral("26001 LOGRONO"));
        for (qsizetype i : {2, 3})
            Poner(l[i], Q19::R03::Direccion2, QStringLiteral("26001 LOGRONO"));
        // The change comes after the towns are set, so that a row can overwrite them, and because
        // the rows without debits remove lines: afterwards l[2] would no longer be a debit.
        c.cambiar(l);
        const QString f = dir.filePath(QStringLiteral("caso.xml"));
        // The writer itself refuses a character XML cannot hold: nothing to validate.
        const bool escrito = Q19::GuardarXml(l, f).correcto();
        // A document that could not be written gets a verdict that is not empty, so it counts as
        // refused, and a row that expects a valid document fails on it.
        const QString veredicto = escrito ? ErroresEsquema(*esquema, f) : QStringLiteral("not written");
        if (c.linea < 0) {
            EXPECT_EQ(veredicto, QString()) << c.nombre;
        } else if (!c.banco) {
            // Rows marked as the banks' reading are left out, since the schema takes a purpose
            // such as "cash". Their refusal is tested only against the check.
            EXPECT_NE(veredicto, QString()) << c.nombre << ": the schema takes what the check refuses";
        }
        // The cases share one file name; removing it keeps a document from outliving its own case.
        QFile::remove(f);
    }
}

// Goes one way only: what the check passes must validate. The schema may well accept a document
// the check refuses, and those rounds are not looked at.
TEST(ReglasEsquema, WhatTheCheckPassesTheSchemaTakes)
{
    // Fields the message carries, each set to awkward values at random (fixed seed):
    // whenever the check finds no error, the document must be valid.
    QString motivo;
    const auto esquema = EsquemaPain008(&motivo);
    if (!esquema)
        GTEST_SKIP() << motivo.toStdString();
    // The line here is an index from 0 into the remittance, unlike the one in the table of cases;
    // the trace adds 1 to it.
    struct Campo {
        qsizetype linea;
        Q19::Campo campo;
    };
    const Campo campos[] = {
        {0, Q19::R01::NombrePresentador}, {0, Q19::R01::FechaCreacion}, {0, Q19::R01::IdFichero},
        {1, Q19::R02::IdAcreedor},        {1, Q19::R02::FechaCobro},    {1, Q19::R02::NombreAcreedor},
        {1, Q19::R02::Direccion1},        {1, Q19::R02::Pais},          {1, Q19::R02::CuentaAcreedor},
        {2, Q19::R03::Referencia},        {2, Q19::R03::RefMandato},    {2, Q19::R03::TipoSecuencia},
        {2, Q19::R03::Importe},           {2, Q19::R03::FechaFirma},    {2, Q19::R03::Bic},
        {2, Q19::R03::NombreDeudor},      {2, Q19::R03::Direccion2},    {2, Q19::R03::Pais},
        {2, Q19::R03::TipoCuenta},        {3, Q19::R03::CuentaDeudor},  {3, Q19::R03::Proposito},
        {3, Q19::R03::Concepto},
    };
    // Each value may land in any of the fields, so one that suits a field is wrong in another.
    // "20260231" has the form of a date but is no calendar day, and the run of 140 is cut to fill
    // narrower fields.
    const QString valores[] = {
        QString(),
        QStringLiteral("es"),
        QStringLiteral("ES"),
        QStringLiteral("B"),
        QStringLiteral("RCUR"),
        QStringLiteral("20260231"),
        QStringLiteral("20261231"),
        QStringLiteral("00000000100"),
        QStringLiteral("CAIXESBBXXX"),
        QStringLiteral("caixesbb"),
        QStringLiteral("ES9121000418450200051332"),
        QStringLiteral("MUÑOZ & <HIJOS>"),
        QStringLiteral("A") + QChar(2) + QStringLiteral("B"),
        QStringLiteral("\t"),
        QString(140, u'X'),
    };
    QRandomGenerator azar(20260110);
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("r.xml"));
    int validados = 0;
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        QByteArrayList l = RemesaSimple({1500, 1500}, QStringLiteral("a"));
        QStringList cambios;
        // Two changes a round let values meet in combination. Both may fall on the same field, and
        // then the second one stands.
        for (int k = 0; k < 2; ++k) {
            const Campo &c = campos[azar.bounded(int(std::size(campos)))];
            const QString &v = valores[azar.bounded(int(std::size(valores)))];
            Poner(l[c.linea], c.campo, v);
            cambios << QStringLiteral("line %1 at %2 = \"%3\"").arg(c.linea + 1).arg(c.campo.inicio).arg(v);
        }
        // A refused remittance proves nothing here, so the round ends without being counted.
        if (!Errores(l).isEmpty())
            continue;
        // A remittance without errors must also be writable. Failing here stops the test, because
        // there would be no new document to validate.
        ASSERT_TRUE(Q19::GuardarXml(l, f).correcto()) << cambios.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(ErroresEsquema(*esquema, f), QString()) << cambios.join(QStringLiteral("; ")).toStdString();
        ++validados;
    }
    // Were the check to refuse nearly everything, the loop would pass without validating anything;
    // of the 300 rounds, more than 20 must reach the schema.
    EXPECT_GT(validados, 20) << "too few clean cases to mean anything";
}
