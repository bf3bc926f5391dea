// pain.008 files as inputs of q19 unir, listado, xml and comprobar, beside flat ones:
// the real command on files in a temporary folder.
#include "Pain008Leido.h"
#include "OrdenQ19.h"
#include "Registros.h"
#include "workbench/RegistroQ19.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
using Salida = SalidaQ19;

Salida Orden(const QStringList &args)
{
    // Each call runs the command anew, so state passes from one call to the next only through the
    // files in the folder.
    return EjecutarQ19(args);
}

// A remittance collected a month from now: the message read back is created today, and
// a collection date before its creation is an error of the export's check.
QByteArrayList AlCobro(QByteArrayList lineas)
{
    const QString fecha = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyyMMdd"));
    // Records of other types pass through as they came; the new date goes only into those of type
    // 02.
    for (QByteArray &l : lineas)
        if (Q19::EsTipo(l, "02"))
            Q19::Escribir(l, Q19::R02::FechaCobro, QStringView(fecha));
    return lineas;
}

// Each test gets its own fixture: a holds debits of 100 and 200 cents, b a single one of 5, and x
// is the XML made from a. The tests rely on x and a carrying the same debits.
struct XmlEntrada : ::testing::Test {
    void SetUp() override
    {
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"),
                           AlCobro(RemesaSimple({100, 200}, QStringLiteral("a"))));
        b = EscribirRemesa(dir.path(), QStringLiteral("b.q19"),
                           AlCobro(RemesaSimple({5}, QStringLiteral("b"))));
        x = Ruta("a.xml");
        // The XML input comes from the command's own export. If this step fails, the assertion in
        // SetUp keeps the test body from running on a file that does not exist.
        const Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-q"), QStringLiteral("-o"), x, a});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    }
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    // Opening with WriteOnly replaces a file of the same name. The QFile closes when the function
    // returns, so the bytes are on disk before a command reads the path.
    QString Escribir(const char *n, const QByteArray &bytes) const
    {
        QFile f(Ruta(n));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Deletes the folder with its files when the fixture ends, so paths must not be used beyond
    // the test.
    QTemporaryDir dir;
    QString a, b, x;
};
} // namespace

TEST_F(XmlEntrada, UnirMergesAnXmlFileWithFlatOnesAsItsFlatTwin)
{
    // Both orders are tried, so the XML file is once the first input, which opens the merge, and
    // once the second.
    for (const QStringList &entradas : {QStringList{x, b}, QStringList{b, x}}) {
        // The flat twin keeps the order of the inputs and puts a wherever x stands: {x, b} becomes
        // a, b and {b, x} becomes b, a.
        const Salida plano =
            Orden(QStringList{QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"),
                              Ruta("plano.q19"), entradas[0] == x ? a : b, entradas[1] == x ? a : b});
        const Salida mixto = Orden(QStringList{QStringLiteral("unir"), QStringLiteral("-q"),
                                               QStringLiteral("-o"), Ruta("mixto.q19")} +
                                   entradas);
        ASSERT_EQ(mixto.codigo, 0) << mixto.err.toStdString();
        ASSERT_EQ(plano.codigo, 0);
        // The command is given a name in .q19 and the result is looked for in .Q19; on a file
        // system that tells case apart, the two spellings matter.
        const QByteArrayList m = LineasDeFichero(Ruta("mixto.Q19")), p = LineasDeFichero(Ruta("plano.Q19"));
        EXPECT_EQ(Forma(m), Forma(p));
        // Totals, and each debit's amount, reference and mandate, as from the flat files.
        EXPECT_EQ(m.last(), p.last());
        // The shape check above does not stop the test when it fails, so the shorter size bounds
        // the loop and keeps both indexes in range.
        for (qsizetype i = 0; i < std::min(m.size(), p.size()); ++i)
            if (Q19::EsTipo03(m[i])) {
                for (const Q19::Campo c : {Q19::R03::Referencia, Q19::R03::RefMandato, Q19::R03::Importe,
                                           Q19::R03::CuentaDeudor, Q19::R03::NombreDeudor})
                    EXPECT_EQ(Q19::Ver(m[i], c), Q19::Ver(p[i], c)) << i;
            }
    }
}

TEST_F(XmlEntrada, ARefusedXmlFileIsNamedWithItsReasonAndNothingIsWritten)
{
    QByteArray cortado = LeerBytes(x);
    // Cutting before the first debtor account leaves the elements around it open, which gives the
    // "ends before it is closed" reason.
    cortado.truncate(cortado.indexOf("<DbtrAcct>"));
    QByteArray transferencia = LeerBytes(x);
    // Just the message name changes; the body is still that of a direct debit, so the refusal has
    // to come from the name.
    transferencia.replace("pain.008.001.02", "pain.001.001.03");
    const QString t = Escribir("t.xml", transferencia), c = Escribir("c.xml", cortado);
    const QString salida = Ruta("m.q19");
    // A result from before, under the name the command would write. Its unchanged bytes at the end
    // prove that a refused run does not touch it.
    Escribir("m.Q19", "antes\r\n");
    // The good file a goes in with the two bad ones: one refusal must not hide the other, and a
    // must not be written alone. Hence "2 of 3".
    const Salida s = Orden({QStringLiteral("unir"), QStringLiteral("-o"), salida, a, t, c});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(t + QStringLiteral(": no se puede leer como remesa: línea 2, columna ")))
        << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(
        QStringLiteral("es un fichero XML de transferencias, no de adeudos (pain.001.001.03)")))
        << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(c + QStringLiteral(": no se puede leer como remesa: línea ")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("el documento XML termina antes de cerrarse")));
    EXPECT_TRUE(s.err.contains(QStringLiteral("q19: 2 archivos rechazados de 3; no se ha escrito nada")));
    EXPECT_EQ(LeerBytes(Ruta("m.Q19")), "antes\r\n");
}

TEST_F(XmlEntrada, WhatTheReadingCutIsToldAtItsLine)
{
    QByteArray largo = LeerBytes(x);
    const QByteArray nombre = "<Nm>DEUDOR DE PRUEBA</Nm>";
    const qsizetype en = largo.indexOf(nombre);
    ASSERT_GE(en, 0);
    const qsizetype linea = largo.left(en).count('\n') + 1;
    largo.replace(en, nombre.size(), QByteArray("<Nm>" + QByteArray(82, 'N') + "</Nm>"));
    const QString l = Escribir("largo.xml", largo);
    for (const char *orden : {"unir", "xml"}) {
        // The view compares the text of the names; comparing two const char pointers would compare
        // addresses.
        const Salida s = Orden({QString::fromLatin1(orden), QStringLiteral("-q"), QStringLiteral("-o"),
                                Ruta(orden == QByteArrayView("xml") ? "salida.xml" : "salida.q19"), l});
        // A cut name is a warning, so the command still succeeds, and -q does not silence it.
        EXPECT_EQ(s.codigo, 0) << orden << s.err.toStdString();
        EXPECT_TRUE(
            s.err.contains(QStringLiteral("%1:%2: aviso: nombre del deudor de 82 caracteres: se guardan 70")
                               .arg(l)
                               .arg(linea)))
            << orden << s.err.toStdString();
    }
}

TEST_F(XmlEntrada, ComprobarPointsAtTheLinesOfTheDocument)
{
    QByteArray malo = LeerBytes(x);
    const qsizetype en = malo.indexOf("ES7921000813610123456789");
    ASSERT_GE(en, 0);
    const qsizetype linea = malo.left(en).count('\n') + 1;
    // Only the country code and check digits are replaced, by four characters, so nothing moves in
    // the document. No valid IBAN has 00 as check digits.
    malo.replace(en, 4, "ES00");
    const QString m = Escribir("malo.xml", malo);
    // The findings of comprobar are read from standard output, unlike the messages of the other
    // orders, which are read from the error output.
    const Salida s = Orden({QStringLiteral("comprobar"), m, b});
    EXPECT_EQ(s.codigo, 1);
    const QStringList lineas = s.out.split(u'\n');
    const QStringList iban = lineas.filter(QStringLiteral("IBAN"));
    ASSERT_FALSE(iban.isEmpty()) << s.out.toStdString();
    EXPECT_TRUE(iban.first().startsWith(QStringLiteral("%1:%2: error: ").arg(m).arg(linea)))
        << s.out.toStdString();
    // The closing count takes in both inputs, the XML one and the flat one.
    EXPECT_TRUE(s.out.endsWith(QStringLiteral("en 2 ficheros\n"))) << s.out.toStdString();

    const Salida r = Orden({QStringLiteral("comprobar"), Escribir("no.xml", "<html/>")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("no.xml:0: error: no se puede leer como remesa: línea 1, columna")))
        << r.out.toStdString();
}

TEST_F(XmlEntrada, XmlOfAnXmlValidatesAndListadoPrintsIt)
{
    QString motivo;
    // Has to be asserted before the validation below, which dereferences it.
    const auto esquema = EsquemaPain008(&motivo);
    ASSERT_TRUE(esquema) << motivo.toStdString();
    const QString otra = Ruta("otra.xml");
    const Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-o"), otra, x, b});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // 100 + 200 + 5 cents make 305, printed as 3,05 with a decimal comma.
    EXPECT_TRUE(s.err.contains(QStringLiteral("3 adeudos, total 3,05 €"))) << s.err.toStdString();
    EXPECT_EQ(ErroresEsquema(*esquema, otra), QString());
    const MensajeLeido m = LeerPain008(LeerBytes(otra));
    // The debits of both inputs are expected under a single payment; the assertion also protects
    // the index 0 that follows.
    ASSERT_EQ(m.pagos.size(), 1);
    EXPECT_EQ(m.pagos[0].adeudos.size(), 3);

    const Salida l = Orden({QStringLiteral("listado"), QStringLiteral("-o"), Ruta("l.pdf"), x, b});
    EXPECT_EQ(l.codigo, 0) << l.err.toStdString();
    EXPECT_TRUE(LeerBytes(Ruta("l.pdf")).startsWith("%PDF"));
}
