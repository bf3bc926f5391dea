#pragma once
// The printer selection dialog: one of the installed printers (or only the PDF ones),
// its properties, and portrait or landscape paper. The outcome is kept program-wide
// and applied to the program's one current printer by ElegirImpresora.
#include <QDialog>
#include <QPageLayout>
#include <QStringList>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPrinter;
class QToolButton;

// Outcome of the last use of the dialog; kept for the whole run.
extern QString ImpresoraElegida;
extern bool ImpresionCancelada;
extern QString OrientacionElegida; // "Vertical", "Horizontal" or another text

// The printer the program prints on. It starts on the system's default printer.
QPrinter &ImpresoraActual();
// Starts the current printer again on the system's default (a changed spooler).
void ReiniciarImpresoraActual();

// Shows the dialog and applies its outcome to ImpresoraActual(). False when cancelled
// or when setting the orientation failed and the user gave up.
bool ElegirImpresora(bool proponerApaisado, QWidget *owner = nullptr);

// Makes the printer the user's default one, as the spooler's own option tool does.
// Failures are ignored.
void ImpresoraPredeterminada(const QString &nombre);

// How the orientation reaches the printer; replaceable so that a refusing printer
// can be shown.
using Orientador = std::function<bool(QPrinter &, QPageLayout::Orientation)>;
Orientador InstalarOrientador(Orientador orientador);

class Impresora : public QDialog {
    Q_OBJECT
public:
    explicit Impresora(QWidget *parent = nullptr);

    // Names of the printers installed, in the spooler's order; their number in cuenta.
    static QStringList ListaDeImpresoras(qsizetype &cuenta);
    // The page set-up of the named printer, owned by owner. False, without a dialog,
    // for a printer that is not installed.
    static bool ShowPrinterProperties(const QString &nombre, QWidget *owner);
    // One click on ModoPapel.
    void ProponerApaisado();

    QComboBox *ListaImpresoras = nullptr;
    QToolButton *cmdPropiedades = nullptr;
    QToolButton *ModoPapel = nullptr;
    QLabel *Etiqueta = nullptr;
    QLabel *Imagen = nullptr;
    QToolButton *cmdAceptar = nullptr;
    QToolButton *cmdCancelar = nullptr;

    // The picture key a control shows ("Vertical", "Horizontal", "Incognita",
    // "Impresora", "PrintPdf").
    static QString ClaveImagen(const QWidget *control);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    void Cargar();
    void LlenarLista(bool soloPdf);
    void ModoPapel_Click();
    void Etiqueta_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void PonerImagen(QWidget *control, const QString &clave);
    QString RotuloImpresoras() const;

    QFrame *MarcoImpresora = nullptr;
};
