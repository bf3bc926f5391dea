// The listing printed through QPrinter into a real PDF, read back as text.
#include "ImprimirQt.h"
#include "Registros.h"
#include "listing/MotorImpresion.h"
#include "listing/Rejilla.h"
#include "listing/SuperficieImpresora.h"
#include "workbench/Listado.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Runs a tool to its end and returns its standard output as UTF-8 text. A tool that cannot start
// or has not finished after 60 seconds gives a null string, so callers see it as missing text
// rather than as an error of its own.
QString Ejecutar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext with the layout kept, of one page or of all (pagina 0).
QString TextoPdf(const QString &pdf, int pagina = 0)
{
    // The layout option keeps the cells of one printed row on one line of text. The final dash
    // makes pdftotext write to standard output, which is where Ejecutar reads.
    QStringList a{QStringLiteral("-layout")};
    if (pagina > 0)
        a << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
          << QString::number(pagina);
    return Ejecutar(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
}

// Reads the count from pdfinfo's "Pages:" line: the 6 characters of the label are skipped, the
// rest of that line is trimmed and converted. Without such a line the answer is 0, which fails the
// callers' page checks.
int Paginas(const QString &pdf)
{
    const QString info = Ejecutar(QStringLiteral("pdfinfo"), {pdf});
    const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? 0 : info.mid(i + 6).section(u'\n', 0, 0).trimmed().toInt();
}

bool ImprimirPdf(const QString &pdf, const QByteArrayList &lineas, bool referencia,
                 QPageLayout::Orientation o)
{
    // Format, file, paper and orientation are all set before the surface is built on the printer.
    // The surface already knows on construction whether its file can be written, so later settings
    // would come too late.
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setPageOrientation(o);
    Rejilla visor(QStringLiteral("VisorPrt"));
    const DatosListado datos = PrepararListado(visor, lineas, referencia);
    // Declared after the printer, so it is destroyed first and does not outlive the device it
    // draws on.
    SuperficieImpresora s(impresora);
    return s.Valida() && ImprimirListado(s, visor, datos, QStringLiteral("/DATOS/ENERO.Q19"));
}

// Builds a remittance of n debtors in two passes: RemesaSimple makes the records from the amounts,
// then each listable one is replaced by a record with its own name and reference. Debtor 3 gets
// 3702 cents, printed as 37,02, the name DEUDOR 003 MUÑOZ and REF3.
QByteArrayList Deudores(int n)
{
    QList<qint64> importes;
    for (int i = 1; i <= n; ++i)
        importes << i * 1234;
    QByteArrayList lineas = RemesaSimple(importes);
    int k = 0;
    for (QByteArray &l : lineas) {
        // Records that are not listed debits stay as RemesaSimple made them and do not advance k,
        // so the names run from 1 without gaps.
        if (!Q19::EsAdeudoListable(l))
            continue;
        ++k;
        // The same k * 1234 as in the first pass, so the replaced records still add up to the
        // amounts the remittance was built with.
        l = Registro03()
                .importe(k * 1234)
                .nombre(QStringLiteral("DEUDOR %1 MUÑOZ").arg(k, 3, 10, QLatin1Char('0')))
                .referencia(QStringLiteral("REF%1").arg(k))
                .bytes();
    }
    return lineas;
}
} // namespace

TEST(ListadoPdf, TituloFilasTotalYResumen)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    ASSERT_TRUE(ImprimirPdf(pdf, Deudores(3), true, QPageLayout::Portrait));
    const QString texto = TextoPdf(pdf);
    // The amounts are 12,34, 24,68 and 37,02, which add up to the 74,04 expected in the total row
    // and again in the summary. A missing text does not stop the loop, so one run reports them
    // all.
    for (const char *t : {"Remesa al Cobro",
                          "Página 1",
                          "ACADEMIA DE PRUEBA SL",
                          "Nombre",
                          "Importe",
                          "IBAN",
                          "Concepto",
                          "Referencia",
                          "DEUDOR 001 MUÑOZ",
                          "12,34",
                          "DEUDOR 003 MUÑOZ",
                          "37,02",
                          "IBAN ES79 2100 0813 6101 2345",
                          "CUOTA ENERO 2026",
                          "REF3",
                          "Total",
                          "74,04",
                          "Emisor:",
                          "Fichero:",
                          "/DATOS/ENERO.Q19",
                          "Envío:",
                          "10/01/2026",
                          "Emisión:",
                          "15/01/2026",
                          "Cuenta:",
                          "IBAN ES91 2100 0418 4502 0005 1332",
                          "74,04 €",
                          "(3 recibos)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(TextoFechaCabecera()));
    EXPECT_EQ(Paginas(pdf), 1);

    // Without the reference column its title and values are gone.
    const QString sin = dir.filePath(QStringLiteral("sin.pdf"));
    ASSERT_TRUE(ImprimirPdf(sin, Deudores(3), false, QPageLayout::Portrait));
    const QString t2 = TextoPdf(sin);
    EXPECT_FALSE(t2.contains(QStringLiteral("Referencia")));
    EXPECT_FALSE(t2.contains(QStringLiteral("REF3")));
    // A debtor that is still there shows that the two absences above come from the hidden column
    // and not from an empty text.
    EXPECT_TRUE(t2.contains(QStringLiteral("DEUDOR 003 MUÑOZ")));
}

TEST(ListadoPdf, RemesaLargaPaginaTrasPagina)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("largo.pdf"));
    ASSERT_TRUE(ImprimirPdf(pdf, Deudores(150), false, QPageLayout::Portrait));
    const int paginas = Paginas(pdf);
    // At least three pages, so that there is one in the middle, neither first nor last. It also
    // stops here when Paginas gives 0, as the loop below would then check nothing.
    ASSERT_GE(paginas, 3);
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = TextoPdf(pdf, p);
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1").arg(p))) << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("Remesa al Cobro"))) << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("Concepto"))) << "títulos en la página " << p;
    }
    const QString ultima = TextoPdf(pdf, paginas);
    EXPECT_TRUE(ultima.contains(QStringLiteral("DEUDOR 150 MUÑOZ")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("(150 recibos)")));
    // 150 × 151 / 2 = 11325, times 1234 gives 13975050 cents.
    EXPECT_TRUE(ultima.contains(QStringLiteral("139.750,50"))) << "1234 × (1 + ... + 150) céntimos";
    // Every debtor once, none lost at a page break.
    const QString todo = TextoPdf(pdf);
    // The whole document is searched at once: a count of 0 is a row lost between pages, 2 a row
    // repeated on the next one.
    for (int k = 1; k <= 150; ++k)
        EXPECT_EQ(todo.count(QStringLiteral("DEUDOR %1 MUÑOZ").arg(k, 3, 10, QLatin1Char('0'))), 1) << k;

    // A picture of the first page at 60 dpi, for looking at. Its result is not checked, so it
    // cannot make the test fail.
    Ejecutar(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), pdf, Fixtura::RutaCaptura(QStringLiteral("listado"))});
}

TEST(ListadoPdf, ApaisadoCabeEnUnaHojaMasAncha)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("apaisado.pdf"));
    ASSERT_TRUE(ImprimirPdf(pdf, Deudores(2), true, QPageLayout::Landscape));
    const QString info = Ejecutar(QStringLiteral("pdfinfo"), {pdf});
    // A4 is 595 by 842 points upright; the sides change places when the page is turned.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("DEUDOR 002 MUÑOZ")));
}

TEST(ListadoPdf, FicheroQueNoSePuedeEscribir)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QStringLiteral("/no/existe/carpeta/listado.pdf"));
    SuperficieImpresora s(impresora);
    EXPECT_FALSE(s.Valida());
    // Printing on a surface that is not valid must do no harm, and Terminar must still report the
    // failure afterwards.
    s.Imprimir(0, 0, QStringLiteral("nada"));
    EXPECT_FALSE(s.Terminar());
}

// The page is the paper's size in twips whatever the printer's resolution, and the
// text at its right edge ends at the printable area's right edge.
TEST(ListadoPdf, PaginaEnTwipsDelPapel)
{
    struct Caso {
        QPageLayout::Orientation o;
        // A twip is 1/1440 inch: 210 mm are 11905.5 twips and 297 mm are 16837.8, hence the
        // tolerance of 1 below.
        double ancho, alto;
    } casos[] = {{QPageLayout::Portrait, 11906, 16838}, {QPageLayout::Landscape, 16838, 11906}};
    for (const Caso &c : casos) {
        QTemporaryDir dir;
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
        impresora.setPageSize(QPageSize(QPageSize::A4));
        impresora.setPageOrientation(c.o);
        // In points, the unit pdftotext uses for its boxes, so both can be compared without
        // conversion.
        const QRectF util = impresora.pageRect(QPrinter::Point);
        SuperficieImpresora s(impresora);
        ASSERT_TRUE(s.Valida());
        EXPECT_NEAR(s.Ancho(), c.ancho, 1);
        EXPECT_NEAR(s.Alto(), c.alto, 1);
        const QString t = QStringLiteral("BORDE");
        s.Imprimir(s.Ancho() - s.AnchoTexto(t), 0, t);
        // The file has to be finished before pdftotext opens it.
        ASSERT_TRUE(s.Terminar());
        const QString bbox =
            Ejecutar(QStringLiteral("pdftotext"),
                     {QStringLiteral("-bbox"), dir.filePath(QStringLiteral("p.pdf")), QStringLiteral("-")});
        // Group 2 is the top of the word's box and group 3 its right side. The pattern skips the
        // rest of the tag up to the word itself, so another word's box cannot match.
        const auto m =
            QRegularExpression(
                QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>BORDE"))
                .match(bbox);
        ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
        EXPECT_NEAR(m.captured(3).toDouble(), util.right(), 1.5) << "termina en el borde derecho imprimible";
        EXPECT_NEAR(m.captured(2).toDouble(), util.top(), 3) << "arriba del área imprimible";
    }
}
