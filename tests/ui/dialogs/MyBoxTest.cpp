// The message box as a user meets it: captions, focus, answers, placement, text.
#include "ResponderBox.h"
#include "dialogs/MyBox.h"
#include "support/Escala.h"
#include "support/Formulario.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <QWidget>
#include <QElapsedTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {
// The box is one shared instance and the scale factors outlive a test, so each test starts by
// putting the factors back to 0, 0, with which Cargar gives the design size. The box itself is not
// reset here: tests that measure it directly call Cargar first.
class MyBoxTest : public ::testing::Test {
protected:
    void SetUp() override { PonerFactores(0, 0); }
};

// One call of MyMsgBox and what it must show. defecto counts the buttons from 1, left to right;
// codigoIntro is the value returned when Return is pressed with the focus where the box put it.
struct CasoBotones {
    int juego;
    int defecto;
    QStringList captions; // left to right
    QString foco;
    int codigoIntro;
};

TEST_F(MyBoxTest, JuegosDeBotonesCaptionsFocoYCodigo)
{
    // A defecto outside the set falls on the last button: {2, 0} focuses "Cancelar" and {5, 9}
    // "Ignorar". The code belongs to the caption and not to the position, so "Cancelar" gives 2 as
    // second of two and as third of three.
    const CasoBotones casos[] = {
        {1, 1, {"Aceptar"}, "Aceptar", 1},
        {1, 3, {"Aceptar"}, "Aceptar", 1},
        {2, 1, {"Aceptar", "Cancelar"}, "Aceptar", 1},
        {2, 2, {"Aceptar", "Cancelar"}, "Cancelar", 2},
        {2, 0, {"Aceptar", "Cancelar"}, "Cancelar", 2},
        {3, 1, {"Si", "No"}, "Si", 6},
        {3, 2, {"Si", "No"}, "No", 7},
        {4, 1, {"Si", "No", "Cancelar"}, "Si", 6},
        {4, 2, {"Si", "No", "Cancelar"}, "No", 7},
        {4, 3, {"Si", "No", "Cancelar"}, "Cancelar", 2},
        {5, 1, {"Abortar", "Reintentar", "Ignorar"}, "Abortar", 3},
        {5, 2, {"Abortar", "Reintentar", "Ignorar"}, "Reintentar", 4},
        {5, 9, {"Abortar", "Reintentar", "Ignorar"}, "Ignorar", 5},
        {6, 1, {"Reintentar", "Cancelar"}, "Reintentar", 4},
        {6, 2, {"Reintentar", "Cancelar"}, "Cancelar", 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "juego " << c.juego << " defecto " << c.defecto);
        // Armed before the call, because MyMsgBox does not return until the box is answered.
        // Return is sent instead of a click so that the code depends on which button has the
        // focus.
        ResponderBox r(Respuesta::Tecla(Qt::Key_Return));
        const int codigo = MyMsgBox("Pregunta", "", 4, c.juego, c.defecto);
        // Fatal on purpose: the checks below index the first entry, which must exist.
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].botones, c.captions);
        EXPECT_EQ(r.Vistas()[0].foco, c.foco);
        EXPECT_EQ(codigo, c.codigoIntro);
    }
}

TEST_F(MyBoxTest, CadaCaptionDevuelveSuCodigoAlPulsarlo)
{
    // Here the button is pressed by name while the default stays at 1, so most rows answer with a
    // button other than the focused one. Together they cover the codes 1 to 7, with "Cancelar"
    // tried in two sets.
    const struct {
        int juego;
        const char *boton;
        int codigo;
    } casos[] = {{1, "Aceptar", 1}, {2, "Cancelar", 2}, {5, "Abortar", 3}, {5, "Reintentar", 4},
                 {5, "Ignorar", 5}, {4, "Si", 6},       {4, "No", 7},      {6, "Cancelar", 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.boton);
        ResponderBox r(c.boton);
        EXPECT_EQ(MyMsgBox("Elija", "", 4, c.juego, 1), c.codigo);
        EXPECT_TRUE(r.Fallos().isEmpty()) << r.Fallos().join(", ").toStdString();
    }
}

TEST_F(MyBoxTest, UnBotonSoloQuedaAlExtremoDerecho)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.PrepararBotones(1, 1);
    // isHidden() is asked instead of isVisible() because the box has not been shown, and children
    // of a hidden window are never visible.
    EXPECT_FALSE(caja.Boton[0]->isHidden());
    EXPECT_TRUE(caja.Boton[1]->isHidden());
    EXPECT_TRUE(caja.Boton[2]->isHidden());
    // Rightmost design place: 5880 twips on the panel.
    EXPECT_EQ(caja.Boton[0]->x(), TwipsAPixelesX(5880, &caja));
    // -1 stands for a set without "Cancelar". In set 4 the index is 0, since Boton[] runs from
    // right to left: "Si", "No", "Cancelar" are Boton[2], Boton[1] and Boton[0].
    EXPECT_EQ(caja.IndiceCancelar, -1);
    caja.PrepararBotones(4, 1);
    EXPECT_EQ(caja.IndiceCancelar, 0);
    EXPECT_LT(caja.Boton[2]->x(), caja.Boton[1]->x());
    EXPECT_LT(caja.Boton[1]->x(), caja.Boton[0]->x());
}

TEST_F(MyBoxTest, PuntoYComaEsSaltoDeLinea)
{
    // Only the semicolon is replaced: the space after it stays and starts the next line, and two
    // in a row leave an empty line between.
    const struct {
        const char *entrada;
        const char *visto;
    } casos[] = {{"uno; dos", "uno\n dos"}, {"uno;;dos", "uno\n\ndos"}, {"sin saltos", "sin saltos"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        ResponderBox r("Aceptar");
        MyMsgBox(c.entrada, "", 10, 1);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje, QString::fromUtf8(c.visto));
    }
}

TEST_F(MyBoxTest, ElMensajeCreceConSuTexto)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.PonerMensaje("corto");
    // Copied by value, since the next PonerMensaje resizes this same label. The second text is
    // longer and has a semicolon, so it must grow in both directions.
    const QSize corto = caja.Mensaje->size();
    caja.PonerMensaje("una línea bastante más larga que la primera;y otra más");
    EXPECT_GT(caja.Mensaje->width(), corto.width());
    EXPECT_GT(caja.Mensaje->height(), corto.height());
}

// A notice that names a file in a deep folder is read whole: the box widens to the
// text, its buttons keep their place at the right end, and the next box is as designed.
TEST_F(MyBoxTest, MensajeLargoEnsanchaLaCajaYSeLeeEntero)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    // Measured straight after Cargar, before a message changes the layout; these are the values
    // the short box at the end must come back to.
    const int disenoCaja = caja.width();
    // QRect::right() is x + width - 1, so this is one pixel more than the real gap. It does no
    // harm as long as every comparison measures it the same way.
    const int margenBoton = caja.Contenedor->width() - caja.Boton[0]->geometry().right();
    const QString largo = QStringLiteral("No se puede leer el archivo;/home/usuario/Documentos/"
                                         "Remesas del colegio 2026/Enero/REMESA_ENERO_DEFINITIVA.Q19");
    {
        // The block ends this responder before the next one is armed. The box keeps its last
        // layout after closing, which is why it can be measured below.
        ResponderBox r("Aceptar");
        EXPECT_EQ(MyMsgBox(largo, "", 1, 1), 1);
    }
    EXPECT_GT(caja.width(), disenoCaja);
    EXPECT_LT(caja.Mensaje->geometry().right(), caja.Contenedor->width());
    EXPECT_LT(caja.Contenedor->geometry().right(), caja.width());
    EXPECT_EQ(caja.Contenedor->width() - caja.Boton[0]->geometry().right(), margenBoton);
    const QRect scr = QGuiApplication::primaryScreen()->geometry();
    // Centres are whole pixels, and halving odd and even widths may round differently, hence the
    // tolerance of one.
    EXPECT_LE(std::abs(caja.frameGeometry().center().x() - scr.center().x()), 1);

    ResponderBox r("Aceptar");
    MyMsgBox("corto", "", 1, 1);
    EXPECT_EQ(caja.width(), disenoCaja);
    EXPECT_EQ(caja.Contenedor->width() - caja.Boton[0]->geometry().right(), margenBoton);
}

// A notice is as tall as its text: the buttons a gap below the text (or the icon),
// the same gap as above it, and never over a long message.
TEST_F(MyBoxTest, LaCajaTieneElAltoDeSuTexto)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    const int disenoAlto = caja.height();
    const int disenoMargen = caja.Contenedor->height() - caja.Boton[0]->geometry().bottom();
    QStringList muchas;
    for (int i = 1; i <= 14; ++i)
        muchas.append(QStringLiteral("línea %1 del aviso").arg(i));
    const struct {
        const char *que;
        QString mensaje;
        // Both limits are exclusive. With 8 and 4 the box must be lower than the design but higher
        // than half of it; with 24 and 8, higher than the design but under three times its height.
        // A lower limit of 0 only asks for some height.
        int menorQue, mayorQue; // the box's height against the design's, in eighths
    } casos[] = {
        {"una línea", QStringLiteral("No hay ninguna remesa que guardar."), 6, 0},
        {"tres líneas", QStringLiteral("El fichero;/tmp/x.Q19;ya existe. ¿ Desea reemplazarlo ?"), 8, 4},
        {"muchas líneas", muchas.join(u';'), 24, 8}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        ResponderBox r("Aceptar");
        MyMsgBox(c.mensaje, "", 10, 1);
        ASSERT_EQ(r.Vistas().size(), 1u);
        // The lower of the two edges counts, because a message of one line may end above the
        // bottom of the icon.
        const int texto = std::max(caja.Mensaje->geometry().bottom(), caja.Imagen->geometry().bottom());
        // bottom() is y + height - 1, hence the extra 1. A text at y 10 with height 20 has its
        // bottom at 29; a button at 40 leaves 40 - 29 - 1 = 10, the same as the gap above the
        // text.
        EXPECT_EQ(caja.Boton[0]->y() - texto - 1, caja.Mensaje->y());
        EXPECT_EQ(caja.Contenedor->height() - caja.Boton[0]->geometry().bottom(), disenoMargen)
            << "the margin under the buttons";
        EXPECT_LT(caja.Contenedor->geometry().bottom(), caja.height());
        EXPECT_LT(caja.height(), disenoAlto * c.menorQue / 8);
        EXPECT_GT(caja.height(), disenoAlto * c.mayorQue / 8);
        // With this variable set to an existing folder, each case also leaves a picture there,
        // named after the case with hyphens for spaces: "una línea" gives caja-una-línea.png.
        // Unset, nothing is written.
        const QString captura = qEnvironmentVariable("UNIRQ19_CAPTURAS");
        if (!captura.isEmpty())
            caja.grab().save(
                captura + QStringLiteral("/caja-%1.png").arg(QString::fromUtf8(c.que).replace(u' ', u'-')));
    }
}

TEST_F(MyBoxTest, TituloEIconoSeMuestran)
{
    ResponderBox r("Aceptar");
    MyMsgBox("Aviso", "Mi título", 1, 1);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].titulo, "Mi título");
    EXPECT_EQ(r.Vistas()[0].icono, 1);
    EXPECT_FALSE(MyBox::Instancia().Imagen->pixmap().isNull());
}

TEST_F(MyBoxTest, TodosLosIconosSeDibujan)
{
    ListaIconos lista;
    for (int n = 1; n <= ListaIconos::Cuenta; ++n) {
        SCOPED_TRACE(n);
        const QImage img = lista.Imagen(n).toImage();
        ASSERT_EQ(img.size(), QSize(32, 32));
        // Something opaque was drawn in the middle area.
        int opacos = 0;
        // Counts over the whole picture, 1024 pixels. The limit of 200 leaves out faint,
        // half-transparent edges, so an icon that came out empty or almost so fails.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opacos += qAlpha(img.pixel(x, y)) > 200;
        EXPECT_GT(opacos, 60);
    }
    EXPECT_TRUE(lista.Imagen(0).isNull());
    EXPECT_TRUE(lista.Imagen(18).isNull());
}

TEST_F(MyBoxTest, SinDuenoSeCentraEnPantalla)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.PonerMensaje("Centrada");
    caja.PrepararBotones(1, 1);
    // -1 means that the coordinate is not given; with no owner either, both axes fall back to the
    // centre of the screen.
    caja.Colocar(-1, -1, nullptr);
    const QRect scr = QGuiApplication::primaryScreen()->geometry();
    const QRect g = caja.frameGeometry();
    EXPECT_LE(std::abs(g.center().x() - scr.center().x()), 1);
    EXPECT_LE(std::abs(g.center().y() - scr.center().y()), 1);
}

TEST_F(MyBoxTest, ConTopYLeftSeColocaAhi)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.Colocar(1500, 3000, nullptr);
    // Colocar takes top before left, while QPoint takes x first, so the numbers swap: at 96 dpi,
    // 15 twips to the pixel, 1500 and 3000 give y 100 and x 200.
    EXPECT_EQ(caja.pos(), QPoint(TwipsAPixelesX(3000, &caja), TwipsAPixelesY(1500, &caja)));
    // Only one coordinate given: the other one is centred.
    caja.Colocar(1500, -1, nullptr);
    EXPECT_EQ(caja.y(), TwipsAPixelesY(1500, &caja));
    const QRect scr = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(caja.frameGeometry().center().x() - scr.center().x()), 1);
}

TEST_F(MyBoxTest, ConDuenoSeCentraSobreElAunqueHayaTopYLeft)
{
    QWidget dueno;
    dueno.setGeometry(40, 30, 700, 500);
    dueno.show();
    QLabel dentro("x", &dueno);
    // The label is no window of its own: passing it must centre the box over the window that holds
    // it, which is why both owners are compared with dueno's frame. The position 150 shows that an
    // owner wins over given coordinates.
    for (QWidget *owner : {static_cast<QWidget *>(&dueno), static_cast<QWidget *>(&dentro)}) {
        for (double pos : {-1.0, 150.0}) {
            SCOPED_TRACE(testing::Message() << owner->metaObject()->className() << " " << pos);
            MyBox &caja = MyBox::Instancia();
            caja.Cargar();
            caja.Colocar(pos, pos, owner);
            const QRect o = dueno.frameGeometry();
            const QRect g = caja.frameGeometry();
            EXPECT_LE(std::abs(g.center().x() - o.center().x()), 1);
            EXPECT_LE(std::abs(g.center().y() - o.center().y()), 1);
        }
    }
}

TEST_F(MyBoxTest, CargarDejaLosControlesDeEntradaOcultosYVacios)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    // Leaves traces of an earlier use on the shared box: a text, two visible controls and one out
    // of place. The second Cargar has to undo them all, or an input box would show through in the
    // next message.
    caja.CampoTexto->setText("resto");
    caja.CampoTexto->show();
    caja.Ayuda->show();
    caja.CampoHasta->move(0, 0);
    caja.Cargar();
    for (QWidget *w :
         std::initializer_list<QWidget *>{caja.CampoTexto, caja.CampoHasta, caja.etiDesde, caja.etiHasta,
                                          caja.cbxTabla, caja.RGBText, caja.VisorMini, caja.Ayuda})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(caja.CampoTexto->text().isEmpty());
    EXPECT_EQ(caja.CampoHasta->x(), TwipsAPixelesX(3660, &caja));
    // Cargar also puts back the design captions; the real ones come with PrepararBotones.
    EXPECT_EQ(caja.Boton[0]->text(), "Boton1");
    EXPECT_EQ(caja.Boton[2]->text(), "Boton3");
}

TEST_F(MyBoxTest, PasosEntradaFalsoDejaLaCajaAbierta)
{
    MyBox &caja = MyBox::Instancia();
    ResponderBox r({"Aceptar", "Cancelar"});
    int intentos = 0;
    caja.Cargar();
    caja.PonerMensaje("Rango");
    caja.PrepararBotones(2, 1);
    // Run when a button is pressed, with Resultado already set; false keeps the box open.
    // "Aceptar" comes first: intentos is 1 and Resultado is 1, so it is refused. The second press
    // makes intentos 2, which passes whatever the button.
    caja.PasosEntrada = [&] { return ++intentos > 1 || caja.Resultado != 1; };
    caja.Colocar(-1, -1, nullptr);
    // The first "Aceptar" is refused; the box stays open for "Cancelar".
    QTimer::singleShot(0, &caja, [&] {
        // The outer timer fires once the loop in Mostrar is running, so the 50 ms count from
        // there. If the box is still open by then, Boton[0], which is "Cancelar" in set 2, is
        // pressed so that Mostrar can return.
        QTimer::singleShot(50, &caja, [&] {
            if (caja.isVisible())
                caja.PulsarBoton(0);
        });
    });
    const int codigo = caja.Mostrar(true);
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(codigo, 2);
}

TEST_F(MyBoxTest, EscapeNoCierraLaCaja)
{
    MyBox &caja = MyBox::Instancia();
    ResponderBox r({Respuesta::Tecla(Qt::Key_Escape)});
    caja.Cargar();
    caja.PrepararBotones(1, 1);
    caja.Colocar(-1, -1, nullptr);
    // Set before Mostrar, which blocks. The delay leaves time for Escape to arrive; the press then
    // closes the box, which would otherwise stay open.
    QTimer::singleShot(100, &caja, [&] {
        EXPECT_TRUE(caja.isVisible());
        caja.PulsarBoton(0);
    });
    EXPECT_EQ(caja.Mostrar(true), 1);
}

TEST_F(MyBoxTest, SeEscalaConElFactorGuardado)
{
    PonerFactores(2, 2);
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    // At 96 dpi, 7455 twips are 497 pixels, and the doubled box is 994.
    EXPECT_EQ(caja.width(), TwipsAPixelesX(7455 * 2, &caja));
    EXPECT_EQ(caja.Boton[0]->x(), TwipsAPixelesX(5880 * 2, &caja));
    EXPECT_NEAR(caja.Boton[0]->font().pointSizeF(), 18.0, 0.01);
    EXPECT_TRUE(caja.Boton[0]->font().bold());
    // Loading again does not compound the factor.
    caja.Cargar();
    EXPECT_EQ(caja.width(), TwipsAPixelesX(7455 * 2, &caja));
    EXPECT_NEAR(caja.Boton[0]->font().pointSizeF(), 18.0, 0.01);
    // The doubled size stays in the shared box until it is loaded again, so the factor is reset
    // and Cargar called, which also checks the way back.
    PonerFactores(0, 0);
    caja.Cargar();
    EXPECT_EQ(caja.width(), TwipsAPixelesX(7455, &caja));
}
} // namespace

namespace {
TEST_F(MyBoxTest, SeMuevePorElMarcoYNoPorElPanel)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.PonerMensaje("Arrástreme");
    caja.PrepararBotones(1, 1);
    caja.Colocar(1500, 1500, nullptr);
    // Queued so that it runs inside Mostrar's loop, with the box on screen.
    QTimer::singleShot(0, &caja, [&] {
        const QPoint antes = caja.pos();
        // The 60-twip frame is 4 pixels wide at 96 dpi.
        QTest::mousePress(&caja, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(&caja, QPoint(52, 42));
        QTest::mouseRelease(&caja, Qt::LeftButton, {}, QPoint(52, 42));
        // The box follows the pointer by the distance from the press: (52, 42) less (2, 2) is (50,
        // 40).
        EXPECT_EQ(caja.pos(), antes + QPoint(50, 40));
        // Pressing on the panel moves nothing.
        const QPoint despues = caja.pos();
        QTest::mousePress(caja.Contenedor, Qt::LeftButton, {}, QPoint(200, 60));
        QTest::mouseMove(caja.Contenedor, QPoint(260, 90));
        QTest::mouseRelease(caja.Contenedor, Qt::LeftButton, {}, QPoint(260, 90));
        EXPECT_EQ(caja.pos(), despues);
        caja.PulsarBoton(0);
    });
    EXPECT_EQ(caja.Mostrar(true), 1);
}
} // namespace

namespace {
TEST_F(MyBoxTest, SinEsperaDevuelveEnseguidaYGuardaLaRespuesta)
{
    MyBox &caja = MyBox::Instancia();
    caja.Resultado = 6; // a previous answer never leaks into a new box
    // The last argument, false, makes the call return 0 at once with the box still open. The
    // answer is read later from Resultado, which the click sets to 1.
    EXPECT_EQ(MyMsgBox("Trabajando", "", 13, 1, 1, -1, -1, nullptr, false), 0);
    EXPECT_TRUE(caja.isVisible());
    QTest::mouseClick(caja.Boton[0], Qt::LeftButton);
    EXPECT_FALSE(caja.isVisible());
    EXPECT_EQ(caja.Resultado, 1);
}

TEST_F(MyBoxTest, JuegoOIconoFueraDeRangoSigueSiendoUsable)
{
    ResponderBox r("Aceptar");
    // An unknown set falls back to a lone "Aceptar" with code 1, and an unknown icon to no
    // picture, so the user can still close the box.
    EXPECT_EQ(MyMsgBox("Raro", "", 99, 42, 1), 1);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].botones, QStringList{"Aceptar"});
    EXPECT_TRUE(MyBox::Instancia().Imagen->pixmap().isNull());
}
} // namespace

namespace {
// Opened where no test expects a box: the net must fail the test, naming the box.
void CajaSorpresa()
{
    // No helper is armed, so this call returns only when the watcher closes the box after its
    // wait.
    MyMsgBox(QStringLiteral("Mensaje sorpresa"), QStringLiteral("Título sorpresa"), 2, 4, 1);
}

void SegundaCajaSinRespuesta()
{
    // Holds a single answer, spent on the first box; the second finds the helper still alive but
    // with nothing left to say.
    ResponderBox r("Si");
    MyMsgBox(QStringLiteral("La esperada"), QString(), 4, 4, 1);
    MyMsgBox(QStringLiteral("Otra más"), QString(), 4, 4, 1);
}
} // namespace

TEST(VigiaCajas, UnaCajaQueNadieEsperabaFallaEnSegundosYSeNombra)
{
    QElapsedTimer reloj;
    reloj.start();
    // The macro passes only if the call produces exactly one non-fatal failure containing this
    // text. It relies on VigiaCajas::Instalar having run: without the watcher, the box would stay
    // open and the call would not return.
    EXPECT_NONFATAL_FAILURE(CajaSorpresa(), "MyBox «Título sorpresa»: «Mensaje sorpresa»");
    // A helper whose answers are spent does not take the next box either.
    EXPECT_NONFATAL_FAILURE(SegundaCajaSinRespuesta(), "«Otra más»");
    // Two unanswered boxes cost two waits, about 10 seconds with the default of 5000 ms, well
    // under this limit.
    EXPECT_LT(reloj.elapsed(), 30000) << "seconds, not ctest's timeout";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
