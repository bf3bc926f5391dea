// Pictures of the windows for the README, taken from the real program on a real X
// server (docs/capturas.sh runs it under Xvfb): the main window with the example
// remittances merged, its filter and its record lines, the record editor, and the
// check's findings when the window has a "Comprobar remesa" button.
//
// capturas CARPETA_SALIDA RAIZ_DEL_REPOSITORIO
#include "dialogs/MyBox.h"
#include "support/AvisoUi.h"
#include "support/IniFiles.h"
#include "support/TraduccionQt.h"
#include "workbench/VistaRemesa.h"
#include "workbench/frmUnirQ19.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {
QString g_salida;

void Guardar(QWidget *w, const char *nombre)
{
    const QString f = QDir(g_salida).filePath(QLatin1String(nombre));
    if (!w || !w->grab().save(f)) {
        std::fprintf(stderr, "capturas: no se ha podido guardar %s\n", qPrintable(f));
    } else {
        std::printf("%s\n", qPrintable(f));
        std::fflush(stdout);
    }
}

// Takes the picture of the next modal window once it has been drawn, then closes it.
void CapturarModal(const char *nombre)
{
    auto *reloj = new QTimer;
    reloj->setInterval(100);
    QObject::connect(reloj, &QTimer::timeout, [reloj, nombre] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        reloj->stop();
        reloj->deleteLater();
        QTest::qWait(700); // lets the window lay itself out and paint
        Guardar(w, nombre);
        // The program's own box ignores the close command: it is left by a button.
        if (auto *caja = qobject_cast<MyBox *>(w))
            caja->PulsarBoton(0);
        else
            w->close();
    });
    reloj->start();
}
} // namespace

int main(int argc, char **argv)
{
    PonerLocaleEspanol();
    QTemporaryDir usuario; // nobody's own settings in the pictures
    qputenv("XDG_CONFIG_HOME", usuario.path().toLocal8Bit());
    QApplication app(argc, argv);
    InstalarTraduccionQt();
    InstalarAvisoUi();
    if (argc < 3) {
        std::fprintf(stderr, "Uso: capturas CARPETA_SALIDA RAIZ_DEL_REPOSITORIO\n");
        return 2;
    }
    g_salida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QDir raiz(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(g_salida);
    IniFiles::PonerRutaAjustes(raiz.filePath(QStringLiteral("examples/Mervo.INI")));
    QDir::setCurrent(raiz.path()); // the example settings name their folders from here
    const QDir remesas(raiz.filePath(QStringLiteral("examples/remesas")));

    frmUnirQ19 ventana(remesas.filePath(QStringLiteral("REMESA_ENERO_A.Q19")));
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana))
        return 1;
    ventana.ImportarFicheros({remesas.filePath(QStringLiteral("REMESA_ENERO_B.Q19"))});
    ventana.Acumulado->SeleccionarLineas({3});
    QTest::qWait(500);
    Guardar(&ventana, "ventana.png");

    // The filter as a clerk types it, and the record lines at Ctrl+R.
    QTest::keyClicks(ventana.Buscar, QStringLiteral("lopez"));
    QTest::qWait(300);
    Guardar(&ventana, "filtro.png");
    ventana.Buscar->clear();
    ventana.PonerVistaRegistros(true);
    QTest::qWait(300);
    Guardar(&ventana, "registros.png");
    ventana.PonerVistaRegistros(false);
    ventana.Acumulado->SeleccionarLineas({3});

    // The editor on the second debit.
    CapturarModal("editor.png");
    ventana.Acumulado_DblClick(ventana.Acumulado->model()->index(3, 0));

    // The check, where the window has it: one debit copied keeps its reference, and
    // the copy's IBAN loses a digit, so there is something to find.
    QToolButton *comprobar = nullptr;
    for (QToolButton *b : ventana.findChildren<QToolButton *>())
        if (b->toolTip().startsWith(QStringLiteral("Comprobar remesa")))
            comprobar = b;
    if (!comprobar) {
        std::fprintf(stderr, "capturas: la ventana no tiene el botón \"Comprobar remesa\"; "
                             "no hay imagen de la comprobación\n");
    } else {
        ventana.Acumulado->SeleccionarLineas({3});
        ventana.cmdInsertar_Click();
        const auto fila = ventana.LineaActual();
        if (fila) {
            QByteArray linea = ventana.Mesa().Acumulado.linea(*fila);
            // The debtor's IBAN starts at 404 (1-based): change one of its digits.
            const qsizetype pos = 403 + 10;
            linea[pos] = linea[pos] == '9' ? '1' : char(linea[pos] + 1);
            ventana.Mesa().Acumulado.cambiar(*fila, linea);
        }
        CapturarModal("comprobacion.png");
        comprobar->click();
    }
    ventana.Mesa().Acumulado.reemplazar({}); // nothing to ask about on the way out
    return 0;
}
