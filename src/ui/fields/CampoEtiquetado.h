#pragma once
// The tagged text field on Qt. Any QLineEdit becomes one by `CampoEtiquetado::Instalar`:
// its tag is kept in the dynamic property "Tag" (the same property the window set-up
// reads), and an event filter runs the field behaviour:
//
//   focus in   EntrarCampo: own colour saved in the tag's P entry, pale cyan
//              background, the value in its edit form, all of it selected (also
//              when the focus came by a mouse click);
//   key typed  FiltrarTecla: the character converted or refused by the field's type;
//              a full field or Enter moves the focus on, "+" puts the default in;
//   focus out  SalirCampo: own colour back, the value in its display form, and the
//              field remembered as UltimoCampo.
//
// For windows that add their own steps, the filter object signals `entrado` after
// EntrarCampo, `saliendo` before SalirCampo (the text is still the edit form: check
// and correct it here, before the focus has left) and `salido` after SalirCampo.
// Escape reaches the key filter like any character and never travels on to close the
// field's dialog. A window that must see some keys first (Escape as "Cancelar" in an
// input box) installs its own event filter on the field after this one: Qt asks the
// last installed filter first.
//
// Focus changes that are no leaving (a context menu opening, the window losing the
// activation to another window or a modal box) keep the field in its edit form.
// Only typed characters are filtered; text pasted through the context menu is not.
#include <QObject>
#include <QString>

class QColor;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

class CampoEtiquetado : public QObject {
    Q_OBJECT
public:
    // Makes `campo` a tagged field with `tag` (a null tag keeps the property as it is).
    // With recordar false the field never becomes UltimoCampo. Installing twice returns
    // the object already there.
    static CampoEtiquetado *Instalar(QLineEdit *campo, const QString &tag = QString(), bool recordar = true);
    // The behaviour installed on `campo`, or nullptr.
    static CampoEtiquetado *De(const QLineEdit *campo);

    QLineEdit *Campo() const { return campo_; }
    bool Recordar() const { return recordar_; }
    void PonerRecordar(bool recordar) { recordar_ = recordar; }
    // True between entering and leaving.
    bool Dentro() const { return dentro_; }

Q_SIGNALS:
    void entrado(QLineEdit *campo);
    void saliendo(QLineEdit *campo);
    void salido(QLineEdit *campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit CampoEtiquetado(QLineEdit *campo, bool recordar);
    bool TeclaPulsada(QKeyEvent *evento);
    void Teclear(const QString &texto);
    void Entrar();
    void Salir();

    QLineEdit *campo_;
    bool recordar_;
    bool dentro_ = false;
    bool seleccionarTrasClic_ = false;
};

// The field routines; each reads the tag from the field's "Tag" property.
void EntrarCampo(QLineEdit *campo);
void SalirCampo(QLineEdit *campo);
// Runs the key filter for one character code of a key typed into `campo`; `codigo`
// becomes the character to insert (0: none). Moves the focus on or puts the default
// in as the filter decides, after the current event.
void FiltrarTecla(QLineEdit *campo, char16_t &codigo);

// The last tagged field outside the input box that lost the focus (nullptr at start
// or once that field is gone), and the flag that keeps a field out of it.
QWidget *UltimoCampo();
void PonerUltimoCampo(QWidget *campo);
bool NoRecordarCampo();
void PonerNoRecordarCampo(bool noRecordar);

// Puts the tag's "+" entry into a text field, check box, radio button or combo box
// (a fixed list selects the matching item, an editable one takes the text), then
// moves the focus on.
void ValorPorDefecto(QWidget *control);
void SeleccionarTexto(QLineEdit *campo);
// Selects the first item whose text, without surrounding blanks, is `valor` without
// surrounding blanks; nothing happens when none is.
void SeleccionarEnLista(QComboBox *lista, const QString &valor);

// A key press (Windows virtual-key numbering: 9 Tab, 13 Enter, 65 "A" ...) with an
// optional modifier "S" Shift, "C" Control or "A" Alt, delivered to the control that
// has the focus once the event being handled has finished.
void PulsarTecla(int teclaVirtual, const QString &modificador = QString());
// PulsarTecla of Tab: the focus moves on after the current key is in the field.
void PulsarTab();

// Colour numbers as the tag's P entry keeps them: red + 256 green + 65536 blue.
qint64 NumeroDeColor(const QColor &color);
QColor ColorDeNumero(qint64 numero);
inline constexpr qint64 ColorResaltado = 0xFFFFC0; // red 192, green 255, blue 255
