#pragma once
// Answers modal boxes for window tests. Arm it before the call that opens the box:
//
//   ResponderBox r("Si");                  // press "Si" on the next modal box
//   ResponderBox r({"No", "Aceptar"});     // one answer for each of the next boxes
//   ResponderBox r(Respuesta::Tecla(Qt::Key_Return));   // Enter on the focused button
//   int c = MyMsgBox(...);
//   r.Vistas()[0].mensaje ...              // what the box showed
//
// Every modal window that opens (a MyBox, a QMessageBox, any QDialog) is caught when
// it is shown; its content is recorded and the answer given once the box's own event
// loop runs. Without a fitting button the box is closed (reject, or the next answer)
// so a test never hangs; the failure shows in Vistas()/Fallos().
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

struct Respuesta {
    QString boton; // caption to press ("&" ignored)
    int tecla = 0; // or a key sent to the focused widget
    Respuesta(const char *b) : boton(QString::fromUtf8(b)) {}
    Respuesta(const QString &b) : boton(b) {}
    static Respuesta Tecla(int k)
    {
        Respuesta r{QString()};
        r.tecla = k;
        return r;
    }
};

// What a box showed when it opened.
struct CajaVista {
    QString clase; // "MyBox", "QMessageBox", or the dialog's class name
    QString titulo;
    QString mensaje;     // MyBox: the message label; QMessageBox: its text
    int icono = 0;       // MyBox: icon number; QMessageBox: its QMessageBox::Icon
    QStringList botones; // visible captions, left to right
    QString foco;        // caption of the focused button
    QString pulsado;     // caption pressed (or the key's name)
};

class ResponderBox : public QObject {
    Q_OBJECT
public:
    explicit ResponderBox(std::vector<Respuesta> respuestas);
    ResponderBox(const Respuesta &r) : ResponderBox(std::vector<Respuesta>{r}) {}
    ResponderBox(const char *b) : ResponderBox(std::vector<Respuesta>{Respuesta(b)}) {}
    ~ResponderBox() override;

    const std::vector<CajaVista> &Vistas() const { return vistas; }
    QStringList Fallos() const { return fallos; }
    bool Agotado() const { return siguiente >= respuestas.size(); }

    // The content of a box, as a user would read it.
    static CajaVista Leer(QWidget *caja);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void atender(QWidget *caja);
    std::vector<Respuesta> respuestas;
    size_t siguiente = 0;
    std::vector<CajaVista> vistas;
    QStringList fallos;
};
