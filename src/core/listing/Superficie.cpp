#include "listing/Superficie.h"

#include <algorithm>

// From an estimate by the measured width, as if characters were dropped one by one
// from the other side: a few measurements instead of one for each character dropped.
qsizetype Superficie::CabenHasta(const QString &texto, double &anchoTexto, double ancho,
                                 bool desdeDerecha) const
{
    const qsizetype n = texto.size();
    double medido = 0;
    const auto cabe = [&](qsizetype k) {
        medido = k == 0 ? 0.0 : AnchoTexto(desdeDerecha ? texto.right(k) : texto.left(k));
        return k == 0 || medido <= ancho;
    };
    qsizetype k = anchoTexto > 0 ? qsizetype(double(n) * ancho / anchoTexto) : 0;
    k = std::clamp<qsizetype>(k, 0, n - 1);
    if (cabe(k)) {
        double ultimo = medido;
        while (k + 1 < n && cabe(k + 1)) {
            ++k;
            ultimo = medido;
        }
        anchoTexto = ultimo;
    } else {
        do
            --k;
        while (!cabe(k));
        anchoTexto = medido;
    }
    return k;
}
