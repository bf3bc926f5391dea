// The record editor, run for real over a small remittance and the definitions the
// program ships: typing, the input box, the checks on leaving a field, moving
// between lines and accepting.
#include "EnModal.h"
#include "ResponderBox.h"
#include "Teclado.h"
#include "Registros.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "support/Cp1252.h"
#include "support/IniFiles.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// 24 characters with correct check digits, as the editor's check demands. The account field has
// 34, so a stored record carries 10 blanks after it.
const QString IbanBueno = QStringLiteral("ES9121000418450200051332");
// The refusal, with the line that says what is wrong; its rightmost button,
// Boton[0], is "Restaurar".
QString Incorrecto(const QString &motivo)
{
    // Callers give only the reason. The first line and the question are the same for each refusal,
    // so a change of wording in the editor is followed here alone.
    return QStringLiteral("¡ Los datos en este campo son incorrectos.!\n") + motivo +
           QStringLiteral("\n\n¿Desea corregirlos o restaurar el dato original del registro?");
}

// Rows of the shipped "03003" section.
constexpr int FilaImporte = 8;
// Row numbers index the editor's parallel arrays: eti holds the caption, cpo the raw field and edi
// the readable form. They follow the order of the section, so a field added or moved there shifts
// them. A raw field's object name has the same number, as in "cpo10".
constexpr int FilaFirma = 9;
constexpr int FilaNombre = 11;
constexpr int FilaCuenta = 20;

MyBox &Caja()
{
    return MyBox::Instancia();
}

// Runs the event loop for 20 ms, so that work the editor has put off, such as moving the focus, is
// done before a test reads the fields.
void Esperar()
{
    QTest::qWait(20);
}

using Prueba::Teclear;

// Fills the text with blanks up to the field's length and cuts a longer one, so the field is
// overwritten whole and the record keeps its size. A 24 character IBAN gets 10 blanks.
void Poner(QByteArray &registro, Q19::Campo c, const QString &texto)
{
    Q19::Escribir(registro, c, QStringView(texto.leftJustified(c.largo, u' ', true)));
}

// Gives an empty text when nothing has the focus, so a comparison fails instead of following a
// null pointer.
QString Foco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A remittance of two debits in a list view, as the main window holds it.
class EdiSEPATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The field definitions come from the example settings file in the source tree, so changes
        // to its sections can alter what these tests expect.
        IniFiles::PonerRutaAjustes(QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/Mervo.INI"));
        QByteArrayList lineas = Fixtura::RemesaSimple({1000, 2500});
        Poner(lineas[2], Q19::R03::NombreDeudor, QStringLiteral("GARCIA LOPEZ"));
        Poner(lineas[2], Q19::R03::CuentaDeudor, IbanBueno);
        Poner(lineas[2], Q19::R03::FechaFirma, QStringLiteral("20240315"));
        // The records and the model are filled from the same list, so row n of the view stands for
        // line n of the remittance. Abrir and Actual rely on that.
        registros.reemplazar(lineas);
        modelo.setStringList(Fixtura::Textos(lineas));
        vista.setModel(&modelo);
    }
    // Also drops the path set by a test with a settings file of its own, whose temporary folder is
    // gone by now.
    void TearDown() override { IniFiles::PonerRutaAjustes(QString()); }

    // Opens the editor on a line and returns when it has closed. The first action gets the editor,
    // and the following ones get the boxes that open over it, in order of appearance.
    void Abrir(int linea, std::vector<EnModal::Accion> acciones)
    {
        // The editor receives the view and no line number, so the current row has to be set first.
        vista.selectionModel()->setCurrentIndex(modelo.index(linea, 0), QItemSelectionModel::ClearAndSelect);
        // Must exist before EditarSEPA, which blocks. It dies when this method returns, so its
        // count is copied to the fixture for the test to check.
        EnModal m(std::move(acciones));
        EdiSEPA::EditarSEPA(&vista, registros, 19);
        forzadas = m.Forzadas();
    }
    // The editor moves the view's current row along with "Anterior" and "Siguiente", so this tells
    // which record it was on.
    int Actual() const { return vista.selectionModel()->currentIndex().row(); }

    Remesa registros;
    // Declared before the view, so it is destroyed after it and the view never points to a dead
    // model.
    QStringListModel modelo;
    QListView vista;
    int forzadas = 0;
};

// Null for any other window, so a test that checks it fails clearly if another window came first.
EdiSEPA *ComoEditor(QWidget *w)
{
    return qobject_cast<EdiSEPA *>(w);
}

// Reads the open box without answering it, so the caller still has to press a button.
CajaVista ResponderLeer(QWidget *caja)
{
    return ResponderBox::Leer(caja);
}

// Presses the button of the open message box that carries this caption.
void PulsarEnCaja(const QString &caption)
{
    for (QPushButton *b : Caja().Boton)
        if (b->isVisible() && b->text() == caption) {
            // Returns at once after the click, since the box has been answered and its buttons may
            // already belong to another use.
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    // Reached only if no visible button has the caption. The failure names it, which tells a wrong
    // caption from a wrong result.
    ADD_FAILURE() << "no button " << caption.toStdString();
}
} // namespace

// Changes one field by typing and another through the input box, then accepts. The second action
// runs inside the click on the readable amount, so the lines after that click already see the new
// value.
TEST_F(EdiSEPATest, CambiarImporteYNombreYAceptar)
{
    QString titulo, consejo, importeVisto, importeTras, legibleTras, enCaja;
    bool etiquetaImporte = false;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  ASSERT_NE(ed, nullptr);
                  EXPECT_EQ(ed->windowTitle(), u"Edición Registros Mervo");
                  titulo = ed->cpo[0]->text();
                  consejo = ed->eti[FilaImporte]->toolTip();
                  importeVisto = ed->edi[FilaImporte]->text();
                  etiquetaImporte = ed->edi[FilaImporte]->isVisible();
                  EXPECT_EQ(Foco(), u"cpo4"); // type, edition mark and data code are locked

                  Teclear(ed->cpo[FilaNombre], QStringLiteral("muñoz pérez"));
                  QTest::mouseClick(ed->edi[FilaImporte], Qt::LeftButton); // opens the input box
                  Esperar();
                  importeTras = ed->cpo[FilaImporte]->text();
                  legibleTras = ed->edi[FilaImporte]->text();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  // The box starts with the edit form of the stored 00000001000, "10.00". The
                  // typed 12,34 replaces it and returns to the record as 1234 cents, filled with
                  // zeros to 11 digits.
                  enCaja = Caja().CampoTexto->text();
                  EXPECT_EQ(Caja().Mensaje->text(), u"Importe");
                  QTest::keyClicks(Caja().CampoTexto, QStringLiteral("12,34"));
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton);
              }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(titulo, u"Adeudo individual");
    EXPECT_EQ(consejo, u"Desde 89 - Bytes 11");
    EXPECT_EQ(importeVisto, u"10,00");
    EXPECT_TRUE(etiquetaImporte);
    EXPECT_EQ(enCaja, u"10.00");
    EXPECT_EQ(importeTras, u"00000001234");
    EXPECT_EQ(legibleTras, u"12,34");

    const QByteArray r = registros.linea(2);
    // A record keeps its 600 bytes whatever is edited. A wrong size would make the positions read
    // below meaningless, so the test stops here.
    ASSERT_EQ(r.size(), 600);
    EXPECT_EQ(Q19::Leer(r, Q19::R03::Importe), u"00000001234");
    // The name was typed in small letters with accents; it is stored in capitals with plain
    // letters.
    EXPECT_EQ(Q19::Leer(r, Q19::R03::NombreDeudor).trimmed(), u"MUNOZ PEREZ");
    EXPECT_EQ(Q19::Leer(r, Q19::R03::CuentaDeudor).trimmed(), IbanBueno);
    EXPECT_EQ(Actual(), 2);

    // The test asks for the totals itself. They must come from the edited amount, 1234 + 2500 =
    // 3734, filled with zeros to 17 digits.
    Q19::RecalcularTotales(registros);
    EXPECT_EQ(Q19::Leer(registros.linea(4), Q19::R04::Importe), Q19::Ceros(1234 + 2500, 17));
    EXPECT_EQ(Q19::Leer(registros.linea(6), Q19::R99::Importe), Q19::Ceros(1234 + 2500, 17));
}

TEST_F(EdiSEPATest, FechasIncorrectasSeRestauran)
{
    // The latest year allowed is the one after the current year, so the cases are built from
    // today's date. In a year Y, Y+1 passes and Y+2 is refused, and fixed years would grow stale.
    const int anio = QDate::currentDate().year();
    const struct {
        QString texto;
        bool aceptada;
        QString motivo;
    } casos[] = {
        {QStringLiteral("20240230"), false, QStringLiteral("Fecha: el día 30 no existe en el mes 2")},
        {QString::number(anio + 2) + QStringLiteral("0101"), false,
         QStringLiteral("Fecha: el año %1 es posterior a %2").arg(anio + 2).arg(anio + 1)},
        {QString::number(anio + 1) + QStringLiteral("0101"), true, QString()},
        {QStringLiteral("20241301"), false, QStringLiteral("Fecha: el mes 13 no existe")},
    };
    std::vector<EnModal::Accion> acciones;
    struct Visto {
        QString texto, legible, foco, mensaje;
    };
    // Sized beforehand, because the action writes by index while the editor is open and the checks
    // come after it has closed.
    std::vector<Visto> vistos(std::size(casos));
    acciones.push_back([&](QWidget *w) {
        EdiSEPA *ed = ComoEditor(w);
        ASSERT_NE(ed, nullptr);
        for (size_t i = 0; i < std::size(casos); ++i) {
            // eight digits fill the field: the focus moves on by itself
            Teclear(ed->cpo[FilaFirma], casos[i].texto, false);
            Esperar();
            QCoreApplication::processEvents(); // the message, when there is one
            // After a message has closed, the editor needs a moment to become the active window
            // again, and until then the focus read below could be missing.
            EXPECT_TRUE(QTest::qWaitFor([ed] { return ed->isActiveWindow(); }, 1000));
            vistos[i].texto = ed->cpo[FilaFirma]->text();
            vistos[i].legible = ed->edi[FilaFirma]->text();
            vistos[i].foco = Foco();
            // Puts the starting date back, so each case begins alike and the closing "Salir" finds
            // no change to ask about.
            ed->cpo[FilaFirma]->setText(QStringLiteral("20240315"));
        }
        QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
    });
    std::vector<QString> mensajes;
    // One action for each refused date, in the order of the cases. An accepted date opens no box,
    // and an action added for it would shift the ones after it.
    for (const auto &c : casos)
        if (!c.aceptada)
            acciones.push_back([&](QWidget *) {
                mensajes.push_back(Caja().Mensaje->text());
                QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
            });
    // Taken before the editor opens, to show at the end that trying out dates has left the stored
    // record alone.
    const QByteArray antes = registros.linea(2);
    Abrir(2, std::move(acciones));
    EXPECT_EQ(forzadas, 0);
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].texto.toStdString());
        if (casos[i].aceptada) {
            EXPECT_EQ(vistos[i].texto, casos[i].texto);
            // The readable form turns year, month, day into day/month/year. After a refusal both
            // forms go back to the old date, not just the raw one.
            EXPECT_EQ(vistos[i].legible, u"01/01/" + QString::number(anio + 1));
        } else {
            EXPECT_EQ(vistos[i].texto, u"20240315");
            EXPECT_EQ(vistos[i].legible, u"15/03/2024");
        }
        EXPECT_EQ(vistos[i].foco, u"cpo10"); // the focus moved on in either case
    }
    ASSERT_EQ(mensajes.size(), 3u);
    EXPECT_EQ(mensajes[0], Incorrecto(casos[0].motivo));
    EXPECT_EQ(mensajes[1], Incorrecto(casos[1].motivo));
    // The third message belongs to the fourth case, because the one before it is accepted and
    // shows none.
    EXPECT_EQ(mensajes[2], Incorrecto(casos[3].motivo));
    EXPECT_EQ(registros.linea(2), antes); // left with "Salir": nothing stored
}

TEST_F(EdiSEPATest, ImporteCeroSeRechaza)
{
    QString tras;
    QString mensaje;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  // Zero is well formed but not allowed as an amount. "Restaurar" then brings back
                  // the eleven digits of the loaded record, 00000001000, and not the typed text.
                  Teclear(ed->cpo[FilaImporte], QStringLiteral("0"));
                  QCoreApplication::processEvents();
                  tras = ed->cpo[FilaImporte]->text();
                  QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
              },
              [&](QWidget *) {
                  mensaje = Caja().Mensaje->text();
                  QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
              }});
    EXPECT_EQ(mensaje, Incorrecto(QStringLiteral("Importe: no puede ser cero")));
    EXPECT_EQ(tras, u"00000001000");
}

// A wrong value still in its field when a button is clicked: the user is told before
// the button acts, and "Aceptar" stores the value the record was loaded with.
TEST_F(EdiSEPATest, CampoMaloAvisaAntesDeQueElBotonActue)
{
    // Both buttons go through the same steps: one would store the record and the other would leave
    // it, and neither may do so before the message is answered.
    for (const char *boton : {"cmdAceptar", "cmdSalir"}) {
        SCOPED_TRACE(boton);
        QString mensaje;
        bool abiertoAlAvisar = false;
        EdiSEPA *editor = nullptr;
        Abrir(2, {[&](QWidget *w) {
                      editor = ComoEditor(w);
                      editor->cpo[FilaCuenta]->setFocus();
                      // Lets the work of entering the field finish first, so that it cannot undo
                      // the selection made next.
                      Esperar();
                      editor->cpo[FilaCuenta]->selectAll();
                      QTest::keyClicks(editor->cpo[FilaCuenta], QStringLiteral("ES00"));
                      QTest::mouseClick(editor->findChild<QToolButton *>(QLatin1String(boton)),
                                        Qt::LeftButton);
                  },
                  [&](QWidget *) {
                      mensaje = Caja().Mensaje->text();
                      // Taken while the message is up: the editor still being visible shows that
                      // the button has not acted yet.
                      abiertoAlAvisar = editor && editor->isVisible();
                      QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
                  }});
        EXPECT_EQ(forzadas, 0);
        EXPECT_EQ(mensaje, Incorrecto(QStringLiteral("IBAN: dígitos de control incorrectos")));
        EXPECT_TRUE(abiertoAlAvisar);
        // "Restaurar" has put the good account back, so both buttons end with the same 34
        // characters: 24 of the IBAN and 10 blanks.
        EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::CuentaDeudor), IbanBueno + QString(10, u' '));
    }
}

TEST_F(EdiSEPATest, IbanConBlancosYPrefijoSeGuardaSinEllos)
{
    QString campo, legible;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  // The readable form adds the prefix and groups of four. The raw field and the
                  // record hold neither.
                  EXPECT_EQ(ed->edi[FilaCuenta]->text(), u"IBAN ES91 2100 0418 4502 0005 1332");
                  ed->cpo[FilaCuenta]->setText(QString(24, u'0')); // as if another account were there
                  QTest::mouseClick(ed->edi[FilaCuenta], Qt::LeftButton);
                  Esperar();
                  campo = ed->cpo[FilaCuenta]->text();
                  legible = ed->edi[FilaCuenta]->text();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  QLineEdit *c = Caja().CampoTexto;
                  c->selectAll();
                  // Typed with prefix, blanks and small letters. All of that is taken out before
                  // the value reaches the raw field, which then equals the 24 plain characters.
                  QTest::keyClicks(c, QStringLiteral("iban es91 2100 0418 4502 0005 1332"));
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton);
              }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(campo, IbanBueno);
    EXPECT_EQ(legible, u"IBAN ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::CuentaDeudor), IbanBueno + QString(10, u' '));
}

TEST_F(EdiSEPATest, AnteriorEnLaPrimeraYSiguienteEnLaUltima)
{
    QString titulo, foco;
    Abrir(0, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              // There is no line before the first, so the click leaves the same record on show
              // with the focus on its first open field.
              QTest::mouseClick(ed->cmdAnterior, Qt::LeftButton);
              titulo = ed->cpo[0]->text();
              foco = Foco();
              QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
          }});
    EXPECT_EQ(titulo, u"Cabecera del presentador");
    EXPECT_EQ(foco, u"cpo4");
    EXPECT_EQ(Actual(), 0);

    // The same at the other end: "Siguiente" on the last line keeps the general total on show and
    // the row where it was.
    const int ultima = int(registros.size()) - 1;
    Abrir(ultima, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              QTest::mouseClick(ed->cmdSiguiente, Qt::LeftButton);
              titulo = ed->cpo[0]->text();
              QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
          }});
    EXPECT_EQ(titulo, u"Total general");
    EXPECT_EQ(Actual(), ultima);
}

// Leaving a changed record by the previous or next button, Salir or the close box asks
// first: "Si" stores it, "No" drops it, "Cancelar" stays on it with the change.
TEST_F(EdiSEPATest, LeavingAChangedRecordAsksFirst)
{
    enum class Salida { Siguiente, Anterior, Salir, Cierre };
    const struct {
        Salida salida;
        const char *respuesta;
        // `guarda` tells whether the new name must reach the record, `sigue` whether the editor
        // must stay on it with the change. "No" sets neither: the change is dropped and the user
        // moves on.
        bool guarda, sigue;
    } casos[] = {
        {Salida::Siguiente, "Si", true, false},       {Salida::Siguiente, "No", false, false},
        {Salida::Siguiente, "Cancelar", false, true}, {Salida::Anterior, "Si", true, false},
        {Salida::Salir, "Si", true, false},           {Salida::Salir, "No", false, false},
        {Salida::Salir, "Cancelar", false, true},     {Salida::Cierre, "Si", true, false},
        {Salida::Cierre, "No", false, false},         {Salida::Cierre, "Cancelar", false, true},
    };
    const QByteArray original = registros.linea(2);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        SCOPED_TRACE(int(c.salida));
        // An earlier "Si" has stored the new name. Without this reset, typing that name again
        // would change nothing and the question would not come up.
        registros.cambiar(2, original);
        CajaVista pregunta;
        QString nombreTras;
        int lineaTras = -1;
        EdiSEPA *editor = nullptr;
        // Returns only after the question has been answered by the second action, so the line and
        // name read after it show the effect of the answer.
        auto salir = [&](EdiSEPA *ed) {
            switch (c.salida) {
            case Salida::Siguiente:
                QTest::mouseClick(ed->cmdSiguiente, Qt::LeftButton);
                break;
            case Salida::Anterior:
                QTest::mouseClick(ed->cmdAnterior, Qt::LeftButton);
                break;
            case Salida::Salir:
                QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
                break;
            case Salida::Cierre:
                ed->close(); // as the window's close box does
                break;
            }
        };
        Abrir(2, {[&](QWidget *w) {
                      editor = ComoEditor(w);
                      Teclear(editor->cpo[FilaNombre], QStringLiteral("OTRO NOMBRE"));
                      salir(editor);
                      lineaTras = Actual();
                      nombreTras = editor->cpo[FilaNombre]->text().trimmed();
                      // The editor is still open after a move to another record and after
                      // "Cancelar". It has to be closed here, or Abrir would not return.
                      if (editor->isVisible()) {
                          // Leave for good, whatever the record shows now.
                          editor->cpo[FilaNombre]->setText(editor->cpo[FilaNombre]->text());
                          QTest::mouseClick(editor->cmdSalir, Qt::LeftButton);
                      }
                  },
                  [&](QWidget *caja) {
                      // Read before pressing, since the answer closes the box.
                      pregunta = ResponderLeer(caja);
                      PulsarEnCaja(QString::fromUtf8(c.respuesta));
                  },
                  // "Cancelar" stayed with the change: the final Salir asks again.
                  [&](QWidget *) { PulsarEnCaja(QStringLiteral("No")); }});
        EXPECT_EQ(forzadas, 0);
        EXPECT_EQ(pregunta.mensaje, u"¿Guardar los cambios de este registro?");
        EXPECT_EQ(pregunta.botones,
                  (QStringList{QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Cancelar")}));
        // After "Cancelar" the closing question is answered with "No", so the old name is expected
        // there too.
        EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::NombreDeudor).trimmed(),
                  c.guarda ? u"OTRO NOMBRE" : u"GARCIA LOPEZ");
        if (c.sigue) {
            EXPECT_EQ(lineaTras, 2) << "still on the record";
            EXPECT_EQ(nombreTras, u"OTRO NOMBRE") << "with the change";
        } else if (c.salida == Salida::Siguiente) {
            EXPECT_EQ(lineaTras, 3);
        }
    }
}

TEST_F(EdiSEPATest, LeavingAnUnchangedRecordAsksNothing)
{
    int cajas = 0;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  // Entered and left without a change; a field's display form is no change.
                  QTest::mouseClick(ed->cpo[FilaNombre], Qt::LeftButton);
                  // Entering the amount and leaving it again may change how it is shown. Comparing
                  // shown texts instead of values would take that for an edit.
                  QTest::mouseClick(ed->cpo[FilaImporte], Qt::LeftButton);
                  QTest::mouseClick(ed->cmdSiguiente, Qt::LeftButton);
                  QTest::mouseClick(ed->cmdAnterior, Qt::LeftButton);
                  QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
              },
              [&](QWidget *w) {
                  // Runs only if a box opens against expectation. Closing it lets the test end and
                  // fail on the count.
                  ++cajas;
                  w->close();
              }});
    EXPECT_EQ(cajas, 0);
    EXPECT_EQ(forzadas, 0);
}

// Seven digits typed into the zero-filled date: the check reads what would be stored
// ("02024023", month 40), refuses it and says why; the record keeps its date.
TEST_F(EdiSEPATest, SevenDigitDateIsRefused)
{
    QString mensaje, tras;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  // The missing digit is made up by a zero in front, so the value reads as year
                  // 0202, month 40, day 23, and the month is what gets refused.
                  Teclear(ed->cpo[FilaFirma], QStringLiteral("2024023"));
                  QCoreApplication::processEvents();
                  tras = ed->cpo[FilaFirma]->text();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  mensaje = Caja().Mensaje->text();
                  QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
              }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(mensaje, Incorrecto(QStringLiteral("Fecha: el mes 40 no existe")));
    EXPECT_EQ(tras, u"20240315");
    // "Aceptar" was pressed after the old date had been restored, so the record is stored with
    // that date.
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::FechaFirma), u"20240315");
}

// A click into a full field selects all of it, as entering by Tab does: the new BIC
// typed over it replaces it, and nothing spills into the debtor's name.
TEST_F(EdiSEPATest, ClickIntoAFullFieldThenTypingReplacesIt)
{
    constexpr int FilaBic = 10;
    QString seleccion;
    Abrir(2, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              // Guards the row number above: if the section changes, the test stops here instead
              // of typing into another field.
              ASSERT_EQ(ed->eti[FilaBic]->text(), u"BIC deudor");
              ed->cpo[FilaBic]->setText(QStringLiteral("CAIXESBBXXX"));
              QLineEdit *bic = ed->cpo[FilaBic];
              // Towards its end, where the caret would land.
              QTest::mouseClick(bic, Qt::LeftButton, {}, QPoint(bic->width() - 4, bic->height() / 2));
              // Read before typing, so a failure tells whether the selection or the replacing went
              // wrong.
              seleccion = bic->selectedText();
              // Eleven characters for a field that already holds eleven. Without the selection
              // there would be no room, and the text could run on into the next row, the name.
              Prueba::Teclas(bic, QStringLiteral("BBVAESMMXXX"));
              Esperar();
              QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
          }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(seleccion, u"CAIXESBBXXX");
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::Bic), u"BBVAESMMXXX");
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::NombreDeudor).trimmed(), u"GARCIA LOPEZ");
}

TEST_F(EdiSEPATest, RegistroSinSeccionNoSePuedeAceptar)
{
    // Record type 03 with data code 004 makes the editor look for section "03004", which the
    // settings do not have. The record is then shown without fields and cannot be accepted.
    registros.cambiar(3, Fixtura::Registro03().codigoDato(QStringLiteral("004")));
    bool aceptarActivo = true;
    int camposVisibles = -1;
    QString ayuda;
    // Taken after the record was replaced, so the last check compares with the unknown record and
    // not with the fixture's debit.
    const QByteArray antes = registros.linea(3);
    Abrir(3, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              aceptarActivo = ed->cmdAceptar->isEnabled();
              camposVisibles = 0;
              // Starts at 1 because row 0 holds the title of the record and is no data field.
              for (int i = 1; i < EdiSEPA::Filas; ++i)
                  camposVisibles += ed->cpo[i]->isVisible() ? 1 : 0;
              // The help line names the section that was looked for, so the user can tell which
              // definition is absent.
              ayuda = ed->Ayuda->text();
              ed->cmdAceptar->click(); // disabled: nothing happens
              QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
          }});
    EXPECT_FALSE(aceptarActivo);
    EXPECT_EQ(camposVisibles, 0);
    EXPECT_TRUE(ayuda.contains(u"[03004]")) << ayuda.toStdString();
    EXPECT_EQ(registros.linea(3), antes);
}

TEST_F(EdiSEPATest, NumeroDesdeElCuadroGuardaSoloCifras)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Mervo.INI"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A small section of three fields, each giving its length and then its position from 1: 10
        // + 5 + 585 makes the 600 of a record. The text is encoded as Windows-1252 before it is
        // written.
        f.write(Cp1252::Codificar(QStringLiteral("[03003]\nTitulo=Prueba\nCampos=3\n"
                                                 "1=Cabecera;10;1;N;N;C;;;;Cabecera\n"
                                                 "2=Cantidad;5;11;S;N;C;;NUMERO;;Cantidad de unidades\n"
                                                 "3=Resto;585;16;S;A;I;;;;Resto\n")));
    }
    // Set after the block above has closed the file, so the editor finds it complete.
    IniFiles::PonerRutaAjustes(ini);
    // Position 11 counts from 1, so these digits are the five bytes from offset 10 that the last
    // checks read with mid(10, 5).
    registros.cambiar(2, Fixtura::Registro03().en(11, QStringLiteral("12345")));
    QString inicial, legible, ayuda;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  legible = ed->edi[2]->text();
                  ayuda = ed->Ayuda->text();
                  QTest::mouseClick(ed->edi[2], Qt::LeftButton);
                  Esperar();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  // The label groups the digits as "12.345", but the input box starts from the
                  // plain "12345".
                  inicial = Caja().CampoTexto->text();
                  Caja().CampoTexto->selectAll();
                  QTest::keyClicks(Caja().CampoTexto, QStringLiteral("42"));
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton);
              }});
    EXPECT_EQ(legible, u"12.345");
    EXPECT_EQ(ayuda, u"Cantidad de unidades");
    EXPECT_EQ(inicial, u"12345");
    // The typed 42 is filled with zeros to the field's five digits. No separator from the readable
    // form gets into the record.
    EXPECT_EQ(registros.linea(2).mid(10, 5), QByteArray("00042"));
    EXPECT_EQ(registros.linea(2).size(), 600);
}

// What a clerk types is taken: the IBAN as the editor shows it, with blanks; a whole
// number in "Importe" as euros, the stored 11 digits as cents, a decimal comma too.
TEST_F(EdiSEPATest, ElEditorTomaLoQueTecleaUnOficinista)
{
    const struct Caso {
        int fila;
        const char *tecleado, *campo, *legible;
    } casos[] = {
        {FilaCuenta, "ES65 2100 5050 1202 0078 9780", "ES6521005050120200789780",
         "IBAN ES65 2100 5050 1202 0078 9780"},
        {FilaImporte, "45", "00000004500", "45,00"},
        {FilaImporte, "00000000045", "00000000045", "0,45"},
        {FilaImporte, "1234", "00000123400", "1.234,00"},
    };
    std::vector<std::pair<QString, QString>> vistos;
    Abrir(2, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              // All cases run in one editor, each typed over the one before, so a field must also
              // take a new value after an accepted one. The record ends with the last amount,
              // 00000123400.
              for (const Caso &c : casos) {
                  Teclear(ed->cpo[c.fila], QString::fromUtf8(c.tecleado));
                  QCoreApplication::processEvents();
                  vistos.emplace_back(ed->cpo[c.fila]->text(), ed->edi[c.fila]->text());
              }
              QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
          }});
    EXPECT_EQ(forzadas, 0);
    // The loop below reads both lists by index, so a short one must stop the test first.
    ASSERT_EQ(vistos.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(vistos[i].first, QString::fromUtf8(casos[i].campo)) << casos[i].tecleado;
        EXPECT_EQ(vistos[i].second, QString::fromUtf8(casos[i].legible)) << casos[i].tecleado;
    }
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::CuentaDeudor).trimmed(), u"ES6521005050120200789780");
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::Importe), u"00000123400");
}

// A refused value stays for correcting: "Corregir" puts the focus back on it with its
// text, and what the button was about to do waits; "Restaurar" gives the old value.
TEST_F(EdiSEPATest, UnDatoRechazadoSeCorrigeORestaura)
{
    QString tras, foco, botones;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  Teclear(ed->cpo[FilaCuenta], QStringLiteral("ES00 2100 0418 4502 0005 1332"), false);
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
                  // The message had the focus while it was open. Only when the editor is active
                  // again can the focus on the refused field be read.
                  EXPECT_TRUE(QTest::qWaitFor([ed] { return ed->isActiveWindow(); }, 1000));
                  // The editor is still open here although "Aceptar" was clicked: choosing
                  // "Corregir" holds back the storing until the next click.
                  tras = ed->cpo[FilaCuenta]->text();
                  foco = Foco();
                  // Corrected, then accepted.
                  ed->cpo[FilaCuenta]->setText(QStringLiteral("ES91 2100 0418 4502 0005 1332"));
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  // Index 0 is the rightmost button, so counting down gives the captions from left
                  // to right. Hidden ones are left out.
                  for (int i = 2; i >= 0; --i)
                      if (Caja().Boton[size_t(i)]->isVisible())
                          botones += Caja().Boton[size_t(i)]->text() + u' ';
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton); // "Corregir"
              }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(botones, u"Corregir Restaurar ");
    EXPECT_EQ(tras, u"ES0021000418450200051332") << "the text kept, its blanks taken out";
    EXPECT_EQ(foco, QStringLiteral("cpo%1").arg(FilaCuenta));
    // Only the corrected account is stored, again without the blanks it was entered with.
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::CuentaDeudor).trimmed(), IbanBueno);
}
