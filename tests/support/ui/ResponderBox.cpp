/*
 * Watches the whole application for modal windows being shown and gives each the next answer in
 * the list. The event filter only schedules the work; atender runs later from the event loop,
 * records what Leer sees and then presses a key or a button. Boxes shown after the last answer are
 * left alone.
 */
#include "ResponderBox.h"
#include "VigiaCajas.h"

#include "dialogs/MyBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>

namespace {
QString sinAmpersand(QString t)
{
    return t.remove(u'&');
}

// Buttons may sit in different containers, so positions are mapped to the box before sorting.
// Buttons without text are left out.
QList<QAbstractButton *> botonesVisibles(QWidget *caja)
{
    QList<QAbstractButton *> res;
    const auto todos = caja->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : todos)
        if (b->isVisibleTo(caja) && !b->text().isEmpty())
            res.append(b);
    std::sort(res.begin(), res.end(), [caja](QAbstractButton *a, QAbstractButton *b) {
        return a->mapTo(caja, QPoint(0, 0)).x() < b->mapTo(caja, QPoint(0, 0)).x();
    });
    return res;
}
} // namespace

ResponderBox::ResponderBox(std::vector<Respuesta> r) : respuestas(std::move(r))
{
    qApp->installEventFilter(this);
    // A box already open has had its Show event before the filter existed, so it is picked up
    // here.
    if (QWidget *ya = QApplication::activeModalWidget()) {
        VigiaCajas::Atendida(ya);
        QTimer::singleShot(0, this, [this, c = QPointer<QWidget>(ya)] {
            if (c)
                atender(c);
        });
    }
}

ResponderBox::~ResponderBox()
{
    qApp->removeEventFilter(this);
}

bool ResponderBox::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::Show && obj->isWidgetType()) {
        auto *w = static_cast<QWidget *>(obj);
        if (w->isWindow() && w->isModal() && !Agotado()) {
            VigiaCajas::Atendida(w);
            // Answer from inside the box's own loop, after it has settled.
            QTimer::singleShot(0, this, [this, c = QPointer<QWidget>(w)] {
                // The box may have been closed or destroyed before the timer fires; it then uses
                // up no answer.
                if (c && c->isVisible())
                    atender(c);
            });
        }
    }
    return QObject::eventFilter(obj, ev);
}

CajaVista ResponderBox::Leer(QWidget *caja)
{
    CajaVista v;
    v.clase = QString::fromLatin1(caja->metaObject()->className());
    v.titulo = caja->windowTitle();
    if (auto *mb = qobject_cast<MyBox *>(caja)) {
        v.mensaje = mb->Mensaje->text();
        v.icono = mb->IconoActual();
    } else if (auto *qm = qobject_cast<QMessageBox *>(caja)) {
        v.mensaje = qm->text();
        v.icono = int(qm->icon());
    } else if (auto *l = caja->findChild<QLabel *>()) {
        v.mensaje = l->text();
    }
    for (QAbstractButton *b : botonesVisibles(caja))
        v.botones << sinAmpersand(b->text());
    if (auto *f = qobject_cast<QAbstractButton *>(caja->focusWidget()))
        v.foco = sinAmpersand(f->text());
    return v;
}

// Checks Agotado again because several boxes can be scheduled before the last answer is taken.
void ResponderBox::atender(QWidget *caja)
{
    if (Agotado())
        return;
    const Respuesta r = respuestas[siguiente++];
    CajaVista v = Leer(caja);
    if (r.tecla != 0) {
        v.pulsado = QKeySequence(r.tecla).toString();
        // The record is stored before the key or click, since either may close the box or open
        // another that is answered from within this call; Vistas thus keeps the order of
        // answering.
        vistas.push_back(v);
        QWidget *destino = caja->focusWidget() ? caja->focusWidget() : caja;
        QTest::keyClick(destino, static_cast<Qt::Key>(r.tecla));
        return;
    }
    for (QAbstractButton *b : botonesVisibles(caja)) {
        // A button "&Si" matches the answer "Si". Disabled buttons are passed over, and of equal
        // captions the leftmost wins.
        if (sinAmpersand(b->text()) == r.boton && b->isEnabled()) {
            v.pulsado = r.boton;
            vistas.push_back(v);
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    // The answer is used up even without a match, and pulsado stays empty in the record.
    vistas.push_back(v);
    fallos << QStringLiteral("sin botón \"%1\" en la caja \"%2\"").arg(r.boton, v.mensaje);
    // Never leave a test hanging on a box nobody can answer.
    VigiaCajas::Cerrar(caja);
}
