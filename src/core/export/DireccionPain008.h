#pragma once
// A party's postal address as the SEPA rulebooks take it since November 2026:
// structured or hybrid, never lines alone. Of the record's three address lines the
// one that reads "NNNNN TOWN" (a postal code, then the town) gives PstCd and TwnNm;
// the others go out in order as at most two AdrLine. Texts are already reduced.
#include "workbench/RegistroQ19.h"

#include <QString>
#include <QStringList>

namespace Q19 {
struct DireccionPain008 {
    QString codigoPostal, poblacion, pais;
    QStringList lineas; // AdrLine, at most two
    // Whether a town was told: without it (or without a country) no address goes out.
    bool completa() const { return !poblacion.isEmpty() && !pais.isEmpty(); }
};

// lineas: the three lines, trimmed; pais: the record's country code, trimmed.
// A Spanish address (country ES or blank) needs a code of five digits; elsewhere a
// code of 3 to 10 capitals, digits or "-", with a digit among them.
DireccionPain008 Estructurar(const QStringList &lineas, const QString &pais);

// The same from a record: its three address lines (as one span, 50, 50 and 40 long
// in both "02" and "03"), each trimmed and reduced to the SEPA set, and its country.
DireccionPain008 DireccionDeRegistro(const QByteArray &registro, Campo lineas, Campo pais);

// The other way, for a reader: the lines as the record holds them (the street, then
// "PSTCD TOWN", then the rest).
QStringList LineasDeDireccion(const DireccionPain008 &d);

// The longest town the message holds (Max35Text).
inline constexpr qsizetype LargoPoblacion = 35;
} // namespace Q19
