/*
 * Does the arithmetic of amounts on a 64-bit count of ten-thousandths. Multiplication and addition
 * detect overflow and pick the end of the range by sign, while Saturar lifts the one value below
 * Minimo up to it.
 */
#include "Decimal.h"

#include <limits>

namespace {
constexpr qint64 Maximo = std::numeric_limits<qint64>::max();
constexpr qint64 Minimo = -Maximo; // symmetric, so that negation never overflows

qint64 Saturar(qint64 v)
{
    return v < Minimo ? Minimo : v;
}

qint64 Multiplicar(qint64 v, qint64 factor)
{
    qint64 r = 0;
    // The sign of v alone picks the end, which holds only while factor is positive, as in both
    // calls below.
    if (qMulOverflow(v, factor, &r))
        return v < 0 ? Minimo : Maximo;
    return Saturar(r);
}
} // namespace

Decimal Decimal::DesdeCentimos(qint64 centimos)
{
    return Decimal(Multiplicar(centimos, Escala / 100));
}

Decimal Decimal::DesdeEntero(qint64 entero)
{
    return Decimal(Multiplicar(entero, Escala));
}

Decimal Decimal::Redondeado(int decimales) const
{
    if (decimales >= 4)
        return *this;
    qint64 paso = Escala;
    for (int i = 0; i < qMax(decimales, 0); ++i)
        paso /= 10;
    const qint64 magnitud = valor_ < 0 ? -valor_ : valor_;
    qint64 resto = magnitud % paso;
    qint64 base = magnitud - resto;
    // With two decimals paso is 100: 1.235 is 12350, its resto 50 reaches half, and base 12300
    // becomes 12400, that is 1.24.
    if (resto * 2 >= paso) {
        if (base > Maximo - paso)
            base -= paso; // the largest multiple that still fits
        base += paso;
    }
    return Decimal(valor_ < 0 ? -base : base);
}

QString Decimal::Texto() const
{
    const bool negativo = valor_ < 0;
    const quint64 magnitud = negativo ? quint64(-valor_) : quint64(valor_);
    QString texto = QString::number(magnitud / Escala);
    quint64 fraccion = magnitud % Escala;
    if (fraccion != 0) {
        // Padding keeps the leading zeros of the fraction: 5 ten-thousandths must read ".0005",
        // not ".5".
        QString cifras = QString::number(fraccion).rightJustified(4, u'0');
        while (cifras.endsWith(u'0'))
            cifras.chop(1);
        texto += u'.' + cifras;
    }
    return negativo ? u'-' + texto : texto;
}

Decimal Decimal::operator-() const
{
    return Decimal(-valor_);
}

Decimal &Decimal::operator+=(Decimal otro)
{
    qint64 r = 0;
    // A sum overflows only when both operands have the same sign, so the sign of otro tells which
    // end was passed.
    if (qAddOverflow(valor_, otro.valor_, &r))
        r = otro.valor_ < 0 ? Minimo : Maximo;
    valor_ = Saturar(r);
    return *this;
}
