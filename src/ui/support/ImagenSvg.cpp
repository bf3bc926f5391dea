/*
 * Draws an SVG into a square pixmap, stretching a picture of other proportions to fill it.
 */
#include "ImagenSvg.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap ImagenSvg(const QString &ruta, int lado)
{
    QSvgRenderer svg(ruta);
    if (lado <= 0 || !svg.isValid())
        return {};
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, lado, lado));
    return px;
}
