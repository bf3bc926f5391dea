// Messages this program did not write: those of the npm package "sepa" (made by
// scripts/datos-sepa-npm and kept in tests/datos/sepa-npm) and hand-written ones of
// version .08 (BICFI, structured addresses, debtor identifications). Each is read,
// its values checked against the document, and written again as a valid message.
#include "Pain008Leido.h"
#include "Registros.h"
#include "export/LectorPain008.h"
#include "export/Pain008.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// The path starts at the source directory fixed when the test is built, so the data is found
// whatever directory the test is run from.
QString Dato(const char *nombre)
{
    return QStringLiteral(UNIRQ19_SOURCE_DIR "/tests/datos/") + QLatin1StringView(nombre);
}

// Trimming drops the blanks that fill the field but not leading zeros, so expected amounts are
// written at full width.
QString Campo(const QByteArray &r, Q19::Campo c)
{
    return Q19::Leer(r, c).trimmed();
}

// Only the line and the text are kept, without file name or severity, so the expected texts below
// begin with the line within the message.
QStringList Textos(const QList<Q19::Hallazgo> &hallazgos)
{
    QStringList t;
    for (const Q19::Hallazgo &h : hallazgos)
        t.append(QStringLiteral("%1: %2").arg(h.linea).arg(h.texto));
    return t;
}

struct OtrosProgramas : ::testing::Test {
    Q19::LecturaPain008 Leer(const char *nombre)
    {
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void. A refusal is reported here with its reason and the caller still gets the result.
        const Q19::LecturaPain008 r = Q19::LeerPain008(LeerBytes(Dato(nombre)), QString::fromLatin1(nombre));
        EXPECT_TRUE(r.aceptada) << nombre << ": " << r.motivo.toStdString();
        return r;
    }
    // Written again by our export, the message validates against the schema.
    void Valida(const QByteArrayList &lineas)
    {
        // Receives why the schema could not be loaded, so that failure is told apart from a
        // message that does not validate.
        QString motivo;
        const auto esquema = EsquemaPain008(&motivo);
        ASSERT_TRUE(esquema) << motivo.toStdString();
        // The whole way out is covered: the records are written as XML to the temporary directory,
        // and the file named in the result is checked. An empty text from ErroresEsquema means it
        // is valid.
        const Q19::ResultadoGuardado g = Q19::GuardarXml(lineas, dir.filePath(QStringLiteral("otra.xml")));
        ASSERT_TRUE(g.correcto());
        EXPECT_EQ(ErroresEsquema(*esquema, g.fichero), QString());
    }
    // Removed with its contents when the fixture is destroyed, so each test writes into a
    // directory of its own.
    QTemporaryDir dir;
};
} // namespace

TEST_F(OtrosProgramas, NpmSepaMessagesOfBothVersionsGiveTheirDebits)
{
    // Both versions carry the same debits, so one set of expected values serves for the two files
    // and a difference between versions shows up as a failure.
    for (const char *nombre : {"sepa-npm/adeudos-001-02.xml", "sepa-npm/adeudos-001-08.xml"}) {
        const Q19::LecturaPain008 r = Leer(nombre);
        // Its two payment informations differ only in the sequence type: one group.
        EXPECT_EQ(Forma(r.lineas), QStringLiteral("01 02 REF-MND-0001 REF-MND-0002 REF-MND-0003 04 05 99"))
            << nombre;
        const QByteArrayList a = SoloAdeudos(r.lineas);
        // Stops the test before the indexing below if the number of debits is not the expected
        // one.
        ASSERT_EQ(a.size(), 3);
        EXPECT_EQ(Campo(a[0], Q19::R03::NombreDeudor), u"García López María");
        EXPECT_EQ(Campo(a[0], Q19::R03::TipoSecuencia), u"FRST");
        EXPECT_EQ(Campo(a[1], Q19::R03::TipoSecuencia), u"RCUR");
        EXPECT_EQ(Campo(a[0], Q19::R03::Bic), u"CAIXESBBXXX");
        // Cents in 11 digits: 38.15 euros. The total in the last record uses 17 digits, where
        // 14565 stands for 145.65.
        EXPECT_EQ(Campo(a[2], Q19::R03::Importe), u"00000003815");
        EXPECT_EQ(Campo(a[1], Q19::R03::RefMandato), u"MND-0002");
        EXPECT_EQ(Campo(a[1], Q19::R03::FechaFirma), u"20230901");
        EXPECT_EQ(Campo(a[2], Q19::R03::Concepto), u"Matrícula y cuota");
        EXPECT_EQ(Campo(a[0], Q19::R03::Direccion1), u"Calle Portales 21");
        EXPECT_EQ(Campo(a[0], Q19::R03::Direccion2), u"26001 Logroño");
        EXPECT_EQ(Campo(a[0], Q19::R03::Pais), u"ES");
        EXPECT_EQ(Campo(r.lineas[1], Q19::R02::Direccion2), u"26001 Logroño");
        EXPECT_EQ(Campo(r.lineas[1], Q19::R02::IdAcreedor), u"ES97000B12345678");
        EXPECT_EQ(Campo(r.lineas[0], Q19::R01::FechaCreacion), u"20260110");
        EXPECT_EQ(Campo(r.lineas.last(), Q19::R99::Importe), u"00000000000014565");
        // What the records cannot hold is named: the instruction ids, the creditor's BIC.
        const QStringList t = Textos(r.hallazgos);
        // One finding for each of the three debits. The creditor's BIC gives two, as many as there
        // are payment informations, although both end up under a single 02 record.
        EXPECT_EQ(t.filter(QStringLiteral("PmtId/InstrId")).size(), 3) << nombre;
        EXPECT_EQ(t.filter(QStringLiteral("CdtrAgt/FinInstnId/")).size(), 2) << nombre;
        Valida(r.lineas);
    }
}

TEST_F(OtrosProgramas, AnAmendedMandateIsNamedWithWhatChanged)
{
    // The records have no place for an amendment, so the findings are the one trace of it. The
    // counts must be exactly one: the flag and the former creditor identifier are each reported
    // once.
    const QStringList t = Textos(Leer("sepa-npm/adeudos-001-08.xml").hallazgos);
    EXPECT_EQ(t.filter(QStringLiteral("modificación del mandato «true»")).size(), 1)
        << t.join(u'\n').toStdString();
    EXPECT_EQ(t.filter(QStringLiteral("AmdmntInfDtls/OrgnlCdtrSchmeId/Id/PrvtId/Othr/Id «ES39000B87654321»"))
                  .size(),
              1)
        << t.join(u'\n').toStdString();
}

TEST_F(OtrosProgramas, ATransferMessageOfThatProgramIsRefused)
{
    const Q19::LecturaPain008 r = Q19::LeerPain008(LeerBytes(Dato("sepa-npm/transferencias-001-09.xml")));
    EXPECT_FALSE(r.aceptada);
    // Only the end is compared, which leaves out whatever the reason puts before it, such as the
    // position in the document.
    EXPECT_TRUE(r.motivo.endsWith(
        QStringLiteral("es un fichero XML de transferencias, no de adeudos (pain.001.001.09)")))
        << r.motivo.toStdString();
}

TEST_F(OtrosProgramas, HandWrittenVersion08WithStructuredAddresses)
{
    const Q19::LecturaPain008 r = Leer("pain008-08/estructurada.xml");
    // Three debits in two groups: each 02 is closed by its own 04, and one 05 and one 99 close the
    // whole.
    EXPECT_EQ(Forma(r.lineas), QStringLiteral("01 02 SOCIO-0107 SOCIO-0212 04 02 SOCIO-0301 04 05 99"));
    const QByteArray &r01 = r.lineas[0];
    EXPECT_EQ(Campo(r01, Q19::R01::IdPresentador), u"ES64000G26123456");
    EXPECT_EQ(Campo(r01, Q19::R01::FechaCreacion), u"20260201");
    const QByteArray &r02 = r.lineas[1];
    // The parts of a structured address are joined into the free lines of the record: street and
    // number, post code and town, then the region. The third debtor has no post code, and its
    // second line is just the town.
    EXPECT_EQ(Campo(r02, Q19::R02::Direccion1), u"Avenida de la Ribera 12");
    EXPECT_EQ(Campo(r02, Q19::R02::Direccion2), u"31500 Tudela");
    EXPECT_EQ(Campo(r02, Q19::R02::Direccion3), u"Navarra");
    EXPECT_EQ(Campo(r02, Q19::R02::Pais), u"ES");
    const QByteArrayList a = SoloAdeudos(r.lineas);
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(Campo(a[0], Q19::R03::Bic), u"CAIXESBBXXX"); // BICFI
    EXPECT_EQ(Campo(a[0], Q19::R03::Categoria), u"OTHR");  // from the payment information
    EXPECT_EQ(Campo(a[0], Q19::R03::Direccion1), u"Calle Gaztambide 7");
    EXPECT_EQ(Campo(a[0], Q19::R03::Direccion2), u"31500 Tudela");
    // The type follows the branch of the identification: 2 for a person (PrvtId), 1 for an
    // organisation (OrgId). The organisation here has two identifications, and the second goes to
    // IdDeudor2.
    EXPECT_EQ(Campo(a[0], Q19::R03::TipoId), u"2");
    EXPECT_EQ(Campo(a[0], Q19::R03::IdDeudor), u"12345678Z");
    EXPECT_EQ(Campo(a[1], Q19::R03::TipoId), u"1");
    EXPECT_EQ(Campo(a[1], Q19::R03::IdDeudor), u"B31234567");
    EXPECT_EQ(Campo(a[1], Q19::R03::IdDeudor2), u"ES-NA-0042");
    EXPECT_EQ(Campo(a[1], Q19::R03::Proposito), u"SUBS");
    EXPECT_EQ(Campo(a[2], Q19::R03::Bic), QString()); // NOTPROVIDED
    EXPECT_EQ(Campo(a[2], Q19::R03::Categoria), QString());
    EXPECT_EQ(Campo(a[2], Q19::R03::Direccion1), u"Calle Herrerías 4, 2º B");
    EXPECT_EQ(Campo(a[2], Q19::R03::Direccion2), u"Tudela");
    // The full list is compared, in document order, so a finding too many fails as much as a
    // missing one.
    EXPECT_EQ(Textos(r.hallazgos),
              (QStringList{
                  QStringLiteral("71: PstlAdr/Dept «Administración» del deudor: el registro no tiene dónde "
                                 "guardarlo; se descarta"),
                  QStringLiteral("81: UltmtDbtr/Nm «Escuela de Fútbol Ebro»: el registro 03 no tiene dónde "
                                 "guardarlo; se descarta"),
                  QStringLiteral("99: CdtrAgt/FinInstnId/BICFI «CAIXESBBXXX»: el registro 02 no tiene dónde "
                                 "guardarlo; se descarta")}));
    Valida(r.lineas);
}
