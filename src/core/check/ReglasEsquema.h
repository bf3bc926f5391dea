#pragma once
// Rules for the values the ISO 20022 message (pain.008.001.02) cannot carry as they
// stand: the export never cuts or mends a value, so whatever its schema would refuse
// is a finding here. Their family's entries: FamiliaEsquema (Familias.h).
#include "Reglas.h"

namespace Q19::Reglas {
// "02" and "03": a country code is blank or two capital letters.
void PaisAcreedor(const Registro &r, Informe &inf);
void PaisDeudor(const Registro &r, Informe &inf);
// "03": the message carries the debtor's account as an IBAN, whatever the account
// type says; one not of type "A" must still have the form of one.
void CuentaDeudorComoIban(const Registro &r, Informe &inf);
// "03": a purpose holds no control character.
void Proposito(const Registro &r, Informe &inf);
// A remittance without one debit of data code 003 makes no message.
void SinAdeudos(const Fuente &f, Informe &inf);
} // namespace Q19::Reglas
