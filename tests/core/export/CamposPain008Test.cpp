// The table of the message's fields: one entry per element and occurrence, each
// found again by the path a reader meets, each record field inside its record.
#include "export/CamposPain008.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

using Q19::CampoPain008;
using Q19::ValorPain008;

TEST(CamposPain008, EveryEntryIsFoundByItsPathAndNoTwoShareOne)
{
    QSet<QString> vistos;
    for (const CampoPain008 &c : Q19::TablaPain008()) {
        const QString ruta = QString::fromLatin1(c.ruta);
        const QString clave = ruta + u'|' + QChar(c.tipoId ? c.tipoId : '-') + u'|' + QString::number(c.vez);
        EXPECT_FALSE(vistos.contains(clave)) << c.ruta;
        vistos.insert(clave);
        EXPECT_EQ(Q19::BuscarCampoPain008(ruta, c.tipoId, c.vez), &c) << c.ruta;
        EXPECT_EQ(c.elemento(), ruta.section(u'/', -1)) << c.ruta;
        EXPECT_TRUE(c.nombre && *c.nombre) << c.ruta;
    }
    EXPECT_EQ(Q19::BuscarCampoPain008(u"PmtInf/DrctDbtTxInf/Nada"), nullptr);
    // The debtor's identification is found under the branch its type writes.
    const CampoPain008 *org = Q19::BuscarCampoPain008(u"PmtInf/DrctDbtTxInf/Dbtr/Id/OrgId/Othr/Id", '1', 1);
    ASSERT_NE(org, nullptr);
    EXPECT_EQ(org->campo.inicio, Q19::R03::IdDeudor2.inicio);
    const CampoPain008 *per = Q19::BuscarCampoPain008(u"PmtInf/DrctDbtTxInf/Dbtr/Id/PrvtId/Othr/Id", '2', 0);
    ASSERT_NE(per, nullptr);
    EXPECT_EQ(per->campo.inicio, Q19::R03::IdDeudor.inicio);
    EXPECT_EQ(Q19::BuscarCampoPain008(u"PmtInf/DrctDbtTxInf/Dbtr/Id/PrvtId/Othr/Id", '1', 0), nullptr);
}

TEST(CamposPain008, RecordFieldsLieInsideTheirRecordAndFixedValuesAreGiven)
{
    for (const CampoPain008 &c : Q19::TablaPain008()) {
        if (c.valor == ValorPain008::Fijo) {
            EXPECT_TRUE(c.fijo && *c.fijo) << c.ruta;
            EXPECT_EQ(c.registro, nullptr) << c.ruta;
            continue;
        }
        EXPECT_EQ(c.fijo, nullptr) << c.ruta;
        if (!c.registro) {
            EXPECT_EQ(c.valor, ValorPain008::Calculado) << c.ruta;
            continue;
        }
        const QByteArray tipo(c.registro);
        EXPECT_TRUE(tipo == "01" || tipo == "02" || tipo == "03") << c.ruta;
        EXPECT_GE(c.campo.inicio, 11) << c.ruta; // past type, edition and data code
        EXPECT_GT(c.campo.largo, 0) << c.ruta;
        EXPECT_LE(c.campo.inicio + c.campo.largo - 1, Q19::LargoRegistro) << c.ruta;
    }
}
