#pragma once
// Rules for what a bank takes in the XML message as SEPA rulebooks read it: the
// identifiers go out byte for byte, so a character outside the SEPA set in one is
// an error; required names, codes of four capitals, BICs of the schema's pattern,
// debtor accounts with right check digits whatever their type, the debtor's
// identification and the addresses a debtor outside the EEA must carry.
#include "Reglas.h"

namespace Q19::Reglas {
// Whether a finding is an aviso about a text the export reduces to the SEPA set
// (names, addresses, concept), for the window to show before it writes.
bool EsTextoReducido(const Hallazgo &h);
} // namespace Q19::Reglas
