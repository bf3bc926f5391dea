// The input box, run for real: typed value, range, choice list, masking, Escape and
// the help button, each driven the way a user does it.
#include "EnModal.h"
#include "dialogs/MyBox.h"
#include "support/MiniHelp.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// Stands between the two ends of a range, both in the starting value and in the result:
// "10/03/2026", this character, "05/03/2026".
const QString Rango = QStringLiteral("\u0192");
// Tag for a range of dates. The range tests here all use tags ending in (/), which bring up
// CampoHasta beside CampoTexto.
const QString TagFechas = QStringLiteral("T(F) A(D) L(10) (/)");

// One instance serves all uses, so a test can read it while the box is open and after it has
// closed, and what one use sets must not leak into the next.
MyBox &Caja()
{
    return MyBox::Instancia();
}
QPushButton *Aceptar()
{
    // For an input box index 1 is "Aceptar" and index 0 is "Cancelar"; the first test checks both
    // captions.
    return Caja().Boton[1];
}
QPushButton *Cancelar()
{
    return Caja().Boton[0];
}

// Replaces the text of a field as a user does: click into it, select all, type.
void Escribir(QLineEdit *campo, const QString &texto)
{
    // The click comes first because it gives the field the focus, and with it the edit form of its
    // value. Selecting everything after that makes the first key replace the old text.
    QTest::mouseClick(campo, Qt::LeftButton);
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

// Items come in list order, so comparing with the expected list checks the order and the count
// too.
QStringList Elementos(const QComboBox *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i);
    return r;
}
} // namespace

TEST(MyInputBox, ValorEscritoVuelveEnFormaDeEdicion)
{
    QString mostrado, foco;
    // The actions must be in place before MyInputBox is called, because that call does not return
    // until the box closes. What is needed afterwards is copied into locals.
    EnModal m({[&](QWidget *) {
        mostrado = Caja().CampoTexto->text();
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // A semicolon in the prompt becomes a line break.
        EXPECT_EQ(Caja().Mensaje->text(), u"Importe\nen euros");
        EXPECT_TRUE(Caja().Ayuda->isHidden());
        EXPECT_EQ(Aceptar()->text(), u"Aceptar");
        EXPECT_EQ(Cancelar()->text(), u"Cancelar");
        Escribir(Caja().CampoTexto, QStringLiteral("1234,5"));
        QTest::mouseClick(Aceptar(), Qt::LeftButton);
    }});
    const QString r = MyInputBox(QStringLiteral("Importe;en euros"), QString(), 4,
                                 QStringLiteral("T(n) A(D) L(11)"), QStringLiteral("1,50"));
    EXPECT_EQ(m.Ejecutadas(), 1);
    EXPECT_EQ(foco, u"CampoTexto");
    EXPECT_EQ(mostrado, u"1.50"); // the field shows its edit form while it has the focus
    // The result has the edit form too: the typed comma becomes a point and the decimals are
    // filled to two, so "1234,5" gives "1234.50".
    EXPECT_EQ(r, u"1234.50");
    EXPECT_FALSE(Caja().isVisible());
}

TEST(MyInputBox, CancelarDevuelveTextoVacio)
{
    // Text is typed before cancelling, so an empty result shows that it was dropped and not that
    // the field was empty.
    EnModal m({[](QWidget *) {
        QTest::keyClicks(Caja().CampoTexto, QStringLiteral("hola"));
        QTest::mouseClick(Cancelar(), Qt::LeftButton);
    }});
    EXPECT_EQ(
        MyInputBox(QStringLiteral("Nombre"), QString(), 4, QStringLiteral("T(M) A(I) L(20)"), QString()),
        QString());
    EXPECT_EQ(m.Forzadas(), 0);
}

// The tag "TABLA" turns the value argument into the list of choices. A semicolon splits first, and
// "<<" splits only where there is none: "a<<b;c<<d" gives "a<<b" and "c<<d". An empty source still
// gives one empty item.
TEST(MyInputBox, ListasDeEleccion)
{
    const struct {
        const char *origen;
        QStringList elementos;
    } casos[] = {
        {"Efectivo;Transferencia;Recibo", {u"Efectivo"_qs, u"Transferencia"_qs, u"Recibo"_qs}},
        {"FRST<<RCUR<<FNAL", {u"FRST"_qs, u"RCUR"_qs, u"FNAL"_qs}},
        {"a<<b;c<<d", {u"a<<b"_qs, u"c<<d"_qs}},
        {"", {QString()}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.origen);
        QStringList vistos;
        // Both start false, so they hold the expected value only if the action ran and found the
        // list in place of the text field.
        bool listaVisible = false, campoOculto = false;
        QString foco;
        EnModal m({[&](QWidget *) {
            vistos = Elementos(Caja().cbxTabla);
            listaVisible = Caja().cbxTabla->isVisible();
            campoOculto = Caja().CampoTexto->isHidden();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::mouseClick(Aceptar(), Qt::LeftButton);
        }});
        const QString r = MyInputBox(QStringLiteral("Forma de pago"), QString(), 4, QStringLiteral("TABLA"),
                                     QString::fromLatin1(c.origen));
        EXPECT_EQ(vistos, c.elementos);
        EXPECT_TRUE(listaVisible);
        EXPECT_TRUE(campoOculto);
        EXPECT_EQ(foco, u"cbxTabla");
        EXPECT_EQ(r, c.elementos.first()); // the first item is selected
    }
}

TEST(MyInputBox, EleccionDeOtroElemento)
{
    EnModal m({[](QWidget *) {
        // Index 2 is the third item, "z", so the result follows the current choice and not the
        // first item.
        Caja().cbxTabla->setCurrentIndex(2);
        QTest::mouseClick(Aceptar(), Qt::LeftButton);
    }});
    EXPECT_EQ(
        MyInputBox(QStringLiteral("Tipo"), QString(), 4, QStringLiteral("TABLA"), QStringLiteral("x;y;z")),
        u"z");
}

TEST(MyInputBox, RangoDeFechasDesordenadoNoSeAcepta)
{
    QString desde, hasta;
    bool abiertaTrasAceptar = false, enUnaFila = false;
    EnModal m({[&](QWidget *) {
        desde = Caja().CampoTexto->text();
        hasta = Caja().CampoHasta->text();
        // One row means the same height, both labels visible and the first field ending before the
        // second starts.
        enUnaFila = Caja().CampoHasta->y() == Caja().CampoTexto->y() && Caja().etiDesde->isVisible() &&
                    Caja().etiHasta->isVisible() &&
                    Caja().CampoTexto->geometry().right() < Caja().CampoHasta->x();
        QTest::mouseClick(Aceptar(), Qt::LeftButton);
        // Read between the two clicks: 10/03 to 05/03 runs backwards, so the first "Aceptar" must
        // leave the box open. With 20/03 as the end, the second one closes it.
        abiertaTrasAceptar = Caja().isVisible();
        Escribir(Caja().CampoHasta, QStringLiteral("20/03/2026"));
        QTest::mouseClick(Aceptar(), Qt::LeftButton);
    }});
    const QString r = MyInputBox(QStringLiteral("Fechas de cobro"), QString(), 8, TagFechas,
                                 QStringLiteral("10/03/2026") + Rango + QStringLiteral("05/03/2026"));
    EXPECT_EQ(desde, u"10/03/2026"); // it has the focus: edit form
    // Without the focus a date shows its display form; the result further down has the edit form
    // for both ends.
    EXPECT_EQ(hasta, u"05 mar 2026");
    EXPECT_TRUE(enUnaFila);
    EXPECT_TRUE(abiertaTrasAceptar);
    EXPECT_EQ(r, u"10/03/2026" + Rango + u"20/03/2026");
    EXPECT_EQ(m.Forzadas(), 0);
}

// An empty end is no disorder, so the range is accepted. The result keeps the separator, which
// tells an open range from a single value.
TEST(MyInputBox, RangoConCampoHastaVacio)
{
    EnModal m({[](QWidget *) { QTest::mouseClick(Aceptar(), Qt::LeftButton); }});
    const QString r =
        MyInputBox(QStringLiteral("Fechas"), QString(), 8, TagFechas, QStringLiteral("10/03/2026") + Rango);
    EXPECT_EQ(r, u"10/03/2026" + Rango);
}

TEST(MyInputBox, RangoSinSeparadorDejaLosCamposVacios)
{
    // The question marks are replaced only if the action reads the fields, so the empty texts
    // below were really seen.
    QString desde = QStringLiteral("?"), hasta = QStringLiteral("?");
    EnModal m({[&](QWidget *) {
        desde = Caja().CampoTexto->text();
        hasta = Caja().CampoHasta->text();
        QTest::mouseClick(Cancelar(), Qt::LeftButton);
    }});
    // Without the separator the value goes into neither field, not even the first.
    MyInputBox(QStringLiteral("Fechas"), QString(), 8, TagFechas, QStringLiteral("10/03/2026"));
    EXPECT_EQ(desde, QString());
    EXPECT_EQ(hasta, QString());
}

// Each pair is set straight into the fields and judged by DesdeHastaOk, without pressing
// "Aceptar". The order follows the kind of data: 9,00 comes before 10,00 although "9" sorts after
// "1".
TEST(MyInputBox, RangosNumericosYDeTexto)
{
    const struct {
        const char *tag;
        const char *desde;
        const char *hasta;
        bool ordenado;
    } casos[] = {
        {"T(n) A(D) L(10) (/)", "2.000,00", "150,00", false},
        {"T(n) A(D) L(10) (/)", "9,00", "10,00", true}, // by number, not by text
        {"T(D) A(C) L(5) (/)", "00900", "01000", true},
        {"T(D) A(C) L(5) (/)", "01000", "00900", false},
        {"T(M) A(I) L(10) (/)", "GARCIA", "LOPEZ", true},
        {"T(M) A(I) L(10) (/)", "LOPEZ", "GARCIA", false},
        {"T(F) A(D) L(10) (/)", "01 dic 2025", "02 ene 2026", true}, // by date, not by text
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.desde + " / " + c.hasta);
        bool ok = false;
        EnModal m({[&](QWidget *) {
            Caja().CampoTexto->setText(QString::fromUtf8(c.desde));
            Caja().CampoHasta->setText(QString::fromUtf8(c.hasta));
            ok = Caja().DesdeHastaOk();
            // "Aceptar" would keep the box open for the pairs in wrong order, so every case leaves
            // by "Cancelar".
            QTest::mouseClick(Cancelar(), Qt::LeftButton);
        }});
        MyInputBox(QStringLiteral("Rango"), QString(), 4, QString::fromLatin1(c.tag), QString());
        EXPECT_EQ(ok, c.ordenado);
    }
}

TEST(MyInputBox, ClaveSeEscribeConAsteriscos)
{
    QString visto;
    EnModal m({[&](QWidget *) {
        QTest::keyClicks(Caja().CampoTexto, QStringLiteral("secreto"));
        // displayText gives what is drawn, here seven asterisks for seven letters, while the
        // result carries the real text, in capitals.
        visto = Caja().CampoTexto->displayText();
        QTest::mouseClick(Aceptar(), Qt::LeftButton);
    }});
    const QString r = MyInputBox(QStringLiteral("Clave"), QString(), 17,
                                 QStringLiteral("T(M) A(I) L(10) (PWD)"), QString());
    EXPECT_EQ(visto, u"*******");
    EXPECT_EQ(r, u"SECRETO");

    // the next use shows its text again
    QLineEdit::EchoMode modo = QLineEdit::Password;
    EnModal m2({[&](QWidget *) {
        // The variable starts as Password, so it becomes Normal only if this use of the shared
        // field has undone the masking.
        modo = Caja().CampoTexto->echoMode();
        QTest::mouseClick(Cancelar(), Qt::LeftButton);
    }});
    MyInputBox(QStringLiteral("Nombre"), QString(), 4, QStringLiteral("T(M) A(I) L(10)"), QString());
    EXPECT_EQ(modo, QLineEdit::Normal);
}

// Escape in the first field closes the box and drops what was typed. In CampoHasta it leaves the
// box open, and the user has to go back to the first field to close it.
TEST(MyInputBox, EscapeSoloCierraDesdeElPrimerCampo)
{
    EnModal m({[](QWidget *) {
        QTest::keyClicks(Caja().CampoTexto, QStringLiteral("12"));
        QTest::keyClick(Caja().CampoTexto, Qt::Key_Escape);
    }});
    EXPECT_EQ(MyInputBox(QStringLiteral("Valor"), QString(), 4, QStringLiteral("T(D) A(C) L(5)"), QString()),
              QString());
    EXPECT_FALSE(Caja().isVisible());
    EXPECT_EQ(m.Forzadas(), 0);

    bool abierta = false;
    EnModal m2({[&](QWidget *) {
        QTest::mouseClick(Caja().CampoHasta, Qt::LeftButton);
        QTest::keyClick(Caja().CampoHasta, Qt::Key_Escape);
        // Read right after the first Escape, before the second one closes the box.
        abierta = Caja().isVisible();
        QTest::mouseClick(Caja().CampoTexto, Qt::LeftButton);
        QTest::keyClick(Caja().CampoTexto, Qt::Key_Escape);
    }});
    EXPECT_EQ(MyInputBox(QStringLiteral("Fechas"), QString(), 8, TagFechas, QString()), QString());
    EXPECT_TRUE(abierta);
    EXPECT_EQ(m2.Forzadas(), 0);
}

TEST(MyInputBox, BotonDeAyudaSoloConFicheroExistente)
{
    bool oculta = false;
    EnModal m({[&](QWidget *) {
        oculta = Caja().Ayuda->isHidden();
        QTest::mouseClick(Cancelar(), Qt::LeftButton);
    }});
    // The last argument is the path of the help file. With a path that does not exist the button
    // stays hidden.
    MyInputBox(QStringLiteral("Valor"), QString(), 4, QStringLiteral("T(M) A(I) L(5)"), QString(), -1, -1,
               nullptr, QStringLiteral("/no/existe/ayuda.rtf"));
    EXPECT_TRUE(oculta);

    // Removes its folder when destroyed, so it has to live until the box that uses the help file
    // has closed.
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("ayuda.rtf"));
    {
        // The enclosing block closes the file, so its text is written out before the box looks for
        // it.
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Escriba el importe en euros.}");
    }
    bool visible = false, ayudaAbierta = false;
    QString foco;
    EnModal m2({[&](QWidget *) {
                    visible = Caja().Ayuda->isVisible();
                    // The help window is modal, so this click returns only after the second action
                    // has closed that window. Only then is "Cancelar" clicked.
                    QTest::mouseClick(Caja().Ayuda, Qt::LeftButton); // opens the help window
                    foco =
                        QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                    QTest::mouseClick(Cancelar(), Qt::LeftButton);
                },
                [&](QWidget *ventana) {
                    ayudaAbierta = qobject_cast<MiniHelp *>(ventana) != nullptr;
                    // Ends the help window, and the first action goes on from its click. Without
                    // this the input box could not be reached again.
                    static_cast<QDialog *>(ventana)->done(0);
                }});
    MyInputBox(QStringLiteral("Valor"), QString(), 4, QStringLiteral("T(M) A(I) L(5)"), QString(), -1, -1,
               nullptr, rtf);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(ayudaAbierta);
    EXPECT_EQ(m2.Ejecutadas(), 2);
    EXPECT_EQ(m2.Forzadas(), 0);
}
