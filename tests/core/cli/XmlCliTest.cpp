// q19 xml, end to end: the real command on files in a temporary folder; every
// document it writes is validated against the schema and read back.
#include "Ejemplos.h"
#include "Pain008Leido.h"
#include "OrdenQ19.h"
#include "Registros.h"
#include "export/Pain008.h"
#include "export/Procedencia.h"
#include "listing/Rejilla.h"
#include "support/Cp1252.h"
#include "workbench/Listado.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
using Salida = SalidaQ19;

// Runs the command without choosing a folder, so inputs and outputs are given as full paths.
Salida Orden(const QStringList &args)
{
    return EjecutarQ19(args);
}

// For text written by q19 itself, where lines end in CR LF: the last byte of each line is cut off
// without looking at it. Given lines that end in LF alone, it would eat a character of the record.
QByteArrayList LineasDe(const QByteArray &bytes)
{
    QByteArrayList l = bytes.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray &x : l)
        x.chop(1); // the CR
    return l;
}

// The schema may not be at hand. Then esquema is empty, motivo says why, and the tests that
// validate a document skip themselves; those about refusals and messages run regardless.
struct q19Xml : ::testing::Test {
    void SetUp() override
    {
        esquema = EsquemaPain008(&motivo).value_or(QString());
        // 45.00 + 19.99 in a and 0.01 in b make a round 65.00, so a cent lost in the merge changes
        // the total visibly.
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"),
                           RemesaSimple({4500, 1999}, QStringLiteral("a")));
        b = EscribirRemesa(dir.path(), QStringLiteral("b.q19"), RemesaSimple({1}, QStringLiteral("b")));
    }
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    // Validates first and then reads. A schema error is recorded without stopping, so the caller's
    // own checks still run and tell more. Callers must have skipped on an empty esquema before
    // they get here.
    MensajeLeido Leido(const QString &fichero)
    {
        EXPECT_EQ(ErroresEsquema(esquema, fichero), QString()) << fichero.toStdString();
        return LeerPain008(LeerBytes(fichero));
    }
    QTemporaryDir dir;
    QString esquema, motivo, a, b;
};
} // namespace

TEST_F(q19Xml, TwoFilesMergedIntoOneMessage)
{
    if (esquema.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    const Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-o"), Ruta("junta"), a, b});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Warnings (a collection date gone by) are told and do not stop the export; the
    // last line says what was written, as unir and listado do.
    QStringList dichas = s.err.split(u'\n', Qt::SkipEmptyParts);
    // takeLast needs a list with something in it, so an empty stderr has to stop the test here.
    // Taking the line off also leaves just the warnings for the loop that follows.
    ASSERT_FALSE(dichas.isEmpty());
    EXPECT_EQ(dichas.takeLast(), QStringLiteral("q19: escrito ") + Ruta("junta.xml") +
                                     QStringLiteral(": 3 adeudos, total 65,00 €"));
    // They name the files given, never the XML.
    for (const QString &l : dichas)
        EXPECT_TRUE((l.startsWith(a + u':') || l.startsWith(b + u':')) &&
                    l.contains(QStringLiteral(": aviso: ")))
            << l.toStdString();
    ASSERT_TRUE(QFile::exists(Ruta("junta.xml")));
    const MensajeLeido m = Leido(Ruta("junta.xml"));
    EXPECT_EQ(m.transacciones, QStringLiteral("3"));
    // The message writes the sum with a point and no currency, unlike the 65,00 € of the line on
    // stderr.
    EXPECT_EQ(m.suma, QStringLiteral("65.00"));
    // Stops the test unless there is exactly one payment, since pagos[0] is read next. The debits
    // of both files share that payment and keep the order in which the files were named.
    ASSERT_EQ(m.pagos.size(), 1);
    QStringList refs, importes;
    for (const TransaccionLeida &t : m.pagos[0].adeudos) {
        refs.append(t.endToEnd);
        importes.append(t.importe);
    }
    EXPECT_EQ(refs, (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1")}));
    EXPECT_EQ(importes,
              (QStringList{QStringLiteral("45.00"), QStringLiteral("19.99"), QStringLiteral("0.01")}));
}

TEST_F(q19Xml, QuietLeavesOutTheWrittenLine)
{
    const Salida s =
        Orden({QStringLiteral("xml"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("q"), a, b});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(Ruta("q.xml")));
    // Looks for the one word instead of an empty stderr, because warnings about the remittance may
    // still be told with -q.
    EXPECT_FALSE(s.err.contains(QStringLiteral("escrito"))) << s.err.toStdString();
}

TEST_F(q19Xml, SameMergeAsUnir)
{
    if (esquema.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    // The message of q19 xml is the message of what q19 unir writes from the same
    // files, a file named twice included.
    const QStringList entradas{a, b, a};
    // The remittance written by unir is the yardstick, so it has to succeed before the two results
    // can be compared.
    ASSERT_EQ(Orden(QStringList{QStringLiteral("unir"), QStringLiteral("-o"), Ruta("u")} + entradas).codigo,
              0);
    const Salida s =
        Orden(QStringList{QStringLiteral("xml"), QStringLiteral("-o"), Ruta("x.xml")} + entradas);
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Called for the schema check inside it; what it returns is not needed.
    Leido(Ruta("x.xml"));
    // One side is the file written by the command, the other is built here from the lines of
    // u.Q19. Both pass through SinIdentidad before they are compared, so the test is about the
    // rest of the document.
    EXPECT_EQ(SinIdentidad(LeerBytes(Ruta("x.xml"))),
              SinIdentidad(Q19::DocumentoPain008(LineasDe(LeerBytes(Ruta("u.Q19"))))));
}

TEST_F(q19Xml, ShippedExamplesGiveTheListingsCountAndTotal)
{
    if (esquema.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    const QString ejemplos = QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/");
    const QStringList entradas{ejemplos + QStringLiteral("REMESA_ENERO_A.Q19"),
                               ejemplos + QStringLiteral("REMESA_ENERO_B.Q19"),
                               ejemplos + QStringLiteral("REMESA_FEBRERO_DOS_FECHAS.Q19")};
    const Salida s =
        Orden(QStringList{QStringLiteral("xml"), QStringLiteral("-o"), Ruta("ejemplos")} + entradas);
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const MensajeLeido m = Leido(Ruta("ejemplos.xml"));

    ASSERT_EQ(Orden(QStringList{QStringLiteral("unir"), QStringLiteral("-o"), Ruta("u")} + entradas).codigo,
              0);
    Rejilla visor(QStringLiteral("VisorPrt"));
    // Fills visor as well as returning the figures: the total is then read from the last row of
    // the grid, while the number of debits comes from datos.filas.
    const DatosListado datos = PrepararListado(visor, LineasDe(LeerBytes(Ruta("u.Q19"))), false);
    // The listing's total row, in Spanish notation.
    const QString total = visor.TextMatrix(visor.Rows() - 1, 1).remove(u'.').replace(u',', u'.');
    EXPECT_EQ(m.transacciones, QString::number(datos.filas));
    EXPECT_EQ(m.suma, total);
    // Counts the debits actually present in the payments. The number stated in the message could
    // be right while a debit was missing from the body.
    qsizetype n = 0;
    for (const PagoLeido &p : m.pagos)
        n += p.adeudos.size();
    EXPECT_EQ(n, datos.filas);
    // And as printed: the summary of the PDF listing of the same files.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        ASSERT_EQ(
            Orden(QStringList{QStringLiteral("listado"), QStringLiteral("-o"), Ruta("l.pdf")} + entradas)
                .codigo,
            0);
        QProcess p;
        // The final "-" sends the text to stdout, and -layout keeps the amount and the count of
        // the summary on the same line, as the pattern below needs.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Ruta("l.pdf"), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpressionMatch r =
            QRegularExpression(QStringLiteral("Total:\\s+([0-9.,]+) €\\s+\\((\\d+) recibos\\)")).match(texto);
        ASSERT_TRUE(r.hasMatch()) << texto.toStdString();
        // The dots go first: "1.234,56" becomes "1234,56" and then "1234.56". In the other order
        // the new decimal point would be removed along with the separators.
        EXPECT_EQ(r.captured(1).remove(u'.').replace(u',', u'.'), m.suma);
        EXPECT_EQ(r.captured(2), m.transacciones);
    }

    // The merge puts every debit under the first file's header, so one date here;
    // their sequence types still make payments of their own.
    EXPECT_GT(m.pagos.size(), 1);

    // The file of two collection dates on its own keeps both.
    ASSERT_EQ(Orden({QStringLiteral("xml"), QStringLiteral("-o"), Ruta("dos"), entradas.last()}).codigo, 0);
    QStringList fechas;
    // The message returned by Leido is a temporary, but pagos is a member of it, so the loop keeps
    // the whole of it alive until the end.
    for (const PagoLeido &p : Leido(Ruta("dos.xml")).pagos)
        fechas.append(p.fecha);
    // Payments may share a date and differ in other ways, so repeats are dropped before counting:
    // what must be left is two different dates.
    fechas.removeDuplicates();
    EXPECT_EQ(fechas.size(), 2) << fechas.join(u' ').toStdString();
}

TEST_F(q19Xml, RefusedWithNothingWritten)
{
    const QString notas =
        EscribirRemesa(dir.path(), QStringLiteral("NOTAS.q19"), {QByteArray("Lista de la compra")});
    // args follows "xml -o" directly, so its first entry is taken as the output and the rest as
    // inputs. An empty salida means that the case has no file of its own to look for afterwards.
    struct Caso {
        const char *nombre;
        QStringList args;
        int codigo;
        QString mensaje;
        QString salida;
    } casos[] = {
        {"not a remittance",
         {Ruta("r"), a, notas},
         1,
         QStringLiteral("El archivo no parece ser tipo Q19"),
         Ruta("r.xml")},
        {"output is an input", {a, a, b}, 1, QStringLiteral("entrada"), {}},
        {"no files", {Ruta("r")}, 2, QStringLiteral("Uso:"), Ruta("r.xml")},
        // Refused before any merge or check: no findings about a file named ".xml".
        {"output is a folder",
         {dir.path() + u'/', a},
         1,
         QStringLiteral("q19: la SALIDA es una carpeta"),
         dir.filePath(QStringLiteral(".xml"))},
        {"output is the current folder",
         {QStringLiteral("."), a},
         1,
         QStringLiteral("q19: la SALIDA es una carpeta"),
         {}},
    };
    const QByteArray antes = LeerBytes(a);
    for (const Caso &c : casos) {
        const Salida s = Orden(QStringList{QStringLiteral("xml"), QStringLiteral("-o")} + c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.nombre;
        EXPECT_TRUE(s.err.contains(c.mensaje)) << c.nombre << ": " << s.err.toStdString();
        // A warning would mean that the merged remittance had already been checked, whereas these
        // cases must be turned away before that.
        EXPECT_FALSE(s.err.contains(QStringLiteral(": aviso: "))) << c.nombre << ": " << s.err.toStdString();
        if (!c.salida.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.salida)) << c.nombre;
        }
    }
    EXPECT_EQ(LeerBytes(a), antes);
    // Catches outputs under names that no case foresaw, such as one derived from an input or a
    // temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << "only a, b and NOTAS";
}

TEST_F(q19Xml, ARemittanceWithAnErrorIsNeverWritten)
{
    // b's debit has an account that is no IBAN: the merge is fine, the check is not.
    QByteArrayList malas = RemesaSimple({1}, QStringLiteral("b"));
    // malas holds 01, 02, the debit b1 and the totals, so index 2 is the debit. Its other fields
    // stay as they were, which leaves the account as the thing to complain about.
    Q19::Escribir(malas[2], Q19::R03::CuentaDeudor, QStringLiteral("ES0000000000000000000000"));
    const QString mala = EscribirRemesa(dir.path(), QStringLiteral("mala.q19"), malas);
    const QString viejo = Ruta("junta.xml");
    {
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-o"), Ruta("junta"), a, mala});
    EXPECT_EQ(s.codigo, 1);
    // b1 is line 5 of the merged remittance, but line 3 of the file given: that is
    // where the user must look.
    EXPECT_TRUE(s.err.contains(mala + QStringLiteral(":3: error: "))) << s.err.toStdString();
    // The XML is what would have been written, not what is wrong, so no finding may give it as the
    // place. It is named once, in the closing line.
    EXPECT_FALSE(s.err.contains(viejo + u':')) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("IBAN"))) << s.err.toStdString();
    // The leading line break proves that the notice stands on a line of its own, after the
    // findings, and endsWith that nothing follows it.
    EXPECT_TRUE(s.err.endsWith(QStringLiteral("\nq19: no se ha escrito ") + viejo + u'\n'))
        << s.err.toStdString();
    EXPECT_TRUE(s.out.isEmpty());
    EXPECT_EQ(LeerBytes(viejo), QByteArray("anterior"));
    // The pattern has a star after .xml too, so a temporary file with something added to the final
    // name is caught as well as a second document.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.xml*")}, QDir::Files),
              QStringList{QStringLiteral("junta.xml")});
}

TEST_F(q19Xml, AnotherCreditorNeedsForzarAsInUnir)
{
    if (esquema.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    QByteArrayList otra = RemesaSimple({700}, QStringLiteral("c"));
    const QString id = IdentificadorAcreedor(CifConControl(u'B', QStringLiteral("7654321")));
    // The identifier stands in the 02 and again in the 04 and 05, so it is changed in all three
    // kinds. Otherwise the file would contradict itself and could be refused for that instead of
    // for differing from a. One field, that of R04, serves for both totals.
    for (QByteArray &l : otra) {
        if (Q19::TipoDe(l) == QByteArrayView("02"))
            Q19::Escribir(l, Q19::R02::IdAcreedor, QStringView(id.leftJustified(35)));
        else if (Q19::TipoDe(l) == QByteArrayView("04") || Q19::TipoDe(l) == QByteArrayView("05"))
            Q19::Escribir(l, Q19::R04::IdAcreedor, QStringView(id.leftJustified(35)));
    }
    const QString c = EscribirRemesa(dir.path(), QStringLiteral("c.q19"), otra);

    Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-o"), Ruta("junta"), a, c});
    EXPECT_EQ(s.codigo, 1);
    // The refusal has to mention the option that lifts it, so that the user learns of it from the
    // message itself.
    EXPECT_TRUE(s.err.contains(QStringLiteral("--forzar"))) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("junta.xml")));

    s = Orden({QStringLiteral("xml"), QStringLiteral("--forzar"), QStringLiteral("-o"), Ruta("junta"), a, c});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const MensajeLeido m = Leido(Ruta("junta.xml"));
    EXPECT_EQ(m.transacciones, QStringLiteral("3"));
    // 45.00 + 19.99 + 7.00 = 71.99: with --forzar the debit of the other creditor is counted in
    // the same message.
    EXPECT_EQ(m.suma, QStringLiteral("71.99"));
}

TEST_F(q19Xml, LinesCitedInAFindingAreThoseOfTheInputFiles)
{
    // Each case is merged after `a` (01, 02, a1, a2, 04, 05, 99): a line the text cites is
    // the line of the file given, worded "A.Q19:3" when it is in another file.
    QByteArrayList mismo = RemesaSimple({100, 100, 100}, QStringLiteral("r"));
    Q19::Escribir(mismo[3], Q19::R03::Referencia, QStringView(QStringLiteral("r1").leftJustified(35)));
    Q19::Escribir(mismo[4], Q19::R03::RefMandato, QStringView(QStringLiteral("M-r1").leftJustified(35)));
    QByteArrayList suelto = RemesaSimple({100}, QStringLiteral("c"));
    suelto.insert(4, QByteArray(Registro02()).left(19)); // a heading cut short, after the 04
    const struct {
        const char *nombre;
        QByteArrayList lineas;
        QStringList esperados; // each "LÍNEA|TEXT'S END", the file being the case's
    } casos[] = {
        {"mismo.q19",
         mismo,
         {QStringLiteral("4|repetida (ya en la línea 3)"),
          QStringLiteral("5|con el mismo importe que en la línea 3: ¿adeudo duplicado?")}},
        {"otro.q19", RemesaSimple({100}, QStringLiteral("a")), {QStringLiteral("3|repetida (ya en la A:3)")}},
        {"suelto.q19", suelto, {QStringLiteral("0|distinto del acreedor que cierra, ES11000B1 (línea 5)")}},
    };
    for (const auto &c : casos) {
        const QString f = EscribirRemesa(dir.path(), QString::fromLatin1(c.nombre), c.lineas);
        // --forzar keeps a difference of creditor from ending the run before the findings are
        // told. The exit code is left unchecked, since what matters here is the wording.
        const Salida s = Orden(
            {QStringLiteral("xml"), QStringLiteral("--forzar"), QStringLiteral("-o"), Ruta("junta"), a, f});
        const QStringList dichas = s.err.split(u'\n', Qt::SkipEmptyParts);
        for (QString e : c.esperados) {
            e.replace(QStringLiteral("A:"), a + u':');
            const QString linea = e.section(u'|', 0, 0), fin = e.section(u'|', 1);
            // Just the start, "file:line:", and the end of a message are fixed; the kind of
            // finding and the words between them may change without breaking the test.
            const bool visto = std::any_of(dichas.begin(), dichas.end(), [&](const QString &l) {
                return l.startsWith(f + u':' + linea + u':') && l.endsWith(fin);
            });
            EXPECT_TRUE(visto) << c.nombre << ": " << e.toStdString() << "\n" << s.err.toStdString();
        }
    }
}

TEST(Procedencia, EachMergedLineIsFoundInTheFileItCameFrom)
{
    // Two files of one creditor: the merge keeps the first 01 and 02, drops the
    // second's, and writes its own totals.
    const QByteArrayList a = RemesaSimple({100, 200}, QStringLiteral("a"));
    const QByteArrayList b = RemesaSimple({300}, QStringLiteral("b"));
    // Put together by hand, as a merge would leave it: four lines of a, the debit of b and three
    // totals that occur in neither input.
    const QByteArrayList unidas{
        a[0], a[1], a[2], a[3], b[2], QByteArray("04 nuevo"), QByteArray("05 nuevo"), QByteArray("99 nuevo")};
    const QList<Q19::Procedencia> p = Q19::Procedencias(unidas, {a, b});
    const QList<std::pair<qsizetype, qsizetype>> esperado{{0, 1}, {0, 2},  {0, 3},  {0, 4},
                                                          {1, 3}, {-1, 0}, {-1, 0}, {-1, 0}};
    ASSERT_EQ(p.size(), esperado.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].fuente, esperado[i].first) << i;
        EXPECT_EQ(p[i].linea, esperado[i].second) << i;
    }
    QList<Q19::Hallazgo> h(3);
    h[0].linea = 5;
    h[1].linea = 7;
    h[2].linea = 0;
    Q19::Reubicar(h, p, {QStringLiteral("a.q19"), QStringLiteral("b.q19")});
    // Eight characters cover exactly "b.q19:3:", so the place is compared and the rest of the text
    // is left open.
    EXPECT_EQ(Q19::TextoHallazgo(h[0]).left(8), QStringLiteral("b.q19:3:"));
    EXPECT_EQ(Q19::TextoHallazgo(h[1]).left(8), QStringLiteral("b.q19:0:"));
    EXPECT_EQ(Q19::TextoHallazgo(h[2]).left(8), QStringLiteral("a.q19:0:"));
}
