// The network module: its one entry and its table, registered as it is loaded.
#include "support/Modulo.h"
#include "support/ModuloRed.h"

#include <QDialog>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace {
// Waits for the reply in a local event loop, so the caller blocks while windows keep responding.
// On false, pagina is left untouched.
bool Traer(QDialog *ventana, const QUrl &url, int esperaMs, PaginaWeb &pagina)
{
    QNetworkAccessManager red;
    red.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest peticion(url);
    peticion.setTransferTimeout(esperaMs);
    // Declared after the manager, so the reply is deleted first; the manager would otherwise
    // delete it as its child and the pointer would free it again.
    const std::unique_ptr<QNetworkReply> respuesta(red.get(peticion));
    QEventLoop espera;
    QObject::connect(respuesta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    if (ventana)
        QObject::connect(ventana, &QDialog::finished, &espera, &QEventLoop::quit);
    // A quit sent before exec has no effect, so a reply already finished must not enter the loop.
    if (!respuesta->isFinished())
        espera.exec();
    // Closing the window can end the wait early; abort leaves an error on the reply, so the test
    // below returns false.
    if (!respuesta->isFinished())
        respuesta->abort();
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString tipo = respuesta->header(QNetworkRequest::ContentTypeHeader).toString();
    // A missing type passes as text, "application/xhtml+xml" passes by its "html", and "image/png"
    // is refused.
    const bool textual = tipo.isEmpty() || tipo.startsWith(u"text/", Qt::CaseInsensitive) ||
                         tipo.contains(u"html", Qt::CaseInsensitive);
    if (respuesta->error() != QNetworkReply::NoError || estado >= 400 || !textual)
        return false;
    pagina.url = respuesta->url();
    pagina.datos = respuesta->readAll();
    pagina.tipo = tipo;
    return true;
}

const ModuloRed Entradas{&Traer};
const bool Registrado = Modulo::Registrar(NombreModuloRed, &Entradas);
} // namespace
