// The first peer of "q19 listado": a bare QPdfWriter program that reads a remittance
// and draws the listing's texts (page header, column titles, each debit's name,
// amount, IBAN and concept, the total row and the summary) with drawText(QPointF),
// no borders, no fills and no measuring: a name or a concept is cut to the
// characters its column holds at the font's average width. Same paper, resolution,
// faces, font size and row height as the listing, so it fills the same pages. It
// holds no more than the record it draws.
//     listado_textos REMESA.Q19 SALIDA.pdf
#include "Textos.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

using namespace Textos;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFile entrada;
    const std::unique_ptr<QPdfWriter> salida = Abrir(argc, argv, entrada);
    if (!salida)
        return 1;
    QPdfWriter &pdf = *salida;
    QPainter p(&pdf);
    QFont fuente;
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    fuente.setPointSizeF(8);
    QFont cabecera = fuente;
    cabecera.setPointSizeF(8 * 1.2);
    const double ascenso = QFontMetricsF(fuente, &pdf).ascent();
    const double media = QFontMetricsF(fuente, &pdf).averageCharWidth() / Px;
    const qsizetype letrasNombre = qsizetype(Anchos[0] / media),
                    letrasConcepto = qsizetype(Anchos[3] / media);

    double x0 = 0;
    for (double a : Anchos)
        x0 += a;
    x0 = (AnchoPagina - x0) / 2;
    auto fila = [&](double y, const QString(&t)[4]) {
        double x = x0;
        for (int c = 0; c < 4; ++c) {
            p.drawText(QPointF(x * Px, y * Px + ascenso), t[c]);
            x += Anchos[c];
        }
    };

    int pagina = 1, filas = 0;
    qint64 suma = 0;
    double y = 0;
    // One record at a time, as it is read.
    while (!entrada.atEnd()) {
        const QByteArray r = entrada.readLine();
        if (r.size() < 600 || !r.startsWith("03"))
            continue;
        if (y == 0) {
            p.setFont(cabecera);
            p.drawText(QPointF(0, 40 * Px + ascenso), QStringLiteral("Fecha 01/01/2026"));
            p.drawText(QPointF(AnchoPagina / 2 * Px, 40 * Px + ascenso), QStringLiteral("ACREEDOR"));
            p.drawText(QPointF((AnchoPagina - 1000) * Px, 40 * Px + ascenso),
                       QStringLiteral("Página ") + QString::number(pagina));
            p.drawText(QPointF(AnchoPagina / 2 * Px, 240 * Px + ascenso), QStringLiteral("Remesa al Cobro"));
            p.setFont(fuente);
            const QString titulos[4] = {QStringLiteral("Nombre"), QStringLiteral("Importe"),
                                        QStringLiteral("IBAN"), QStringLiteral("Concepto")};
            fila(Inicio, titulos);
            y = Inicio + Fila;
        }
        const qint64 centimos = r.mid(88, 11).toLongLong();
        suma += centimos;
        ++filas;
        const QString textos[4] = {Campo(r, 119, 70).left(letrasNombre), Euros(centimos),
                                   Iban(Campo(r, 404, 34)), Campo(r, 442, 140).left(40).left(letrasConcepto)};
        fila(y, textos);
        y += Fila;
        if (y + Fila + Reserva > AltoPagina) {
            pdf.newPage();
            ++pagina;
            y = 0;
        }
    }
    const QString total[4] = {QStringLiteral("Total"), Euros(suma), QString(), QString()};
    fila(y, total);
    const char *resumen[] = {"Emisor:", "Fichero:", "Envío:", "Emisión:", "Cuenta:"};
    for (const char *linea : resumen) {
        y += Fila;
        p.drawText(QPointF(x0 * Px, (y + 600) * Px), QString::fromUtf8(linea));
    }
    p.drawText(QPointF(x0 * Px, (y + 840) * Px), QStringLiteral("Total: ") + Euros(suma) +
                                                     QStringLiteral(" €   (") + QString::number(filas) +
                                                     QStringLiteral(" recibos)"));
    return p.end() ? 0 : 1;
}
