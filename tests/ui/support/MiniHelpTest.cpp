// The help window: RTF help files, the banner, web pages from a local server.
#include "ResponderBox.h"
#include "support/MiniHelp.h"
#include "support/NavegadorAyuda.h"
#include "support/PanelTexto.h"
#include "fields/CampoEtiquetado.h"

#include <QHostAddress>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An HTTP server on the loopback address that answers each GET from a table of
// pages and remembers what was asked for.
class ServidorPrueba : public QObject {
public:
    // The defaults describe a normal HTML answer, so most tests fill in just the body.
    struct Pagina {
        QByteArray estado = "200 OK";
        QByteArray tipo = "text/html; charset=utf-8";
        QByteArray cuerpo;
    };

    ServidorPrueba()
    {
        // Port 0 lets the system pick a free one, which Direccion then puts in the address.
        servidor.listen(QHostAddress::LocalHost, 0);
        // The server runs in the test's own thread, so it answers only while the code under test
        // processes events. One signal may stand for several connections, hence the loop.
        QObject::connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor.nextPendingConnection())
                Atender(s);
        });
    }

    QString Direccion(const QString &ruta) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(servidor.serverPort()).arg(ruta);
    }

    // Keyed by path as it appears in the request, with its leading slash. A path not found here
    // gets a 404.
    QMap<QByteArray, Pagina> paginas;
    // Paths in order of arrival, including those answered with 404 or not at all.
    QList<QByteArray> pedidas;
    // Paths that are recorded but get no answer, to hold a page in its loading state.
    QSet<QByteArray> mudas;

private:
    void Atender(QTcpSocket *s)
    {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            // A request can arrive in several pieces, so the bytes are gathered until the blank
            // line that ends the headers.
            buffers[s] += s->readAll();
            if (!buffers[s].contains("\r\n\r\n"))
                return;
            // In "GET /ayuda.html HTTP/1.1" the second word is the path. value(1) gives an empty
            // array if there is none.
            const QByteArray ruta = buffers[s].split(' ').value(1);
            pedidas << ruta;
            if (mudas.contains(ruta))
                return; // never answered: the page stays loading
            // The text of this 404 body is looked for later, to prove that an error page is not
            // displayed.
            const Pagina p = paginas.value(ruta, Pagina{"404 Not Found", "text/html", "<h1>No existe</h1>"});
            // The length is counted in bytes, not characters, so UTF-8 bodies are announced
            // correctly.
            s->write("HTTP/1.1 " + p.estado + "\r\nContent-Type: " + p.tipo +
                     "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(p.cuerpo.size()) +
                     "\r\n\r\n" + p.cuerpo);
            // Qt closes the connection once the pending bytes have been written, so the answer is
            // not cut short.
            s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    QTcpServer servidor;
    QMap<QTcpSocket *, QByteArray> buffers;
};

// A port on 127.0.0.1 where nobody listens.
quint16 PuertoCerrado()
{
    // Listening for a moment obtains a free port number. It must be read before close(), after
    // which the server no longer reports it.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// The bytes are written untouched, so each test decides the encoding. The file is closed on
// return, ready to be read by the window.
QString EscribirFichero(const QTemporaryDir &dir, const QString &nombre, const QByteArray &contenido)
{
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    return ruta;
}

// Bounding box of the pixels darker than the panel's background.
QRect ZonaEscrita(QWidget *w)
{
    const QImage img = w->grab().toImage();
    // The top left pixel is taken as the background, so the text must not reach that corner.
    const QColor fondo = img.pixelColor(0, 0);
    // Starts null, and uniting with a null rectangle gives the other one. A panel with no visible
    // text therefore returns an empty area.
    QRect zona;
    // A pixel counts when its lightness differs by more than 60 in either direction, which leaves
    // out the faint edges of smoothed letters.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAbs(img.pixelColor(x, y).lightness() - fondo.lightness()) > 60)
                zona |= QRect(x, y, 1, 1);
    return zona;
}

// Compared exactly, including the two blanks on each side of the dash.
const QString Estandar = QString::fromUtf8("Programa UnirQ19  -  Versión 1.0.0");

TEST(MiniHelp, BannerEstandarCentradoYTextoPropio)
{
    MiniHelp ayuda;
    ayuda.show();
    EXPECT_TRUE(ayuda.MiVersion->isHidden());

    // An empty text asks for the standard banner, and the call also makes the hidden panel
    // visible.
    ayuda.TituloMiniWeb(QString());
    EXPECT_TRUE(ayuda.MiVersion->isVisible());
    EXPECT_EQ(ayuda.MiVersion->Texto(), Estandar);
    EXPECT_EQ(MiniHelp::BannerEstandar(), Estandar);

    const QRect zona = ZonaEscrita(ayuda.MiVersion);
    // Fatal, because margins taken from an empty area would mean nothing.
    ASSERT_FALSE(zona.isEmpty()) << "el banner no se ve";
    // right() is the last pixel inside, hence the -1. In a panel 400 wide with text from 100 to
    // 299, both margins come to 100.
    const int izquierda = zona.left(), derecha = ayuda.MiVersion->width() - 1 - zona.right();
    const int arriba = zona.top(), abajo = ayuda.MiVersion->height() - 1 - zona.bottom();
    EXPECT_NEAR(izquierda, derecha, 3) << "no está centrado a lo ancho";
    EXPECT_NEAR(arriba, abajo, 4) << "no está centrado a lo alto";
    EXPECT_LT(zona.width(), ayuda.MiVersion->width()) << "el texto no cabe en el panel";

    // A new text replaces the old one instead of being drawn over it.
    ayuda.TituloMiniWeb(QStringLiteral("Otro"));
    EXPECT_EQ(ayuda.MiVersion->Texto(), QStringLiteral("Otro"));
    // Remains of the longer banner would keep the written area wide, so the short text must take
    // less than half of it.
    EXPECT_LT(ZonaEscrita(ayuda.MiVersion).width(), zona.width() / 2);
}

TEST(MiniHelp, CargaUnFicheroRtfBajoElBanner)
{
    QTemporaryDir dir;
    // The escapes \'f1 and \'ed are ñ and í, and \par shows up as a line feed in the plain text.
    const QString fichero = EscribirFichero(
        dir, QStringLiteral("ayuda.rtf"),
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Pulse {\b Importar} para a\'f1adir.\par Segunda l\'ednea})");
    MiniHelp ayuda;
    // Loading also sets the standard banner, so nothing else is called before the window is shown.
    ayuda.CargarAyuda(fichero);
    ayuda.show();

    EXPECT_EQ(ayuda.TextoAyuda->toPlainText(),
              QString::fromUtf8("Pulse Importar para añadir.\nSegunda línea"));
    EXPECT_TRUE(ayuda.TextoAyuda->isReadOnly());
    QTextCursor c(ayuda.TextoAyuda->document());
    // One past the start, because the cursor reports the format of the character before it.
    c.setPosition(int(ayuda.TextoAyuda->toPlainText().indexOf(u"Importar")) + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);

    EXPECT_TRUE(ayuda.MiVersion->isVisible());
    EXPECT_EQ(ayuda.MiVersion->Texto(), Estandar);
    EXPECT_TRUE(ayuda.cmdCerrar->isVisible());
    EXPECT_EQ(ayuda.cmdCerrar->toolTip(), QStringLiteral("Cerrar"));
    EXPECT_TRUE(ayuda.MiniWeb->isHidden());

    // The first line of text is not hidden under the banner or the close button.
    const QRect primera = ayuda.TextoAyuda->cursorRect(QTextCursor(ayuda.TextoAyuda->document()));
    // The cursor rectangle is in viewport coordinates and has to be mapped to the window before
    // comparing it with the button.
    const QPoint enVentana = ayuda.TextoAyuda->viewport()->mapTo(&ayuda, primera.topLeft());
    EXPECT_GT(enVentana.y(), ayuda.cmdCerrar->geometry().bottom());
}

TEST(MiniHelp, FicherosQueNoSonRtf)
{
    QTemporaryDir dir;
    // A file that cannot be opened puts its message in the text panel itself, so no box has to be
    // answered. In "Se\xf1or" the escape ends at the o, which is not a hexadecimal digit.
    struct Caso {
        const char *nombre;
        QString fichero;
        QString contiene;
    } casos[] = {
        {"texto llano en Windows-1252",
         EscribirFichero(dir, QStringLiteral("llano.txt"), "Se\xf1or: sin formato"),
         QString::fromUtf8("Señor: sin formato")},
        {"fichero que no existe", dir.filePath(QStringLiteral("no-existe.rtf")),
         QStringLiteral("No se ha podido abrir el fichero de ayuda")},
        {"una carpeta", dir.path(), QStringLiteral("No se ha podido abrir el fichero de ayuda")},
    };
    for (const Caso &c : casos) {
        MiniHelp ayuda;
        ayuda.CargarAyuda(c.fichero);
        EXPECT_TRUE(ayuda.TextoAyuda->toPlainText().contains(c.contiene)) << c.nombre;
    }
}

TEST(MiniHelp, ElBotonCerrarTerminaLaVentanaModal)
{
    QTemporaryDir dir;
    MiniHelp ayuda;
    ayuda.CargarAyuda(EscribirFichero(dir, QStringLiteral("a.rtf"), R"({\rtf1 Hola})"));
    bool pulsado = false;
    // exec() blocks, so the click is queued beforehand and runs once the modal loop has started.
    QTimer::singleShot(0, &ayuda, [&] {
        if (QApplication::activeModalWidget() == &ayuda) {
            QTest::mouseClick(ayuda.cmdCerrar, Qt::LeftButton);
            pulsado = true;
        }
    });
    QTimer::singleShot(5000, &ayuda, [&] { ayuda.done(-1); }); // a safety net, not the answer
    ayuda.exec();
    // Tells a real click from the 5 second timer, which would also have closed the window.
    EXPECT_TRUE(pulsado);
    EXPECT_FALSE(ayuda.isVisible());
}

TEST(MiniHelp, AlCerrarDevuelveElFocoAlUltimoCampo)
{
    QWidget ventana;
    auto *primero = new QLineEdit(&ventana);
    auto *ultimo = new QLineEdit(&ventana);
    ultimo->move(0, 40);
    ventana.show();
    ventana.activateWindow();
    // The focus starts on the other field, so finding it on ultimo afterwards shows that closing
    // moved it there.
    primero->setFocus();
    PonerUltimoCampo(ultimo);

    QTemporaryDir dir;
    MiniHelp ayuda(&ventana);
    ayuda.CargarAyuda(EscribirFichero(dir, QStringLiteral("a.rtf"), R"({\rtf1 Hola})"));
    QTimer::singleShot(0, &ayuda, [&] { QTest::mouseClick(ayuda.cmdCerrar, Qt::LeftButton); });
    ayuda.exec();
    // Lets pending focus events run before the focus is examined.
    QApplication::processEvents();
    EXPECT_EQ(ventana.focusWidget(), ultimo);
    // The field dies with this window, so it is cleared as the last one before later tests run.
    PonerUltimoCampo(nullptr);
}

TEST(MiniHelp, PaginaWebLocalSeMuestraSinTraerNadaMas)
{
    ServidorPrueba servidor;
    // The page names a style sheet, two pictures and a link, all of them things the help view
    // could be tempted to fetch at once.
    servidor.paginas["/ayuda.html"].cuerpo =
        "<html><head><link rel=stylesheet href=\"/estilo.css\"></head><body>"
        "<h1>Ayuda en l\xc3\xadnea</h1><img src=\"/foto.png\"><img src=\"http://127.0.0.1:1/x.png\">"
        "<p><a href=\"/otra.html\">Otra p\xc3\xa1gina</a></p></body></html>";
    servidor.paginas["/otra.html"].cuerpo = "<p>Segunda</p>";

    MiniHelp ayuda;
    ayuda.show();
    bool fallo = false;
    // Returns once the load has ended, so the checks below need no waiting.
    ayuda.MiExplorer(servidor.Direccion(QStringLiteral("/ayuda.html")), fallo);

    EXPECT_FALSE(fallo);
    EXPECT_FALSE(ayuda.ErrorNavegacion());
    EXPECT_FALSE(ayuda.Ocupado());
    EXPECT_TRUE(ayuda.isVisible());
    EXPECT_TRUE(ayuda.MiniWeb->isVisible());
    EXPECT_TRUE(ayuda.MiVersion->isVisible());
    EXPECT_EQ(ayuda.MiVersion->Texto(), Estandar);
    EXPECT_TRUE(ayuda.MiniWeb->toPlainText().contains(QString::fromUtf8("Ayuda en línea")));
    EXPECT_EQ(ayuda.TextoAyuda->palette().color(QPalette::Base), QColor(128, 128, 255));
    // Only the page itself: no style sheet, no picture.
    EXPECT_EQ(servidor.pedidas, QList<QByteArray>{"/ayuda.html"});

    // A click on the link fetches the next page, and only then.
    ayuda.MiniWeb->ensureCursorVisible();
    const int enlace = int(ayuda.MiniWeb->toPlainText().indexOf(QString::fromUtf8("Otra página")));
    // Fatal, because a missing link text would put the click somewhere else.
    ASSERT_GE(enlace, 0);
    QTextCursor c(ayuda.MiniWeb->document());
    // Two characters in, so the click lands inside the link and not on its edge.
    c.setPosition(enlace + 2);
    const QPoint punto = ayuda.MiniWeb->cursorRect(c).center();
    // The linked page is loaded before this call returns, which is why the next lines check the
    // result directly.
    QTest::mouseClick(ayuda.MiniWeb->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(servidor.pedidas, (QList<QByteArray>{"/ayuda.html", "/otra.html"}));
    EXPECT_TRUE(ayuda.MiniWeb->toPlainText().contains(QStringLiteral("Segunda")));
    EXPECT_EQ(ayuda.PaginaActual().path(), QStringLiteral("/otra.html"));
}

// A link that leads nowhere, or out of the help, is reported and the page stays.
TEST(MiniHelp, EnlaceQueNoCargaAvisaYNoCambiaLaPagina)
{
    ServidorPrueba servidor;
    servidor.paginas["/ayuda.html"].cuerpo = "<p><a href=\"/falta.html\">Rota</a> "
                                             "<a href=\"file:///etc/hostname\">Local</a> "
                                             "<a href=\"mailto:a@b.es\">Correo</a></p>";
    struct Caso {
        const char *nombre;
        const char *enlace;
        const char *aviso;
        // Of the three links, only the missing page may reach the server. The other two are
        // refused without a request.
        QList<QByteArray> pedidas;
    } casos[] = {
        {"página que no existe", "Rota", "No se ha podido abrir la página", {"/ayuda.html", "/falta.html"}},
        {"fichero local desde una página de la red",
         "Local",
         "Este enlace no se puede abrir desde la ayuda",
         {"/ayuda.html"}},
        {"otro esquema", "Correo", "Este enlace no se puede abrir desde la ayuda", {"/ayuda.html"}},
    };
    for (const Caso &c : casos) {
        // The server is shared by all the cases, so requests of the previous one are forgotten
        // first.
        servidor.pedidas.clear();
        MiniHelp ayuda;
        ayuda.show();
        bool fallo = false;
        ayuda.MiExplorer(servidor.Direccion(QStringLiteral("/ayuda.html")), fallo);
        ASSERT_FALSE(fallo) << c.nombre;
        const QString antes = ayuda.MiniWeb->toPlainText();

        // Set up after the page has loaded, so what it records can come only from the click. The
        // notice is dismissed with Return.
        ResponderBox r(Respuesta::Tecla(Qt::Key_Return));
        QTextCursor cursor(ayuda.MiniWeb->document());
        cursor.setPosition(int(antes.indexOf(QString::fromUtf8(c.enlace))) + 1);
        QTest::mouseClick(ayuda.MiniWeb->viewport(), Qt::LeftButton, {},
                          ayuda.MiniWeb->cursorRect(cursor).center());

        ASSERT_EQ(r.Vistas().size(), 1u) << c.nombre;
        // Only the beginning is compared, which leaves the message free to add details.
        EXPECT_TRUE(r.Vistas()[0].mensaje.startsWith(QString::fromUtf8(c.aviso))) << c.nombre;
        EXPECT_EQ(servidor.pedidas, c.pedidas) << c.nombre;
        EXPECT_TRUE(ayuda.isVisible()) << c.nombre;
        EXPECT_EQ(ayuda.MiniWeb->toPlainText(), antes) << c.nombre;
    }
}

// Closing the window while a clicked link is still loading is the user's own doing:
// the load ends quietly, with no notice over a window that is gone.
TEST(MiniHelp, CerrarMientrasCargaUnEnlaceNoAvisa)
{
    ServidorPrueba servidor;
    servidor.paginas["/ayuda.html"].cuerpo = "<p><a href=\"/lenta.html\">Lenta</a></p>";
    // The link gets no answer, so its load cannot finish before the window is closed.
    servidor.mudas << "/lenta.html";
    MiniHelp ayuda;
    ayuda.show();
    bool fallo = false;
    ayuda.MiExplorer(servidor.Direccion(QStringLiteral("/ayuda.html")), fallo);
    ASSERT_FALSE(fallo);

    // No box is expected. If one did appear, it would be answered and recorded instead of blocking
    // the test.
    ResponderBox r(Respuesta::Tecla(Qt::Key_Return));
    bool ocupadaAlCerrar = false;
    // The click on the link does not return while the page loads, so the closing has to come from
    // a timer that fires during that wait. The 200 ms give the request time to start, and the flag
    // proves that it was still under way.
    QTimer::singleShot(200, &ayuda, [&] {
        ocupadaAlCerrar = ayuda.Ocupado();
        QTest::mouseClick(ayuda.cmdCerrar, Qt::LeftButton);
    });
    QTextCursor cursor(ayuda.MiniWeb->document());
    cursor.setPosition(int(ayuda.MiniWeb->toPlainText().indexOf(u"Lenta")) + 1);
    QTest::mouseClick(ayuda.MiniWeb->viewport(), Qt::LeftButton, {}, ayuda.MiniWeb->cursorRect(cursor).center());

    EXPECT_TRUE(ocupadaAlCerrar);
    EXPECT_FALSE(ayuda.Ocupado());
    EXPECT_FALSE(ayuda.isVisible());
    // The message is evaluated only when the check fails, and then the list has at least one
    // element to index.
    EXPECT_TRUE(r.Vistas().empty()) << r.Vistas()[0].mensaje.toStdString();
}

TEST(MiniHelp, PaginaQueNoCargaCierraLaVentana)
{
    ServidorPrueba servidor;
    // The status is 200, so this page must be refused for its content and not for an error code.
    servidor.paginas["/foto.png"] = {"200 OK", "image/png", "\x89PNG"};
    struct Caso {
        const char *nombre;
        QString direccion;
    } casos[] = {
        {"puerto cerrado", QStringLiteral("http://127.0.0.1:%1/").arg(PuertoCerrado())},
        {"página que no existe (404)", servidor.Direccion(QStringLiteral("/no-existe.html"))},
        {"contenido que no es texto", servidor.Direccion(QStringLiteral("/foto.png"))},
        {"esquema no admitido", QStringLiteral("ftp://127.0.0.1/ayuda.html")},
    };
    for (const Caso &c : casos) {
        MiniHelp ayuda;
        // Shown first, so that finding it closed afterwards is the work of the failed load.
        ayuda.show();
        bool fallo = false;
        ayuda.MiExplorer(c.direccion, fallo);
        EXPECT_TRUE(fallo) << c.nombre;
        EXPECT_TRUE(ayuda.ErrorNavegacion()) << c.nombre;
        EXPECT_FALSE(ayuda.isVisible()) << c.nombre;
        EXPECT_TRUE(ayuda.MiniWeb->isHidden()) << c.nombre;
        // "No existe" is the body the test server sends with its 404, and it must not end up in
        // the view.
        EXPECT_FALSE(ayuda.MiniWeb->toPlainText().contains(QStringLiteral("No existe"))) << c.nombre;
    }
}

} // namespace
