/*
 * Answers a modal file dialog from within the event loop that the dialog itself runs.
 * ResponderFichero only starts a repeating timer and returns, so it must be called before the
 * dialog opens. The first tick that finds a visible QFileDialog records it in visto, hands it to
 * mirar, accepts or rejects it and then calls despues. visto is held as a plain pointer and has to
 * outlive that answer.
 */
#include "ResponderFichero.h"
#include "VigiaCajas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

namespace Prueba {
namespace {
QStringList nombresListados(QFileDialog *d)
{
    auto *vista = d->findChild<QListView *>(QStringLiteral("listView"));
    if (!vista || !vista->model())
        return {};
    // The file model reads the folder in the background.
    (void)QTest::qWaitFor([&] { return vista->model()->rowCount(vista->rootIndex()) > 0; }, 2000);
    // The wait above ends at the first row, so this gives the others time to arrive. An empty
    // folder uses up the whole 2000 ms and yields an empty list.
    QTest::qWait(50);
    QStringList nombres;
    const QModelIndex raiz = vista->rootIndex();
    for (int i = 0; i < vista->model()->rowCount(raiz); ++i)
        nombres.append(vista->model()->index(i, 0, raiz).data().toString());
    nombres.sort(Qt::CaseInsensitive);
    return nombres;
}
} // namespace

void ResponderFichero(const QString &elegir, DialogoVisto *visto, std::function<void(QFileDialog *)> mirar,
                      std::function<void()> despues)
{
    auto *reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, reloj, [=] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before anything else because nombresListados runs the event loop, where another
        // tick would answer the same dialog twice.
        reloj->stop();
        reloj->deleteLater();
        VigiaCajas::Atendida(d);
        if (visto) {
            visto->abierto = true;
            visto->titulo = d->windowTitle();
            visto->carpeta = d->directory().absolutePath();
            if (auto *tipos = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < tipos->count(); ++i)
                    visto->filtros.append(tipos->itemText(i));
            if (auto *nombre = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                visto->nombreInicial = nombre->text();
            visto->listados = nombresListados(d);
        }
        if (mirar)
            mirar(d);
        if (elegir.isEmpty()) {
            d->reject();
        } else {
            // Typed into the name field, as a user does.
            if (auto *nombre = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                nombre->setText(elegir);
            // QFileDialog makes accept() protected while QDialog has it public; as it is virtual,
            // the call still reaches the file dialog's version.
            static_cast<QDialog *>(d)->accept(); // the dialog's own accept
        }
        if (despues)
            despues();
    });
    reloj->start();
}
} // namespace Prueba
