// What the main window adds to its lists for a clerk: the filter above Acumulado
// (Ctrl+F, Escape clears it), the count and total under it after every change, and
// the switch of both lists between the table and the record lines (Ctrl+R).
#include "FiltroRemesa.h"
#include "VistaRemesa.h"
#include "frmUnirQ19.h"
#include "support/Formulario.h"
#include "support/Recuerdos.h"
#include "workbench/ResumenAdeudos.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QShortcut>

namespace {
const QString ClaveVerRegistros = QStringLiteral("VerRegistros");

// Escape on the filter, or on the list while it filters, clears the filter.
class EscapeLimpia : public QObject {
public:
    // The watched control is the parent and deletes this object with itself, so the caller can
    // create it and keep no pointer.
    EscapeLimpia(QWidget *control, QLineEdit *buscar) : QObject(control), m_buscar(buscar)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // With an empty filter the key isn't taken, and Escape keeps its usual meaning for the
        // control.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape &&
            !m_buscar->text().isEmpty()) {
            // Clearing emits textChanged, which runs Filtrar; the list is whole again before the
            // key is reported as handled.
            m_buscar->clear();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QLineEdit *m_buscar;
};
} // namespace

// Acumulado, with both its views, and Preview must exist before this runs: the key filters are
// installed on the first, and the last call switches both.
void frmUnirQ19::crearTabla()
{
    Buscar = new QLineEdit(this);
    Buscar->setObjectName(QStringLiteral("Buscar"));
    Buscar->setPlaceholderText(QStringLiteral("Buscar nombre, referencia, mandato, IBAN o importe"));
    Buscar->setToolTip(QStringLiteral("Buscar adeudos (Ctrl+F; Escape la vacía)"));
    Buscar->setClearButtonEnabled(true);
    Buscar->setFont(FuenteNombrada(QStringLiteral("MS Sans Serif"), 8.25));
    connect(Buscar, &QLineEdit::textChanged, this, &frmUnirQ19::Filtrar);
    new EscapeLimpia(Buscar, Buscar);
    new EscapeLimpia(Acumulado->Tabla, Buscar);
    new EscapeLimpia(Acumulado->Registros, Buscar);
    // Down from the filter goes to the rows it found.
    auto *abajo = new QShortcut(QKeySequence(Qt::Key_Down), Buscar, nullptr, nullptr, Qt::WidgetShortcut);
    connect(abajo, &QShortcut::activated, this, [this] {
        if (Acumulado->model()->rowCount() == 0)
            return;
        // A current line is kept; only without one is the first visible row chosen, translated
        // from filter row to remittance line because SeleccionarLineas takes lines.
        if (!Acumulado->LineaActual())
            SeleccionarLineas({Acumulado->Filtro()->LineaDeFila(0)});
        Acumulado->Vista()->setFocus();
    });
    auto *buscar = new QShortcut(QKeySequence::Find, this);
    connect(buscar, &QShortcut::activated, this, [this] {
        Buscar->setFocus(Qt::ShortcutFocusReason);
        Buscar->selectAll();
    });

    Cuenta = new QLabel(this);
    Cuenta->setObjectName(QStringLiteral("Cuenta"));
    Cuenta->setFont(FuenteNombrada(QStringLiteral("MS Sans Serif"), 8.25, true));
    Cuenta->setTextInteractionFlags(Qt::TextSelectableByMouse);

    VerRegistros = new QCheckBox(QStringLiteral("Ver registros"), this);
    VerRegistros->setObjectName(QStringLiteral("VerRegistros"));
    VerRegistros->setToolTip(QStringLiteral("Ver los registros de 600 caracteres (Ctrl+R)"));
    connect(VerRegistros, &QCheckBox::toggled, this, &frmUnirQ19::PonerVistaRegistros);
    auto *registros = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(registros, &QShortcut::activated, this,
            [this] { PonerVistaRegistros(!Acumulado->ViendoRegistros()); });

    ColocarTwips(Buscar, 2340, 60, 12735, 300);
    ColocarTwips(Cuenta, 2340, 4710, 12735, 300);
    ColocarTwips(VerRegistros, 7200, 5355, 1500, 255);

    // The count follows every change, once the change is over: an import rewrites
    // many lines one by one and is counted once.
    const auto contar = [this] {
        // The first change finds false, sets the flag and queues one count; later ones find true
        // and leave. An import that signals 500 times before control returns to the event loop is
        // counted once.
        if (std::exchange(m_cuentaPendiente, true))
            return;
        QMetaObject::invokeMethod(
            this, [this] { ActualizarCuenta(); }, Qt::QueuedConnection);
    };
    connect(&m_mesa.Acumulado, &Remesa::insertadas, this, contar);
    connect(&m_mesa.Acumulado, &Remesa::eliminadas, this, contar);
    connect(&m_mesa.Acumulado, &Remesa::cambiada, this, contar);
    connect(&m_mesa.Acumulado, &Remesa::reiniciada, this, contar);
    ActualizarCuenta();

    // Any stored value other than "1", a missing one included, starts with the table.
    PonerVistaRegistros(Recuerdos::Valor(ClaveVerRegistros) == "1");
}

void frmUnirQ19::ActualizarCuenta()
{
    // Lowered so that the next change can queue a count again; left raised, the label would stop
    // following the list.
    m_cuentaPendiente = false;
    m_resumen = Q19::ResumirAdeudos(m_mesa.Acumulado.lineas());
    MostrarCuenta();
}

void frmUnirQ19::MostrarCuenta()
{
    const FiltroRemesa *f = Acumulado->Filtro();
    // The summary of the whole list stays in m_resumen, so a new filter only needs this part
    // redone. A null pointer stands for no filter, unlike an empty set of rows, which is a filter
    // that found nothing.
    Q19::ResumirVistos(m_resumen, m_mesa.Acumulado.lineas(), f->Filtrando() ? &f->Filas() : nullptr);
    QString texto = Q19::TextoResumen(m_resumen);
    const QStringList fechas = Q19::TextosPorFecha(m_resumen);
    if (!fechas.isEmpty())
        texto += QStringLiteral("      ") + fechas.join(QStringLiteral("      "));
    Cuenta->setText(texto);
    Cuenta->setToolTip(fechas.join(u'\n'));
}

void frmUnirQ19::PonerVistaRegistros(bool registros)
{
    Acumulado->VerRegistros(registros);
    Preview->VerRegistros(registros);
    {
        // Ctrl+R arrives here without touching the box, so the box is set to match; unblocked, its
        // toggled signal would call this method a second time.
        const QSignalBlocker bloqueo(VerRegistros);
        VerRegistros->setChecked(registros);
    }
    Recuerdos::Recordar(ClaveVerRegistros, registros ? "1" : "0");
}

void frmUnirQ19::Filtrar(const QString &texto)
{
    // The lines chosen before stay chosen where the new filter still shows them.
    const QSet<qsizetype> antes = Acumulado->Seleccion();
    // Selection and current line are read before PonerTexto, since changing the rows shown can
    // alter both.
    const std::optional<qsizetype> actual = Acumulado->LineaActual();
    Acumulado->Filtro()->PonerTexto(texto);
    QList<qsizetype> lineas;
    if (actual)
        lineas.append(*actual);
    for (const qsizetype l : antes)
        if (l != actual)
            lineas.append(l);
    // The current line stays at the front and only the rest is sorted: with 7 current and 2, 5 and
    // 7 selected, the list becomes 7, 2, 5.
    std::sort(lineas.begin() + (actual ? 1 : 0), lineas.end());
    if (!lineas.isEmpty())
        Acumulado->SeleccionarLineas(lineas);
    // The lines themselves haven't changed, so the full count of ActualizarCuenta isn't needed.
    MostrarCuenta();
}

void frmUnirQ19::IrALinea(qsizetype linea)
{
    // Lines count from 0 here; MostrarHallazgos subtracts 1 from the number the user sees.
    if (linea < 0 || linea >= m_mesa.Acumulado.size())
        return;
    // A negative row means the filter hides the line. Clearing it runs Filtrar at once, so the
    // line has a row again before it is selected and scrolled to.
    if (Acumulado->Filtro()->FilaDeLinea(linea) < 0)
        Buscar->clear();
    Acumulado->SeleccionarLineas({linea});
    Acumulado->Vista()->scrollTo(Acumulado->IndiceDeLinea(linea), QAbstractItemView::PositionAtCenter);
    Acumulado->Vista()->setFocus();
}
