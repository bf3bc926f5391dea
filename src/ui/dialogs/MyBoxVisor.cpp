// The viewer use of MyBox: a small table in the grid VisorMini, to read or to pick
// one row. Picking hands back the text of the chosen row in the key column.
#include "MyBox.h"

#include "listing/Columnas.h"
#include "listing/Rejilla.h"
#include "listing/TotalesRejilla.h"
#include "listing/VistaRejilla.h"
#include "support/Formulario.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include <cmath>
#include <memory>
#include <vector>

QString MyVisorBox(const QString &titulo, const QString &columnas, const QList<QStringList> &datos, int icono,
                   const QString &columnaClave, double top, double left, QWidget *owner, bool *directo)
{
    if (directo)
        *directo = false;
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.setWindowTitle(titulo);
    caja.PonerIcono(icono);
    caja.Mensaje->hide();

    Rejilla &rejilla = *caja.RejillaVisor;
    DefinirColumnas(rejilla, columnas);
    rejilla.SetRedraw(false);
    for (qsizetype r = 1; r <= datos.size(); ++r) {
        const QStringList &fila = datos[r - 1];
        // A row shorter than the column list shows empty cells instead of failing.
        for (qsizetype c = 1; c <= rejilla.Cols(); ++c)
            PonerCelda(rejilla, r, c - 1, fila.value(c - 1), false, false);
    }
    rejilla.SetRedraw(true);
    // Columns wider than the table (a long text) would be cut at its edge, their
    // titles out of sight: the box widens to them. The next Cargar() puts it back.
    int anchoTabla =
        2 * caja.VisorMini->frameWidth() + caja.VisorMini->verticalScrollBar()->sizeHint().width();
    for (qsizetype c = 0; c < rejilla.Cols(); ++c)
        anchoTabla += TwipsAPixelesX(rejilla.ColWidth(c), caja.VisorMini);
    caja.AjustarAnchoATabla(anchoTabla);
    // The grid takes the place the window set-up gave its view; the view follows the
    // grid's placement once the grid is shown.
    const QRect sitio = caja.VisorMini->geometry();
    const double tx = TwipsPorPixelX(caja.VisorMini), ty = TwipsPorPixelY(caja.VisorMini);
    rejilla.Move(int(std::lround(sitio.x() * tx)), int(std::lround(sitio.y() * ty)),
                 int(std::lround(sitio.width() * tx)), int(std::lround(sitio.height() * ty)));
    rejilla.SetVisible(true);
    caja.VisorMini->setSelectionBehavior(QAbstractItemView::SelectRows);
    caja.VisorMini->show();

    const bool elegir = !columnaClave.isEmpty();
    caja.PrepararBotones(elegir ? 2 : 1, elegir ? 2 : 1);
    const qsizetype clave = elegir ? BuscarColumna(rejilla, columnaClave, false, 0) : -1;

    // The pick follows the grid's current row: a click, a double-click or the arrow keys.
    // Without a key column the box only shows the rows, so nothing is picked.
    const auto elegirFila = [&](qsizetype fila) {
        if (clave >= 0 && fila >= rejilla.FixedRows() && fila < rejilla.Rows())
            caja.TextoResultado = rejilla.TextMatrix(fila, clave);
    };
    QObject conexiones; // this call's connections end with it
    QObject::connect(caja.VisorMini, &VistaRejilla::celdaPulsada, &conexiones,
                     [&](qsizetype fila, qsizetype) { elegirFila(fila); });
    QObject::connect(caja.VisorMini->selectionModel(), &QItemSelectionModel::currentRowChanged, &conexiones,
                     [&](const QModelIndex &actual) {
                         // Only the user's moves: the view also sets the current row itself.
                         if (actual.isValid() && caja.focusWidget() == caja.VisorMini)
                             elegirFila(caja.VisorMini->modelo()->FilaRejilla(actual.row()));
                     });
    const auto aceptarFila = [&](qsizetype fila) {
        elegirFila(fila);
        if (directo && clave >= 0)
            *directo = true;
        // The affirmative button is the leftmost one shown.
        for (int i = 2; i >= 0; --i) {
            if (caja.Boton[std::size_t(i)]->isVisible()) {
                caja.PulsarBoton(i);
                break;
            }
        }
    };
    QObject::connect(caja.VisorMini, &VistaRejilla::celdaDobleClic, &conexiones,
                     [&](qsizetype fila, qsizetype) { aceptarFila(fila); });
    // Enter on the table picks its current row; Escape leaves as "Cancelar" does (the
    // box alone ignores a close, so a message is always answered by a button).
    // The keys belong to this call: the box is shared by every message.
    std::vector<std::unique_ptr<QShortcut>> teclas;
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        teclas.push_back(std::make_unique<QShortcut>(QKeySequence(tecla), caja.VisorMini, nullptr, nullptr,
                                                     Qt::WidgetShortcut));
        QObject::connect(teclas.back().get(), &QShortcut::activated, &conexiones, [&] {
            const QModelIndex actual = caja.VisorMini->currentIndex();
            if (actual.isValid())
                aceptarFila(caja.VisorMini->modelo()->FilaRejilla(actual.row()));
        });
    }
    teclas.push_back(std::make_unique<QShortcut>(QKeySequence(Qt::Key_Escape), &caja));
    QObject::connect(teclas.back().get(), &QShortcut::activated, &conexiones, [&] {
        int boton = caja.IndiceCancelar;
        for (int i = 0; boton < 0 && i < 3; ++i)
            if (caja.Boton[std::size_t(i)]->isVisible())
                boton = i;
        caja.PulsarBoton(boton);
    });

    caja.Colocar(top, left, owner);
    caja.Mostrar(true);
    return elegir && caja.Resultado == 1 ? caja.TextoResultado : QString();
}
