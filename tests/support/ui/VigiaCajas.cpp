/*
 * Watches the whole application for modal windows through one event filter on qApp. Showing such a
 * window starts a one-shot timer; when it fires, Mirar fails the test and closes the window,
 * unless it is gone, hidden, claimed through Atendida or shown again since. Instalar needs an
 * existing QApplication, and until it has run Atendida does nothing.
 */
#include "VigiaCajas.h"
#include "ResponderBox.h"

#include "dialogs/MyBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

namespace VigiaCajas {
namespace {
class Vigia : public QObject {
public:
    explicit Vigia(int espera) : m_espera(espera) { qApp->installEventFilter(this); }

    void Atender(QWidget *caja) { m_atendidas.insert(caja); }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::Show && obj->isWidgetType()) {
            auto *w = static_cast<QWidget *>(obj);
            if (w->isWindow() && w->isModal()) {
                // Shown again (a box kept and reused): a fresh chance for helpers.
                m_atendidas.remove(w);
                // Numbers the showings so that an old timer is ignored: with a wait of 5000 ms, a
                // box closed and shown again at 3000 ms has count 2 when the timer of showing 1
                // fires.
                const int vez = ++m_veces[w];
                QTimer::singleShot(m_espera, this, [this, vez, c = QPointer<QWidget>(w)] { Mirar(c, vez); });
            }
        } else if (ev->type() == QEvent::Destroy) {
            // The address serves only as a key; dropping it keeps a later widget at the same
            // address from inheriting a claim or a count.
            m_atendidas.remove(static_cast<QWidget *>(obj));
            m_veces.remove(static_cast<QWidget *>(obj));
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    void Mirar(QWidget *caja, int vez)
    {
        if (!caja || !caja->isVisible() || m_atendidas.contains(caja) || m_veces.value(caja) != vez)
            return;
        ADD_FAILURE() << "una caja que nadie esperaba sigue abierta tras " << m_espera
                      << " ms: " << Describir(caja).toStdString();
        Cerrar(caja);
    }

    int m_espera;
    QSet<QWidget *> m_atendidas;
    QHash<QWidget *, int> m_veces;
};

Vigia *g_vigia = nullptr;
} // namespace

void Instalar(int espera)
{
    if (!g_vigia)
        g_vigia = new Vigia(espera);
}

void Atendida(QWidget *caja)
{
    if (g_vigia && caja)
        g_vigia->Atender(caja);
}

void Cerrar(QWidget *caja)
{
    if (auto *mb = qobject_cast<MyBox *>(caja))
        mb->Descargar();
    else if (auto *d = qobject_cast<QDialog *>(caja))
        d->reject();
    else
        caja->close();
}

QString Describir(QWidget *caja)
{
    const CajaVista v = ResponderBox::Leer(caja);
    return QStringLiteral("%1 «%2»: «%3» [%4]").arg(v.clase, v.titulo, v.mensaje, v.botones.join(u'|'));
}
} // namespace VigiaCajas
