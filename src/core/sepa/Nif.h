#pragma once
// The Spanish tax identifier that follows the business code in a Spanish creditor
// identifier: a NIF of a person (eight digits and a letter; K, L or M and seven digits
// and a letter), a NIE (X, Y or Z, seven digits and a letter) or the CIF of a company
// (a letter of its kind, seven digits and a digit or letter of control).
#include <QStringView>

namespace SEPA {
// True when the nine characters, capitals and digits, are one of the above with its
// control character right.
bool NifValido(QStringView nif);
} // namespace SEPA
