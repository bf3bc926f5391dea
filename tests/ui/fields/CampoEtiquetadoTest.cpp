/*
 * Drives tagged line edits with synthetic key, mouse, input-method and focus events and checks the
 * text, selection, background and focus that result. The fixture opens a window whose fields
 * differ only in their tag string, and its helpers send keys to whichever control has the focus.
 * Moves of the focus are queued, so a test must process events before it can see the next field
 * entered; several tests hold that step back to look at the state in between. The reference date,
 * the last field and the warning receiver outlive a single window, so they are reset or put back
 * around the tests that touch them. The tests outside the fixture cover tag reading, dialogs,
 * default values and colour numbers on their own.
 */
#include "ResponderBox.h"
#include "fields/CampoEtiquetado.h"
#include "fields/Etiquetas.h"
#include "fields/Fechas.h"
#include "support/Aviso.h"
#include "support/AvisoUi.h"
#include "support/Regional.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
const QColor Resaltado(192, 255, 255);

// A small window of tagged fields, shown and active, focus in the first one.
class VentanaCampos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null date means no reference date. Both settings live outside the window, so a value
        // left by an earlier test would otherwise change this one.
        PonerFechaReferencia(QDate());
        PonerUltimoCampo(nullptr);
        ventana = std::make_unique<QWidget>();
        ventana->setWindowTitle(QStringLiteral("Campos"));
        auto *forma = new QFormLayout(ventana.get());
        fecha = Anadir(forma, QStringLiteral("Fecha de cobro"), QStringLiteral("T(F) A(D) L(10)"));
        importe = Anadir(forma, QStringLiteral("Importe"), QStringLiteral("T(n) A(D) L(12)"));
        codigo = Anadir(forma, QStringLiteral("Código"), QStringLiteral("T(M) A(I) L(5) +[ABC]"));
        nombre = Anadir(forma, QStringLiteral("Nombre"), QStringLiteral("T(M) A(I) L(20)"));
        ventana->resize(360, 160);
        ventana->show();
        ventana->activateWindow();
        // Keys are sent to QApplication::focusWidget(), which is null while no window of the
        // program is active. A fatal failure here makes gtest skip the test body, though TearDown
        // still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        fecha->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), fecha);
    }
    void TearDown() override
    {
        // Destroys the fields along with their parent window, so the raw field pointers are
        // invalid from here on.
        ventana.reset();
        PonerFechaReferencia(QDate());
    }

    // Builds a field owned by the window and returns a borrowed pointer. Qt's default tab order
    // follows the order of creation, so the order of the calls in SetUp decides where each Tab
    // lands, including the wrap from nombre round to fecha.
    QLineEdit *Anadir(QFormLayout *forma, const QString &etiqueta, const QString &tag)
    {
        auto *campo = new QLineEdit(ventana.get());
        CampoEtiquetado::Instalar(campo, tag);
        forma->addRow(etiqueta, campo);
        return campo;
    }

    // Types as a user does: each key to the focused control, the window's events
    // (a pending move of the focus) handled before the next key.
    static void Teclear(const QString &texto)
    {
        // The focused control is looked up again for each key, so once a full field has passed the
        // focus on, the rest of the text goes to the next field. toLatin1() gives 0 for characters
        // outside Latin-1, so the text must stay within that set.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    static void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla, m);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> ventana;
    // Borrowed from the window, which deletes them as its children.
    QLineEdit *fecha = nullptr;
    QLineEdit *importe = nullptr;
    QLineEdit *codigo = nullptr;
    QLineEdit *nombre = nullptr;
};

QColor Fondo(const QLineEdit *campo)
{
    return campo->palette().color(QPalette::Base);
}

TEST_F(VentanaCampos, EnteringShowsEditFormSelectedOnHighlight)
{
    // Read before the field is entered, because entering replaces the background with the
    // highlight.
    const QColor propio = Fondo(importe);
    importe->setText(QStringLiteral("1.234,50"));
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), importe);
    EXPECT_EQ(importe->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(importe->selectedText(), QStringLiteral("1234.50"));
    EXPECT_EQ(Fondo(importe), Resaltado);
    // The field's own colour is kept in its Tag while the highlight is on, as a P(number) entry
    // added at the end.
    EXPECT_TRUE(
        importe->property("Tag").toString().endsWith(QStringLiteral(" P(%1)").arg(NumeroDeColor(propio))));

    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    EXPECT_EQ(Fondo(importe), propio);
    EXPECT_EQ(importe->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(UltimoCampo(), importe);
}

TEST_F(VentanaCampos, OwnColourComesBackAfterLeaving)
{
    QPalette p = nombre->palette();
    p.setColor(QPalette::Base, QColor(255, 240, 200));
    // Set before the focus arrives, since entering is the moment at which the own colour is taken
    // down.
    nombre->setPalette(p);
    nombre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Fondo(nombre), Resaltado);
    fecha->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Fondo(nombre), QColor(255, 240, 200));
    // Red is the lowest byte: 255 + 240 * 256 + 200 * 65536 = 13168895.
    EXPECT_TRUE(nombre->property("Tag").toString().contains(QStringLiteral("P(13168895)")));
}

TEST_F(VentanaCampos, TypedDateAndAmountShowTheirDisplayForms)
{
    // With no reference date set, a day alone is completed with the current month and year when
    // the field is left.
    Teclear(QStringLiteral("15"));
    EXPECT_EQ(fecha->text(), QStringLiteral("15"));
    Pulsar(Qt::Key_Tab);
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(fecha->text(), QStringLiteral("15 %1 %2").arg(Regional::MesCorto(hoy.month())).arg(hoy.year()));

    ASSERT_EQ(QApplication::focusWidget(), importe);
    // The typed comma goes in as a point, giving 1234.5. Leaving the field then pads to two
    // decimals, groups the thousands and swaps the separators, giving 1.234,50.
    Teclear(QStringLiteral("1234,5"));
    EXPECT_EQ(importe->text(), QStringLiteral("1234.5"));
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(importe->text(), QStringLiteral("1.234,50"));

    Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), importe);
    EXPECT_EQ(importe->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(importe->selectedText(), QStringLiteral("1234.50"));

    // back in the date field: its edit form, ready to be typed over
    Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    // The digits 15 are no format letters, so QDate copies them as they are: in March 2025 the
    // expected text is 15/03/2025.
    EXPECT_EQ(fecha->text(), hoy.toString(QStringLiteral("15/MM/yyyy")));
    EXPECT_EQ(fecha->selectedText(), fecha->text());
}

TEST_F(VentanaCampos, KeysAreConvertedAndRefusedByType)
{
    Teclear(QStringLiteral("1.3x-2-"));
    EXPECT_EQ(fecha->text(),
              QStringLiteral("1/3/2")); // "." and "-" are "/"; a letter and a third "/" refused
    fecha->clear();
    Teclear(QStringLiteral("15-3"));
    EXPECT_EQ(fecha->text(), QStringLiteral("15/3"));
    Pulsar(Qt::Key_Tab);

    Teclear(QStringLiteral("-12,345"));
    EXPECT_EQ(importe->text(), QStringLiteral("12.34")); // no sign, decimals full
    importe->setCursorPosition(3);                       // right behind the point
    // Position 3 of 12.34 lies between the point and the 3. A digit is accepted there although two
    // decimals are already present, so the edit form can hold 12.934; leaving the field brings it
    // back to two decimals.
    Teclear(QStringLiteral("9"));
    EXPECT_EQ(importe->text(), QStringLiteral("12.934"));
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(importe->text(), QStringLiteral("12,93"));

    Teclear(QStringLiteral("ab"));
    EXPECT_EQ(codigo->text(), QStringLiteral("AB"));
}

TEST_F(VentanaCampos, AltKeysTypeNothing)
{
    const struct {
        QLineEdit *campo;
        Qt::KeyboardModifiers modificador;
    } casos[] = {
        {importe, Qt::AltModifier},
        {nombre, Qt::AltModifier},
        {nombre, Qt::AltModifier | Qt::ShiftModifier},
    };
    for (const auto &c : casos) {
        c.campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // nombre appears twice in the table, and an earlier case must not influence the next one.
        c.campo->clear();
        QTest::keyClick(c.campo, Qt::Key_X, c.modificador);
        QTest::keyClick(c.campo, Qt::Key_5, c.modificador);
        EXPECT_TRUE(c.campo->text().isEmpty())
            << c.campo->property("Tag").toString().toStdString() << " modifiers " << int(c.modificador)
            << ": " << c.campo->text().toStdString();
    }
    // AltGr (Control and Alt) still types, through the filter
    importe->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The amount field refuses the letter and takes the digit, so a result of 5 shows both that
    // typing works and that the type still filters it.
    QTest::keyClick(importe, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(importe, Qt::Key_5, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(importe->text(), QStringLiteral("5"));
}

TEST_F(VentanaCampos, FullFieldMovesOnAfterTheLastCharacterIsIn)
{
    codigo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QString alSalir;
    // Takes the text at the moment of leaving, which shows that the last character was already in
    // the field by then.
    QObject::connect(CampoEtiquetado::De(codigo), &CampoEtiquetado::saliendo, codigo,
                     [&alSalir](QLineEdit *c) { alSalir = c->text(); });
    Teclear(QStringLiteral("abcd"));
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    // the fifth key: in the field first, then the focus moves on
    QTest::keyClick(codigo, 'e');
    // The fifth key was sent without processing events, so the move is still queued and the text
    // can be checked before the focus goes. Teclear would have run the move already.
    EXPECT_EQ(codigo->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nombre);
    EXPECT_EQ(alSalir, QStringLiteral("ABCDE"));
    EXPECT_TRUE(nombre->text().isEmpty());

    // a full field drops the key and moves on
    codigo->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    // Entering selects the whole text, and a key would then replace it. The selection has to go
    // for the field to count as full.
    codigo->deselect();
    codigo->end(false);
    Teclear(QStringLiteral("f"));
    EXPECT_EQ(codigo->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(QApplication::focusWidget(), nombre);
    EXPECT_TRUE(nombre->text().isEmpty());

    // with the whole text selected typing replaces it
    codigo->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(codigo->selectedText(), QStringLiteral("ABCDE"));
    Teclear(QStringLiteral("z"));
    EXPECT_EQ(codigo->text(), QStringLiteral("Z"));
    EXPECT_EQ(QApplication::focusWidget(), codigo);
}

// Entering by the mouse selects the whole text, as entering by Tab does, wherever the
// click lands; a drag keeps the part it chose, and a click inside a field already
// entered places the caret as usual.
TEST_F(VentanaCampos, ClickIntoAFieldSelectsItAll)
{
    codigo->setText(QStringLiteral("ABCDE"));
    nombre->setText(QStringLiteral("GARCIA"));
    // Close to the right edge, behind the text, where a plain click would just leave the caret at
    // the end.
    const QPoint final(codigo->width() - 3, codigo->height() / 2);
    QTest::mouseClick(codigo, Qt::LeftButton, {}, final);
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    EXPECT_EQ(codigo->selectedText(), QStringLiteral("ABCDE"));
    // The first key replaces the selected text. Had the click left only a caret in the full field,
    // v would have been dropped and the remaining keys would have gone to nombre.
    Teclear(QStringLiteral("vwxyz"));
    QCoreApplication::processEvents();
    EXPECT_EQ(codigo->text(), QStringLiteral("VWXYZ"));
    EXPECT_EQ(nombre->text(), QStringLiteral("GARCIA")) << "nothing spilled into the next field";

    // Inside the field now: a second click only moves the caret.
    codigo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::mouseClick(codigo, Qt::LeftButton, {}, final);
    EXPECT_FALSE(codigo->hasSelectedText());

    // A press and a drag over part of the text, from outside the field.
    fecha->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QPoint inicio(2, nombre->height() / 2);
    // A few pixels past the fourth letter, so the drag ends before the text does.
    const QPoint fin(4 + nombre->fontMetrics().horizontalAdvance(QStringLiteral("GARC")), inicio.y());
    QTest::mousePress(nombre, Qt::LeftButton, {}, inicio);
    // A move event has no button of its own. The held button goes into the set of pressed buttons,
    // which QLineEdit looks at before it extends the selection.
    QMouseEvent arrastre(QEvent::MouseMove, QPointF(fin), nombre->mapToGlobal(QPointF(fin)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(nombre, &arrastre);
    QTest::mouseRelease(nombre, Qt::LeftButton, {}, fin);
    EXPECT_TRUE(nombre->hasSelectedText());
    EXPECT_NE(nombre->selectedText(), nombre->text()) << "the dragged part only";
}

TEST_F(VentanaCampos, EnterMovesOnAndTypesNothing)
{
    bool devuelto = false;
    // QLineEdit emits returnPressed when it handles Return itself, so a flag that stays false
    // shows the key was taken before that.
    QObject::connect(fecha, &QLineEdit::returnPressed, fecha, [&devuelto] { devuelto = true; });
    Teclear(QStringLiteral("1"));
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), importe);
    EXPECT_FALSE(devuelto);
    Pulsar(Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    EXPECT_TRUE(importe->text().isEmpty());
    EXPECT_TRUE(codigo->text().isEmpty());
}

TEST_F(VentanaCampos, PlusPutsTheDefaultAndMovesOn)
{
    codigo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The default replaces what was typed: x goes in as X, then the plus key swaps it for the ABC
    // in the tag and moves the focus on.
    Teclear(QStringLiteral("x+"));
    EXPECT_EQ(codigo->text(), QStringLiteral("ABC"));
    EXPECT_EQ(QApplication::focusWidget(), nombre);
    // no "+" entry: the field is emptied
    nombre->setText(QStringLiteral("ALGO"));
    Teclear(QStringLiteral("+"));
    EXPECT_TRUE(nombre->text().isEmpty());
}

TEST_F(VentanaCampos, ClipboardKeysOnlyInTextTypes)
{
    // Lower case tells pasted text from typed text, since typing abc into the upper-case field
    // would give ABC.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // Some platforms offer no working clipboard, so the text is read back before anything depends
    // on it.
    if (QGuiApplication::clipboard()->text() != QStringLiteral("abc"))
        GTEST_SKIP() << "no clipboard on this platform";
    Pulsar(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(fecha->text().isEmpty());
    nombre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Pulsar(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nombre->text(), QStringLiteral("abc")); // pasted text is not filtered
    EXPECT_EQ(QApplication::focusWidget(), nombre);
}

TEST_F(VentanaCampos, AnotherWindowTakingTheFocusIsNoLeaving)
{
    importe->setText(QStringLiteral("1.234,50"));
    importe->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    // Still the edit form: losing the focus to another window does not run the conversion that
    // belongs to leaving the field.
    EXPECT_EQ(importe->text(), QStringLiteral("1234.50"));
    EXPECT_TRUE(CampoEtiquetado::De(importe)->Dentro());
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    EXPECT_EQ(importe->text(), QStringLiteral("1234.50")); // not converted twice
    // A move within the window is a real leaving, so the display form comes back now.
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(importe->text(), QStringLiteral("1.234,50"));
}

TEST_F(VentanaCampos, FieldsKeptOutOfUltimoCampo)
{
    // Leaving importe must not overwrite the remembered field, so fecha stays remembered through
    // the next two moves until codigo is left.
    CampoEtiquetado::De(importe)->PonerRecordar(false);
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(UltimoCampo(), fecha);
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(UltimoCampo(), fecha);
    EXPECT_FALSE(NoRecordarCampo());
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(UltimoCampo(), codigo);
    // The remembered field is the one being deleted, and the reference must turn null rather than
    // dangle. Deleting a child also takes it out of its parent, so the window will not delete it
    // again; the codigo member must not be used after this.
    delete codigo;
    EXPECT_EQ(UltimoCampo(), nullptr);
}

TEST_F(VentanaCampos, TagWithoutTypeAndLengthWarnsTwicePerKey)
{
    QStringList avisos;
    // Instalar hands back the receiver it replaces, which is kept so that it can be reinstalled.
    // The lambda writes to the local list.
    Aviso::Receptor anterior =
        Aviso::Instalar([&avisos](const QString &texto, const QString &) { avisos.append(texto); });
    // Replaced after the field was set up, which shows that the tag is read anew for the keys and
    // not just once at installation.
    nombre->setProperty("Tag", QStringLiteral("A(I)"));
    nombre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Drops whatever was reported while entering, so that the count covers the one key alone.
    avisos.clear();
    QTest::keyClick(nombre, 'a');
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("(T) Tipo")));
    EXPECT_TRUE(avisos[1].contains(QStringLiteral("(L) Longitud")));
    EXPECT_TRUE(nombre->text().isEmpty()); // length 0: the key is dropped...
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fecha); // ...and the focus moves on (round to the first)
    Aviso::Instalar(std::move(anterior));
}

TEST(CampoEtiquetado, MissingRequiredEntryShowsTheStopBox)
{
    InstalarAvisoUi();
    // In place before LeerTag runs, so that the box raised there is answered and its contents are
    // recorded.
    ResponderBox r("Aceptar");
    const QString tipo = LeerTag(QStringLiteral("A(I) L(5)"), QStringLiteral("T"));
    // Taken out before the checks, because a failing ASSERT returns at once and would otherwise
    // leave the receiver installed for later tests.
    Aviso::Instalar(nullptr);
    EXPECT_TRUE(tipo.isEmpty());
    ASSERT_EQ(r.Vistas().size(), 1u);
    const CajaVista &v = r.Vistas()[0];
    EXPECT_EQ(v.clase, QStringLiteral("QMessageBox"));
    EXPECT_EQ(v.mensaje, QStringLiteral(" No encontrado dato TAG obligatorio (T) Tipo en A(I) L(5)"));
    EXPECT_EQ(v.titulo, QStringLiteral("UnirQ19"));
    EXPECT_EQ(v.icono, int(QMessageBox::Critical));
    EXPECT_EQ(v.botones, QStringList{QStringLiteral("Aceptar")});
    EXPECT_TRUE(r.Fallos().isEmpty());
}

TEST_F(VentanaCampos, PulsarTeclaWithShiftGoesBack)
{
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), importe);
    // Key 9 with "S" acts as Shift+Tab. The key is queued rather than sent, hence the check on
    // both sides of processEvents().
    PulsarTecla(9, QStringLiteral("S"));
    EXPECT_EQ(QApplication::focusWidget(), importe); // not before the current event ends
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fecha);
}

TEST(CampoEtiquetado, EscapeDoesNotCloseTheDialog)
{
    // Runs once with a numeric tag and once with a text tag, as both kinds of field must keep the
    // key to themselves. A key the field ignores goes on to its parent, and QDialog rejects itself
    // on Escape.
    for (const char *tag : {"T(N) A(D) L(8)", "T(M) A(I) L(8)"}) {
        QDialog caja;
        auto *campo = new QLineEdit(&caja);
        CampoEtiquetado::Instalar(campo, QString::fromUtf8(tag));
        caja.show();
        caja.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&caja));
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(campo, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // The telling check: a rejected dialog also has result 0, but it is hidden.
        EXPECT_TRUE(caja.isVisible()) << tag;
        EXPECT_EQ(caja.result(), 0) << tag;
    }
}

TEST_F(VentanaCampos, ComposedCharactersAreFilteredToo)
{
    QInputMethodEvent compuesto;
    // An input method delivers several characters in one event instead of key by key, so each must
    // be filtered from the committed string. The date field drops é and keeps 12; the text field
    // keeps it and turns it into É.
    compuesto.setCommitString(QStringLiteral("1é2"));
    QCoreApplication::sendEvent(fecha, &compuesto);
    EXPECT_EQ(fecha->text(), QStringLiteral("12"));
    nombre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCoreApplication::sendEvent(nombre, &compuesto);
    EXPECT_EQ(nombre->text(), QStringLiteral("1É2"));
}

TEST_F(VentanaCampos, ReadOnlyFieldTakesNoTypingButEnterMovesOn)
{
    importe->setText(QStringLiteral("7"));
    importe->setReadOnly(true);
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), importe);
    // Read-only also blocks the plus key, which would otherwise replace the content with the
    // default.
    Teclear(QStringLiteral("a+5"));
    // Only typing is blocked: the conversions still run, so 7 becomes 7.00 on entering and 7,00 on
    // leaving.
    EXPECT_EQ(importe->text(), QStringLiteral("7.00"));
    EXPECT_EQ(QApplication::focusWidget(), importe);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    EXPECT_EQ(importe->text(), QStringLiteral("7,00"));
}

TEST(ValorPorDefecto, EachKindOfControl)
{
    QWidget ventana;
    auto *casilla = new QCheckBox(&ventana);
    casilla->setProperty("Tag", QStringLiteral("+[1]"));
    auto *fija = new QComboBox(&ventana);
    // The blanks around the item differ from those in the tag on purpose. The match has to ignore
    // them on both sides, so "Dos  " finds " Dos " at index 1.
    fija->addItems({QStringLiteral("Uno"), QStringLiteral(" Dos "), QStringLiteral("Tres")});
    fija->setProperty("Tag", QStringLiteral("+[Dos  ]"));
    auto *editable = new QComboBox(&ventana);
    editable->setEditable(true);
    editable->addItems({QStringLiteral("Uno")});
    // Not in the list: an editable box takes the default as text, while a fixed one can only
    // select an existing item.
    editable->setProperty("Tag", QStringLiteral("+[Otro]"));
    // A label is no input control, so its default must be ignored.
    auto *etiqueta = new QLabel(QStringLiteral("sin cambio"), &ventana);
    etiqueta->setProperty("Tag", QStringLiteral("+[x]"));

    ValorPorDefecto(casilla);
    EXPECT_EQ(casilla->checkState(), Qt::Checked);
    casilla->setProperty("Tag", QStringLiteral("+[0]"));
    ValorPorDefecto(casilla);
    EXPECT_EQ(casilla->checkState(), Qt::Unchecked);
    ValorPorDefecto(fija);
    EXPECT_EQ(fija->currentIndex(), 1);
    fija->setProperty("Tag", QStringLiteral("+[Cuatro]"));
    ValorPorDefecto(fija);
    EXPECT_EQ(fija->currentIndex(), 1); // no match: nothing happens
    ValorPorDefecto(editable);
    EXPECT_EQ(editable->currentText(), QStringLiteral("Otro"));
    ValorPorDefecto(etiqueta);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("sin cambio"));
    // Handled here so that they do not stay queued and reach the window of a later test.
    QCoreApplication::processEvents(); // the queued Tabs find no focused control
}

TEST(NumeroDeColor, KeepsRedGreenBlueOrder)
{
    // 192 + 255 * 256 + 255 * 65536 = 16777152. Green and blue are equal here, so swapping them
    // would go unnoticed; the three different values below catch that, with 1 + 512 + 196608 =
    // 197121.
    EXPECT_EQ(NumeroDeColor(QColor(192, 255, 255)), ColorResaltado);
    EXPECT_EQ(ColorDeNumero(ColorResaltado), QColor(192, 255, 255));
    EXPECT_EQ(NumeroDeColor(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
}
} // namespace
