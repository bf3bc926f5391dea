/*
 * Keeps one line of text and paints it centred; a change of text schedules a repaint, and painting
 * takes its position from Origen.
 */
#include "PanelTexto.h"

#include <QFontMetrics>
#include <QPainter>

PanelTexto::PanelTexto(QWidget *padre) : QWidget(padre)
{
    setAutoFillBackground(true);
}

void PanelTexto::Limpiar()
{
    texto.clear();
    update();
}

void PanelTexto::Dibujar(const QString &nuevo)
{
    texto = nuevo;
    update();
}

QPoint PanelTexto::Origen() const
{
    const QFontMetrics fm(font());
    // Text wider than the panel starts at a negative x: 140 pixels in 100 gives -20.
    return {(width() - fm.horizontalAdvance(texto)) / 2, (height() - fm.height()) / 2};
}

void PanelTexto::paintEvent(QPaintEvent *)
{
    if (texto.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const QPoint o = Origen();
    // drawText expects the baseline, hence the ascent.
    p.drawText(o.x(), o.y() + fm.ascent(), texto);
}
