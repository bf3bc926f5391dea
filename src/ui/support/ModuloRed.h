#pragma once
// The web help's fetching as a module opened on demand (see support/Modulo.h), with
// Qt's network library.
#include <QByteArray>
#include <QString>
#include <QUrl>

class QDialog;

inline constexpr auto NombreModuloRed = "unirq19-red";

// A page as it came: its final address (after redirects), bytes and content type.
struct PaginaWeb {
    QUrl url;
    QByteArray datos;
    QString tipo;
};

struct ModuloRed {
    // One GET of the address, with no redirect to a less safe scheme; the window stays
    // responsive meanwhile and closing ventana ends the wait. False for an error, an
    // HTTP status of 400 or more, a page that is not text, or a closed window.
    bool (*traer)(QDialog *ventana, const QUrl &url, int esperaMs, PaginaWeb &pagina);
};
