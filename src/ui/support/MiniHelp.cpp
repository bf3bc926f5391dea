/*
 * Shows help in one dialog that holds two viewers, one for a help file and one laid over it for
 * web pages. An address from the caller or a clicked link goes through Navegar, which checks it,
 * has the network module fetch it and hands the bytes to MostrarPagina for decoding. The address
 * of the last page shown is kept to resolve later links and to decide which schemes they may use.
 * Fetching lets events run, so a busy flag holds back further clicks until it ends.
 */
#include "MiniHelp.h"

#include "support/Formulario.h"
#include "support/LectorRtf.h"
#include "support/Modulo.h"
#include "support/ModuloRed.h"
#include "support/NavegadorAyuda.h"
#include "support/PanelTexto.h"
#include "support/Programa.h"
#include "support/Cp1252.h"
#include "fields/CampoEtiquetado.h"

#include <QFile>
#include <QMessageBox>
#include <QStringDecoder>
#include <QToolButton>

namespace {
const QColor ColorFondo(128, 128, 255);
// A page that sends nothing for this long counts as unreachable.
constexpr int EsperaMaximaMs = 30'000;

// An empty desde stands for a request that comes from no page, and it may open local files.
// Schemes other than http, https and file are refused, as is a link without a scheme.
bool EsquemaPermitido(const QUrl &url, const QUrl &desde)
{
    const QString e = url.scheme().toLower();
    if (e == u"http" || e == u"https")
        return true;
    // A page from the network never opens local files.
    const QString origen = desde.scheme().toLower();
    return e == u"file" && (desde.isEmpty() || origen == u"file");
}
} // namespace

MiniHelp::MiniHelp(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Ayuda"));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, ColorFondo);
    setPalette(fondo);
    setAutoFillBackground(true);
    ColocarTwips(this, 0, 0, 8310, 8205);

    TextoAyuda = new NavegadorAyuda(this);
    TextoAyuda->setObjectName(QStringLiteral("TextoAyuda"));
    ColocarTwips(TextoAyuda, 60, 60, 8175, 8055);

    MiniWeb = new NavegadorAyuda(this);
    MiniWeb->setObjectName(QStringLiteral("MiniWeb"));
    // Created after TextoAyuda, so it is stacked above it. Its top at 840 leaves the close button
    // free, which ends at 180 + 555 = 735.
    ColocarTwips(MiniWeb, 120, 840, 8115, 7215);
    MiniWeb->hide();

    MiVersion = new PanelTexto(this);
    MiVersion->setObjectName(QStringLiteral("MiVersion"));
    ColocarTwips(MiVersion, 1140, 300, 5835, 315);
    QFont letra = MiVersion->font();
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    MiVersion->setFont(letra);
    QPalette tinta = MiVersion->palette();
    tinta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    MiVersion->setPalette(tinta);
    MiVersion->hide();

    cmdCerrar = new QToolButton(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setToolTip(QStringLiteral("Cerrar"));
    cmdCerrar->setIcon(QIcon(QStringLiteral(":/ayuda/cerrar.svg")));
    cmdCerrar->setAutoRaise(true);
    ColocarTwips(cmdCerrar, 7320, 180, 555, 555);
    connect(cmdCerrar, &QToolButton::clicked, this, &QDialog::accept);

    connect(MiniWeb, &QTextBrowser::anchorClicked, this, &MiniHelp::EnlacePulsado);
    connect(TextoAyuda, &QTextBrowser::anchorClicked, this, &MiniHelp::EnlacePulsado);

    FuenteEstandar(this);
    float ancho = 0, alto = 0;
    PrepararFormulario(this, ancho, alto, true);
    // The icon leaves 8 pixels of the button's width free but never shrinks below 16: a width of
    // 37 gives 29, and a width of 20 gives 16.
    const int lado = qMax(16, cmdCerrar->width() - 8);
    cmdCerrar->setIconSize(QSize(lado, lado));
    errorNavegacion = false;
}

MiniHelp::~MiniHelp() = default;

QString MiniHelp::BannerEstandar()
{
    return QStringLiteral("Programa ") + Programa::Nombre() + QStringLiteral("  -  ") +
           QStringLiteral("Versión ") + Programa::Version();
}

void MiniHelp::CargarAyuda(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        // A failure is reported only as text in the viewer; the caller gets no result, and the
        // banner is drawn either way.
        TextoAyuda->setPlainText(QStringLiteral("No se ha podido abrir el fichero de ayuda ") + fichero);
    } else {
        // A big file takes a moment to lay out.
        PunteroRaton(QStringLiteral("reloj"));
        const QByteArray datos = f.readAll();
        // The content decides, not the file's extension. Bytes that do not start like RTF are read
        // as Windows-1252 text.
        if (LectorRtf::EsRtf(datos))
            LectorRtf::Cargar(*TextoAyuda->document(), datos);
        else
            TextoAyuda->setPlainText(Cp1252::Decodificar(datos));
        PunteroRaton(QStringLiteral("normal"));
    }
    TextoAyuda->moveCursor(QTextCursor::Start);
    DibujarBanner(QString());
}

void MiniHelp::TituloMiniWeb(const QString &texto)
{
    MiVersion->Limpiar();
    DibujarBanner(texto);
}

void MiniHelp::DibujarBanner(const QString &texto)
{
    MiVersion->Dibujar(texto.isEmpty() ? BannerEstandar() : texto);
    // The banner must be shown before the margin is worked out, because AjustarMargenTexto ignores
    // a hidden one.
    MiVersion->show();
    AjustarMargenTexto();
}

void MiniHelp::MiExplorer(const QString &direccion, bool &fallo)
{
    QPalette p = TextoAyuda->palette();
    p.setColor(QPalette::Base, ColorFondo);
    TextoAyuda->setPalette(p);

    // fromUserInput completes what a person would type: a host name without a scheme becomes an
    // http address, and an absolute path a file address.
    const QUrl url = QUrl::fromUserInput(direccion.trimmed());
    if (!Navegar(url)) {
        // fallo is only ever set to true, so the caller must start it at false.
        fallo = true;
        done(QDialog::Rejected);
        return;
    }
    // isHidden is true only until the viewer's first show(), even while the dialog itself is not
    // yet on screen. Later pages therefore keep a banner set with TituloMiniWeb.
    if (MiniWeb->isHidden()) {
        DibujarBanner(QString());
        MiniWeb->show();
    }
}

bool MiniHelp::Navegar(const QUrl &url)
{
    errorNavegacion = false;
    // The empty origin allows local files, so the limits for links inside a page have to be
    // applied before this call, as EnlacePulsado does.
    if (!url.isValid() || !EsquemaPermitido(url, QUrl())) {
        errorNavegacion = true;
        return false;
    }
    // The network library is opened with the first page, not with the program.
    const auto *red = Modulo::Cargar<ModuloRed>(NombreModuloRed);
    if (!red) {
        errorNavegacion = true;
        return false;
    }
    // The window stays responsive while the page comes in; closing it ends the wait.
    ocupado = true;
    // Pointer and flag are restored before the result is looked at, so a failed fetch does not
    // leave the window marked as busy.
    PunteroRaton(QStringLiteral("reloj"));
    PaginaWeb pagina;
    const bool traida = red->traer(this, url, EsperaMaximaMs, pagina);
    PunteroRaton(QStringLiteral("normal"));
    ocupado = false;
    if (!traida) {
        // No error page: the browser keeps what it showed before.
        errorNavegacion = true;
        return false;
    }
    MostrarPagina(pagina.url, pagina.datos, pagina.tipo);
    return true;
}

void MiniHelp::MostrarPagina(const QUrl &url, const QByteArray &datos, const QString &tipo)
{
    const QString t = tipo.toLower();
    const int conjunto = int(t.indexOf(u"charset="));
    // The type 'text/html; charset="ISO-8859-1"; x=1' yields iso-8859-1: the 8 skips "charset=",
    // the text is cut at the next semicolon, and the quotes go last.
    QString juego = conjunto >= 0 ? t.mid(conjunto + 8).section(u';', 0, 0).trimmed() : QString();
    juego.remove(u'"');

    // The address's ending counts only when no type was sent, so a text/plain page called "a.html"
    // is shown as plain text.
    const bool html =
        t.contains(u"html") || (t.isEmpty() && (url.path().endsWith(u".htm", Qt::CaseInsensitive) ||
                                                url.path().endsWith(u".html", Qt::CaseInsensitive)));
    // A charset in the type wins; without one, HTML is searched for its own declaration and other
    // text is taken as UTF-8. A name Qt does not know gives an invalid decoder, which the next
    // test replaces by UTF-8.
    QStringDecoder decodificador = !juego.isEmpty() ? QStringDecoder(juego.toLatin1().constData())
                                                    : (html ? QStringDecoder::decoderForHtml(datos)
                                                            : QStringDecoder(QStringDecoder::Utf8));
    if (!decodificador.isValid())
        decodificador = QStringDecoder(QStringDecoder::Utf8);
    const QString texto = decodificador(datos);

    paginaActual = url;
    MiniWeb->document()->setBaseUrl(url);
    if (html || (t.isEmpty() && Qt::mightBeRichText(texto)))
        MiniWeb->setHtml(texto);
    else
        MiniWeb->setPlainText(texto);
    // The anchor can be found only once the new content is in the viewer.
    if (url.hasFragment())
        MiniWeb->scrollToAnchor(url.fragment());
}

void MiniHelp::EnlacePulsado(const QUrl &enlace)
{
    if (ocupado)
        return;
    auto *origen = qobject_cast<NavegadorAyuda *>(sender());
    // Only links in MiniWeb are resolved against the current page: "dos.htm" replaces the last
    // part of its address. Links from TextoAyuda are taken as they stand.
    const QUrl base = origen == MiniWeb ? paginaActual : QUrl();
    const QUrl destino = base.isEmpty() ? enlace : base.resolved(enlace);
    // A link to a place in the same page scrolls and fetches nothing. The same address without a
    // fragment is not caught here and is loaded again.
    if (enlace.toString().startsWith(u'#') ||
        (!base.isEmpty() && destino.adjusted(QUrl::RemoveFragment) == base.adjusted(QUrl::RemoveFragment) &&
         destino.hasFragment())) {
        if (origen)
            origen->scrollToAnchor(destino.fragment());
        return;
    }
    // The origin is the page last shown, so file links pass before any page has been loaded and
    // stop passing once that page came from the network.
    if (!EsquemaPermitido(destino, paginaActual)) {
        Avisar(QStringLiteral("Este enlace no se puede abrir desde la ayuda:\n") + destino.toDisplayString());
        return;
    }
    if (Navegar(destino)) {
        if (MiniWeb->isHidden()) {
            DibujarBanner(QString());
            MiniWeb->show();
        }
        return;
    }
    // Closed by the user while the page was loading: nothing to report.
    if (!isVisible())
        return;
    Avisar(QStringLiteral("No se ha podido abrir la página\n") + destino.toDisplayString());
}

void MiniHelp::Avisar(const QString &texto)
{
    // Not MyMsgBox: the help is opened from the input box, and that one box must
    // stay as it is underneath.
    QMessageBox::warning(this, windowTitle(), texto);
}

void MiniHelp::AjustarMargenTexto()
{
    // The banner and the close button lie over the viewer's top edge; the text
    // starts below them so that none of it is hidden.
    const int abajo =
        qMax(cmdCerrar->geometry().bottom(), MiVersion->isHidden() ? 0 : MiVersion->geometry().bottom());
    // Turns a height in the window into one inside the viewer, plus 4 pixels of air: a lower edge
    // at 48 and a viewer starting at 10 give 48 - 10 + 4 = 42.
    TextoAyuda->PonerMargenSuperior(qMax(0, abajo - TextoAyuda->y() + 4));
}

void MiniHelp::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    AjustarMargenTexto();
}

void MiniHelp::done(int resultado)
{
    // The close button, Escape and a failed MiExplorer all end here, so the focus is given back in
    // this one place. The dialog is closed first, since it would otherwise still hold the focus.
    QDialog::done(resultado);
    // Back to the field the user was typing in before the help opened.
    PonerFoco(UltimoCampo());
}
