#include "EnModal.h"
#include "VigiaCajas.h"

#include "dialogs/MyBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace {
constexpr int EsperaMaxima = 15000; // ms without progress before the net closes a window
}

EnModal::EnModal(std::vector<Accion> a) : acciones(std::move(a))
{
    qApp->installEventFilter(this);
    desdeUltima.start();
    vigia.setInterval(200);
    connect(&vigia, &QTimer::timeout, this, &EnModal::vigilar);
    vigia.start();
}

EnModal::~EnModal()
{
    qApp->removeEventFilter(this);
}

bool EnModal::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::WindowActivate && obj == pendiente)
        pendiente = nullptr;
    if (ev->type() == QEvent::Show && obj->isWidgetType() && siguiente < acciones.size()) {
        auto *w = static_cast<QWidget *>(obj);
        if (w->isWindow() && w->isModal()) {
            const size_t n = siguiente++;
            pendiente = w;
            VigiaCajas::Atendida(w);
            QTimer::singleShot(0, this, [this, n, v = QPointer<QWidget>(w)] {
                // The window system activates a new window a little later; focus
                // events, and so the fields' behaviour, only follow from then on. A
                // window shown again may still count as active from its last use, so
                // wait for the activation itself.
                QElapsedTimer t;
                t.start();
                while (v && v->isVisible() && pendiente == v && t.elapsed() < 500)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                pendiente = nullptr;
                desdeUltima.restart();
                if (v && v->isVisible())
                    acciones[n](v);
                desdeUltima.restart();
            });
        }
    }
    return QObject::eventFilter(obj, ev);
}

void EnModal::vigilar()
{
    if (desdeUltima.elapsed() < EsperaMaxima)
        return;
    QWidget *v = QApplication::activeModalWidget();
    if (!v)
        return;
    ++forzadas;
    desdeUltima.restart();
    if (auto *caja = qobject_cast<MyBox *>(v))
        caja->Descargar();
    else if (auto *d = qobject_cast<QDialog *>(v))
        d->done(0);
    else
        v->close();
}
