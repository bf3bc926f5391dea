#pragma once
// Where each value of a pain.008 message goes in the records when it is read: the
// element's path inside its part of the message and the field it fills. The paths are
// those the export writes; the few that differ between the two versions read here
// (BIC and BICFI) are both listed.
#include "workbench/RegistroQ19.h"

#include <QString>
#include <optional>

namespace Q19 {
// The three parts of a message that make records.
enum class Parte { Cabecera, Pago, Adeudo };

enum class FormaLectura {
    Texto,          // as it is, cut to the field
    Fecha,          // ISO date (or the date of a date and time) as YYYYMMDD
    Importe,        // decimal euros as zero-filled cents
    Acreedor,       // the creditor identifier, which keys the "02" group
    Secuencia,      // sequence type: of every debit below a payment information
    Categoria,      // category purpose: the same
    CuentaDeudor,   // IBAN, with the account kind "A"
    IdOrganizacion, // debtor identification with its kind "1"
    IdPersona,      // the same, kind "2"
};

struct CampoLectura {
    Parte parte;
    const char *ruta;
    Campo campo;
    FormaLectura forma;
    const char *nombre; // as a finding names the value
};

// The entry for a path inside a part, or nothing when the records have no place for it.
const CampoLectura *BuscarCampoLectura(Parte p, const QString &ruta);

// "1234.5" -> 123450: decimal euros (up to five decimals, as the schema allows,
// the cents beyond the second dropped) in cents; nothing for a text of another form.
std::optional<qint64> CentimosPain008(const QString &texto);
// 123450 -> "1234.50"
QString ImportePain008(qint64 centimos);
} // namespace Q19
