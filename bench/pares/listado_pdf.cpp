// The peer of "q19 listado": a bare QPdfWriter program that reads a remittance and
// draws the same rows (name, amount, IBAN, concept in bordered cells, a grey header
// row on every page, a page header, the total row and a summary) on A4 at the same
// resolution and with the same row height, so it fills the same number of pages.
// It holds no more than the record it draws.
//     listado_pdf REMESA.Q19 SALIDA.pdf
#include "Textos.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {
constexpr Qt::Alignment Alineaciones[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft};
} // namespace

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
    QFont fuente(QStringLiteral("Sans Serif"));
    fuente.setPointSizeF(8);
    QFont cabecera = fuente;
    cabecera.setPointSizeF(8 * 1.2);
    QPen lapiz(Qt::black);
    lapiz.setWidthF(6 * Px);
    p.setPen(lapiz);

    double x0 = 0;
    for (double a : Anchos)
        x0 += a;
    x0 = (AnchoPagina - x0) / 2;
    auto celdas = [&](double y, const QString(&t)[4], bool gris) {
        double x = x0;
        for (int c = 0; c < 4; ++c) {
            const QRectF r(x * Px, y * Px, Anchos[c] * Px, Fila * Px);
            if (gris)
                p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
            p.drawRect(r);
            p.drawText(r, Alineaciones[c] | Qt::AlignVCenter, t[c]);
            x += Anchos[c];
        }
    };

    int pagina = 1, filas = 0;
    qint64 suma = 0;
    double y = 0;
    // One record at a time, as it is read.
    while (!entrada.atEnd()) {
        const QByteArray r = entrada.readLine();
        if (r.size() < 600 || !r.startsWith("03") || r.mid(6, 4) != "3003")
            continue;
        if (y == 0) {
            p.setFont(cabecera);
            p.drawText(QPointF(0, 200 * Px), QStringLiteral("Fecha 01/01/2026"));
            p.drawText(QPointF(AnchoPagina / 2 * Px, 200 * Px), QStringLiteral("ACREEDOR"));
            p.drawText(QPointF((AnchoPagina - 1000) * Px, 200 * Px),
                       QStringLiteral("Página ") + QString::number(pagina));
            p.drawText(QPointF(AnchoPagina / 2 * Px, 400 * Px), QStringLiteral("Remesa al Cobro"));
            p.setFont(fuente);
            const QString titulos[4] = {QStringLiteral("Nombre"), QStringLiteral("Importe"),
                                        QStringLiteral("IBAN"), QStringLiteral("Concepto")};
            celdas(Inicio, titulos, true);
            y = Inicio + Fila;
        }
        const qint64 centimos = r.mid(88, 11).toLongLong();
        suma += centimos;
        ++filas;
        const QString fila[4] = {Campo(r, 119, 70), Euros(centimos), Iban(Campo(r, 404, 34)),
                                 Campo(r, 442, 140).left(40)};
        celdas(y, fila, false);
        y += Fila;
        if (y + Fila + Reserva > AltoPagina) {
            pdf.newPage();
            ++pagina;
            y = 0;
        }
    }
    const QString total[4] = {QStringLiteral("Total"), Euros(suma), QString(), QString()};
    celdas(y, total, false);
    p.drawText(QPointF(x0 * Px, (y + 600) * Px), QStringLiteral("Total: ") + Euros(suma) +
                                                     QStringLiteral(" €   (") + QString::number(filas) +
                                                     QStringLiteral(" recibos)"));
    return p.end() ? 0 : 1;
}
