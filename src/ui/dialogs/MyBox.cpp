/*
 * Shows messages in one frameless box that is built once and reused for the whole run. Each call
 * clears it with Cargar, then sets text, icon and buttons, fits the size to the text, places it
 * and shows it. That order matters: the fitting reads the label's geometry, and centring needs the
 * final size. A press travels from PulsarBoton through the caption's code into Resultado, and
 * Descargar closes the box. As the box is shared, the next Cargar wipes the previous answer.
 */
#include "dialogs/MyBox.h"

#include "listing/Columnas.h"
#include "listing/Rejilla.h"
#include "listing/VistaRejilla.h"
#include "support/Escala.h"
#include "support/Formulario.h"
#include "support/ImagenSvg.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

bool MyBox::BotonOcupado = false;

namespace {
const QColor ColorFondo(128, 128, 255);
const QColor ColorLetraBoton(0, 0, 255);

struct CaptionCodigo {
    const char16_t *caption;
    int codigo;
};
// The caption shown is the key to the code, matched exactly. A caption changed in Juegos must be
// changed here as well, or its button yields no code and Resultado stays as it was.
constexpr CaptionCodigo Codigos[] = {{u"Aceptar", 1}, {u"Cancelar", 2}, {u"Abortar", 3}, {u"Reintentar", 4},
                                     {u"Ignorar", 5}, {u"Si", 6},       {u"No", 7}};

// Captions of Boton(0), (1), (2) for each set, and the element that takes the focus
// for default 1, default 2 and any other default.
struct JuegoBotones {
    const char16_t *caption[3];
    bool cancelar;
    int foco[3];
};
// Boton(0) is the rightmost button, so captions are listed from right to left: set 4 reads Si, No,
// Cancelar on screen. Its focus list {2, 1, 0} gives Si for default 1, No for default 2 and
// Cancelar otherwise. A focus entry must name an element that has a caption, because the others
// are hidden.
constexpr JuegoBotones Juegos[] = {
    {{u"Aceptar", nullptr, nullptr}, false, {0, 0, 0}},
    {{u"Cancelar", u"Aceptar", nullptr}, true, {1, 0, 0}},
    {{u"No", u"Si", nullptr}, false, {1, 0, 0}},
    {{u"Cancelar", u"No", u"Si"}, true, {2, 1, 0}},
    {{u"Ignorar", u"Reintentar", u"Abortar"}, false, {2, 1, 0}},
    {{u"Cancelar", u"Reintentar", nullptr}, true, {1, 0, 0}},
};

// A semicolon stands for a line break here. Text that may hold real semicolons, such as a path,
// belongs in PonerLineas or MyMsgBoxLineas.
QString conSaltos(const QString &mensaje)
{
    QString t = mensaje;
    t.replace(u';', u'\n');
    return t;
}
} // namespace

QString ListaIconos::Ruta(int numero)
{
    // Padded to two digits: 7 gives ":/iconos/07.svg".
    return QStringLiteral(":/iconos/%1.svg").arg(numero, 2, 10, QLatin1Char('0'));
}

QPixmap ListaIconos::Imagen(int numero, int lado) const
{
    if (numero < 1 || numero > Cuenta || lado <= 0)
        return {};
    return ImagenSvg(Ruta(numero), lado);
}

MyBox &MyBox::Instancia()
{
    // Kept for the whole run; deleted when the event loop ends so no widget outlives
    // the application.
    static QPointer<MyBox> caja;
    // The QPointer turns null when the box is deleted, so a later call builds another box instead
    // of using a dangling pointer.
    if (!caja) {
        caja = new MyBox;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, caja.data(), &QObject::deleteLater);
    }
    return *caja;
}

MyBox::MyBox() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MyBox"));
    setWindowTitle(QStringLiteral("Titulo"));
    setFont(FuenteNombrada(QStringLiteral("Tahoma"), 9, true));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondo);
    setPalette(pal);
    setAutoFillBackground(true);
    // Must come before Cargar, which touches the controls made here.
    crearControles();
    Cargar();
}

MyBox::~MyBox() = default;

void MyBox::crearControles()
{
    ColocarTwips(this, 0, 0, 7455, 2175);

    Contenedor = new QFrame(this);
    Contenedor->setObjectName(QStringLiteral("Contenedor"));
    Contenedor->setFrameShape(QFrame::NoFrame);
    Contenedor->setAutoFillBackground(true);
    QPalette pp = Contenedor->palette();
    pp.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    Contenedor->setPalette(pp);
    // Leaves an even rim of 60 twips: 7455 - 60 - 7335 = 60 across and 2175 - 60 - 2055 = 60 down.
    // That rim is the part of the box the mouse can drag.
    ColocarTwips(Contenedor, 60, 60, 7335, 2055);

    Imagen = new QLabel(Contenedor);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setAlignment(Qt::AlignCenter);
    ColocarTwips(Imagen, 180, 120, 435, 435);

    Mensaje = new QLabel(Contenedor);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    // Lines break just where the text has a line break, so the label grows to its longest line and
    // AjustarAnchoAlMensaje can measure it. Plain text keeps characters such as < in a name from
    // being read as markup.
    Mensaje->setWordWrap(false);
    Mensaje->setTextFormat(Qt::PlainText);
    ColocarTwips(Mensaje, 720, 240, 6495, 255);

    // From right to left, to match the order of captions in Juegos. With a width of 1340 the gap
    // is 5880 - (4440 + 1340) = 100 twips.
    const double izquierdas[3] = {5880, 4440, 3000};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(Contenedor);
        b->setObjectName(QStringLiteral("Boton%1").arg(i));
        b->setAutoDefault(true);
        QPalette bp = b->palette();
        bp.setColor(QPalette::ButtonText, ColorLetraBoton);
        b->setPalette(bp);
        ColocarTwips(b, izquierdas[i], 1560, 1340, 372);
        connect(b, &QPushButton::clicked, this, [this, i] { PulsarBoton(i); });
        Boton[static_cast<size_t>(i)] = b;
    }

    Ayuda = new QToolButton(Contenedor);
    Ayuda->setObjectName(QStringLiteral("Ayuda"));
    Ayuda->setToolTip(QStringLiteral("Ayuda"));
    Ayuda->setAutoRaise(true);
    Ayuda->setIcon(QIcon(ImagenSvg(QStringLiteral(":/mybox/Ayuda.svg"), 32)));
    Ayuda->setIconSize(QSize(28, 28));
    ColocarTwips(Ayuda, 60, 1380, 555, 555);

    CampoTexto = new QLineEdit(Contenedor);
    CampoTexto->setObjectName(QStringLiteral("CampoTexto"));
    ColocarTwips(CampoTexto, 180, 960, 6915, 312);
    CampoHasta = new QLineEdit(Contenedor);
    CampoHasta->setObjectName(QStringLiteral("CampoHasta"));
    ColocarTwips(CampoHasta, 3660, 1140, 3435, 312);

    auto etiqueta = [this](const QString &nombre, const QString &texto, double izq) {
        auto *l = new QLabel(texto, Contenedor);
        l->setObjectName(nombre);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, ColorLetraBoton);
        l->setPalette(lp);
        ColocarTwips(l, izq, 660, 735, 255);
        return l;
    };
    etiDesde = etiqueta(QStringLiteral("etiDesde"), QStringLiteral("Desde"), 240);
    etiHasta = etiqueta(QStringLiteral("etiHasta"), QStringLiteral("Hasta"), 3720);

    cbxTabla = new QComboBox(Contenedor);
    cbxTabla->setObjectName(QStringLiteral("cbxTabla"));
    ColocarTwips(cbxTabla, 3780, 480, 1695, 315);

    RGBText = new QLineEdit(Contenedor);
    RGBText->setObjectName(QStringLiteral("RGBText"));
    ColocarTwips(RGBText, 180, 1560, 1335, 312);

    RejillaVisor = new Rejilla(QStringLiteral("VisorMini"), this);
    RejillaVisor->SetVisible(false);
    VisorMini = new VistaRejilla(RejillaVisor, Contenedor);
    VisorMini->setObjectName(QStringLiteral("VisorMini"));
    ColocarTwips(VisorMini, 720, 60, 6495, 1425);
}

// 0 means a caption without a code, as with the free captions of MyMsgBoxOpciones.
int MyBox::CodigoBoton(const QString &caption)
{
    for (const auto &c : Codigos)
        if (caption == QStringView(c.caption))
            return c.codigo;
    return 0;
}

void MyBox::Cargar()
{
    // The widgets live on between messages, so whatever an earlier caller set has to be undone
    // here. A PasosEntrada left over would run on the next message's buttons, and an old BotonFoco
    // would take its focus.
    Resultado = 0;
    Pulsado = -1;
    IndiceCancelar = -1;
    TextoResultado.clear();
    TextoResultado2.clear();
    PasosEntrada = nullptr;
    BotonFoco = nullptr;
    Icono = 0;
    setWindowTitle(QStringLiteral("Titulo"));

    Mensaje->clear();
    Mensaje->show();
    Imagen->clear();
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = Boton[static_cast<size_t>(i)];
        b->setText(QStringLiteral("Boton%1").arg(i + 1));
        b->setDefault(false);
        b->show();
    }
    Ayuda->hide();
    PonerTag(Ayuda, QString());
    for (QLineEdit *e : {CampoTexto, CampoHasta, RGBText}) {
        e->clear();
        e->setEchoMode(QLineEdit::Normal);
        PonerTag(e, QString());
        e->hide();
    }
    etiDesde->hide();
    etiHasta->hide();
    cbxTabla->clear();
    cbxTabla->setEditText(QStringLiteral("Tipo"));
    cbxTabla->hide();
    DefinirColumnas(*RejillaVisor, QString());
    RejillaVisor->SetVisible(false);
    VisorMini->hide();

    FuenteEstandar(this);
    float ancho = 0, alto = 0;
    PrepararFormulario(this, ancho, alto, true);
}

void MyBox::PonerMensaje(const QString &mensaje)
{
    PonerLineas(conSaltos(mensaje));
}

void MyBox::PonerLineas(const QString &lineas)
{
    Mensaje->setText(lineas);
    // The label takes the size of its text now, because the methods that fit the box read its
    // geometry.
    Mensaje->adjustSize();
}

void MyBox::AjustarAnchoAlMensaje()
{
    // A line wider than the panel (a file in a deep folder) would be cut at the edge:
    // the box widens to it, up to the screen, and the buttons keep to the right end.
    // The next Cargar() puts the design width back.
    const int margen = TwipsAPixelesX(EscalaX(120), this);
    // QRect::right() is the last pixel inside, hence the + 1. A label ending at pixel 547 with a
    // margin of 8 needs 556; in a panel 489 wide, 67 are lacking. A negative result changes
    // nothing.
    Ensanchar(Mensaje->geometry().right() + 1 + margen - Contenedor->width(), nullptr);
}

void MyBox::AjustarAltoAlMensaje()
{
    // The design leaves room under the text for an entry field or a table; a plain
    // notice has none. The gap above the buttons is the one above the text.
    const int texto = std::max(Mensaje->geometry().bottom(), Imagen->geometry().bottom()) + 1;
    // Negative when there is room to spare. Text from y 16 to 55 ends at 56, plus the same 16
    // below makes 72; buttons at 104 move by -32 and the box loses 32 in height. The icon counts
    // too, so a single line of text cannot pull the buttons over it.
    const int mueve = texto + Mensaje->y() - Boton[0]->y();
    if (mueve == 0)
        return;
    for (QPushButton *b : Boton)
        b->move(b->x(), b->y() + mueve);
    Contenedor->resize(Contenedor->width(), Contenedor->height() + mueve);
    resize(width(), height() + mueve);
}

void MyBox::AjustarAnchoATabla(int ancho)
{
    Ensanchar(ancho - VisorMini->width(), VisorMini);
}

// Widens box and panel, and tambien if given, by the pixels lacking; it never narrows. The buttons
// move by the same amount and so keep their distance from the right edge.
void MyBox::Ensanchar(int falta, QWidget *tambien)
{
    if (falta <= 0)
        return;
    QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // Room left on the screen: a box 1700 wide on 1920 free pixels grows by 220 even if 300 were
    // asked for.
    const int libre = pantalla ? pantalla->availableGeometry().width() - width() : falta;
    const int crece = std::min(falta, libre);
    if (crece <= 0)
        return;
    resize(width() + crece, height());
    Contenedor->resize(Contenedor->width() + crece, Contenedor->height());
    if (tambien)
        tambien->resize(tambien->width() + crece, tambien->height());
    for (QPushButton *b : Boton)
        b->move(b->x() + crece, b->y());
}

void MyBox::PonerIcono(int numero)
{
    Icono = numero;
    // The shorter side of the label, but at least 32: a label of 44 by 40 asks for 40, one of 29
    // by 29 for 32. A number outside the icon list gives a null pixmap and leaves the place blank.
    const int lado = qMax(32, qMin(Imagen->width(), Imagen->height()));
    Imagen->setPixmap(NIconos.Imagen(numero, lado));
}

void MyBox::PrepararBotones(int botones, int defecto)
{
    IndiceCancelar = -1;
    // A set outside 1 to 6 is shown as set 1, so the box can always be closed.
    const JuegoBotones &j = Juegos[(botones >= 1 && botones <= 6) ? botones - 1 : 0];
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = Boton[static_cast<size_t>(i)];
        if (j.caption[i]) {
            b->setText(QString::fromUtf16(j.caption[i]));
            b->show();
        } else {
            b->hide();
        }
    }
    // In the sets marked cancelar, element 0 is the one captioned Cancelar.
    if (j.cancelar)
        IndiceCancelar = 0;
    const int foco = j.foco[defecto == 1 ? 0 : defecto == 2 ? 1 : 2];
    BotonFoco = Boton[static_cast<size_t>(foco)];
    BotonFoco->setDefault(true);
    // The focused button comes first in the tab order; the others follow left to right.
    QWidget *anterior = BotonFoco;
    // Going down from 2 is left to right on screen. In set 4 with default 2 the order becomes No,
    // Si, Cancelar.
    for (int i = 2; i >= 0; --i) {
        QPushButton *b = Boton[static_cast<size_t>(i)];
        if (b != BotonFoco) {
            setTabOrder(anterior, b);
            anterior = b;
        }
    }
}

// top and left are twips, and -1 centres the box on the screen along that axis. An owner overrides
// both: over a window at x 100 and 800 wide, a box of 500 goes to 100 + 150 = 250.
void MyBox::Colocar(double top, double left, QWidget *owner)
{
    QScreen *pantalla = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect scr = pantalla ? pantalla->geometry() : QRect(0, 0, 800, 600);
    const QSize caja = frameGeometry().size();
    int x = TwipsAPixelesX(left, this);
    int y = TwipsAPixelesY(top, this);
    if (top == -1)
        y = scr.y() + (scr.height() - caja.height()) / 2;
    if (left == -1)
        x = scr.x() + (scr.width() - caja.width()) / 2;
    if (owner) {
        QWidget *v = owner->window();
        const QRect o = v->frameGeometry();
        y = o.y() + (o.height() - caja.height()) / 2;
        x = o.x() + (o.width() - caja.width()) / 2;
    }
    move(x, y);
}

int MyBox::Mostrar(bool modal)
{
    // A box that is not modal returns at once, before a button can be pressed, so the value is
    // still the 0 set by Cargar.
    if (!modal) {
        show();
        return Resultado;
    }
    exec();
    return Resultado;
}

void MyBox::Descargar()
{
    Ayuda->hide();
    PasosEntrada = nullptr;
    done(Resultado);
}

void MyBox::PulsarBoton(int indice)
{
    if (BotonOcupado || indice < 0 || indice > 2)
        return;
    BotonOcupado = true;
    Boton[static_cast<size_t>(indice)]->setDown(false);
    BotonOcupado = false;

    // Set before PasosEntrada runs, so that the step can tell which button was pressed. If the
    // step returns false the box stays open for another try; otherwise Descargar ends it.
    Pulsado = indice;
    const int codigo = CodigoBoton(Boton[static_cast<size_t>(indice)]->text());
    if (codigo != 0)
        Resultado = codigo;
    if (PasosEntrada && !PasosEntrada())
        return;
    Descargar();
    QCoreApplication::processEvents();
}

void MyBox::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Focus is given on showing, since BotonFoco is chosen while the box may still be hidden.
    if (BotonFoco && BotonFoco->isVisible())
        BotonFoco->setFocus(Qt::TabFocusReason);
}

void MyBox::mousePressEvent(QMouseEvent *e)
{
    // Only the frame around the panel belongs to the dialog itself: grabbing it
    // moves the captionless box, by the window system where it can, else by hand.
    const bool enMarco = !Contenedor->geometry().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton && enMarco) {
        e->accept();
        Arrastre.reset();
        // The distance from the box's corner to the pointer. Pressed at (500, 300) with the box at
        // (420, 280) it is (80, 20), so a pointer moved to (510, 300) puts the box at (430, 280).
        // It stays unset when the window system does the moving.
        if (!windowHandle() || !windowHandle()->startSystemMove())
            Arrastre = e->globalPosition().toPoint() - pos();
        return;
    }
    QDialog::mousePressEvent(e);
}

void MyBox::mouseMoveEvent(QMouseEvent *e)
{
    if (Arrastre && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - *Arrastre);
        e->accept();
        return;
    }
    QDialog::mouseMoveEvent(e);
}

void MyBox::mouseReleaseEvent(QMouseEvent *e)
{
    Arrastre.reset();
    QDialog::mouseReleaseEvent(e);
}

// QDialog turns Esc and a request to close into reject(). Doing nothing here keeps the box open
// until a button is answered.
void MyBox::reject() {}

int MyMsgBox(const QString &mensaje, const QString &titulo, int icono, int botones, int defecto, double top,
             double left, QWidget *owner, bool modal)
{
    return MyMsgBoxLineas(conSaltos(mensaje), titulo, icono, botones, defecto, top, left, owner, modal);
}

int MyMsgBoxLineas(const QString &lineas, const QString &titulo, int icono, int botones, int defecto,
                   double top, double left, QWidget *owner, bool modal)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.PonerLineas(lineas);
    caja.setWindowTitle(titulo);
    caja.PonerIcono(icono);
    caja.PrepararBotones(botones, defecto);
    caja.AjustarAnchoAlMensaje();
    caja.AjustarAltoAlMensaje();
    caja.Colocar(top, left, owner);
    return caja.Mostrar(modal);
}

// Offers up to three captions, given from left to right, and returns the place of the one pressed,
// counted from 1, or 0 if the box ended without a press. Captions past the third are not shown.
int MyMsgBoxOpciones(const QString &lineas, const QString &titulo, int icono, const QStringList &botones,
                     int defecto, QWidget *owner)
{
    MyBox &caja = MyBox::Instancia();
    caja.Cargar();
    caja.PonerLineas(lineas);
    caja.setWindowTitle(titulo);
    caja.PonerIcono(icono);
    // The three-button set gives focus, tab order and the way out; the captions are ours.
    caja.PrepararBotones(4, defecto);
    const int n = int(std::min<qsizetype>(3, botones.size()));
    for (int i = 0; i < 3; ++i)
        caja.Boton[size_t(i)]->setVisible(i < n);
    // Laid out again from the right edge, each button as wide as its caption needs.
    QPushButton *derecho = caja.Boton[0];
    // Measured before any button moves, so the new layout keeps the gap of the design.
    const int hueco = caja.Boton[0]->x() - (caja.Boton[1]->x() + caja.Boton[1]->width());
    int borde = derecho->x() + derecho->width();
    int izquierda = borde;
    for (int i = 0; i < n; ++i) {
        QPushButton *b = caja.Boton[size_t(i)];
        // Boton(0) is on the right and takes the last caption. With three, Boton(2) shows
        // botones[0], and pressing it returns 3 - 2 = 1.
        b->setText(botones[n - 1 - i]);
        const int ancho = std::max(b->width(), b->fontMetrics().horizontalAdvance(b->text()) +
                                                   2 * b->fontMetrics().averageCharWidth() + 8);
        // Works leftwards: with the right edge at 480, a gap of 10 and widths 120 and 90, the
        // first button starts at 360 and the next at 350 - 90 = 260.
        b->setGeometry(borde - ancho, b->y(), ancho, b->height());
        izquierda = borde - ancho;
        borde = izquierda - hueco;
    }
    const int margen = caja.Imagen->x();
    // The buttons have run past the icon's left edge. With a margin of 12 and izquierda at -28,
    // the box widens by 40 if the screen allows, which carries the leftmost button to 12.
    // AjustarAnchoAlMensaje then adds just what the text still lacks.
    if (izquierda < margen) {
        const int falta = margen - izquierda;
        caja.Ensanchar(falta, nullptr);
    }
    caja.AjustarAnchoAlMensaje();
    caja.AjustarAltoAlMensaje();
    caja.Colocar(-1, -1, owner);
    caja.Mostrar(true);
    return caja.Pulsado < 0 ? 0 : n - caja.Pulsado;
}
