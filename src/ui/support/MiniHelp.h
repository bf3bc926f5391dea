#pragma once
// The help window: an RTF help file in a read-only viewer, or a web page in a small
// browser, under a one-line banner with the program's name and version.
//
// A help window is made for one use: build it, call CargarAyuda (or MiExplorer),
// exec() it. Closing it gives the focus back to the last field the user left.
// Web pages are fetched by the window itself (one GET per page the caller names or
// the user clicks); the page's own images, scripts and links are never followed
// automatically.
#include <QDialog>
#include <QUrl>

class NavegadorAyuda;
class PanelTexto;
class QToolButton;

class MiniHelp : public QDialog {
    Q_OBJECT
public:
    explicit MiniHelp(QWidget *owner = nullptr);
    ~MiniHelp() override;

    // Loads the RTF file into TextoAyuda (a file that is not RTF shows as plain text).
    void CargarAyuda(const QString &fichero);
    // Shows the page at the address. When it cannot be loaded, sets fallo and
    // closes the window.
    void MiExplorer(const QString &direccion, bool &fallo);
    // Replaces the banner; an empty text gives the standard banner.
    void TituloMiniWeb(const QString &texto);

    // "Programa UnirQ19  -  Versión 1.0.0".
    static QString BannerEstandar();

    bool ErrorNavegacion() const { return errorNavegacion; }
    // True while a page is being fetched.
    bool Ocupado() const { return ocupado; }
    QUrl PaginaActual() const { return paginaActual; }

    NavegadorAyuda *TextoAyuda = nullptr;
    NavegadorAyuda *MiniWeb = nullptr;
    PanelTexto *MiVersion = nullptr;
    QToolButton *cmdCerrar = nullptr;

public Q_SLOTS:
    void done(int resultado) override;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void DibujarBanner(const QString &texto);
    bool Navegar(const QUrl &url);
    void MostrarPagina(const QUrl &url, const QByteArray &datos, const QString &tipo);
    void EnlacePulsado(const QUrl &enlace);
    void AjustarMargenTexto();
    void Avisar(const QString &texto);

    bool errorNavegacion = false;
    bool ocupado = false;
    QUrl paginaActual;
};
