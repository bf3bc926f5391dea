#pragma once
// Standard window set-up on Qt: design geometry in twips, the dialog font, the
// uniform scaling, focus and busy pointer.
//
// A control's "tag" is the dynamic property "Tag" (a QString); a tag containing
// "(FF)" keeps the font the control was designed with. A control's design geometry
// is the property "Twips" (a QRectF in twips, relative to its parent widget), set by
// ColocarTwips; PrepararFormulario always scales from it, so a window that is set
// up again for every use never compounds the factor. Controls without "Twips"
// (the inner parts of composite widgets) follow their parent and are left alone.
// A QTableView may carry "TwipsColumnas" (a QVariantList of design column widths);
// without it the widths found at the first set-up are taken as the design.
#include <QFont>
#include <QRectF>
#include <QString>

class QWidget;

inline constexpr const char *PropiedadTag = "Tag";
inline constexpr const char *PropiedadTwips = "Twips";
inline constexpr const char *PropiedadTwipsColumnas = "TwipsColumnas";

// Twips per pixel of the widget's screen (the primary screen without a widget).
double TwipsPorPixelX(const QWidget *w = nullptr);
double TwipsPorPixelY(const QWidget *w = nullptr);
int TwipsAPixelesX(double twips, const QWidget *w = nullptr);
int TwipsAPixelesY(double twips, const QWidget *w = nullptr);

// Work area of the primary screen (without the task bar) in twips.
qint32 AnchoAreaTrabajo();
qint32 AltoAreaTrabajo();

// Places a control at its design geometry (twips, relative to its parent) and
// remembers it. For a window, left and top are ignored and the size is its client area.
void ColocarTwips(QWidget *control, double izquierda, double arriba, double ancho, double alto);
QRectF GeometriaTwips(const QWidget *control);

// Control tags.
void PonerTag(QWidget *control, const QString &tag);
QString LeerTag(const QWidget *control);

// A named face ("Courier New", "Tahoma", "MS Sans Serif") with a style hint, so a
// fitting substitute is used where the face is missing.
QFont FuenteNombrada(const QString &nombre, double puntos, bool negrita = false);
// The platform's general dialog font family.
QString FamiliaDialogo();

// Gives every design control not tagged "(FF)" the dialog font family; size,
// weight and style stay as designed. The window's own font is not changed.
void FuenteEstandar(QWidget *ventana);

// Scales the window and its design controls (see Escala.h). The wanted width and
// height (0 = halfway to the work area, otherwise pixels) are overwritten.
void PrepararFormulario(QWidget *ventana, float &anchoQuerido, float &altoQuerido, bool reusar);

// Focus without failing: a hidden, disabled or missing target is ignored.
void PonerFoco(QWidget *destino);

// "reloj" shows the busy pointer, "normal" restores it (any letter case); any other
// text does nothing.
void PunteroRaton(const QString &modo);
