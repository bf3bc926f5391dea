#pragma once
// Exact decimal with four places, held as a whole number of ten-thousandths. Amounts
// are added up in it, so that ten times 0,10 is 1,00 and not 0,9999999. Arithmetic
// saturates at the ends of the 64-bit range instead of wrapping round.
#include <QString>
#include <QtGlobal>
#include <compare>

class Decimal {
public:
    static constexpr qint64 Escala = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal DesdeDiezmilesimas(qint64 d) { return Decimal(d); }
    static Decimal DesdeCentimos(qint64 centimos);
    static Decimal DesdeEntero(qint64 entero);

    constexpr qint64 Diezmilesimas() const { return valor_; }
    constexpr bool EsCero() const { return valor_ == 0; }
    constexpr bool EsNegativo() const { return valor_ < 0; }

    // Rounded to the given number of decimals (0 to 4), halves away from zero.
    Decimal Redondeado(int decimales) const;

    // Plain text with a decimal point and no trailing zeros after it: "1244.56",
    // "-3.5", "0". Read back by LeerNumero unchanged.
    QString Texto() const;

    Decimal operator-() const;
    Decimal &operator+=(Decimal otro);
    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend Decimal operator-(Decimal a, Decimal b) { return a += -b; }
    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;

private:
    constexpr explicit Decimal(qint64 d) : valor_(d) {}
    qint64 valor_ = 0;
};
