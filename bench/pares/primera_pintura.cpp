// Preloaded into a window program (LD_PRELOAD) by bench/comparar.sh: as the
// application object is made, it watches for the first paint of a top-level window
// and ends the event loop right after it, so that a run measures the start up to
// the first picture on the screen. The program itself is not changed. With
// PRIMERA_PINTURA_BIBLIOTECAS set, it prints how many shared objects the process has
// mapped at that moment (this one included).
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
qsizetype Bibliotecas()
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (!mapas.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QSet<QByteArray> vistas;
    for (const QByteArray &linea : mapas.readAll().split('\n')) {
        const QByteArray ruta = linea.mid(linea.indexOf('/'));
        if (linea.contains('/') && ruta.contains(".so"))
            vistas.insert(ruta);
    }
    return vistas.size();
}

class PrimeraPintura : public QObject {
public:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && !visto) {
            auto *w = qobject_cast<QWidget *>(objeto);
            if (w && w->isWindow()) {
                visto = true;
                if (qEnvironmentVariableIsSet("PRIMERA_PINTURA_BIBLIOTECAS"))
                    std::fprintf(stderr, "bibliotecas %lld\n", static_cast<long long>(Bibliotecas()));
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }
    bool visto = false;
};

void Vigilar()
{
    qApp->installEventFilter(new PrimeraPintura);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(Vigilar)
