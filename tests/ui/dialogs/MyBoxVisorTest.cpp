// The viewer box as a user meets it: the table, the buttons, picking a row.
#include "ResponderBox.h"
#include "dialogs/MyBox.h"
#include "listing/Rejilla.h"
#include "listing/VistaRejilla.h"
#include "support/Aviso.h"
#include "support/Escala.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each column is written as title#width, with semicolons between columns. Only the title reaches
// the header, so the table shows "Código", "Nombre" and "Importe". Tests name a column by its
// exact title or by "#n" counted from 0.
const QString Columnas = QString::fromUtf8("Código#6;Nombre#20;Importe#8>");
// No text occurs twice in these rows, so a returned value tells both row and column: "B02" can
// only be model row 1, column 0. Keep it so when adding rows, or a wrong pick may pass unseen.
const QList<QStringList> Filas = {
    {"A01", "ALONSO PEREZ", "10,00"},
    {"B02", QString::fromUtf8("MUÑOZ GIL"), "1.234,56"},
    {"C03", "RUIZ SANZ", "0,50"},
};

// Runs `accion` on the viewer box once it is open and waiting. A box the action
// leaves open is closed after a while, so that a failing test does not hang.
class AlAbrirse : public QObject {
public:
    // Must be built before the call that opens the box, because that call returns only when the
    // box has closed. The zero timer fires once that call runs its event loop.
    explicit AlAbrirse(std::function<void(MyBox &)> accion) : accion(std::move(accion))
    {
        // Passing `this` as context makes Qt drop the call if the object dies first, so the lambda
        // never runs on a dead object. The same holds for the two timers in Mirar.
        QTimer::singleShot(0, this, [this] { Mirar(); });
    }
    // Tests check this because a box that was never reached leaves their captured variables at the
    // starting values.
    bool Hecho() const { return hecho; }
    // True when the box was still visible three seconds after the action returned and had to be
    // closed from here.
    bool Forzado() const { return forzado; }

private:
    // Looks again every 10 ms until the box is both visible and the active modal window. Then it
    // runs the action once and arms the closing timer.
    void Mirar()
    {
        MyBox &caja = MyBox::Instancia();
        // The box is one shared instance that exists while closed too, so having a reference to it
        // says nothing. Acting before it is modal and visible would send clicks to a box that is
        // not yet waiting.
        if (QApplication::activeModalWidget() != &caja || !caja.isVisible()) {
            QTimer::singleShot(10, this, [this] { Mirar(); });
            return;
        }
        hecho = true;
        accion(caja);
        // The time counts from the end of the action. The timer looks at the shared box and not at
        // the use it was armed for, so an AlAbrirse still alive three seconds later also closes a
        // later box.
        QTimer::singleShot(3000, this, [this] {
            MyBox &c = MyBox::Instancia();
            if (c.isVisible()) {
                forzado = true;
                // Pressing a button lets the blocked call return, and the test then fails on
                // Forzado().
                c.PulsarBoton(0);
            }
        });
    }
    std::function<void(MyBox &)> accion;
    bool hecho = false;
    bool forzado = false;
};

// The point is in viewport coordinates, as visualRect gives them, so clicks must be sent to
// viewport() and not to the table itself, whose header would shift them. Rows and columns count
// from 0.
QPoint CentroFila(MyBox &caja, int filaModelo, int columna = 0)
{
    return caja.VisorMini->visualRect(caja.VisorMini->model()->index(filaModelo, columna)).center();
}

// A double-click as a mouse gives it: the first press and release, then the second.
void DobleClic(MyBox &caja, const QPoint &punto)
{
    QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, punto);
}

// Hidden buttons are skipped, so a caption counts only where a user could click it. Without a
// match the result is null, and callers pass it straight to mouseClick: ask only for captions the
// box shows.
QPushButton *BotonConTexto(MyBox &caja, const QString &texto)
{
    for (QPushButton *b : caja.Boton)
        if (b->isVisible() && b->text() == texto)
            return b;
    return nullptr;
}

class MyBoxVisorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PonerFactores(0, 0);
        // Notices are collected in place of the usual receiver, which is kept to be put back
        // later. The text comes first in the call but second in the stored line, "title | text".
        anterior = Aviso::Instalar([this](const QString &texto, const QString &titulo) {
            avisos << titulo + QStringLiteral(" | ") + texto;
        });
    }
    // The installed lambda holds `this`, so it has to go before the fixture is destroyed.
    void TearDown() override { Aviso::Instalar(anterior); }
    QStringList avisos;
    Aviso::Receptor anterior;
};

TEST_F(MyBoxVisorTest, SoloLecturaMuestraLaTablaYSoloAceptar)
{
    // Everything is copied while the box is open, since visibility can no longer be asked for once
    // the call has returned.
    QStringList titulos, celdas;
    bool mensajeOculto = false, tablaVisible = false, enSuSitio = false;
    AlAbrirse mirar([&](MyBox &caja) {
        mensajeOculto = caja.Mensaje->isHidden();
        tablaVisible = caja.VisorMini->isVisible();
        // The table keeps its place: right of the icon, above the buttons.
        enSuSitio = caja.VisorMini->geometry().bottom() < caja.Boton[0]->geometry().top() &&
                    caja.VisorMini->geometry().left() > caja.Imagen->geometry().right();
        auto *m = caja.VisorMini->model();
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r)
            celdas << m->index(r, 1).data().toString();
        // A click picks nothing in a box that only shows.
        QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, CentroFila(caja, 1));
        // This closes the box, so it has to be the last step of the action.
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    });
    const QString r = MyVisorBox(QStringLiteral("Clientes"), Columnas, Filas, 10, QString());
    ASSERT_TRUE(mirar.Hecho());
    EXPECT_FALSE(mirar.Forzado());
    // Row 1 was clicked before accepting, yet the text is empty: without a key column a click
    // returns nothing. Resultado is 1 after "Aceptar".
    EXPECT_EQ(r, QString());
    EXPECT_EQ(MyBox::Instancia().Resultado, 1);
    EXPECT_TRUE(mensajeOculto);
    EXPECT_TRUE(tablaVisible);
    EXPECT_TRUE(enSuSitio);
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), "Nombre", "Importe"}));
    EXPECT_EQ(celdas, (QStringList{"ALONSO PEREZ", QString::fromUtf8("MUÑOZ GIL"), "RUIZ SANZ"}));
    EXPECT_TRUE(avisos.isEmpty());
}

// The two modes differ only in the key passed. An empty key gives one button, and a key adds
// "Cancelar" and puts the focus there, so a hasty Enter picks nothing.
TEST_F(MyBoxVisorTest, BotonesYFocoDeCadaModo)
{
    struct Caso {
        const char *nombre;
        QString clave;
        QStringList botones;
        QString foco;
    } casos[] = {
        {"solo lectura", QString(), {"Aceptar"}, "Aceptar"},
        {"para elegir", "Nombre", {"Aceptar", "Cancelar"}, "Cancelar"},
    };
    for (const Caso &c : casos) {
        ResponderBox r(Respuesta::Tecla(Qt::Key_Return));
        const QString devuelto = MyVisorBox(QStringLiteral("Clientes"), Columnas, Filas, 10, c.clave);
        // Stops here on another count because the next lines read element 0. One view also means
        // that the box opened just once.
        ASSERT_EQ(r.Vistas().size(), 1u) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].botones, c.botones) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].foco, c.foco) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].titulo, QStringLiteral("Clientes")) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].icono, 10) << c.nombre;
        // Enter on the focused button: "Aceptar" without a pick, or "Cancelar".
        EXPECT_EQ(devuelto, QString()) << c.nombre;
    }
}

TEST_F(MyBoxVisorTest, ElegirUnaFila)
{
    struct Caso {
        const char *nombre;
        // A column title, or "#n" counted from 0: "#2" is "Importe", so row 0 gives "10,00". Empty
        // means a box that only shows.
        QString clave;
        int fila;      // model row clicked (data row fila + 1)
        bool doble;    // double-click instead of click + button
        QString boton; // pressed after a single click
        QString esperado;
    } casos[] = {
        {"doble clic devuelve la clave de esa fila", "Código", 1, true, {}, "B02"},
        {"doble clic con la clave en otra columna", "Nombre", 2, true, {}, "RUIZ SANZ"},
        {"clave por número de columna", "#2", 0, true, {}, "10,00"},
        {"clic y Aceptar", "Código", 2, false, "Aceptar", "C03"},
        {"clic y Cancelar", "Código", 2, false, "Cancelar", ""},
        {"solo lectura: doble clic cierra con Aceptar", QString(), 1, true, {}, ""},
    };
    for (const Caso &c : casos) {
        bool cerradaAlInstante = false;
        AlAbrirse mirar([&](MyBox &caja) {
            const QPoint punto = CentroFila(caja, c.fila);
            if (c.doble) {
                DobleClic(caja, punto);
                // Asked right after the double-click, still inside the action, so the double-click
                // itself must have closed the box and not the timer.
                cerradaAlInstante = !caja.isVisible();
            } else {
                QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, punto);
                // The same row is clicked in both button cases, so the button alone decides
                // between "C03" and an empty text.
                QTest::mouseClick(BotonConTexto(caja, c.boton), Qt::LeftButton);
            }
        });
        const QString r = MyVisorBox(QStringLiteral("Elija"), Columnas, Filas, 7, c.clave);
        ASSERT_TRUE(mirar.Hecho()) << c.nombre;
        EXPECT_FALSE(mirar.Forzado()) << c.nombre << ": la caja no se cerró";
        EXPECT_EQ(r, QString::fromUtf8(c.esperado.toUtf8())) << c.nombre;
        if (c.doble) {
            EXPECT_TRUE(cerradaAlInstante) << c.nombre;
        }
    }
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
}

// The click picks row 0 and two Down keys lead to row 2, whose key is "C03". A box that kept the
// clicked row would return "A01". Keys go to the table, clicks to its viewport.
TEST_F(MyBoxVisorTest, LasFlechasMuevenLaEleccion)
{
    AlAbrirse mirar([](MyBox &caja) {
        QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, CentroFila(caja, 0));
        QTest::keyClick(caja.VisorMini, Qt::Key_Down);
        QTest::keyClick(caja.VisorMini, Qt::Key_Down);
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    });
    EXPECT_EQ(MyVisorBox(QStringLiteral("Elija"), Columnas, Filas, 7, QString::fromUtf8("Código")),
              QStringLiteral("C03"));
}

TEST_F(MyBoxVisorTest, TituloDeClaveDesconocidoAvisaYUsaLaPrimeraColumna)
{
    // Title lookup minds upper and lower case, so "nombre" does not find "Nombre". The
    // double-click lands on column 2, yet "B02" comes back: the key column counts, not the clicked
    // one.
    AlAbrirse mirar([](MyBox &caja) { DobleClic(caja, CentroFila(caja, 1, 2)); });
    const QString r = MyVisorBox(QStringLiteral("Elija"), Columnas, Filas, 7, QStringLiteral("nombre"));
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8(
                          "Búsqueda en [VisorMini] | No encontrado ninguna columna con el título [nombre]")});
    EXPECT_EQ(r, QStringLiteral("B02"));
}

// Rows with fewer cells than columns still make a model row each. An empty list gives one blank
// row, which can be picked and has an empty key.
TEST_F(MyBoxVisorTest, FilasCortasYTablaVaciaNoFallan)
{
    struct Caso {
        const char *nombre;
        QList<QStringList> filas;
        int filasModelo;
        QString esperado; // key text of the first row, by double-click
    } casos[] = {
        {"filas con menos celdas que columnas", {{"A01"}, {}}, 2, "A01"},
        {"sin filas: una fila en blanco", {}, 1, ""},
    };
    for (const Caso &c : casos) {
        // No real row count is -1, so a box that never opened cannot pass as one with a correct
        // count.
        int filas = -1;
        AlAbrirse mirar([&](MyBox &caja) {
            filas = caja.VisorMini->model()->rowCount();
            DobleClic(caja, CentroFila(caja, 0));
        });
        const QString r =
            MyVisorBox(QStringLiteral("Elija"), Columnas, c.filas, 7, QString::fromUtf8("Código"));
        EXPECT_FALSE(mirar.Forzado()) << c.nombre;
        EXPECT_EQ(filas, c.filasModelo) << c.nombre;
        EXPECT_EQ(r, c.esperado) << c.nombre;
    }
}

// A second use starts afresh: no rows, columns or pick of the first one.
TEST_F(MyBoxVisorTest, CadaUsoEmpiezaDeNuevo)
{
    {
        // The inner block destroys this AlAbrirse and its pending timer before the second box
        // opens, so the timer cannot close that one.
        AlAbrirse mirar([](MyBox &caja) { DobleClic(caja, CentroFila(caja, 2)); });
        EXPECT_EQ(MyVisorBox(QStringLiteral("Uno"), Columnas, Filas, 7, QString::fromUtf8("Código")),
                  QStringLiteral("C03"));
    }
    int columnas = -1, filas = -1;
    AlAbrirse mirar([&](MyBox &caja) {
        columnas = caja.VisorMini->model()->columnCount();
        filas = caja.VisorMini->model()->rowCount();
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    });
    // One column and one row, accepted without a pick. Anything left from the first use would show
    // as three columns, three rows or a returned text.
    EXPECT_EQ(
        MyVisorBox(QStringLiteral("Dos"), QStringLiteral("Clave#5"), {{"X"}}, 7, QStringLiteral("Clave")),
        QString());
    EXPECT_EQ(columnas, 1);
    EXPECT_EQ(filas, 1);
    // And a message box after it shows no table.
    ResponderBox r("Aceptar");
    // Message box and viewer share one MyBox instance, so the table shown a moment ago has to be
    // hidden again.
    MyMsgBox(QStringLiteral("Hola"), QString(), 10, 1);
    EXPECT_TRUE(MyBox::Instancia().VisorMini->isHidden());
}

} // namespace

// A long last column (a finding's text) is seen whole, its title included: the box
// widens to the columns instead of cutting them at the table's edge; the next use of
// the box has the design width again.
TEST_F(MyBoxVisorTest, WideColumnsWidenTheBoxAndAreSeenWhole)
{
    const QString anchas = QString::fromUtf8("Línea#6>;Problema#80");
    // The text has 79 letters and a final Z, 80 in all, which fills the stated width of the last
    // column.
    const QList<QStringList> filas = {{"12", QString(79, u'x') + u'Z'}};
    int anchoDiseno = 0, anchoAncho = 0, derechaColumnas = 0, anchoVista = 0, anchoDespues = 0;
    bool tituloVisible = false, ultimaVisible = false;
    AlAbrirse primero([&](MyBox &caja) {
        // The design width is measured on a narrow table, not written as a number, and is compared
        // with the wide box and with the narrow one after it.
        anchoDiseno = caja.width();
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    });
    MyVisorBox(QStringLiteral("Estrecha"), Columnas, Filas, 10, QString());
    AlAbrirse mirar([&](MyBox &caja) {
        anchoAncho = caja.width();
        QHeaderView *cab = caja.VisorMini->horizontalHeader();
        const int ultima = caja.VisorMini->model()->columnCount() - 1;
        // Right edge of the last column in viewport coordinates: where its header section starts
        // plus its size. It may not exceed the viewport's width, or part of the column would be
        // out of sight.
        derechaColumnas = cab->sectionViewportPosition(ultima) + cab->sectionSize(ultima);
        anchoVista = caja.VisorMini->viewport()->width();
        // Measured on the first row's cell of the last column, which spans the same width as its
        // header.
        tituloVisible = caja.VisorMini->visualRect(caja.VisorMini->model()->index(0, ultima)).right() <= anchoVista;
        ultimaVisible = caja.VisorMini->geometry().right() < caja.width();
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    });
    MyVisorBox(QStringLiteral("Ancha"), anchas, filas, 10, QString());
    AlAbrirse despues([&](MyBox &caja) {
        anchoDespues = caja.width();
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    });
    MyVisorBox(QStringLiteral("Estrecha"), Columnas, Filas, 10, QString());
    // A box that was not reached would leave its width at 0, and two zeros would pass the last
    // comparison.
    ASSERT_TRUE(primero.Hecho() && mirar.Hecho() && despues.Hecho());
    EXPECT_GT(anchoAncho, anchoDiseno);
    EXPECT_LE(derechaColumnas, anchoVista) << "the last column runs past the table's edge";
    EXPECT_TRUE(tituloVisible);
    EXPECT_TRUE(ultimaVisible) << "the table stays inside the box";
    EXPECT_EQ(anchoDespues, anchoDiseno);
}
