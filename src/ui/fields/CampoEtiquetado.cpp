/*
 * Wraps a QLineEdit so that it shows formatted text while idle and plain text while it is being
 * edited, with typing filtered according to the field's tag. An event filter owned by the field
 * turns focus changes into Entrar and Salir, and key presses or composed input into FiltrarTecla
 * calls. Entering has to come before leaving, because it stores in the tag the background colour
 * that leaving puts back. The last field left and the flag that suppresses recording it are shared
 * by all fields. Moves to the next control go through a queued Tab, so they happen after the
 * current event.
 */
#include "CampoEtiquetado.h"

#include "fields/Etiquetas.h"
#include "fields/FiltroTecla.h"
#include "fields/FormatoCampo.h"
#include "support/Formulario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

namespace {
constexpr char16_t TeclaEscape = 27;

// A QPointer clears itself when its widget is destroyed, so UltimoCampo then returns null instead
// of a dangling pointer.
QPointer<QWidget> &Ultimo()
{
    static QPointer<QWidget> campo;
    return campo;
}

bool &NoRecordar()
{
    static bool flag = false;
    return flag;
}

QString TagDe(const QWidget *control)
{
    return LeerTag(control);
}

void PonerFondo(QLineEdit *campo, const QColor &color)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, color);
    campo->setPalette(p);
}

// The character code the key stands for, as a field sees typing; 0 when the key
// types nothing (arrows, Delete, Tab, function keys, Alt shortcuts).
char16_t CodigoDeTecla(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool control = m.testFlag(Qt::ControlModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    switch (e->key()) {
    case Qt::Key_Tab:
    // Returning 0 here lets TeclaPulsada hand Tab and Delete to Qt's own handling, bypassing the
    // filter.
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    case Qt::Key_Backspace:
        return control ? 127 : TeclaRetroceso;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return control ? 10 : TeclaIntro;
    case Qt::Key_Escape:
        return TeclaEscape;
    default:
        break;
    }
    const QString t = e->text();
    const bool imprimible = t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
    // Control and Alt together are AltGr on some systems: that types a character.
    if (imprimible && control == alt)
        return t.at(0).unicode();
    // Control plus a letter becomes its control code, counted from A as 1: Ctrl+C gives 3 and
    // Ctrl+V gives 22. If the filter leaves the code unchanged, the line edit still runs the
    // shortcut.
    if (control && !alt && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return char16_t(e->key() - Qt::Key_A + 1);
    return 0;
}

// Translates a numeric key code to Qt's key, for example 113 to F2 (112 is F1). An unmapped code
// gives 0, and PulsarTecla then sends nothing.
int TeclaQt(int teclaVirtual)
{
    if (teclaVirtual >= 48 && teclaVirtual <= 57)
        return Qt::Key_0 + (teclaVirtual - 48);
    if (teclaVirtual >= 65 && teclaVirtual <= 90)
        return Qt::Key_A + (teclaVirtual - 65);
    if (teclaVirtual >= 112 && teclaVirtual <= 123)
        return Qt::Key_F1 + (teclaVirtual - 112);
    switch (teclaVirtual) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 16:
        return Qt::Key_Shift;
    case 17:
        return Qt::Key_Control;
    case 18:
        return Qt::Key_Alt;
    case 27:
        return Qt::Key_Escape;
    case 32:
        return Qt::Key_Space;
    case 33:
        return Qt::Key_PageUp;
    case 34:
        return Qt::Key_PageDown;
    case 35:
        return Qt::Key_End;
    case 36:
        return Qt::Key_Home;
    case 37:
        return Qt::Key_Left;
    case 38:
        return Qt::Key_Up;
    case 39:
        return Qt::Key_Right;
    case 40:
        return Qt::Key_Down;
    case 45:
        return Qt::Key_Insert;
    case 46:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

// A synthetic key event must carry the text it would type, since both CodigoDeTecla and the line
// edit read it. Shift changes letters only: Shift with a digit still yields the digit.
QString TextoDeTecla(int tecla, Qt::KeyboardModifiers m)
{
    if (m & (Qt::ControlModifier | Qt::AltModifier))
        return QString();
    if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
        const QChar c(u'a' + (tecla - Qt::Key_A));
        return m.testFlag(Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
    }
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
        return QString(QChar(u'0' + (tecla - Qt::Key_0)));
    switch (tecla) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return QString();
    }
}

void EnviarTecla(QWidget *destino, QEvent::Type tipo, int tecla, Qt::KeyboardModifiers m)
{
    // Shift+Tab is Backtab in Qt's terms.
    if (tecla == Qt::Key_Tab && m.testFlag(Qt::ShiftModifier))
        tecla = Qt::Key_Backtab;
    QKeyEvent e(tipo, tecla, m, TextoDeTecla(tecla, m));
    QCoreApplication::sendEvent(destino, &e);
}
} // namespace

// Being a child of the field, the filter is deleted with it, and De can find it again without a
// separate registry.
CampoEtiquetado::CampoEtiquetado(QLineEdit *campo, bool recordar)
    : QObject(campo), campo_(campo), recordar_(recordar)
{
    campo->installEventFilter(this);
}

// Can be called again on the same field: it updates the tag and the recording choice and returns
// the existing filter. A second filter would enter, format and filter everything twice.
CampoEtiquetado *CampoEtiquetado::Instalar(QLineEdit *campo, const QString &tag, bool recordar)
{
    if (!campo)
        return nullptr;
    // A null tag keeps the one already on the field; an empty but non-null tag replaces it.
    if (!tag.isNull())
        campo->setProperty(PropiedadTag, tag);
    if (CampoEtiquetado *ya = De(campo)) {
        ya->PonerRecordar(recordar);
        return ya;
    }
    auto *c = new CampoEtiquetado(campo, recordar);
    // A field that already has the focus has been entered without us.
    if (campo->hasFocus())
        c->Entrar();
    return c;
}

CampoEtiquetado *CampoEtiquetado::De(const QLineEdit *campo)
{
    return campo ? campo->findChild<CampoEtiquetado *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void CampoEtiquetado::Entrar()
{
    dentro_ = true;
    EntrarCampo(campo_);
    Q_EMIT entrado(campo_);
}

// Listeners of saliendo still see the text as typed, while those of salido see it formatted. The
// shared flag is raised only around SalirCampo and then put back, so one field's choice does not
// affect the next, and a flag already raised by a caller stays raised.
void CampoEtiquetado::Salir()
{
    Q_EMIT saliendo(campo_);
    dentro_ = false;
    const bool antes = NoRecordarCampo();
    if (!recordar_)
        PonerNoRecordarCampo(true);
    SalirCampo(campo_);
    PonerNoRecordarCampo(antes);
    Q_EMIT salido(campo_);
}

bool CampoEtiquetado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != campo_)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        // Focus can come back without the field having been left, after a popup or a window
        // switch. Entering twice would save the highlight as the field's own colour, and leaving
        // would then never remove it.
        if (!dentro_) {
            Entrar();
            // The press that brought the focus would put the caret where it landed and
            // drop the selection: on a full field the first key would then be lost.
            seleccionarTrasClic_ = static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (seleccionarTrasClic_) {
            seleccionarTrasClic_ = false;
            // A drag chose its own part of the text; keep that.
            if (!campo_->hasSelectedText())
                SeleccionarTexto(campo_);
        }
        return false;
    case QEvent::FocusOut: {
        seleccionarTrasClic_ = false;
        // Opening a context menu or switching windows does not count as leaving: the text stays
        // unformatted and dentro_ stays true.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (dentro_ && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason)
            Salir();
        return false;
    }
    case QEvent::KeyPress:
        return TeclaPulsada(static_cast<QKeyEvent *>(evento));
    case QEvent::InputMethod: {
        // Composed characters (dead keys, input methods) are typing too.
        auto *im = static_cast<QInputMethodEvent *>(evento);
        // An empty commit is only composition in progress, so the line edit gets it to display.
        // Committed text is consumed below, or it would also be inserted unfiltered.
        if (im->commitString().isEmpty() || campo_->isReadOnly())
            return false;
        Teclear(im->commitString());
        return true;
    }
    default:
        return false;
    }
}

bool CampoEtiquetado::TeclaPulsada(QKeyEvent *evento)
{
    const char16_t original = CodigoDeTecla(evento);
    if (original == 0) {
        const QString t = evento->text();
        // An Alt key (not AltGr) that no shortcut took types nothing; left to the line
        // edit it would put its letter in unfiltered.
        const Qt::KeyboardModifiers m = evento->modifiers();
        if (!t.isEmpty() && t.at(0).isPrint() && m.testFlag(Qt::AltModifier) &&
            !m.testFlag(Qt::ControlModifier))
            return true;
        // Several characters at once (no single key): each goes through the filter.
        if (t.size() > 1 && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Teclear(t);
            return true;
        }
        return false;
    }
    // A read-only field takes no typing; Enter still moves on.
    if (campo_->isReadOnly()) {
        // Only plain Enter matches here, as Ctrl+Enter arrives as 10. Other keys pass through, so
        // moving and copying still work.
        if (original == TeclaIntro) {
            PulsarTab();
            return true;
        }
        return false;
    }
    char16_t codigo = original;
    // The filter sees the field before the key is applied. It may answer 0 (key swallowed), the
    // same code (the line edit handles it) or another code, which is inserted here instead: if 97
    // came back as 65, the field would receive A.
    FiltrarTecla(campo_, codigo);
    if (codigo == 0)
        return true;
    // Escape goes to the field like any character and does nothing there; it must
    // not travel on and close the dialog the field sits in.
    if (codigo == original)
        return original == TeclaEscape; // otherwise the line edit types it or runs its shortcut
    campo_->insert(QString(QChar(codigo)));
    return true;
}

// Each character is filtered against the text left by the one before it. Codes below 32, including
// the filter's 0, are not inserted. A move to the next control requested midway is queued, so the
// remaining characters still go into this field.
void CampoEtiquetado::Teclear(const QString &texto)
{
    for (const QChar c : texto) {
        char16_t codigo = c.unicode();
        FiltrarTecla(campo_, codigo);
        if (codigo >= 32)
            campo_->insert(QString(QChar(codigo)));
    }
}

void EntrarCampo(QLineEdit *campo)
{
    if (!campo)
        return;
    // The current background has to be read before the highlight is applied below, since this is
    // what SalirCampo restores.
    const QString tag = PonerTag(TagDe(campo), QStringLiteral("P"),
                                 QString::number(NumeroDeColor(campo->palette().color(QPalette::Base))));
    campo->setProperty(PropiedadTag, tag);
    PonerFondo(campo, ColorDeNumero(ColorResaltado));
    campo->setText(DesformatearCampo(campo->text(), tag).trimmed());
    SeleccionarTexto(campo);
}

void SalirCampo(QLineEdit *campo)
{
    if (!campo)
        return;
    const QString tag = TagDe(campo);
    const QString propio = LeerTag(tag, QStringLiteral("P"));
    // Without a stored colour the background is left as it is.
    if (!propio.isEmpty())
        PonerFondo(campo, ColorDeNumero(propio.toLongLong()));
    campo->setText(FormatearCampo(campo->text(), tag));
    if (!NoRecordarCampo())
        PonerUltimoCampo(campo);
}

void FiltrarTecla(QLineEdit *campo, char16_t &codigo)
{
    if (!campo)
        return;
    const qsizetype largoSeleccion = campo->selectedText().size();
    // With a selection, the caret may sit at either end, so its start is used: in 12345 with 34
    // selected, inicio is 2 and largoSeleccion is 2.
    const qsizetype inicio = largoSeleccion > 0 ? campo->selectionStart() : campo->cursorPosition();
    const Pulsacion p =
        FiltrarTecla(EstadoCampo{TagDe(campo), campo->text(), inicio, largoSeleccion}, codigo);
    codigo = p.codigo;
    // The default value takes precedence because it queues its own Tab; doing both would skip a
    // control.
    if (p.valorPorDefecto)
        ValorPorDefecto(campo); // moves the focus on itself
    else if (p.pasarFoco)
        PulsarTab();
}

QWidget *UltimoCampo()
{
    return Ultimo().data();
}

void PonerUltimoCampo(QWidget *campo)
{
    Ultimo() = campo;
}

bool NoRecordarCampo()
{
    return NoRecordar();
}

void PonerNoRecordarCampo(bool noRecordar)
{
    NoRecordar() = noRecordar;
}

// Writes the tag's "+" value in the form the control takes, then queues a Tab whatever the
// control's type. QCheckBox is tried before QAbstractButton, its base class, because only it can
// show 2 as partially checked.
void ValorPorDefecto(QWidget *control)
{
    if (!control)
        return;
    const QString d = LeerTag(TagDe(control), QStringLiteral("+"));
    if (auto *texto = qobject_cast<QLineEdit *>(control)) {
        texto->setText(d);
    } else if (auto *casilla = qobject_cast<QCheckBox *>(control)) {
        const qsizetype n = EnteroDe(d);
        casilla->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto *boton = qobject_cast<QAbstractButton *>(control); boton && boton->isCheckable()) {
        boton->setChecked(EnteroDe(d) != 0);
    } else if (auto *lista = qobject_cast<QComboBox *>(control)) {
        if (lista->isEditable())
            lista->setEditText(d);
        else
            SeleccionarEnLista(lista, d);
    }
    PulsarTab();
}

void SeleccionarTexto(QLineEdit *campo)
{
    if (campo)
        campo->setSelection(0, int(campo->text().size()));
}

// Selects the first item equal to the value, ignoring outer spaces but not case. Without a match
// the current choice stays.
void SeleccionarEnLista(QComboBox *lista, const QString &valor)
{
    if (!lista)
        return;
    const QString buscado = valor.trimmed();
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->itemText(i).trimmed() == buscado) {
            lista->setCurrentIndex(i);
            return;
        }
    }
}

void PulsarTecla(int teclaVirtual, const QString &modificador)
{
    const int tecla = TeclaQt(teclaVirtual);
    if (tecla == 0)
        return;
    Qt::KeyboardModifiers m = Qt::NoModifier;
    int teclaModificador = 0;
    if (modificador == u"S") {
        m = Qt::ShiftModifier;
        teclaModificador = Qt::Key_Shift;
    } else if (modificador == u"C") {
        m = Qt::ControlModifier;
        teclaModificador = Qt::Key_Control;
    } else if (modificador == u"A") {
        m = Qt::AltModifier;
        teclaModificador = Qt::Key_Alt;
    }
    // Queued, so the key reaches whichever control has the focus once the event
    // being handled (the character that filled the field) is done.
    QMetaObject::invokeMethod(
        qApp,
        [tecla, m, teclaModificador] {
            QWidget *destino = QApplication::focusWidget();
            if (!destino)
                return;
            // Handling any of these events may destroy the widget, so it is checked before each
            // later one. The releases go to the same widget even if the press moved the focus.
            QPointer<QWidget> vivo(destino);
            if (teclaModificador)
                EnviarTecla(destino, QEvent::KeyPress, teclaModificador, m);
            if (vivo)
                EnviarTecla(destino, QEvent::KeyPress, tecla, m);
            if (teclaModificador && vivo)
                EnviarTecla(destino, QEvent::KeyRelease, teclaModificador, Qt::NoModifier);
            if (vivo)
                EnviarTecla(destino, QEvent::KeyRelease, tecla, Qt::NoModifier);
        },
        Qt::QueuedConnection);
}

void PulsarTab()
{
    PulsarTecla(9);
}

// Red takes the low byte, then green, then blue: red 255, green 128, blue 0 gives 255 + 32768 =
// 33023. Alpha is not kept.
qint64 NumeroDeColor(const QColor &color)
{
    return qint64(color.red()) + 256 * qint64(color.green()) + 65536 * qint64(color.blue());
}

// Reverses NumeroDeColor: 33023 gives back red 255, green 128, blue 0. Bits above the lowest 24
// are ignored and the result is opaque.
QColor ColorDeNumero(qint64 numero)
{
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}
