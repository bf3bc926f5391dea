#pragma once
// The search of the workbench's filter: which debits a clerk's text finds. Case and
// accents are ignored; each word must appear in the name, the reference, the mandate,
// the IBAN or the amount; an IBAN is also found typed with blanks and an amount as
// it is read ("45,00", "1.234,56" or "1234,56").
//
// The record is searched in its own bytes through a folding table, without decoding:
// one character typed into the filter passes over 100,000 lines within a frame.
#include <QByteArray>
#include <QList>
#include <QStringView>
#include <vector>

namespace Q19 {
class BusquedaAdeudos {
public:
    BusquedaAdeudos() = default;
    explicit BusquedaAdeudos(QStringView texto);

    // Nothing to look for: every line is shown.
    bool Vacia() const { return m_palabras.isEmpty(); }
    // True for a debit (type 03) the text finds; never for headers or totals.
    bool Coincide(const QByteArray &registro) const;
    // The lines found among all of them, in order.
    std::vector<qsizetype> Buscar(const QByteArrayList &lineas) const;

private:
    QList<QByteArray> m_palabras; // folded, in the code page of the records
    QByteArray m_sinBlancos;      // the whole text folded, blanks removed, for the IBAN
};

// A text folded as the search compares it: lower case, accents and the tilde of the
// ñ removed, encoded one byte a character.
QByteArray PlegarTexto(QStringView texto);
} // namespace Q19
