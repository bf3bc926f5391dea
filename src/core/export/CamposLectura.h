#pragma once
// Where each value of a pain.008 message goes in the records when it is read: the
// export's table of fields (CamposPain008) read backwards, path to field, with the
// few other spellings a message may use for the same value (BICFI of version .08,
// the creditor identifier per transaction, a sequence type or category one level up
// or down from where the export writes it).
#include "CamposPain008.h"
#include "workbench/RegistroQ19.h"

#include <QString>
#include <optional>

namespace Q19 {
// The three parts of a message that make records.
enum class Parte { Cabecera, Pago, Adeudo };

enum class FormaLectura {
    Texto,     // as it is, cut to the field
    Fecha,     // ISO date (or the date of a date and time) as YYYYMMDD
    Importe,   // decimal euros as zero-filled cents
    Acreedor,  // the creditor identifier, which keys the "02" group
    Secuencia, // sequence type: of the debit, or of every debit below a payment information
    Categoria, // category purpose: the same
    Cuenta,    // the debtor's IBAN, with the account kind "A"
    IdDeudor,  // debtor identification, with its kind (03, 331)
    Fijo,      // a value the records imply: anything else is reported
    Control,   // a count or sum of the message, compared with the debits
    Nada,      // the message's own bookkeeping (payment information id)
};

struct CampoLectura {
    Campo campo;
    FormaLectura forma;
    const char *nombre; // as a finding names the value
    const char *fijo = nullptr;
    char tipoId = 0;
};

// The entry for a path inside a part ("Dbtr/Nm" of a transaction), vez the
// occurrence among its like; nothing when the records have no place for it.
std::optional<CampoLectura> BuscarCampoLectura(Parte p, const QString &ruta, int vez);

// "1234.5" -> 123450: decimal euros (up to five decimals, as the schema allows,
// the cents beyond the second dropped) in cents; nothing for a text of another form.
std::optional<qint64> CentimosPain008(const QString &texto);
// 123450 -> "1234.50"
QString ImportePain008(qint64 centimos);
} // namespace Q19
