// The print surface's own shortcuts against the plain way: a cut found from the
// characters' advances is the one that measuring every length gives, a text said to
// fit without measuring does fit, an amount summed from its characters is as wide as
// measured whole, and borders
// drawn as a page's lines look like every cell's rectangle drawn on its own.
#include "ImprimirQt.h"
#include "listing/SuperficieImpresora.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The longest start (or end) that fits, by measuring every length from the longest.
qsizetype CabenMidiendoTodo(const Superficie &s, const QString &texto, double ancho, bool desdeDerecha,
                            double &anchoTexto)
{
    for (qsizetype k = texto.size() - 1; k > 0; --k) {
        anchoTexto = s.AnchoTexto(desdeDerecha ? texto.right(k) : texto.left(k));
        if (anchoTexto <= ancho)
            return k;
    }
    anchoTexto = 0;
    return 0;
}

// A page of grey by the rows of pdftoppm, one byte a pixel.
QByteArray Gris(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("150"),
                                         QStringLiteral("-singlefile"), pdf});
    p.waitForFinished(60000);
    const QByteArray pgm = p.readAllStandardOutput();
    // P5, size and depth, each on a line of its own
    qsizetype i = 0;
    for (int linea = 0; linea < 3 && i >= 0; ++linea)
        i = pgm.indexOf('\n', i) + 1;
    return i > 0 ? pgm.mid(i) : QByteArray();
}

QPdfWriter *NuevoPdf(const QString &ruta)
{
    auto *pdf = new QPdfWriter(ruta);
    pdf->setResolution(1200);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    pdf->setPageMargins(QMarginsF());
    return pdf;
}
} // namespace

TEST(SuperficieImpresora, CorteComoMidiendoCadaLargo)
{
    QTemporaryDir dir;
    std::unique_ptr<QPdfWriter> pdf(NuevoPdf(dir.filePath(QStringLiteral("c.pdf"))));
    SuperficieImpresora s(*pdf);
    ASSERT_TRUE(s.Valida());
    // Pairs that move closer (AV, To, P.), ligatures (fi, ffl), letters beyond ASCII.
    const QStringList textos{QStringLiteral("AVATAR WAVY TOYOTA P.T.V. Y.L."),
                             QStringLiteral("office fluffy finish affluent"),
                             QStringLiteral("MUÑOZ ÁLVAREZ, IÑIGO Y GÜELL ÇA"),
                             QStringLiteral("CUOTA MENSUAL DE ENERO DE 2026 CURSO"),
                             QStringLiteral("1.234.567,89"),
                             QStringLiteral("iiiiiiiiiiWWWWWWWWWW")};
    struct Fuente {
        const char *nombre;
        bool negrita, cursiva;
        double puntos;
    } fuentes[] = {{"MS Sans Serif", false, false, 8},
                   {"MS Sans Serif", true, false, 9.6},
                   {"Times New Roman", false, true, 11},
                   {"Courier New", false, false, 8}};
    for (const Fuente &f : fuentes) {
        s.PonerNombreFuente(QString::fromLatin1(f.nombre));
        s.PonerNegrita(f.negrita);
        s.PonerCursiva(f.cursiva);
        s.PonerTamanoFuente(f.puntos);
        for (const QString &t : textos) {
            const double entero = s.AnchoTexto(t);
            for (int paso = 0; paso < 72; ++paso) {
                const double ancho = entero * paso / 60.0;
                if (s.CabeSinMedir(t, ancho)) {
                    EXPECT_LE(entero, ancho) << f.nombre << " " << t.toStdString();
                }
                if (ancho >= entero)
                    continue;
                for (bool derecha : {false, true}) {
                    double esperado = 0, hallado = entero;
                    const qsizetype k = CabenMidiendoTodo(s, t, ancho, derecha, esperado);
                    EXPECT_EQ(s.CabenHasta(t, hallado, ancho, derecha), k)
                        << f.nombre << " " << t.toStdString() << " ancho " << ancho
                        << (derecha ? " por la derecha" : "");
                    EXPECT_EQ(hallado, esperado) << f.nombre << " " << t.toStdString() << " ancho " << ancho;
                }
            }
        }
    }
    EXPECT_TRUE(s.Terminar());
}

// An amount's width is summed from its characters' advances where the font allows it:
// to the bit what shaping the whole text gives.
TEST(SuperficieImpresora, ImportesComoMedidosEnteros)
{
    QTemporaryDir dir;
    std::unique_ptr<QPdfWriter> pdf(NuevoPdf(dir.filePath(QStringLiteral("i.pdf"))));
    SuperficieImpresora s(*pdf);
    for (const char *nombre : {"MS Sans Serif", "Times New Roman", "Courier New"}) {
        for (const double puntos : {8.0, 9.6, 7.3}) {
            s.PonerNombreFuente(QString::fromLatin1(nombre));
            s.PonerTamanoFuente(puntos);
            const QFontMetricsF m(s.Fuente(), pdf.get());
            const QString letras = QStringLiteral("ABCDEF");
            const double pixelesPorTwip = m.horizontalAdvance(letras) / s.AnchoTexto(letras);
            for (const char *importe : {"0,00", "1,01", "-7,50", "1.234.567,89", "11.111,11",
                                        "4.747.474.747,47", "90.817.263,54", "--,.", "0"}) {
                const QString t = QString::fromLatin1(importe);
                EXPECT_DOUBLE_EQ(s.AnchoTexto(t), m.horizontalAdvance(t) / pixelesPorTwip)
                    << nombre << ' ' << puntos << ' ' << importe;
            }
        }
    }
    EXPECT_TRUE(s.Terminar());
}

TEST(SuperficieImpresora, BordesComoCadaRectangulo)
{
    // A table of cells, a grey header row among them and a cell that stands apart,
    // on two pages; beside it the same rectangles drawn one by one.
    struct Celda {
        double x1, y1, x2, y2;
        bool gris;
    };
    QList<Celda> celdas;
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c)
            celdas.append(
                {600.0 + c * 1500, 1000.0 + f * 240, 600.0 + (c + 1) * 1500, 1240.0 + f * 240, f == 0});
    celdas.append({2000, 6000, 5000, 6400, false});

    QTemporaryDir dir;
    const QString unidos = dir.filePath(QStringLiteral("unidos.pdf"));
    const QString sueltos = dir.filePath(QStringLiteral("sueltos.pdf"));
    {
        std::unique_ptr<QPdfWriter> pdf(NuevoPdf(unidos));
        SuperficieImpresora s(*pdf);
        for (int pagina = 0; pagina < 2; ++pagina) {
            if (pagina > 0)
                s.NuevaPagina();
            for (const Celda &c : celdas) {
                if (c.gris)
                    s.Rellenar(c.x1, c.y1, c.x2, c.y2, 0xC0C0C0);
                s.Recuadrar(c.x1, c.y1, c.x2, c.y2, 0);
            }
        }
        ASSERT_TRUE(s.Terminar());
    }
    {
        std::unique_ptr<QPdfWriter> pdf(NuevoPdf(sueltos));
        QPainter p(pdf.get());
        const double px = 1200.0 / 1440.0;
        QPen lapiz(Qt::black);
        lapiz.setWidthF(6 * px);
        for (int pagina = 0; pagina < 2; ++pagina) {
            if (pagina > 0)
                pdf->newPage();
            for (const Celda &c : celdas) {
                const QRectF r(QPointF(c.x1 * px, c.y1 * px), QPointF(c.x2 * px, c.y2 * px));
                if (c.gris)
                    p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
                p.setPen(lapiz);
                p.drawRect(r);
            }
        }
        ASSERT_TRUE(p.end());
    }
    const QByteArray a = Gris(unidos), b = Gris(sueltos);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_EQ(a.size(), b.size());
    // Dark in one, with nothing dark within a pixel in the other: a line and a
    // rectangle's side at the same place may fall on neighbouring pixels.
    const qsizetype ancho = 1240; // A4 at 150 dpi
    const auto oscuro = [ancho](const QByteArray &g, qsizetype i) {
        for (qsizetype dy = -1; dy <= 1; ++dy)
            for (qsizetype dx = -1; dx <= 1; ++dx) {
                const qsizetype j = i + dy * ancho + dx;
                if (j >= 0 && j < g.size() && uchar(g[j]) < 128)
                    return true;
            }
        return false;
    };
    qsizetype distintos = 0, oscuros = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        oscuros += uchar(b[i]) < 128;
        distintos += (uchar(a[i]) < 128 && !oscuro(b, i)) || (uchar(b[i]) < 128 && !oscuro(a, i));
    }
    EXPECT_GT(oscuros, 1000) << "the rectangles are on the page";
    EXPECT_EQ(distintos, 0);
}
