/*
 * Owns the program's shared QPrinter and the dialog that picks a printer and its paper
 * orientation. The dialog does not change the shared printer: accepting it leaves the choice in
 * the global variables, and ElegirImpresora reads them after the dialog closes and applies name,
 * page set-up and orientation, in that order. Page set-ups accepted in the properties dialog wait
 * in Ajustes, by printer name, until then. Inside the dialog the orientation lives as the tag of
 * ModoPapel, and the caption of Etiqueta tells which list is shown.
 */
#include "workbench/Impresora.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolButton>
#include <memory>

#include "support/Formulario.h"

#ifdef UNIRQ19_CUPS
#include <cups/cups.h>
#endif

// The outcome of the last dialog, kept outside it because ElegirImpresora reads it after exec.
// Each way of closing must set ImpresionCancelada, or the previous outcome would count.
QString ImpresoraElegida;
bool ImpresionCancelada = false;
QString OrientacionElegida;

namespace {
// Returned by reference so that ImpresoraActual can fill the pointer and ReiniciarImpresoraActual
// can empty it.
std::unique_ptr<QPrinter> &Actual()
{
    static std::unique_ptr<QPrinter> impresora;
    return impresora;
}

// Page set-ups accepted in the properties dialog of a printer; applied when the
// printer dialog is accepted with that printer.
QMap<QString, QPageLayout> &Ajustes()
{
    static QMap<QString, QPageLayout> ajustes;
    return ajustes;
}

// The replaceable step that sets the orientation; when it returns false, ElegirImpresora offers to
// retry.
Orientador &OrientadorActual()
{
    static Orientador o = [](QPrinter &p, QPageLayout::Orientation orientacion) {
        return p.setPageOrientation(orientacion);
    };
    return o;
}

const QMap<QString, QString> &Imagenes()
{
    static const QMap<QString, QString> imagenes{
        {QStringLiteral("Vertical"), QStringLiteral(":/impresora/vertical.svg")},
        {QStringLiteral("Horizontal"), QStringLiteral(":/impresora/horizontal.svg")},
        {QStringLiteral("Incognita"), QStringLiteral(":/impresora/incognita.svg")},
        {QStringLiteral("Impresora"), QStringLiteral(":/impresora/impresora.svg")},
        {QStringLiteral("PrintPdf"), QStringLiteral(":/impresora/printpdf.svg")},
    };
    return imagenes;
}

// The dynamic property where PonerImagen notes the key of the picture shown, since an icon or
// pixmap cannot tell it; ClaveImagen reads it back.
constexpr char PropiedadImagen[] = "imagen";

void Colocar(QWidget *w, double x, double y, double ancho, double alto)
{
    ColocarTwips(w, x, y, ancho, alto);
}

QToolButton *BotonImagen(QWidget *padre, const QString &nombre, const QString &svg)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setIcon(QIcon(svg));
    b->setAutoRaise(false);
    return b;
}
} // namespace

// The printer is made at the first call, as QPrinter needs the application object, and made anew
// at the first call after a reset.
QPrinter &ImpresoraActual()
{
    if (!Actual()) {
        Actual() = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Let go of it while the application still exists.
        static const bool limpieza = [] {
            // Being in a static's initialiser, this runs once, so a printer made again after a
            // reset does not register the routine a second time.
            qAddPostRoutine(ReiniciarImpresoraActual);
            return true;
        }();
        Q_UNUSED(limpieza);
    }
    return *Actual();
}

// Also forgets the page set-ups not yet applied. References obtained from ImpresoraActual are
// invalid after this.
void ReiniciarImpresoraActual()
{
    Actual().reset();
    Ajustes().clear();
}

// Hands back the step that was in place, so that the caller can restore it later.
Orientador InstalarOrientador(Orientador orientador)
{
    Orientador anterior = std::move(OrientadorActual());
    OrientadorActual() = std::move(orientador);
    return anterior;
}

// Does nothing in a build without CUPS, or when no destination has that name.
void ImpresoraPredeterminada(const QString &nombre)
{
#ifdef UNIRQ19_CUPS
    cups_dest_t *destinos = nullptr;
    const int n = cupsGetDests(&destinos);
    const QByteArray clave = nombre.trimmed().toUtf8();
    // The result points into destinos rather than to a copy, so marking it below changes the very
    // list that is saved.
    if (cups_dest_t *elegido = cupsGetDest(clave.constData(), nullptr, n, destinos)) {
        // The old default is cleared first, leaving a single destination marked.
        for (int i = 0; i < n; ++i)
            destinos[i].is_default = 0;
        elegido->is_default = 1;
        cupsSetDests(n, destinos);
    }
    // Frees the entry elegido points to as well, so it must come after the last use of it.
    cupsFreeDests(n, destinos);
#else
    Q_UNUSED(nombre);
#endif
}

QStringList Impresora::ListaDeImpresoras(qsizetype &cuenta)
{
    const QStringList nombres = QPrinterInfo::availablePrinterNames();
    cuenta = nombres.size();
    return nombres;
}

// Returns true only when a page set-up was accepted; an empty or unknown name returns false
// without opening a dialog.
bool Impresora::ShowPrinterProperties(const QString &nombre, QWidget *owner)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nombre);
    if (nombre.isEmpty() || info.isNull())
        return false;
    // Worked on a copy even for the current printer: a cancelled printer dialog must
    // leave it untouched.
    QPrinter &actual = ImpresoraActual();
    QPrinter otra(info, QPrinter::HighResolution);
    // A set-up accepted earlier for this printer comes first, then the layout of the current
    // printer if it is the same one; otherwise the printer's own defaults stay.
    if (Ajustes().contains(nombre))
        otra.setPageLayout(Ajustes().value(nombre));
    else if (actual.printerName() == nombre)
        otra.setPageLayout(actual.pageLayout());
    QPageSetupDialog dialogo(&otra, owner);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Just remembered here; ElegirImpresora applies it if this printer is the one accepted.
    Ajustes().insert(nombre, otra.pageLayout());
    return true;
}

Impresora::Impresora(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Impresora"));
    setWindowTitle(QStringLiteral("  Selección de Impresora"));
    ColocarTwips(this, 0, 0, 4800, 2280);

    MarcoImpresora = new QFrame(this);
    MarcoImpresora->setObjectName(QStringLiteral("MarcoImpresora"));
    MarcoImpresora->setFrameShape(QFrame::StyledPanel);
    MarcoImpresora->setFrameShadow(QFrame::Sunken);
    Colocar(MarcoImpresora, 120, 60, 4560, 1500);

    Imagen = new QLabel(MarcoImpresora);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setCursor(Qt::PointingHandCursor);
    Colocar(Imagen, 120, 150, 480, 480);

    Etiqueta = new QLabel(MarcoImpresora);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta->setCursor(Qt::PointingHandCursor);
    Etiqueta->setToolTip(QStringLiteral("Todas las impresoras o sólo las PDF"));
    Colocar(Etiqueta, 720, 270, 2880, 285);

    ModoPapel = BotonImagen(MarcoImpresora, QStringLiteral("ModoPapel"),
                            Imagenes().value(QStringLiteral("Incognita")));
    ModoPapel->setToolTip(QStringLiteral("Papel según Impresora"));
    Colocar(ModoPapel, 3840, 120, 600, 600);

    ListaImpresoras = new QComboBox(MarcoImpresora);
    ListaImpresoras->setObjectName(QStringLiteral("ListaImpresoras"));
    Colocar(ListaImpresoras, 120, 900, 3600, 360);

    cmdPropiedades = BotonImagen(MarcoImpresora, QStringLiteral("cmdPropiedades"),
                                 QStringLiteral(":/impresora/propiedades.svg"));
    cmdPropiedades->setToolTip(QStringLiteral("Propiedades de Impresora"));
    Colocar(cmdPropiedades, 3840, 810, 600, 540);

    cmdAceptar = BotonImagen(this, QStringLiteral("cmdAceptar"), QStringLiteral(":/impresora/aceptar.svg"));
    cmdAceptar->setToolTip(QStringLiteral("Aceptar"));
    // This button belongs to the dialog, not to the frame. The frame ends at 60 + 1500 = 1560, so
    // a top of 1650 leaves a gap of 90 twips.
    Colocar(cmdAceptar, 2640, 1650, 960, 540);

    cmdCancelar =
        BotonImagen(this, QStringLiteral("cmdCancelar"), QStringLiteral(":/impresora/cancelar.svg"));
    cmdCancelar->setToolTip(QStringLiteral("Cancelar"));
    Colocar(cmdCancelar, 3720, 1650, 960, 540);

    // A QLabel has no clicked signal, so eventFilter watches both labels for the mouse release.
    Imagen->installEventFilter(this);
    Etiqueta->installEventFilter(this);
    connect(ModoPapel, &QToolButton::clicked, this, &Impresora::ModoPapel_Click);
    // The activated signal comes from the user's choice and not from setCurrentIndex, which is why
    // LlenarLista sets the tool tip itself.
    connect(ListaImpresoras, &QComboBox::activated, this,
            [this](int) { ListaImpresoras->setToolTip(ListaImpresoras->currentText()); });
    connect(cmdPropiedades, &QToolButton::clicked, this,
            [this] { ShowPrinterProperties(ListaImpresoras->currentText(), this); });
    connect(cmdAceptar, &QToolButton::clicked, this, &Impresora::cmdAceptar_Click);
    connect(cmdCancelar, &QToolButton::clicked, this, &Impresora::cmdCancelar_Click);

    FuenteEstandar(this);
    float ancho = 0, alto = 0;
    PrepararFormulario(this, ancho, alto, true);
    setFixedSize(size());
    // Pictures grow with their buttons.
    for (QToolButton *b : findChildren<QToolButton *>()) {
        // The icon takes 72% of the shorter side, rounded down: a button of 40 by 36 pixels gets a
        // 25 pixel icon. The buttons must have their final size by now.
        const int lado = int(std::min(b->width(), b->height()) * 0.72);
        b->setIconSize(QSize(lado, lado));
    }
    // Comes last because PonerImagen draws a label's picture at the size the label has at that
    // moment.
    Cargar();
}

// With 5 printers the text is "Impresoras (4)". Etiqueta_Click recognises the full list by its
// first letters, "Imp", so the wording must keep them.
QString Impresora::RotuloImpresoras() const
{
    qsizetype n = 0;
    ListaDeImpresoras(n);
    // The caption counts one less than installed; never below zero.
    return QStringLiteral("Impresoras (") + QString::number(std::max<qsizetype>(0, n - 1)) + u')';
}

void Impresora::Cargar()
{
    Etiqueta->setText(RotuloImpresoras());
    PonerImagen(Imagen, QStringLiteral("Impresora"));
    LlenarLista(false);
    const bool apaisada = ImpresoraActual().pageLayout().orientation() == QPageLayout::Landscape;
    // The tag is set to the opposite on purpose, and the click below flips it. A landscape printer
    // gets "Vertical" here and ends as "Horizontal", with picture and tool tip set by the same
    // code as a real click.
    PonerTag(ModoPapel, apaisada ? QStringLiteral("Vertical") : QStringLiteral("Horizontal"));
    ModoPapel_Click();
}

void Impresora::LlenarLista(bool soloPdf)
{
    ListaImpresoras->clear();
    const QString actual = ImpresoraActual().printerName();
    qsizetype n = 0;
    int recordada = -1;
    for (const QString &nombre : ListaDeImpresoras(n)) {
        if (soloPdf && !nombre.contains(u"PDF", Qt::CaseInsensitive))
            continue;
        ListaImpresoras->addItem(nombre);
        // The index counts the entries added to the box, not those of the system's list, as the
        // PDF filter may have skipped some.
        if (nombre == actual)
            recordada = ListaImpresoras->count() - 1;
    }
    // When the current printer is not listed the first entry is chosen; an empty list keeps -1,
    // which means no selection.
    if (recordada < 0 && ListaImpresoras->count() > 0)
        recordada = 0;
    ListaImpresoras->setCurrentIndex(recordada);
    ListaImpresoras->setToolTip(actual);
}

// Flips the orientation held in the tag, which cmdAceptar_Click later stores as the choice. The
// same word serves as tag, picture key and tool tip; with another tag nothing changes.
void Impresora::ModoPapel_Click()
{
    const QString tag = LeerTag(ModoPapel);
    QString nuevo;
    if (tag == u"Horizontal")
        nuevo = QStringLiteral("Vertical");
    else if (tag == u"Vertical")
        nuevo = QStringLiteral("Horizontal");
    else
        return;
    PonerTag(ModoPapel, nuevo);
    PonerImagen(ModoPapel, nuevo);
    ModoPapel->setToolTip(QStringLiteral("Papel ") + nuevo);
}

void Impresora::ProponerApaisado()
{
    ModoPapel_Click();
}

void Impresora::Etiqueta_Click()
{
    // The caption is the state: one starting with "Imp" means all printers are listed, so the
    // click switches to the PDF ones, and the next click goes back.
    if (Etiqueta->text().startsWith(u"Imp")) {
        LlenarLista(true);
        Etiqueta->setText(QStringLiteral("PDF"));
        PonerImagen(Imagen, QStringLiteral("PrintPdf"));
    } else {
        LlenarLista(false);
        Etiqueta->setText(RotuloImpresoras());
        PonerImagen(Imagen, QStringLiteral("Impresora"));
    }
}

void Impresora::cmdAceptar_Click()
{
    // Empty when the box has no entries; ElegirImpresora then keeps the printer it has.
    ImpresoraElegida = ListaImpresoras->currentText();
    ImpresionCancelada = false;
    OrientacionElegida = LeerTag(ModoPapel);
    accept();
}

void Impresora::cmdCancelar_Click()
{
    ImpresionCancelada = true;
    // Named with its class because a plain reject() would reach the override below, which calls
    // this method again without end.
    QDialog::reject();
}

// Escape or the window's close button mean cancel, never "print anyway".
void Impresora::reject()
{
    cmdCancelar_Click();
}

bool Impresora::eventFilter(QObject *objeto, QEvent *evento)
{
    // Other buttons and other events go on to QDialog, while a left release on either label is
    // handled here and goes no further.
    if ((objeto == Etiqueta || objeto == Imagen) && evento->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            Etiqueta_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Buttons take the icon and scale it themselves; a label needs a pixmap, drawn for its present
// size and the screen's pixel ratio. The key is recorded whatever the kind of control.
void Impresora::PonerImagen(QWidget *control, const QString &clave)
{
    control->setProperty(PropiedadImagen, clave);
    const QIcon icono(Imagenes().value(clave));
    if (auto *boton = qobject_cast<QToolButton *>(control))
        boton->setIcon(icono);
    else if (auto *rotulo = qobject_cast<QLabel *>(control))
        rotulo->setPixmap(icono.pixmap(rotulo->size(), rotulo->devicePixelRatioF()));
}

QString Impresora::ClaveImagen(const QWidget *control)
{
    // A null control, or one that was never given a picture, yields an empty string.
    return control ? control->property(PropiedadImagen).toString() : QString();
}

// Returns true when the shared printer is ready with the choice made, and false when the user
// cancels the dialog or gives up on the orientation.
bool ElegirImpresora(bool proponerApaisado, QWidget *owner)
{
    Impresora dialogo(owner);
    if (proponerApaisado)
        dialogo.ProponerApaisado();
    dialogo.exec();
    QCoreApplication::processEvents();
    // The flag decides instead of the result of exec, as accepting and cancelling both set it.
    if (ImpresionCancelada)
        return false;

    QPrinter &impresora = ImpresoraActual();
    const QString elegida = ImpresoraElegida.trimmed();
    qsizetype n = 0;
    const QStringList instaladas = Impresora::ListaDeImpresoras(n);
    // With many printers the choice also becomes the user's default, so that other
    // programs follow it; this program prints on it either way.
    if (n > 50 && !elegida.isEmpty())
        ImpresoraPredeterminada(elegida);
    for (const QString &nombre : instaladas) {
        // Names are compared trimmed, but the printer gets the name just as the system lists it.
        // If none matches, the printer stays as it was.
        if (!elegida.isEmpty() && nombre.trimmed() == elegida) {
            if (impresora.printerName() != nombre)
                impresora.setPrinterName(nombre);
            // Applied before the orientation below, so the paper chosen in the dialog wins over
            // the one in the stored set-up.
            if (Ajustes().contains(nombre))
                impresora.setPageLayout(Ajustes().value(nombre));
            break;
        }
    }

    QPageLayout::Orientation orientacion;
    // Any other text leaves the orientation alone and counts as success.
    if (OrientacionElegida == u"Vertical")
        orientacion = QPageLayout::Portrait;
    else if (OrientacionElegida == u"Horizontal")
        orientacion = QPageLayout::Landscape;
    else
        return true;
    // Tries again for as long as the user asks. After giving up, the printer name and page set-up
    // applied above remain in place.
    while (!OrientadorActual()(impresora, orientacion)) {
        const auto respuesta =
            QMessageBox::warning(owner, QStringLiteral("Activación Impresora ") + elegida,
                                 QStringLiteral("482 No se pudo poner el papel ") +
                                     OrientacionElegida.toLower() + QStringLiteral(" en la impresora"),
                                 QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
        if (respuesta != QMessageBox::Retry)
            return false;
    }
    return true;
}
