#pragma once
// The program's pictures are SVG resources; windows show them as square pixmaps.
#include <QPixmap>
#include <QString>

// The SVG at ruta drawn on a transparent square of lado pixels; a null pixmap when
// the picture cannot be read.
QPixmap ImagenSvg(const QString &ruta, int lado);
