/*
 * Keeps one pair of factors for the whole program: PrepararFactores stores it through
 * PonerFactores, and the scaling functions read it. Until then lengths and font sizes pass through
 * unchanged.
 */
#include "Escala.h"

#include <algorithm>
#include <cmath>

namespace {
float factorX = 0.0f;
float factorY = 0.0f;
} // namespace

float FactorX()
{
    return factorX;
}
float FactorY()
{
    return factorY;
}

void PonerFactores(float x, float y)
{
    factorX = x;
    factorY = y;
}

float EscalaX(float longitud)
{
    return factorX == 0.0f ? longitud : longitud * factorX;
}

float EscalaY(float longitud)
{
    return factorY == 0.0f ? longitud : longitud * factorY;
}

float EscalaFuente(float puntos)
{
    if (factorX == 0.0f || factorY == 0.0f)
        return puntos;
    return puntos * (factorX + factorY) / 2.0f;
}

bool EstaAparcado(float izquierda)
{
    return izquierda < -50000.0f;
}

float EscalaIzquierda(float izquierda)
{
    // With factor 1.5, a control at -74000 stands for 1000, which scales to 1500 and is parked
    // again at -73500.
    if (EstaAparcado(izquierda))
        return EscalaX(izquierda + DesplazamientoAparcado) - DesplazamientoAparcado;
    return EscalaX(izquierda);
}

qint32 PixelesATwips(double pixeles, double twipsPorPixel)
{
    return static_cast<qint32>(std::lround(pixeles * twipsPorPixel));
}

bool PrepararFactores(float ancho, float alto, float &anchoQuerido, float &altoQuerido, bool reusar,
                      const AreaTrabajo &area)
{
    if (reusar) {
        // The first window must have been prepared without reuse, or there is nothing to apply.
        if (factorX == 0.0f || factorY == 0.0f)
            return false;
        anchoQuerido = EscalaX(ancho);
        altoQuerido = EscalaY(alto);
    } else {
        // A window without a size cannot give a ratio; leave the factors alone.
        if (ancho <= 0.0f || alto <= 0.0f)
            return false;
        // Halfway: a width of 10000 in an area of 20000 gives 15000.
        if (anchoQuerido == 0.0f)
            anchoQuerido = ancho + (static_cast<float>(area.ancho) - ancho) / 2.0f;
        else
            anchoQuerido = anchoQuerido * area.twipsPixelX;
        if (altoQuerido == 0.0f)
            altoQuerido = alto + (static_cast<float>(area.alto) - alto) / 2.0f;
        else
            altoQuerido = altoQuerido * area.twipsPixelY;
        const float rx = (anchoQuerido * 100.0f / ancho) / 100.0f;
        const float ry = (altoQuerido * 100.0f / alto) / 100.0f;
        // The smaller ratio serves both axes, so the proportions hold and neither wanted size is
        // exceeded: 1.5 across and 1.125 down give 1.125. The wanted sizes themselves are not
        // reduced to match.
        const float f = ry < rx ? ry : rx;
        PonerFactores(f, f);
    }
    return true;
}
