// The parts of the main window that keep a slip from costing work: the history of
// Acumulado, the keyboard shortcuts of the buttons, the question before unsaved
// changes are dropped, and the selection that follows each change.
#include "CambioMesa.h"
#include "FiltroRemesa.h"
#include "VistaRemesa.h"
#include "frmUnirQ19.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "support/ListasDisco.h"
#include "workbench/AjusteTotales.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelection>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QShortcut>
#include <QToolButton>
#include <QUndoStack>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace {
const QString MensajeCambiosSinGuardar =
    QStringLiteral("La remesa tiene cambios sin guardar. ¿Desea guardarlos?");

// The key goes into the tooltip, so the shortcut can be learnt from the button.
void Atajo(QWidget *ventana, QToolButton *boton, const QKeySequence &tecla, const QString &nombreTecla)
{
    auto *a = new QShortcut(tecla, ventana);
    QObject::connect(a, &QShortcut::activated, boton, [boton] {
        if (boton->isEnabled() && boton->isVisible())
            boton->click();
    });
    boton->setToolTip(boton->toolTip() + QStringLiteral(" (") + nombreTecla + u')');
}

// Enter on a line of the list: the view would only signal an activation, which some
// desktops also give for a single click.
class IntroEnLista : public QObject {
public:
    IntroEnLista(QAbstractItemView *lista, std::function<void()> accion)
        : QObject(lista), m_accion(std::move(accion))
    {
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
                !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
                m_accion();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_accion;
};

// Lines of the editor's stores: the changed lines that are no totals.
QList<qsizetype> FilasEditadas(const std::vector<PasoRemesa> &pasos)
{
    QList<qsizetype> filas;
    for (const PasoRemesa &p : pasos)
        if (p.tipo == PasoRemesa::Tipo::Cambio && !Q19::EsTotal(p.despues.first()) && !filas.contains(p.pos))
            filas.append(p.pos);
    std::sort(filas.begin(), filas.end());
    return filas;
}
} // namespace

void frmUnirQ19::crearHistorial()
{
    m_historial = new QUndoStack(this);
    connect(m_historial, &QUndoStack::indexChanged, this, [this] { MostrarImportado(); });

    auto *deshacer = new QShortcut(QKeySequence::Undo, this);
    connect(deshacer, &QShortcut::activated, m_historial, &QUndoStack::undo);
    for (const QKeySequence &tecla :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        auto *rehacer = new QShortcut(tecla, this);
        connect(rehacer, &QShortcut::activated, m_historial, &QUndoStack::redo);
    }

    Atajo(this, cmdEliminar, QKeySequence(Qt::Key_Delete), QStringLiteral("Supr"));
    Atajo(this, cmdInsertar, QKeySequence(Qt::Key_Insert), QStringLiteral("Insert"));
    Atajo(this, Guardar, QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S"));
    Atajo(this, cmdImprimir, QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P"));
    new IntroEnLista(Acumulado->Tabla, [this] { EditarLinea(Acumulado->selectionModel()->currentIndex()); });
    new IntroEnLista(Acumulado->Registros,
                     [this] { EditarLinea(Acumulado->selectionModel()->currentIndex()); });

#ifndef QT_NO_SESSIONMANAGER
    // Logging out of the desktop asks too; "No" keeps the session going.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &sesion) {
        if (!CambiosSinGuardar() || !sesion.allowsInteraction())
            return;
        if (!DescartarCambios())
            sesion.cancel();
        sesion.release();
    });
#endif
}

bool frmUnirQ19::CambiosSinGuardar() const
{
    return !m_historial->isClean();
}

bool frmUnirQ19::DescartarCambios()
{
    if (!CambiosSinGuardar())
        return true;
    // "Guardar" goes through the save as its button would; only a save that happened
    // lets the work be left. "Cancelar", the way out, is the one focused.
    switch (MyMsgBoxOpciones(
        MensajeCambiosSinGuardar, QString(), 16,
        {QStringLiteral("Guardar"), QStringLiteral("Descartar"), QStringLiteral("Cancelar")}, 3, nullptr)) {
    case 1:
        Guardar_Click();
        return !CambiosSinGuardar();
    case 2:
        return true;
    default:
        return false;
    }
}

void frmUnirQ19::closeEvent(QCloseEvent *evento)
{
    if (DescartarCambios())
        evento->accept();
    else
        evento->ignore();
}

void frmUnirQ19::Registrar(const QString &texto, const QList<qsizetype> &filasAntes,
                           const std::function<QList<qsizetype>()> &cambio)
{
    const QString importados = m_mesa.Importados;
    const bool totales = m_mesa.TotalesAlDia;
    std::vector<PasoRemesa> pasos;
    QList<qsizetype> filasDespues;
    {
        GrabadorRemesa grabador(m_mesa.Acumulado);
        filasDespues = cambio();
        pasos = std::move(grabador).Pasos();
    }
    Apuntar(texto, std::move(pasos), importados, filasAntes, filasDespues, totales);
}

void frmUnirQ19::Apuntar(const QString &texto, std::vector<PasoRemesa> pasos, const QString &importadosAntes,
                         const QList<qsizetype> &filasAntes, const QList<qsizetype> &filasDespues,
                         bool totalesAntes)
{
    // Emptying an empty list is no change worth a step.
    std::erase_if(pasos, [](const PasoRemesa &p) {
        return p.tipo == PasoRemesa::Tipo::Reinicio && p.antes.isEmpty() && p.despues.isEmpty();
    });
    if (pasos.empty() && importadosAntes == m_mesa.Importados)
        return;
    auto *cambio = new CambioMesa(
        texto, m_mesa, std::move(pasos), importadosAntes, filasAntes, filasDespues,
        [this](const QList<qsizetype> &filas) { SeleccionarLineas(filas); }, totalesAntes);
    m_historial->push(cambio);
    if (!filasDespues.isEmpty() || !filasAntes.isEmpty())
        SeleccionarLineas(filasDespues);
}

void frmUnirQ19::SeleccionarLineas(const QList<qsizetype> &filas)
{
    Acumulado->SeleccionarLineas(filas);
}

void frmUnirQ19::EditarLinea(const QModelIndex &linea, int campo)
{
    if (!linea.isValid())
        return;
    const QString importados = m_mesa.Importados;
    const bool totales = m_mesa.TotalesAlDia;
    std::vector<PasoRemesa> pasos;
    {
        GrabadorRemesa grabador(m_mesa.Acumulado);
        // The record editor works on this one line.
        Acumulado->selectionModel()->setCurrentIndex(linea, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        EditarYCuadrar(campo);
        pasos = std::move(grabador).Pasos();
    }
    const QList<qsizetype> filas = FilasEditadas(pasos);
    Apuntar(QStringLiteral("Editar registro"), std::move(pasos), importados, filas, filas, totales);
}

void frmUnirQ19::EditarYCuadrar(int campo)
{
    // The editor stores at most the one line it shows; what it replaced is caught as
    // it goes, so the totals move by the difference instead of a walk of every line.
    QList<Q19::CambioLineas> cambios;
    Remesa &lista = m_mesa.Acumulado;
    const QMetaObject::Connection antes = connect(&lista, &Remesa::antesDeCambiar, this, [&](qsizetype pos) {
        cambios.append({pos, {lista.linea(pos)}, 1});
    });
    EdiSEPA::EditarSEPA(Acumulado->Vista(), lista, 19, campo);
    disconnect(antes);
    if (cambios.size() == 1) {
        Q19::CuadrarTotales(m_mesa, cambios.first());
    } else if (!cambios.isEmpty() || !m_mesa.TotalesAlDia) {
        // Whatever the editor stored, the totals follow it.
        Q19::RecalcularTotales(lista);
        m_mesa.TotalesAlDia = true;
    }
}

void frmUnirQ19::RefrescarFicheros(const QString &escrito)
{
    const QString carpeta = QFileInfo(escrito).absolutePath();
    if (Ficheros->Carpeta().isEmpty() || QDir(carpeta) != QDir(Ficheros->Carpeta()))
        return;
    const QString elegido = Ficheros->Fichero();
    const QSignalBlocker bloqueo(Ficheros);
    Ficheros->PonerCarpeta(Ficheros->Carpeta());
    const int fila = int(Ficheros->Nombres().indexOf(elegido));
    if (!elegido.isEmpty() && fila >= 0)
        Ficheros->setCurrentIndex(Ficheros->model()->index(fila, 0));
}
