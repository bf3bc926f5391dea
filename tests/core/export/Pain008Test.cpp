// The pain.008.001.02 export: every document written here is validated against the
// ISO 20022 schema with xmllint and read back, debit by debit, against its records.
#include "Pain008Leido.h"
#include "Registros.h"
#include "export/Pain008.h"
#include "support/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
QString Campo(const QByteArray &registro, Q19::Campo c)
{
    return Q19::Leer(registro, c).trimmed();
}

QString FechaIso(const QString &aaaammdd)
{
    return aaaammdd.left(4) + u'-' + aaaammdd.mid(4, 2) + u'-' + aaaammdd.mid(6, 2);
}

Registro03 Adeudo(const QString &ref, const QString &secuencia, qint64 centimos)
{
    Registro03 r;
    r.referencia(ref).mandato(QStringLiteral("MAND-") + ref).importe(centimos);
    r.campo(Q19::R03::TipoSecuencia, secuencia).campo(Q19::R03::FechaFirma, QStringLiteral("20240317"));
    r.nombre(QStringLiteral("DEUDOR ") + ref).cuenta(QStringLiteral("ES7921000813610123456789"));
    return r;
}

struct Pain008Test : ::testing::Test {
    void SetUp() override
    {
        QString motivo;
        const auto e = EsquemaPain008(&motivo);
        if (!e)
            GTEST_SKIP() << motivo.toStdString();
        esquema = *e;
    }

    // Writes the lines through the export, checks the file against the schema and
    // returns what it holds.
    MensajeLeido Exportar(const QByteArrayList &lineas, const char *nombre = "remesa")
    {
        const auto r = Q19::GuardarXml(lineas, dir.filePath(QString::fromLatin1(nombre)));
        EXPECT_TRUE(r.correcto()) << r.mensaje.toStdString();
        EXPECT_EQ(ErroresEsquema(esquema, r.fichero), QString()) << r.fichero.toStdString();
        const MensajeLeido m = LeerPain008(LeerBytes(r.fichero));
        EXPECT_EQ(m.error, QString());
        EXPECT_EQ(m.espacio, QString::fromLatin1(Q19::EspacioPain008));
        return m;
    }

    QTemporaryDir dir;
    QString esquema;
};

// What the message says of one debit against the record it came from.
void Comparar(const TransaccionLeida &t, const PagoLeido &p, const QByteArray &r03, const QByteArray &r02)
{
    const QString ref = Campo(r03, Q19::R03::Referencia);
    EXPECT_EQ(t.endToEnd, ref);
    const qint64 c = Campo(r03, Q19::R03::Importe).toLongLong();
    EXPECT_EQ(t.importe, QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')))
        << ref.toStdString();
    EXPECT_EQ(t.moneda, QStringLiteral("EUR")) << ref.toStdString();
    EXPECT_EQ(t.mandato, Campo(r03, Q19::R03::RefMandato)) << ref.toStdString();
    EXPECT_EQ(t.firma, FechaIso(Campo(r03, Q19::R03::FechaFirma))) << ref.toStdString();
    EXPECT_EQ(t.iban, Campo(r03, Q19::R03::CuentaDeudor)) << ref.toStdString();
    EXPECT_EQ(t.nombre, Campo(r03, Q19::R03::NombreDeudor)) << ref.toStdString();
    EXPECT_EQ(t.acreedor, Campo(r02, Q19::R02::IdAcreedor)) << ref.toStdString();
    EXPECT_EQ(t.esquema, QStringLiteral("SEPA")) << ref.toStdString();
    EXPECT_EQ(p.secuencia, Campo(r03, Q19::R03::TipoSecuencia)) << ref.toStdString();
    EXPECT_EQ(p.fecha, FechaIso(Campo(r02, Q19::R02::FechaCobro))) << ref.toStdString();
}
} // namespace

TEST(NombreXml, AddsTheExtensionOnlyWhenThereIsNone)
{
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
    const QByteArray r02a = Registro02().fechaCobro(QStringLiteral("20260115"));
    const QByteArray r02b = Registro02().fechaCobro(QStringLiteral("20260220"));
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
    EXPECT_EQ(m.id, QStringLiteral("PRE20260110120000000001"));
    EXPECT_EQ(m.creacion, QStringLiteral("2026-01-10T00:00:00"));
    EXPECT_EQ(m.presentador, QStringLiteral("ACADEMIA DE PRUEBA SL"));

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
        EXPECT_EQ(p.paisAcreedor, QStringLiteral("ES"));
        EXPECT_EQ(p.ibanAcreedor, Campo(*e.r02, Q19::R02::CuentaAcreedor));
        EXPECT_EQ(p.otroAcreedor, QStringLiteral("NOTPROVIDED"));
        ASSERT_EQ(p.adeudos.size(), e.lineas.size());
        for (qsizetype j = 0; j < p.adeudos.size(); ++j)
            Comparar(p.adeudos[j], p, lineas[e.lineas[j]], *e.r02);
    }
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 4) << ids.join(u' ').toStdString();
}

TEST_F(Pain008Test, TextsReducedToTheSepaSetAndEscaped)
{
    // "Ñ" loses its mark; "&" and "<" are outside the SEPA set, and the document
    // stays well formed and valid whatever the writer does with them.
    Registro03 r = Adeudo(QStringLiteral("n1"), QStringLiteral("RCUR"), 2500);
    r.nombre(QStringLiteral("  MUÑOZ & <HIJOS> SL  "))
        .concepto(QStringLiteral("CUOTA <ENERO> & MATRÍCULA Ñ"));
    r.campo(Q19::R03::Direccion1, QStringLiteral("C/ PEÑA & CÍA 5"));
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
    EXPECT_EQ(t.nombre, QStringLiteral("MUNOZ 0 0HIJOS0 SL"));
    EXPECT_TRUE(t.concepto.startsWith(QStringLiteral("CUOTA 0ENERO0 0 MATR"))) << t.concepto.toStdString();
    EXPECT_TRUE(t.concepto.endsWith(QStringLiteral(" N"))) << t.concepto.toStdString();
    // The accented letter's treatment is the reduction's business; the length stays.
    ASSERT_EQ(t.direccion.size(), 1);
    EXPECT_TRUE(t.direccion[0].startsWith(QStringLiteral("C/ PENA 0 C"))) << t.direccion[0].toStdString();
    EXPECT_TRUE(t.direccion[0].endsWith(QStringLiteral("A 5"))) << t.direccion[0].toStdString();
    EXPECT_EQ(t.direccion[0].size(), 15);
    EXPECT_EQ(m.presentador, QStringLiteral("PENAS 0 0CO0"));
    EXPECT_EQ(m.pagos[0].acreedor, QStringLiteral("ACREEDOR 0N0"));
}

TEST_F(Pain008Test, OptionalValuesFollowTheRecord)
{
    // Each case changes one field of a well-formed debit; the document must stay
    // valid and carry, or leave out, the element that field feeds.
    struct Caso {
        const char *que;
        Q19::Campo campo;
        const char *valor;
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
        {"no country", Q19::R03::Pais, "", &TransaccionLeida::pais, ""},
        {"full concept", Q19::R03::Concepto, "X", &TransaccionLeida::concepto, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Registro03 r = Adeudo(QStringLiteral("o1"), QStringLiteral("OOFF"), 100);
        QString valor = QString::fromUtf8(c.valor);
        QString esperado = QString::fromUtf8(c.esperado);
        if (c.campo.inicio == Q19::R03::Concepto.inicio && valor == u"X")
            valor = esperado = QString(140, u'C'); // the whole field, no cut
        r.campo(c.campo, valor);
        const MensajeLeido m =
            Exportar({Registro01(), Registro02(), r, Registro04(), Registro05(), Registro99()});
        ASSERT_EQ(m.pagos.size(), 1);
        ASSERT_EQ(m.pagos[0].adeudos.size(), 1);
        EXPECT_EQ(m.pagos[0].adeudos[0].*c.elemento, esperado);
    }
}

TEST_F(Pain008Test, AddressLinesOfCreditorAndDebtor)
{
    Registro03 r = Adeudo(QStringLiteral("d1"), QStringLiteral("RCUR"), 100);
    r.campo(Q19::R03::Direccion1, QStringLiteral("CALLE MAYOR 1"))
        .campo(Q19::R03::Direccion3, QStringLiteral("MADRID"));
    Registro02 r02;
    r02.campo(Q19::R02::Direccion1, QStringLiteral("AVDA. DEL PUERTO 7"));
    r02.campo(Q19::R02::Direccion2, QStringLiteral("46000 VALENCIA"));
    const MensajeLeido m = Exportar({Registro01(), r02, r, Registro04(), Registro05(), Registro99()});
    ASSERT_EQ(m.pagos.size(), 1);
    EXPECT_EQ(m.pagos[0].direccionAcreedor,
              (QStringList{QStringLiteral("AVDA. DEL PUERTO 7"), QStringLiteral("46000 VALENCIA")}));
    ASSERT_EQ(m.pagos[0].adeudos.size(), 1);
    // A blank middle line is left out rather than sent empty.
    EXPECT_EQ(m.pagos[0].adeudos[0].direccion,
              (QStringList{QStringLiteral("CALLE MAYOR 1"), QStringLiteral("MADRID")}));
}

TEST_F(Pain008Test, BlankFileIdentificationTakesTheCreationDate)
{
    const MensajeLeido m = Exportar({Registro01().identificacion(QString()).fecha(QStringLiteral("20261231")),
                                     Registro02(), Adeudo(QStringLiteral("x"), QStringLiteral("RCUR"), 5),
                                     Registro04(), Registro05(), Registro99()});
    EXPECT_EQ(m.creacion, QStringLiteral("2026-12-31T00:00:00"));
    EXPECT_EQ(m.id, m.creacion);
    ASSERT_EQ(m.pagos.size(), 1);
    EXPECT_TRUE(m.pagos[0].id.startsWith(m.id)) << m.pagos[0].id.toStdString();
}

TEST_F(Pain008Test, OnlyDebitsWithDataCode003AreSent)
{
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
    for (int i = 1; i <= 1500; ++i)
        importes.append(i);
    const QByteArrayList lineas = RemesaSimple(importes, QStringLiteral("g"));
    const MensajeLeido m = Exportar(lineas);
    EXPECT_EQ(m.transacciones, QStringLiteral("1500"));
    EXPECT_EQ(m.suma, QStringLiteral("11257.50")); // 1500 * 1501 / 2 cents
    ASSERT_EQ(m.pagos.size(), 1);
    ASSERT_EQ(m.pagos[0].adeudos.size(), 1500);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(m.pagos[0].adeudos[i].endToEnd, QStringLiteral("g%1").arg(i + 1));
    EXPECT_EQ(Q19::DocumentoPain008(lineas), LeerBytes(dir.filePath(QStringLiteral("remesa.xml"))));
}

TEST(Pain008, DocumentIsUtf8)
{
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
    EXPECT_FALSE(QFile::exists(sinCarpeta + QStringLiteral(".xml")));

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
    viejo.write(QByteArray(200000, 'x'));
    viejo.close();
    const QByteArrayList lineas = RemesaSimple({100});
    ASSERT_TRUE(Q19::GuardarXml(lineas, f).correcto());
    EXPECT_EQ(LeerBytes(f), Q19::DocumentoPain008(lineas));
}

TEST(MensajeNoExportado, FirstErrorsOneALineThenHowManyMore)
{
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
    ASSERT_EQ(l.size(), 12);
    EXPECT_EQ(l.first(), QStringLiteral("La remesa tiene 13 errores y no se ha guardado en XML:"));
    EXPECT_EQ(l[10], QStringLiteral("r.xml:10: error: mal"));
    EXPECT_EQ(l.last(), QStringLiteral("... y 3 más"));
}

TEST_F(Pain008Test, PaymentIdsStayUniqueAndWithinLengthForALongFileId)
{
    const QString id(35, u'X');
    const MensajeLeido m = Exportar({Registro01().identificacion(id), Registro02(),
                                     Adeudo(QStringLiteral("p1"), QStringLiteral("FRST"), 5),
                                     Adeudo(QStringLiteral("p2"), QStringLiteral("RCUR"), 5), Registro04(),
                                     Registro05(), Registro99()});
    EXPECT_EQ(m.id, id);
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
    EXPECT_EQ(importes, (QStringList{u"15.00"_qs, u"0.00"_qs, u"2.50"_qs}));
}
