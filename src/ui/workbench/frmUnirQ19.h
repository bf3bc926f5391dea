#pragma once
// The main window, "Unificación de archivos Q19.14": drive, folder and file lists on
// the left, the accumulated remittance above, the button row, and the preview of the
// last file loaded below. The window only reads its controls, calls the workbench
// and shows what comes back; every rule lives in the core.
#include "workbench/MesaTrabajo.h"
#include "workbench/ResumenAdeudos.h"
#include "workbench/UnionGrupos.h"

#include <QHash>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class ListaCarpetas;
class ListaDiscos;
class ListaFicheros;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QUndoStack;
class Rejilla;
class VistaRemesa;
struct PasoRemesa;
namespace Q19 {
struct Hallazgo;
}

class frmUnirQ19 : public QWidget {
    Q_OBJECT
public:
    // lineaOrdenes: the program's command line; a file named there (quotes removed)
    // is checked and loaded straight into Acumulado.
    explicit frmUnirQ19(const QString &lineaOrdenes = QString(), QWidget *parent = nullptr);
    ~frmUnirQ19() override;

    MesaTrabajo &Mesa() { return m_mesa; }
    const QString &FicheroActual() const { return m_mesa.FicheroActual; }
    const QString &Importados() const { return m_mesa.Importados; }

    // The current line of Acumulado, if any.
    std::optional<qsizetype> LineaActual() const;
    // Rows of Acumulado selected, in any order.
    QSet<qsizetype> Seleccion() const;

    // "Guardar" once the file dialog has given the name: asks before replacing a
    // file, saves and starts afresh, or shows why it could not. False when the user
    // would not replace the file: the dialog opens again.
    bool GuardarComo(const QString &elegido);
    // The history of Acumulado: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
    QUndoStack *Historial() const { return m_historial; }
    // True when the workbench changed since it was started, loaded or saved.
    bool CambiosSinGuardar() const;

    // The full name of a file of a folder: one separator between them, none added
    // when the folder already ends in one (a volume's root).
    static QString NombreCompleto(const QString &carpeta, const QString &nombre);

    // Imports each file in turn as a click on it and on "Importar" would; a file the
    // check rejects shows its message and the next one follows.
    void ImportarFicheros(const QStringList &ficheros);
    // The user guide: installed beside the program or in its share folder, else the
    // copy built into the program.
    static QString FicheroAyuda();
    // Runs one of the window's actions; when memory runs out in it the user is told
    // (RazonSistema::MensajeSinMemoria) and the window goes on. A save cut short this
    // way has written nothing.
    void Proteger(const std::function<void()> &accion);

    // Controls, with their design names.
    ListaDiscos *Disco = nullptr;
    ListaCarpetas *Carpetas = nullptr;
    ListaFicheros *Ficheros = nullptr;
    VistaRemesa *Acumulado = nullptr;
    VistaRemesa *Preview = nullptr;
    // Above Acumulado the filter, under it the count and total, beside RefI the
    // switch to the record lines (frmUnirQ19Tabla.cpp).
    QLineEdit *Buscar = nullptr;
    QLabel *Cuenta = nullptr;
    QCheckBox *VerRegistros = nullptr;
    // Under Preview: what the last action wrote, until the next one (frmUnirQ19Estado.cpp).
    QLabel *Estado = nullptr;
    QToolButton *Empezar = nullptr;
    QToolButton *Importar = nullptr;
    QToolButton *cmdInsertar = nullptr;
    QToolButton *cmdEliminar = nullptr;
    QToolButton *Guardar = nullptr;
    QToolButton *cmdGuardarXml = nullptr;
    QToolButton *cmdImprimir = nullptr;
    QToolButton *cmdComprobar = nullptr;
    QCheckBox *RefI = nullptr;
    QLabel *Importado = nullptr;
    QToolButton *Salir = nullptr;
    QToolButton *cmdAyuda = nullptr;
    QTableView *VisorPrt = nullptr;
    Rejilla *RejillaPrt = nullptr; // the hidden listing grid that VisorPrt shows

public Q_SLOTS:
    void Disco_Change();
    void Carpetas_Change();
    void Ficheros_Click();
    void Empezar_Click();
    void Importar_Click();
    void cmdInsertar_Click();
    void cmdEliminar_Click();
    void Guardar_Click();
    void GuardarXml_Click();
    void cmdImprimir_Click();
    void cmdComprobar_Click();
    void Salir_Click();
    void cmdAyuda_Click();
    void Acumulado_DblClick(const QModelIndex &linea);

    // Both lists as a table or as their 600-character lines (Ctrl+R); remembered.
    void PonerVistaRegistros(bool registros);
    // The filter of Acumulado; the selection keeps the lines still shown.
    void Filtrar(const QString &texto);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void crearControles();
    // The filter, the count, the record view switch and their keys (frmUnirQ19Tabla.cpp).
    void crearTabla();
    // The whole remittance counted again; the filter's rows alone.
    void ActualizarCuenta();
    void MostrarCuenta();
    // The status line: its control, and what a save or a listing wrote.
    void crearEstado();
    void Informar(const QString &que, const QString &fichero, const Q19::CuentaAdeudos &cuenta);
    // The design geometry scaled once, kept so the lists take what the window grows
    // by (frmUnirQ19Disposicion.cpp).
    void GuardarDisposicion();
    void Disponer();
    // Undo, shortcuts, the unsaved-work questions (frmUnirQ19Historial.cpp).
    void crearHistorial();
    // False when there are unsaved changes and the user keeps them.
    bool DescartarCambios();
    // Runs a change of Acumulado and keeps it for undo. `cambio` gives the lines to
    // select afterwards; filasAntes are selected when it is undone.
    void Registrar(const QString &texto, const QList<qsizetype> &filasAntes,
                   const std::function<QList<qsizetype>()> &cambio);
    // totalesAntes: whether the totals were those of a full pass before the change,
    // which undo gives back with the lines.
    void Apuntar(const QString &texto, std::vector<PasoRemesa> pasos, const QString &importadosAntes,
                 const QList<qsizetype> &filasAntes, const QList<qsizetype> &filasDespues, bool totalesAntes);
    // Exactly these lines selected, the first one current and in view.
    void SeleccionarLineas(const QList<qsizetype> &filas);
    // A line brought into view (the filter cleared if it hides it) and made current.
    void IrALinea(qsizetype linea);
    // campo: the editor row to start in, 0 for the first.
    void EditarLinea(const QModelIndex &linea, int campo = 0);
    // The editor on the current line; the totals follow what it stored.
    void EditarYCuadrar(int campo);
    // The file list read again when a file was just written into its folder.
    void RefrescarFicheros(const QString &escrito);
    void Form_Load(const QString &lineaOrdenes);
    // Checks a file and loads it into a list; shows the check's message otherwise.
    bool ComprobarYCargar(const QString &fichero, Remesa &lista);
    void MostrarImportado();
    void crearAyuda();
    void prepararAyuda();
    // The check of the workbench (ComprobarVentana.cpp).
    // Asks before importing a file of another creditor or collection date; false: do not.
    // How the previewed file is to be merged, after asking where it differs from the
    // workbench; nothing when the user cancels.
    std::optional<Q19::ModoUnion> ConfirmarImportar();
    // The findings of the check in a box a clerk reads (frmUnirQ19Hallazgos.cpp): the
    // field by its name, each line marked in the table; a finding picked goes to its
    // line, and straight from the table (double-click, Enter) into its field. None
    // clears the marks.
    void MostrarHallazgos(const QList<Q19::Hallazgo> &hallazgos);
    // Checks before saving; with errors asks; false: do not save.
    bool ConfirmarGuardar();

    MesaTrabajo m_mesa;
    struct Disposicion {
        QSize ventana;
        QHash<QWidget *, QRect> controles;
    };
    Disposicion m_disposicion;
    bool m_cuentaPendiente = false;
    QString m_primerFichero; // the first file of the workbench, for the name Guardar proposes
    Q19::ResumenAdeudos m_resumen;
    QUndoStack *m_historial = nullptr;
};
