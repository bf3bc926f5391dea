/*
 * Converts between twips and pixels, and lays out windows from design values kept in dynamic
 * properties on their widgets. ColocarTwips stores a control's geometry; PrepararFormulario reads
 * it back through GeometriaTwips, lets PrepararFactores settle the scale, then sizes the window,
 * its controls, their fonts and table columns. The remaining functions handle tags, font families,
 * focus and the busy pointer.
 */
#include "support/Formulario.h"

#include "support/Escala.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QWidget>
#include <cmath>

namespace {
// Holds the point size a widget had when it was first scaled, so later passes start from that and
// not from an already scaled font.
constexpr const char *PropiedadPuntos = "PuntosDiseno";

QScreen *pantallaDe(const QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

// An inch is 1440 twips, so 96 dpi gives 15 twips per pixel and 120 dpi gives 12. A resolution of
// zero or less counts as 96 dpi.
double twipsPorPixel(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

bool esControlDiseno(const QWidget *w)
{
    return w->property(PropiedadTwips).isValid();
}

// The search covers the whole widget tree, so controls inside frames or tabs are found too. The
// window itself is not in the result, even when it carries the property.
QList<QWidget *> controlesDe(QWidget *ventana)
{
    QList<QWidget *> res;
    const auto todos = ventana->findChildren<QWidget *>();
    for (QWidget *w : todos)
        if (esControlDiseno(w))
            res.append(w);
    return res;
}

void escalarColumnas(QTableView *rejilla)
{
    QHeaderView *cab = rejilla->horizontalHeader();
    const int columnas = rejilla->model() ? rejilla->model()->columnCount() : 0;
    QVariantList diseno = rejilla->property(PropiedadTwipsColumnas).toList();
    // A stored list shorter than the model keeps its entries, and only the columns it lacks are
    // measured: 100 pixels at 15 twips are stored as 1500. This must happen before the resizing
    // below, or scaled widths would be taken as the design.
    if (diseno.size() < columnas) {
        for (int c = static_cast<int>(diseno.size()); c < columnas; ++c)
            diseno.append(cab->sectionSize(c) * TwipsPorPixelX(rejilla));
        rejilla->setProperty(PropiedadTwipsColumnas, diseno);
    }
    for (int c = 0; c < columnas; ++c)
        cab->resizeSection(c, TwipsAPixelesX(EscalaX(diseno.at(c).toFloat()), rejilla));
}

// The first call records the current point size before changing it; later calls scale from that
// record. A font sized in pixels reports -1 and is left as it is.
void escalarFuente(QWidget *w)
{
    QFont f = w->font();
    QVariant puntos = w->property(PropiedadPuntos);
    if (!puntos.isValid()) {
        puntos = f.pointSizeF();
        w->setProperty(PropiedadPuntos, puntos);
    }
    if (puntos.toDouble() <= 0)
        return; // a pixel-sized font has no point size to scale
    const bool negrita = f.bold();
    f.setBold(false);
    f.setPointSizeF(EscalaFuente(puntos.toFloat()));
    f.setBold(negrita);
    w->setFont(f);
}
} // namespace

double TwipsPorPixelX(const QWidget *w)
{
    QScreen *s = pantallaDe(w);
    return twipsPorPixel(s ? s->logicalDotsPerInchX() : 96.0);
}

double TwipsPorPixelY(const QWidget *w)
{
    QScreen *s = pantallaDe(w);
    return twipsPorPixel(s ? s->logicalDotsPerInchY() : 96.0);
}

// Rounds to the nearest pixel: 1000 twips at 15 per pixel are 66.67, so 67.
int TwipsAPixelesX(double twips, const QWidget *w)
{
    return static_cast<int>(std::lround(twips / TwipsPorPixelX(w)));
}

int TwipsAPixelesY(double twips, const QWidget *w)
{
    return static_cast<int>(std::lround(twips / TwipsPorPixelY(w)));
}

// Gives 0 when there is no screen.
qint32 AnchoAreaTrabajo()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? PixelesATwips(s->availableGeometry().width(), TwipsPorPixelX()) : 0;
}

qint32 AltoAreaTrabajo()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? PixelesATwips(s->availableGeometry().height(), TwipsPorPixelY()) : 0;
}

void ColocarTwips(QWidget *control, double izquierda, double arriba, double ancho, double alto)
{
    if (!control)
        return;
    // Stored before the pixel conversion, so GeometriaTwips returns exactly the values given here
    // and rounding does not creep into the design.
    control->setProperty(PropiedadTwips, QRectF(izquierda, arriba, ancho, alto));
    const QSize tam(TwipsAPixelesX(ancho, control), TwipsAPixelesY(alto, control));
    if (control->isWindow())
        control->resize(tam);
    else
        control->setGeometry(
            QRect(QPoint(TwipsAPixelesX(izquierda, control), TwipsAPixelesY(arriba, control)), tam));
}

QRectF GeometriaTwips(const QWidget *control)
{
    if (!control)
        return {};
    const QVariant v = control->property(PropiedadTwips);
    if (v.isValid())
        return v.toRectF();
    // For a window, pos() is the corner of the frame while size() is the client area; geometry()
    // would give the client area's corner instead.
    const QRect g = control->isWindow() ? QRect(control->pos(), control->size()) : control->geometry();
    return QRectF(g.x() * TwipsPorPixelX(control), g.y() * TwipsPorPixelY(control),
                  g.width() * TwipsPorPixelX(control), g.height() * TwipsPorPixelY(control));
}

void PonerTag(QWidget *control, const QString &tag)
{
    if (control)
        control->setProperty(PropiedadTag, tag);
}

QString LeerTag(const QWidget *control)
{
    return control ? control->property(PropiedadTag).toString() : QString();
}

QFont FuenteNombrada(const QString &nombre, double puntos, bool negrita)
{
    QFont f(nombre);
    const bool fija = nombre.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0;
    f.setStyleHint(fija ? QFont::TypeWriter : QFont::SansSerif);
    if (fija)
        f.setFixedPitch(true);
    // Without a positive size the font keeps the application's default one, since Qt rejects point
    // sizes of zero or less.
    if (puntos > 0)
        f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QString FamiliaDialogo()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void FuenteEstandar(QWidget *ventana)
{
    if (!ventana)
        return;
    const QString familia = FamiliaDialogo();
    for (QWidget *w : controlesDe(ventana)) {
        if (LeerTag(w).contains(QStringLiteral("(FF)")))
            continue;
        QFont f = w->font();
        f.setFamily(familia);
        w->setFont(f);
    }
}

void PrepararFormulario(QWidget *ventana, float &anchoQuerido, float &altoQuerido, bool reusar)
{
    if (!ventana)
        return;
    AreaTrabajo area;
    area.ancho = AnchoAreaTrabajo();
    area.alto = AltoAreaTrabajo();
    area.twipsPixelX = static_cast<float>(TwipsPorPixelX(ventana));
    area.twipsPixelY = static_cast<float>(TwipsPorPixelY(ventana));
    const QRectF diseno = GeometriaTwips(ventana);
    // Without factors the window keeps its design size and place; the controls are
    // still put back at their design geometry, which a previous use may have moved.
    if (PrepararFactores(static_cast<float>(diseno.width()), static_cast<float>(diseno.height()),
                         anchoQuerido, altoQuerido, reusar, area))
        ventana->move(0, 0);
    // The Escala functions take no factor as an argument, so PrepararFactores has to run before
    // these calls. The window goes through the same factors as its controls.
    ventana->resize(TwipsAPixelesX(EscalaX(static_cast<float>(diseno.width())), ventana),
                    TwipsAPixelesY(EscalaY(static_cast<float>(diseno.height())), ventana));
    for (QWidget *w : controlesDe(ventana)) {
        const QRectF g = GeometriaTwips(w);
        const int x = TwipsAPixelesX(EscalaIzquierda(static_cast<float>(g.x())), w);
        const int y = TwipsAPixelesY(EscalaY(static_cast<float>(g.y())), w);
        w->setGeometry(x, y, TwipsAPixelesX(EscalaX(static_cast<float>(g.width())), w),
                       TwipsAPixelesY(EscalaY(static_cast<float>(g.height())), w));
        escalarFuente(w);
        if (auto *rejilla = qobject_cast<QTableView *>(w))
            escalarColumnas(rejilla);
    }
}

// isVisible is false while any ancestor is hidden, so a call made before the window is shown does
// nothing.
void PonerFoco(QWidget *destino)
{
    QPointer<QWidget> d(destino);
    if (!d || !d->isVisible() || !d->isEnabled() || d->focusPolicy() == Qt::NoFocus)
        return;
    d->setFocus(Qt::OtherFocusReason);
}

// Override cursors stack in Qt: three calls with "reloj" leave three entries, and a single
// "normal" removes them all, including those set elsewhere in the program.
void PunteroRaton(const QString &modo)
{
    const QString m = modo.toLower();
    if (m == QStringLiteral("reloj")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m == QStringLiteral("normal")) {
        // Undo every busy pointer still set, so an unbalanced "reloj" never sticks.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}
