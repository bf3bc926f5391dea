#pragma once
// A drawing panel that holds one line of text drawn centred, like a banner. The text
// is kept, not painted over: drawing again replaces it, so a banner never shows two
// texts on top of each other.
#include <QWidget>

class PanelTexto : public QWidget {
    Q_OBJECT
public:
    explicit PanelTexto(QWidget *padre = nullptr);

    void Limpiar();
    void Dibujar(const QString &texto);
    QString Texto() const { return texto; }
    // Top-left corner of the text as last painted, in pixels of the panel.
    QPoint Origen() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QString texto;
};
