// The example remittances in examples/remesas/: the committed files are exactly
// what the generator makes, and each one is a sound remittance.
#include "Ejemplos.h"
#include "Registros.h"
#include "sepa/SEPA.h"
#include "support/Cp1252.h"
#include "workbench/FicheroQ19.h"
#include "workbench/Totales.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// The path is fixed when the tests are built, so the files are found whatever directory the tests
// run from.
QString Carpeta()
{
    return QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas");
}
} // namespace

TEST(EjemplosRemesa, CommittedFilesMatchTheGenerator)
{
    // An unset or non-numeric variable reads as 0, so an ordinary run only compares and never
    // writes into the source tree.
    const bool escribir = qEnvironmentVariableIntValue("UNIRQ19_ESCRIBIR_EJEMPLOS") == 1;
    if (escribir)
        QDir().mkpath(Carpeta());
    for (const Ejemplo &e : Ejemplos()) {
        const QString ruta = QDir(Carpeta()).filePath(e.nombre);
        if (escribir) {
            // The file is closed, and its data flushed, when this block ends. The comparison below
            // reads it back from disk and so needs that to have happened.
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(e.bytes);
        }
        EXPECT_EQ(LeerBytes(ruta), e.bytes)
            << e.nombre.toStdString() << ": run with UNIRQ19_ESCRIBIR_EJEMPLOS=1 to write it again";
    }
}

TEST(EjemplosRemesa, EachRemittanceIsSound)
{
    for (const Ejemplo &e : Ejemplos()) {
        const QString ruta = QDir(Carpeta()).filePath(e.nombre);
        const std::string n = e.nombre.toStdString();
        // Both directions are tested: the examples that are no remittance must be turned down just
        // as the others are accepted.
        EXPECT_EQ(Q19::ComprobarQ19(ruta) == Q19::Comprobacion::Aceptado, e.esRemesa) << n;
        if (!e.esRemesa || !e.limpia)
            continue;
        // Each line is 600 characters and two bytes of line end, so a file of ten lines has 6020
        // bytes. A remainder means a short line or a missing line end.
        EXPECT_EQ(e.bytes.size() % 602, 0) << n;
        const auto lineas = Q19::LeerLineas(ruta);
        ASSERT_TRUE(lineas.has_value()) << n;
        Remesa r;
        r.anadir(*lineas);
        Q19::RecalcularTotales(r);
        // The full pass rewrites the totals of a copy. If the copy still equals what was read, the
        // totals in the file were right already.
        EXPECT_EQ(r.lineas(), *lineas) << n << ": its totals are not right";
        EXPECT_EQ(lineas->first().left(2), QStringLiteral("01")) << n;
        EXPECT_EQ(lineas->last().left(2), QByteArray("99")) << n;
        qsizetype deudores = 0;
        for (const QByteArray &l : *lineas) {
            EXPECT_EQ(l.size(), 600) << n;
            // Only the characters a SEPA file takes.
            const QString texto = Cp1252::Decodificar(l);
            // A text that comes back unchanged from the conversion has no character the conversion
            // would replace.
            EXPECT_EQ(SEPA::TextoSEPA(texto), texto) << n << ": " << l.left(20).toStdString();
            if (Q19::TipoDe(l) == "02") {
                EXPECT_TRUE(SEPA::IbanValido(Q19::Leer(l, Q19::R02::CuentaAcreedor).trimmed())) << n;
            }
            if (Q19::EsAdeudoContable(l)) {
                ++deudores;
                const QString iban = Q19::Leer(l, Q19::R03::CuentaDeudor).trimmed();
                EXPECT_TRUE(SEPA::IbanValido(iban)) << n << ": " << iban.toStdString();
                EXPECT_EQ(Q19::Leer(l, Q19::R03::FechaFirma).left(4), QStringLiteral("2025")) << n;
                // Zero is refused too, which also catches an amount that cannot be read if it
                // counts as 0.
                EXPECT_GT(Q19::LeerImporte(Q19::Ver(l, Q19::R03::Importe)), 0) << n;
            }
            if (Q19::TipoDe(l) == "01" || Q19::TipoDe(l) == "02") {
                // The same field is read from the "01" and the "02", which relies on the
                // identifier standing at the same place in both.
                const QString id = Q19::Leer(l, Q19::R01::IdPresentador).trimmed();
                // Creditor identifier: check digits over NIF + country + "00".
                const QString cifras = [&] {
                    QString c;
                    // Skips the country, the check digits and the three-character suffix, then
                    // writes letters as numbers. For ES45000B26547317 this gives 1126547317142800,
                    // whose remainder by 97 is 53, and 98 - 53 = 45.
                    for (const QChar ch : QString(id.mid(7) + id.left(2) + QStringLiteral("00")))
                        c += SEPA::IbanDigitos(ch);
                    return c;
                }();
                EXPECT_EQ(98 - SEPA::Modulo97(cifras), id.mid(2, 2).toInt()) << n << ": " << id.toStdString();
            }
        }
        EXPECT_GE(deudores, 3) << n;
    }
}

TEST(EjemplosRemesa, CheckDigitsOfKnownValues)
{
    // The account number banks print as their example, and a company NIF worked by
    // hand: odd places 5 5 0 5 doubled give digit sum 3, even places 8 8 1 give 17.
    EXPECT_EQ(IbanEspanol(QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("0200051332")),
              QStringLiteral("ES9121000418450200051332"));
    // 3 + 17 = 20 is a multiple of ten already, so the control digit is 0.
    EXPECT_EQ(CifConControl(u'A', QStringLiteral("5858015")), QStringLiteral("A58580150"));
}
