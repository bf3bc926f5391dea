#pragma once
// The families of check rules, one file each. Reglas.cpp joins them into the tables;
// a new family is one function here and one line there.
#include "Reglas.h"

namespace Q19::Reglas {
Familia FamiliaEstructura();      // ReglasEstructura.cpp: record types, order, totals
Familia FamiliaIdentificadores(); // ReglasIdentificadores.cpp: AT-02 ids, IBAN, BIC
Familia FamiliaFechas();          // ReglasFechas.cpp
Familia FamiliaImportes();        // ReglasImportes.cpp: amounts and codes
Familia FamiliaTextos();          // ReglasTextos.cpp: required texts, SEPA characters
Familia FamiliaRepetidos();       // ReglasRepetidos.cpp: repeated references, mandates
Familia FamiliaEsquema();         // ReglasEsquema.cpp: what the XML message cannot carry
Familia FamiliaXml();             // ReglasXml.cpp: what a bank refuses in the XML message
} // namespace Q19::Reglas
