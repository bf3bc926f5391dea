// The pain.008.001.02 export: every document written here is validated against the
// ISO 20022 schema with xmllint and read back, debit by debit, against its records.
#include "Pain008Leido.h"
#include "Registros.h"
#include "export/Pain008.h"
#include "support/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Builds small remittances record by record, exports them and checks what the XML holds. Tests on
// the Pain008Test fixture go through Exportar, which saves the file at a fixed moment, validates
// it and returns it parsed as a MensajeLeido. The plain tests call DocumentoPain008, GuardarXml,
// NombreXml or MensajeNoExportado directly, for message ids, file handling and error texts that
// need no schema. Where two exports of the same lines are compared, SinIdentidad is applied to
// both, since each export carries an identity of its own.
QString Campo(const QByteArray &registro, Q19::Campo c)
{
    return Q19::Leer(registro, c).trimmed();
}

// 20240317 becomes 2024-03-17. A blank date would give "--", so this suits only records whose
// dates are filled in.
QString FechaIso(const QString &aaaammdd)
{
    return aaaammdd.left(4) + u'-' + aaaammdd.mid(4, 2) + u'-' + aaaammdd.mid(6, 2);
}

// Gives a debit whose mandate and debtor name derive from the reference: "a1" gives MAND-a1 and
// DEUDOR a1, so debits with different references differ in those fields too. It returns the
// builder, not bytes, so that a test can still change a field.
Registro03 Adeudo(const QString &ref, const QString &secuencia, qint64 centimos)
{
    Registro03 r;
    r.referencia(ref).mandato(QStringLiteral("MAND-") + ref).importe(centimos);
    r.campo(Q19::R03::TipoSecuencia, secuencia).campo(Q19::R03::FechaFirma, QStringLiteral("20240317"));
    r.nombre(QStringLiteral("DEUDOR ") + ref).cuenta(QStringLiteral("ES7921000813610123456789"));
    return r;
}

// Holds what the exporting tests share: the schema's path, found once per test, and a temporary
// folder that goes away with the fixture.
struct Pain008Test : ::testing::Test {
    void SetUp() override
    {
        QString motivo;
        const auto e = EsquemaPain008(&motivo);
        // Without the schema these tests are skipped, not failed, and the reason is shown. A skip
        // in SetUp also keeps the test body from running, so esquema is set whenever Exportar is
        // called.
        if (!e)
            GTEST_SKIP() << motivo.toStdString();
        esquema = *e;
    }

    // Writes the lines through the export, checks the file against the schema and
    // returns what it holds.
    MensajeLeido Exportar(const QByteArrayList &lineas, const char *nombre = "remesa")
    {
        // With the default name a second call in the same test replaces the first file, so a test
        // that loops over cases validates each document before the next one overwrites it.
        const auto r = Q19::GuardarXml(lineas, dir.filePath(QString::fromLatin1(nombre)), Momento);
        // Only EXPECT checks can be used here: the ASSERT macros return without a value, which a
        // function returning a MensajeLeido does not allow. After a failed save the steps below
        // still run.
        EXPECT_TRUE(r.correcto()) << r.mensaje.toStdString();
        EXPECT_EQ(ErroresEsquema(esquema, r.fichero), QString()) << r.fichero.toStdString();
        const MensajeLeido m = LeerPain008(LeerBytes(r.fichero));
        EXPECT_EQ(m.error, QString());
        EXPECT_EQ(m.espacio, QString::fromLatin1(Q19::EspacioPain008));
        // Since November 2026 a bank refuses an address of lines alone.
        EXPECT_EQ(m.sinEstructura, QStringList());
        return m;
    }
    // A fixed moment makes the creation time and the time part of the message id predictable:
    // 2026-12-18T10:30:15 and 20261218103015.
    static inline const QDateTime Momento{QDate(2026, 12, 18), QTime(10, 30, 15)};

    QTemporaryDir dir;
    QString esquema;
};

// What the message says of one debit against the record it came from.
void Comparar(const TransaccionLeida &t, const PagoLeido &p, const QByteArray &r03, const QByteArray &r02)
{
    const QString ref = Campo(r03, Q19::R03::Referencia);
    EXPECT_EQ(t.endToEnd, ref);
    // Integer cents keep the text exact: 4500 gives "45.00", 1 gives "0.01" and 99999999999 gives
    // "999999999.99".
    const qint64 c = Campo(r03, Q19::R03::Importe).toLongLong();
    EXPECT_EQ(t.importe, QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')))
        << ref.toStdString();
    EXPECT_EQ(t.moneda, QStringLiteral("EUR")) << ref.toStdString();
    EXPECT_EQ(t.mandato, Campo(r03, Q19::R03::RefMandato)) << ref.toStdString();
    EXPECT_EQ(t.firma, FechaIso(Campo(r03, Q19::R03::FechaFirma))) << ref.toStdString();
    EXPECT_EQ(t.iban, Campo(r03, Q19::R03::CuentaDeudor)) << ref.toStdString();
    EXPECT_EQ(t.nombre, Campo(r03, Q19::R03::NombreDeudor)) << ref.toStdString();
    // The creditor's scheme id goes once per payment information, not per debit.
    EXPECT_EQ(t.acreedor, QString()) << ref.toStdString();
    EXPECT_EQ(t.modificacion, QStringLiteral("false")) << ref.toStdString();
    EXPECT_EQ(p.idEsquema, Campo(r02, Q19::R02::IdAcreedor)) << ref.toStdString();
    EXPECT_EQ(p.nombreEsquema, QStringLiteral("SEPA")) << ref.toStdString();
    EXPECT_EQ(p.lote, QStringLiteral("true")) << ref.toStdString();
    EXPECT_EQ(p.secuencia, Campo(r03, Q19::R03::TipoSecuencia)) << ref.toStdString();
    EXPECT_EQ(p.fecha, FechaIso(Campo(r02, Q19::R02::FechaCobro))) << ref.toStdString();
}
} // namespace

TEST(NombreXml, AddsTheExtensionOnlyWhenThereIsNone)
{
    // An extension already there is kept, whatever it is and in whatever case. In the last row the
    // dot belongs to the folder, not to the file name, so ".xml" is still added.
    struct Caso {
        const char *elegido, *final;
    } casos[] = {
        {"/datos/REMESA", "/datos/REMESA.xml"},
        {"/datos/REMESA.xml", "/datos/REMESA.xml"},
        {"/datos/REMESA.XML", "/datos/REMESA.XML"},
        {"/datos/REMESA.pain", "/datos/REMESA.pain"},
        {"/datos/enero.2026/REMESA", "/datos/enero.2026/REMESA.xml"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Q19::NombreXml(QString::fromUtf8(c.elegido)), QString::fromUtf8(c.final)) << c.elegido;
}

TEST_F(Pain008Test, TwoCollectionDatesAndMixedSequencesGiveOnePaymentPerGroupAndType)
{
    // Both headers are kept as bytes in named variables because the expected payments below point
    // to them.
    const QByteArray r02a = Registro02().fechaCobro(QStringLiteral("20260115"));
    const QByteArray r02b = Registro02().fechaCobro(QStringLiteral("20260220"));
    // The totals follow from the debits: 4500 + 1 + 123456 = 127957 and 99999999999 + 70 =
    // 100000000069, together 100000128026. The record counts are 5 and 4 for the groups with their
    // 02 and 04, 10 with the 05, and 12 with the 01 and the 99.
    const QByteArrayList lineas{
        Registro01(),
        r02a,
        Adeudo(QStringLiteral("a1"), QStringLiteral("FRST"), 4500),
        Adeudo(QStringLiteral("a2"), QStringLiteral("RCUR"), 1),
        Adeudo(QStringLiteral("a3"), QStringLiteral("FRST"), 123456),
        Registro04().fechaCobro(QStringLiteral("20260115")).importe(127957).adeudos(3).registros(5),
        r02b,
        Adeudo(QStringLiteral("b1"), QStringLiteral("RCUR"), 99999999999),
        Adeudo(QStringLiteral("b2"), QStringLiteral("FNAL"), 70),
        Registro04().fechaCobro(QStringLiteral("20260220")).importe(100000000069).adeudos(2).registros(4),
        Registro05().importe(100000128026).adeudos(5).registros(10),
        Registro99().importe(100000128026).adeudos(5).registros(12),
    };
    const MensajeLeido m = Exportar(lineas);
    EXPECT_EQ(m.transacciones, QStringLiteral("5"));
    EXPECT_EQ(m.suma, QStringLiteral("1000001280.26"));
    // The prefix takes 34 characters: 18 of file identification, a dash, 14 digits of date and
    // time, and another dash. That leaves one character within the limit of 35.
    EXPECT_TRUE(m.id.startsWith(QStringLiteral("PRE202601101200000-20261218103015-"))) << m.id.toStdString();
    EXPECT_LE(m.id.size(), 35);
    EXPECT_EQ(m.creacion, QStringLiteral("2026-12-18T10:30:15"));
    EXPECT_EQ(m.presentador, QStringLiteral("ACADEMIA DE PRUEBA SL"));
    EXPECT_EQ(m.idPresentador, Campo(lineas[0], Q19::R01::IdPresentador));

    // One expected payment, in the order the message must have. The indexes count from the 01
    // record at 0, so the first debit is at 2. FRST takes 2 and 4, not neighbours in the file:
    // 4500 + 123456 = 127956 cents, or 1279.56. RCUR appears twice because the two groups have
    // different collection dates and are not joined.
    struct Esperado {
        QString secuencia;
        QList<int> lineas; // indexes of its debits in `lineas`
        const char *suma;
        const QByteArray *r02;
    } esperados[] = {
        {QStringLiteral("FRST"), {2, 4}, "1279.56", &r02a},
        {QStringLiteral("RCUR"), {3}, "0.01", &r02a},
        {QStringLiteral("RCUR"), {7}, "999999999.99", &r02b},
        {QStringLiteral("FNAL"), {8}, "0.70", &r02b},
    };
    // Must be fatal: the loop below uses the same index on esperados, which has four entries.
    ASSERT_EQ(m.pagos.size(), 4);
    QStringList ids;
    for (qsizetype i = 0; i < m.pagos.size(); ++i) {
        const PagoLeido &p = m.pagos[i];
        const Esperado &e = esperados[i];
        SCOPED_TRACE(i);
        ids.append(p.id);
        EXPECT_EQ(p.secuencia, e.secuencia);
        EXPECT_EQ(p.transacciones, QString::number(e.lineas.size()));
        EXPECT_EQ(p.suma, QString::fromLatin1(e.suma));
        EXPECT_EQ(p.metodo, QStringLiteral("DD"));
        EXPECT_EQ(p.servicio, QStringLiteral("SEPA"));
        EXPECT_EQ(p.instrumento, QStringLiteral("CORE"));
        EXPECT_EQ(p.gastos, QStringLiteral("SLEV"));
        EXPECT_EQ(p.acreedor, QStringLiteral("ACADEMIA DE PRUEBA SL"));
        EXPECT_EQ(p.paisAcreedor, QString()); // no town in its lines: no address at all
        EXPECT_EQ(p.ibanAcreedor, Campo(*e.r02, Q19::R02::CuentaAcreedor));
        EXPECT_EQ(p.otroAcreedor, QStringLiteral("NOTPROVIDED"));
        ASSERT_EQ(p.adeudos.size(), e.lineas.size());
        for (qsizetype j = 0; j < p.adeudos.size(); ++j)
            Comparar(p.adeudos[j], p, lineas[e.lineas[j]], *e.r02);
    }
    // If two payments shared an id, removing duplicates would leave fewer than four.
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 4) << ids.join(u' ').toStdString();
}

TEST_F(Pain008Test, TextsReducedToTheSepaSetWithoutEverADigit)
{
    // "Ñ" loses its mark, "&" reads "Y", "<" and ">" become blanks: no sign becomes
    // a digit, so no name or address reads as another number.
    Registro03 r = Adeudo(QStringLiteral("n1"), QStringLiteral("RCUR"), 2500);
    // The blanks at both ends are trimmed, but those inside stay. "& <HIJOS> SL" becomes "Y  HIJOS
    // SL", with two blanks on each side of HIJOS, because each angle bracket turns into a blank
    // next to the one already there.
    r.nombre(QStringLiteral("  MUÑOZ & <HIJOS> SL  "))
        .concepto(QStringLiteral("CUOTA <ENERO> & MATRÍCULA Ñ"));
    r.campo(Q19::R03::Direccion1, QStringLiteral("C/ PEÑA & CÍA 5"))
        .campo(Q19::R03::Direccion2, QStringLiteral("26001 LOGROÑO"));
    const QByteArrayList lineas{Registro01().nombre(QStringLiteral("PEÑAS & <CO>")),
                                Registro02().nombre(QStringLiteral("ACREEDOR <Ñ>")),
                                r,
                                Registro04(),
                                Registro05(),
                                Registro99()};
    const MensajeLeido m = Exportar(lineas);
    ASSERT_EQ(m.pagos.size(), 1);
    ASSERT_EQ(m.pagos[0].adeudos.size(), 1);
    const TransaccionLeida &t = m.pagos[0].adeudos[0];
    EXPECT_EQ(t.nombre, QStringLiteral("MUNOZ Y  HIJOS  SL"));
    EXPECT_EQ(t.concepto, QStringLiteral("CUOTA  ENERO  Y MATRICULA N"));
    // Only the street is left among the address lines, since the second line went out as postal
    // code and town.
    EXPECT_EQ(t.direccion, QStringList{QStringLiteral("C/ PENA Y CIA 5")});
    EXPECT_EQ(t.codigoPostal, QStringLiteral("26001"));
    EXPECT_EQ(t.poblacion, QStringLiteral("LOGRONO"));
    // The closing ">" also becomes a blank, but at the end of the text, where it is trimmed.
    EXPECT_EQ(m.presentador, QStringLiteral("PENAS Y  CO"));
    EXPECT_EQ(m.pagos[0].acreedor, QStringLiteral("ACREEDOR  N"));
}

TEST_F(Pain008Test, OptionalValuesFollowTheRecord)
{
    // Each case changes one field of a well-formed debit; the document must stay
    // valid and carry, or leave out, the element that field feeds.
    struct Caso {
        const char *que;
        Q19::Campo campo;
        const char *valor;
        // A pointer to member lets each row name the element to look at, so a single check at the
        // end of the loop serves the whole table.
        QString TransaccionLeida::*elemento;
        const char *esperado;
    } casos[] = {
        {"no BIC", Q19::R03::Bic, "", &TransaccionLeida::otroDeudor, "NOTPROVIDED"},
        {"BIC of 8", Q19::R03::Bic, "CAIXESBB", &TransaccionLeida::bicDeudor, "CAIXESBB"},
        {"BIC of 11", Q19::R03::Bic, "CAIXESBBXXX", &TransaccionLeida::bicDeudor, "CAIXESBBXXX"},
        {"purpose", Q19::R03::Proposito, "CASH", &TransaccionLeida::proposito, "CASH"},
        {"no purpose", Q19::R03::Proposito, "", &TransaccionLeida::proposito, ""},
        {"no concept", Q19::R03::Concepto, "", &TransaccionLeida::concepto, ""},
        {"country", Q19::R03::Pais, "PT", &TransaccionLeida::pais, "PT"},
        {"no country, no address", Q19::R03::Pais, "", &TransaccionLeida::poblacion, ""},
        {"category", Q19::R03::Categoria, "SALA", &TransaccionLeida::categoria, "SALA"},
        {"no category", Q19::R03::Categoria, "", &TransaccionLeida::categoria, ""},
        {"full concept", Q19::R03::Concepto, "X", &TransaccionLeida::concepto, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Registro03 r = Adeudo(QStringLiteral("o1"), QStringLiteral("OOFF"), 100);
        // The debit needs a line with postal code and town, because the country goes out only as
        // part of a structured address. The "country" row expects PT, and 1000-001 is a code of
        // Portuguese form.
        r.campo(Q19::R03::Direccion2, QStringLiteral("1000-001 LISBOA"));
        QString valor = QString::fromUtf8(c.valor);
        QString esperado = QString::fromUtf8(c.esperado);
        // The "X" of the last row is a marker, not a value. It is replaced by 140 letters in both
        // the record and the expected text, so a cut of even one character would show. The field
        // is recognised by its start position.
        if (c.campo.inicio == Q19::R03::Concepto.inicio && valor == u"X")
            valor = esperado = QString(140, u'C'); // the whole field, no cut
        r.campo(c.campo, valor);
        const MensajeLeido m =
            Exportar({Registro01(), Registro02(), r, Registro04(), Registro05(), Registro99()});
        ASSERT_EQ(m.pagos.size(), 1);
        ASSERT_EQ(m.pagos[0].adeudos.size(), 1);
        // An element that was left out reads as empty text, which is what the rows with an empty
        // expected value compare with.
        EXPECT_EQ(m.pagos[0].adeudos[0].*c.elemento, esperado);
    }
}

TEST_F(Pain008Test, AddressesGoOutStructuredOrNotAtAll)
{
    // Each case: the three lines and the country of a debtor, and what the message
    // carries: postal code, town, and the other lines (at most two).
    struct Caso {
        const char *que, *l1, *l2, *l3, *pais;
        const char *cp, *poblacion;
        QStringList lineas;
        const char *ctry;
    } casos[] = {
        {"street, town, province",
         "CALLE MAYOR 14",
         "26001 LOGRONO",
         "LA RIOJA",
         "ES",
         "26001",
         "LOGRONO",
         {QStringLiteral("CALLE MAYOR 14"), QStringLiteral("LA RIOJA")},
         "ES"},
        {"town on the last line",
         "CALLE MAYOR 1",
         "",
         "28013 MADRID",
         "ES",
         "28013",
         "MADRID",
         {QStringLiteral("CALLE MAYOR 1")},
         "ES"},
        {"a house number first is no town", "14 CALLE MAYOR", "", "", "ES", "", "", {}, ""},
        {"no postal code", "CALLE MAYOR 1", "MADRID", "", "ES", "", "", {}, ""},
        {"four digits are no Spanish code", "RUA DO SOL 3", "2000 SANTAREM", "", "ES", "", "", {}, ""},
        {"a foreign code",
         "BAHNHOFSTRASSE 1",
         "8001 ZURICH",
         "",
         "CH",
         "8001",
         "ZURICH",
         {QStringLiteral("BAHNHOFSTRASSE 1")},
         "CH"},
        {"a town without a country", "CALLE MAYOR 1", "26001 LOGRONO", "", "", "", "", {}, ""},
        {"town only", "", "26001 LOGRONO", "", "ES", "26001", "LOGRONO", {}, "ES"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Registro03 r = Adeudo(QStringLiteral("d1"), QStringLiteral("RCUR"), 100);
        r.campo(Q19::R03::Direccion1, QString::fromUtf8(c.l1))
            .campo(Q19::R03::Direccion2, QString::fromUtf8(c.l2))
            .campo(Q19::R03::Direccion3, QString::fromUtf8(c.l3))
            .campo(Q19::R03::Pais, QString::fromUtf8(c.pais));
        // The creditor gets the same lines as the debtor, so each row checks both addresses
        // against one set of expected values.
        Registro02 r02;
        r02.campo(Q19::R02::Direccion1, QString::fromUtf8(c.l1))
            .campo(Q19::R02::Direccion2, QString::fromUtf8(c.l2))
            .campo(Q19::R02::Direccion3, QString::fromUtf8(c.l3))
            .campo(Q19::R02::Pais, QString::fromUtf8(c.pais));
        const MensajeLeido m = Exportar({Registro01(), r02, r, Registro04(), Registro05(), Registro99()});
        ASSERT_EQ(m.pagos.size(), 1);
        ASSERT_EQ(m.pagos[0].adeudos.size(), 1);
        const TransaccionLeida &t = m.pagos[0].adeudos[0];
        EXPECT_EQ(t.codigoPostal, QString::fromUtf8(c.cp));
        EXPECT_EQ(t.poblacion, QString::fromUtf8(c.poblacion));
        EXPECT_EQ(t.pais, QString::fromUtf8(c.ctry));
        // The order counts here: the remaining lines keep that of the record, without the blank
        // ones and the one with the town.
        EXPECT_EQ(t.direccion, c.lineas);
        const PagoLeido &p = m.pagos[0];
        EXPECT_EQ(p.codigoPostalAcreedor, QString::fromUtf8(c.cp));
        EXPECT_EQ(p.poblacionAcreedor, QString::fromUtf8(c.poblacion));
        EXPECT_EQ(p.paisAcreedor, QString::fromUtf8(c.ctry));
        EXPECT_EQ(p.direccionAcreedor, c.lineas);
    }
}

TEST_F(Pain008Test, BlankFileIdentificationGivesAnIdOfTheMoment)
{
    // The record's date, 31 December, differs from the moment of the export, 18 December. The
    // checks below can therefore tell that the creation time and the id come from the moment.
    const MensajeLeido m = Exportar({Registro01().identificacion(QString()).fecha(QStringLiteral("20261231")),
                                     Registro02(), Adeudo(QStringLiteral("x"), QStringLiteral("RCUR"), 5),
                                     Registro04(), Registro05(), Registro99()});
    EXPECT_EQ(m.creacion, QStringLiteral("2026-12-18T10:30:15"));
    EXPECT_TRUE(m.id.startsWith(QStringLiteral("20261218103015-"))) << m.id.toStdString();
    ASSERT_EQ(m.pagos.size(), 1);
    // A payment id extends the message id, so it is as new in each export as the message id
    // itself.
    EXPECT_TRUE(m.pagos[0].id.startsWith(m.id)) << m.pagos[0].id.toStdString();
}

TEST(Pain008, EveryExportHasAMessageIdOfItsOwn)
{
    // A remittance exported twice in one second, a second later, and one with a
    // blank file id: banks refuse a message id they have seen.
    const QDateTime t(QDate(2026, 12, 18), QTime(23, 59, 59));
    QStringList ids;
    // The first two share the same second, so only the last part of the id can tell them apart.
    // The third falls one second after 23:59:59, which also moves the date on: 20261219000000.
    for (const QDateTime &momento : {t, t, t.addSecs(1)})
        ids.append(LeerPain008(Q19::DocumentoPain008(RemesaSimple({100}), momento)).id);
    QByteArrayList sinId = RemesaSimple({100});
    // Fills the whole field with blanks, so the two ids that follow have no file identification to
    // begin with and must still differ within one second.
    Q19::Escribir(sinId[0], Q19::R01::IdFichero, QByteArray(35, ' '));
    ids.append(LeerPain008(Q19::DocumentoPain008(sinId, t)).id);
    ids.append(LeerPain008(Q19::DocumentoPain008(sinId, t)).id);
    for (const QString &id : ids)
        EXPECT_LE(id.size(), 35) << id.toStdString();
    EXPECT_TRUE(ids[2].contains(QStringLiteral("20261219000000"))) << ids[2].toStdString();
    const qsizetype n = ids.size();
    // Five ids were collected, and five must be left once duplicates are removed.
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), n) << ids.join(u' ').toStdString();
    // Two calls a second apart through the clock, as the window and q19 make them.
    const QString a = LeerPain008(Q19::DocumentoPain008(RemesaSimple({100}))).id;
    // A full second guarantees that the clock shows another second in the next export.
    QThread::sleep(1);
    const QString b = LeerPain008(Q19::DocumentoPain008(RemesaSimple({100}))).id;
    // Drops what follows the last dash and compares the rest. Otherwise the ending alone could
    // make the ids differ and the test would say nothing about the time.
    EXPECT_NE(a.section(u'-', 0, -2), b.section(u'-', 0, -2)) << a.toStdString() << " " << b.toStdString();
}

TEST_F(Pain008Test, OnlyDebitsWithDataCode003AreSent)
{
    // The second debit carries 004 and must leave no trace in the counts or the sum: 300 + 50 =
    // 350 cents, or 3.50, and two debits instead of three.
    const QByteArrayList lineas{
        Registro01(),
        Registro02(),
        Adeudo(QStringLiteral("s1"), QStringLiteral("RCUR"), 300),
        Adeudo(QStringLiteral("s2"), QStringLiteral("RCUR"), 700).codigoDato(QStringLiteral("004")),
        Adeudo(QStringLiteral("s3"), QStringLiteral("RCUR"), 50),
        Registro04(),
        Registro05(),
        Registro99()};
    const MensajeLeido m = Exportar(lineas);
    EXPECT_EQ(m.transacciones, QStringLiteral("2"));
    EXPECT_EQ(m.suma, QStringLiteral("3.50"));
    ASSERT_EQ(m.pagos.size(), 1);
    ASSERT_EQ(m.pagos[0].adeudos.size(), 2);
    EXPECT_EQ(m.pagos[0].adeudos[0].endToEnd, QStringLiteral("s1"));
    EXPECT_EQ(m.pagos[0].adeudos[1].endToEnd, QStringLiteral("s3"));
}

TEST_F(Pain008Test, BigRemittanceWrittenInBlocksStaysWhole)
{
    // Far more than one block of the writer: every debit arrives, in order.
    QList<qint64> importes;
    // The amounts are all different and the references run from g1 to g1500, so a lost, repeated
    // or displaced debit shows up in the checks below.
    for (int i = 1; i <= 1500; ++i)
        importes.append(i);
    const QByteArrayList lineas = RemesaSimple(importes, QStringLiteral("g"));
    const MensajeLeido m = Exportar(lineas);
    EXPECT_EQ(m.transacciones, QStringLiteral("1500"));
    EXPECT_EQ(m.suma, QStringLiteral("11257.50")); // 1500 * 1501 / 2 cents
    ASSERT_EQ(m.pagos.size(), 1);
    ASSERT_EQ(m.pagos[0].adeudos.size(), 1500);
    // A fatal check stops at the first debit out of place. One lost debit would shift the rest and
    // otherwise give hundreds of failures.
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(m.pagos[0].adeudos[i].endToEnd, QStringLiteral("g%1").arg(i + 1));
    // The file written through GuardarXml must match the document built in memory. The identity is
    // taken out of both because they are separate exports made at different moments. The file name
    // is the default one of Exportar.
    EXPECT_EQ(SinIdentidad(Q19::DocumentoPain008(lineas)),
              SinIdentidad(LeerBytes(dir.filePath(QStringLiteral("remesa.xml")))));
}

TEST(Pain008, DocumentIsUtf8)
{
    // An XML declaration is only valid at the very start of a document, so the check is on the
    // first bytes and not on mere presence.
    const QByteArray xml = Q19::DocumentoPain008(RemesaSimple({100}));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
}

TEST(GuardarXml, FailureLeavesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    const QByteArrayList lineas = RemesaSimple({100});
    const QString sinCarpeta = dir.filePath(QStringLiteral("no/existe/remesa"));
    auto r = Q19::GuardarXml(lineas, sinCarpeta);
    EXPECT_EQ(r.estado, Q19::Guardado::CarpetaNoExiste);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("La remesa no se ha guardado.")))
        << r.mensaje.toStdString();
    // The name is checked with ".xml" because GuardarXml adds the extension to a name that has
    // none.
    EXPECT_FALSE(QFile::exists(sinCarpeta + QStringLiteral(".xml")));

    // A folder stands where the file should go. Its name already ends in ".xml", so it is used as
    // it is and the clash does happen. The folder must still be there afterwards.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta.xml")));
    r = Q19::GuardarXml(lineas, dir.filePath(QStringLiteral("carpeta.xml")));
    EXPECT_EQ(r.estado, Q19::Guardado::NombreNoValido);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("carpeta.xml"))).isDir());
}

TEST(GuardarXml, ReplacesAnEarlierFileWhole)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("r.xml"));
    QFile viejo(f);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    // The old content is far longer than a message with one debit. If the new one were written
    // over it without cutting the file, a tail of "x" would remain and the comparison would fail.
    viejo.write(QByteArray(200000, 'x'));
    viejo.close();
    const QByteArrayList lineas = RemesaSimple({100});
    ASSERT_TRUE(Q19::GuardarXml(lineas, f).correcto());
    EXPECT_EQ(SinIdentidad(LeerBytes(f)), SinIdentidad(Q19::DocumentoPain008(lineas)));
}

TEST(MensajeNoExportado, FirstErrorsOneALineThenHowManyMore)
{
    // Builds a finding with the fields that appear in the message: file, line, severity and text.
    const auto hallazgo = [](qsizetype linea, Q19::Gravedad g, const char *texto) {
        Q19::Hallazgo h;
        h.fichero = QStringLiteral("r.xml");
        h.linea = linea;
        h.gravedad = g;
        h.texto = QString::fromUtf8(texto);
        return h;
    };
    const QString uno = Q19::MensajeNoExportado({hallazgo(2, Q19::Gravedad::Aviso, "fecha pasada"),
                                                 hallazgo(5, Q19::Gravedad::Error, "total: 3; suma 2")});
    EXPECT_EQ(uno,
              QStringLiteral(
                  "La remesa tiene un error y no se ha guardado en XML:;r.xml:5: error: total: 3, suma 2"));

    QList<Q19::Hallazgo> muchos;
    for (int i = 1; i <= 13; ++i)
        muchos.append(hallazgo(i, Q19::Gravedad::Error, "mal"));
    const QStringList l = Q19::MensajeNoExportado(muchos).split(u';');
    // Twelve pieces: the heading, the first ten errors and the closing line for the other three.
    // With the heading at index 0, index 10 holds the tenth error.
    ASSERT_EQ(l.size(), 12);
    EXPECT_EQ(l.first(), QStringLiteral("La remesa tiene 13 errores y no se ha guardado en XML:"));
    EXPECT_EQ(l[10], QStringLiteral("r.xml:10: error: mal"));
    EXPECT_EQ(l.last(), QStringLiteral("... y 3 más"));
}

TEST_F(Pain008Test, PaymentIdsStayUniqueAndWithinLengthForALongFileId)
{
    // An identification that fills its whole field is cut to 18 characters, which leaves room for
    // the date, the time and the ending. The two sequence types give two payments, whose ids must
    // differ although the message id takes up nearly all the length.
    const QString id(35, u'X');
    const MensajeLeido m = Exportar({Registro01().identificacion(id), Registro02(),
                                     Adeudo(QStringLiteral("p1"), QStringLiteral("FRST"), 5),
                                     Adeudo(QStringLiteral("p2"), QStringLiteral("RCUR"), 5), Registro04(),
                                     Registro05(), Registro99()});
    EXPECT_TRUE(m.id.startsWith(QString(18, u'X') + u'-')) << m.id.toStdString();
    EXPECT_LE(m.id.size(), 35);
    ASSERT_EQ(m.pagos.size(), 2);
    EXPECT_NE(m.pagos[0].id, m.pagos[1].id);
    for (const PagoLeido &p : m.pagos)
        EXPECT_LE(p.id.size(), 35) << p.id.toStdString();
}

// Amounts read as the totals read them: a sign or a letter ends the number, so the
// message's sums are those of the remittance's "99" and no amount is negative.
TEST(Pain008, ImportesLeidosComoLosTotales)
{
    QByteArrayList lineas = RemesaSimple({1500, 1, 2}, QStringLiteral("s"));
    lineas[3] = Registro03().referencia(u"s2"_qs).mandato(u"M-s2"_qs).importeTexto(u"-0000004500"_qs);
    lineas[4] = Registro03().referencia(u"s3"_qs).mandato(u"M-s3"_qs).importeTexto(u"00000250A00"_qs);
    const MensajeLeido m = LeerPain008(Q19::DocumentoPain008(lineas));
    ASSERT_TRUE(m.error.isEmpty()) << m.error.toStdString();
    EXPECT_EQ(m.suma, u"17.50"_qs);
    ASSERT_EQ(m.pagos.size(), 1);
    QStringList importes;
    for (const TransaccionLeida &t : m.pagos.first().adeudos)
        importes << t.importe;
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators between macro arguments.
    EXPECT_EQ(importes, (QStringList{u"15.00"_qs, u"0.00"_qs, u"2.50"_qs}));
}

TEST(GuardarXml, StreamedFromAFileAsFromTheListAndAnUnreadableOneWritesNothing)
{
    QTemporaryDir dir;
    const QByteArrayList lineas = RemesaSimple({100, 250, 7});
    const QString entrada = dir.filePath(QStringLiteral("r.q19"));
    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines are written with CRLF endings, which must not reach the values: the result has to
    // equal that of the bare lines.
    for (const QByteArray &l : lineas)
        f.write(l + "\r\n");
    f.close();
    const QDateTime t(QDate(2026, 12, 18), QTime(9, 0));
    const QString salida = dir.filePath(QStringLiteral("r.xml"));
    ASSERT_TRUE(Q19::GuardarXml(Q19::RecorrerFichero(entrada), salida, t).correcto());
    EXPECT_EQ(SinIdentidad(LeerBytes(salida)), SinIdentidad(Q19::DocumentoPain008(lineas, t)));

    const QString otra = dir.filePath(QStringLiteral("otra.xml"));
    // The output folder exists and the name is valid, so the failure can only come from the input
    // that is not there.
    const auto r = Q19::GuardarXml(Q19::RecorrerFichero(dir.filePath(QStringLiteral("no_existe.q19"))), otra);
    EXPECT_FALSE(r.correcto());
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("No se ha podido leer la remesa de entrada.")))
        << r.mensaje.toStdString();
    EXPECT_FALSE(QFile::exists(otra));
    // Counts the files left by both calls. The failed one must add nothing, and the successful one
    // only its result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "r.q19 and r.xml, no temporary file";
}
