#pragma once
// Uniform scaling of the fixed design sizes. The main window works out one factor
// from its design size and the screen's work area (the record editor again from its
// own); every other window reuses it, and the grid and print code scale their own
// measures with it. All lengths are twips, in single precision like the design.
#include <QtGlobal>

// Program-wide factors; 0 means "not worked out yet".
float FactorX();
float FactorY();
void PonerFactores(float x, float y);

// The length times the factor, or unchanged while the factor is 0.
float EscalaX(float longitud);
float EscalaY(float longitud);
// A font size times the mean factor, or unchanged while either factor is 0.
float EscalaFuente(float puntos);

// Controls parked off-screen sit 75000 twips to the left; they are scaled as if
// they stood at their visible place and then parked again, so they stay hidden.
inline constexpr float DesplazamientoAparcado = 75000.0f;
bool EstaAparcado(float izquierda);
float EscalaIzquierda(float izquierda);

// The screen's work area in twips and the twips that make one pixel.
struct AreaTrabajo {
    qint32 ancho = 0;
    qint32 alto = 0;
    float twipsPixelX = 15.0f;
    float twipsPixelY = 15.0f;
};

// Pixels times twips per pixel, rounded to a 32-bit integer.
qint32 PixelesATwips(double pixeles, double twipsPorPixel);

// Window-level part of the set-up, before the controls are touched. With reuse the
// stored factors apply (false when there are none yet: the window keeps its design
// size); without, new factors are worked out from the window's width and height and
// the wanted size (0 = halfway to the work area, otherwise pixels) and stored.
// The wanted width and height are overwritten: the scaled size with reuse, the
// wanted size in twips without. True when the window is to be scaled.
bool PrepararFactores(float ancho, float alto, float &anchoQuerido, float &altoQuerido, bool reusar,
                      const AreaTrabajo &area);
