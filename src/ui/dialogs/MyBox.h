#pragma once
// The program's own dialog box: message box, typed input box and small table viewer.
//
// One instance serves the whole run (MyBox::Instancia()). Every use runs
// Cargar() first, which puts every control back as designed (input controls hidden
// and empty, captions "Boton1".."Boton3", help hidden) and applies the window
// set-up with the stored scale factor; the use then shows what it needs and runs
// Mostrar(). A button press stores the result code, runs PasosEntrada (the input
// box's steps; returning false keeps the box open) and closes the box through
// Descargar(). Uses that move a control after Cargar() move its pixel geometry only:
// the "Twips" property is the design and the next Cargar() restores it.
#include "listing/VistaRejilla.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <QPoint>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QMouseEvent;
class QShowEvent;

// Button codes: "Aceptar" 1, "Cancelar" 2, "Abortar" 3, "Reintentar" 4, "Ignorar" 5,
// "Si" 6, "No" 7. Each ";" of the message is a line break. top/left in twips, -1 centres.
int MyMsgBox(const QString &mensaje, const QString &titulo, int icono, int botones, int defecto = 1,
             double top = -1, double left = -1, QWidget *owner = nullptr, bool modal = true);
// The same box for a message whose lines are already apart ("\n"): a ";" in it, as
// in a file name, stays a ";". The core's messages come this way.
int MyMsgBoxLineas(const QString &lineas, const QString &titulo, int icono, int botones, int defecto = 1,
                   double top = -1, double left = -1, QWidget *owner = nullptr, bool modal = true);

// A message box (lines apart by "\n") with three buttons of its own captions, left
// to right; `defecto` (1 to 3) is the focused one. Returns the number of the button pressed, 1 for the
// leftmost. The buttons widen to their captions. The last caption is the way out ("Cancelar").
int MyMsgBoxOpciones(const QString &lineas, const QString &titulo, int icono, const QStringList &botones,
                     int defecto = 1, QWidget *owner = nullptr);

// Input box. `tipo` "TABLA" offers a choice from the list `valor`
// (items split at ";" or "<<", or "@" and a file of lines); a `tipo` ending in "(/)"
// asks for a range, given and returned as from "ƒ" to; any other `tipo` is the field
// tag of one typed value. "(PWD)" in `tipo` masks the first field. Returns the value
// in edit form when accepted, the empty text otherwise. A help file that exists
// shows the help button.
QString MyInputBox(const QString &mensaje, const QString &titulo, int icono, const QString &tipo,
                   const QString &valor, double top = -1, double left = -1, QWidget *owner = nullptr,
                   const QString &ficheroAyuda = QString());

// Fills the list control from a list text (see MyInputBox).
void CargarCombo(const QString &origen, QComboBox *lista);

// Shows rows in a small table laid out from a column list (see listing/Columnas.h);
// datos[r - 1][c - 1] is the cell of data row r and column c. With a key column
// (a header title, or "#" and a column number) the user picks a row, by a click and
// "Aceptar" or by a double-click or Enter, and gets its text in that column; without
// one the box only shows the rows, with "Aceptar" alone, and gives the empty text.
// Escape closes it as "Cancelar" would. directo, when given, tells whether the row was
// picked straight from the table (a double-click or Enter) rather than by "Aceptar".
QString MyVisorBox(const QString &titulo, const QString &columnas, const QList<QStringList> &datos, int icono,
                   const QString &columnaClave, double top = -1, double left = -1, QWidget *owner = nullptr,
                   bool *directo = nullptr);

// The 17 pictures of the box, drawn from the SVGs under :/iconos/.
class ListaIconos {
public:
    static constexpr int Cuenta = 17;
    // Icon number 1 to 17 at lado × lado pixels; a null pixmap for any other number.
    QPixmap Imagen(int numero, int lado = 32) const;
    static QString Ruta(int numero);
};

class MyBox : public QDialog {
    Q_OBJECT
public:
    static MyBox &Instancia();
    ~MyBox() override;

    // Code of a caption ("Aceptar" 1 ... "No" 7), 0 for any other text.
    static int CodigoBoton(const QString &caption);

    // One use: load, fill, show, and the unload that every press ends with.
    void Cargar();
    void PonerMensaje(const QString &mensaje);
    void PonerLineas(const QString &lineas);
    void PonerIcono(int numero);
    void PrepararBotones(int botones, int defecto);
    // Message box: widens the box when a line of the message would be cut.
    void AjustarAnchoAlMensaje();
    // A box of text and buttons only is as tall as its text: the buttons go a line
    // below it (or below the icon), the box closes up to them or grows for them.
    void AjustarAltoAlMensaje();
    // Viewer: widens the box and its table to `ancho` pixels of table, up to the screen.
    void AjustarAnchoATabla(int ancho);
    // Widens the box, its panel and the given widget by falta pixels, up to the
    // screen's width; the buttons move with the right edge.
    void Ensanchar(int falta, QWidget *tambien);
    void Colocar(double top, double left, QWidget *owner);
    int Mostrar(bool modal);
    void Descargar();

    // What the box shows, for callers and tests.
    int IconoActual() const { return Icono; }
    QPushButton *BotonInicial() const { return BotonFoco; }

    // Controls, with their design names; positions are on the panel.
    QFrame *Contenedor = nullptr;
    QLabel *Imagen = nullptr;
    QLabel *Mensaje = nullptr;
    std::array<QPushButton *, 3> Boton{}; // 0 rightmost, 2 leftmost
    QToolButton *Ayuda = nullptr;
    ListaIconos NIconos;
    QLineEdit *CampoTexto = nullptr;
    QLineEdit *CampoHasta = nullptr;
    QLabel *etiDesde = nullptr;
    QLabel *etiHasta = nullptr;
    QComboBox *cbxTabla = nullptr;
    QLineEdit *RGBText = nullptr;
    VistaRejilla *VisorMini = nullptr; // a QTableView over RejillaVisor
    Rejilla *RejillaVisor = nullptr;   // the grid VisorMini shows

    // State between opening and closing.
    int Resultado = 0;
    int Pulsado = -1; // element of Boton last pressed
    int IndiceCancelar = -1;
    QString TextoResultado;
    QString TextoResultado2;
    static bool BotonOcupado;
    // Input-box steps of a press, set by the use that needs them; false keeps the box open.
    std::function<bool()> PasosEntrada;

    // A press of element i of Boton, as a click, Enter or space does it.
    void PulsarBoton(int indice);

    // Input box: true when the range's two fields are in order (or one is empty).
    bool DesdeHastaOk() const;
    // Input box: the help button opens the help file it holds.
    void AbrirAyuda();

protected:
    MyBox();
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // The box has no way out but its buttons; Escape and the close command do nothing.
    void reject() override;

private:
    friend QString MyInputBox(const QString &, const QString &, int, const QString &, const QString &, double,
                              double, QWidget *, const QString &);
    void crearControles();
    int Icono = 0;
    std::optional<QPoint> Arrastre; // grab offset while the box is dragged by hand
    QPushButton *BotonFoco = nullptr;
};
