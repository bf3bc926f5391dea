#pragma once
// Where every value of a pain.008.001.02 message comes from: one entry an element,
// named by its path below CstmrDrctDbtInitn, with the record and field it is taken
// from and the kind of value it is. The writer takes its element names and values
// from here, the check its field names and what each kind allows, and a reader can
// go the other way (path to field), so the three cannot drift apart.
//
// The table is in document order. An element that may come more than once in its
// parent (the address lines, the debtor's identifications) has one entry per
// occurrence (vez 0, 1). Entries are only ever added.
#include "workbench/RegistroQ19.h"

#include <QStringView>
#include <span>

namespace Q19 {
enum class ValorPain008 {
    Identificador,  // references, mandate, ids: written byte for byte, never reduced
    Codigo,         // a code of fixed shape (sequence type, category, purpose): as an identifier
    Texto,          // names and concept: reduced to the SEPA set, never to a digit
    Importe,        // cents of the record, written "N.NN" with Ccy="EUR"
    Fecha,          // YYYYMMDD of the record, written YYYY-MM-DD
    Iban,           // an account, as the record holds it
    Bic,            // a BIC as the record holds it; the fixed NOTPROVIDED when blank
    Pais,           // two capital letters
    CodigoPostal,   // of the address line "NNNNN TOWN" (see DireccionPain008)
    Poblacion,      // the town of that line
    LineaDireccion, // another line of the address, in order (at most two)
    Calculado,      // worked out at export (message and payment ids, counts, sums, moment)
    Fijo,           // always the same value (fijo)
};

struct CampoPain008 {
    const char *ruta;     // below CstmrDrctDbtInitn: "PmtInf/DrctDbtTxInf/PmtId/EndToEndId"
    const char *registro; // "01", "02", "03"; nullptr when no record holds it
    Campo campo;          // for the address kinds, the three lines as one span
    ValorPain008 valor;
    const char *nombre; // the field as messages name it: "referencia de mandato"
    const char *fijo;   // the value of a Fijo entry, else nullptr
    char tipoId;        // written only when 03 331 holds this character; 0: always
    int vez;            // occurrence within its parent: 0 the first

    // The element's own name: the last step of its path.
    QLatin1StringView elemento() const;
};

// The three address lines as one span of each record.
inline constexpr Campo DireccionAcreedor{
    R02::Direccion1.inicio, R02::Direccion1.largo + R02::Direccion2.largo + R02::Direccion3.largo};
inline constexpr Campo DireccionDeudor{R03::Direccion1.inicio,
                                       R03::Direccion1.largo + R03::Direccion2.largo + R03::Direccion3.largo};

// Debtor identification types (03, 331).
inline constexpr char IdOrganizacion = '1';
inline constexpr char IdPersona = '2';

namespace Pain008 {
// Group header
inline constexpr CampoPain008 MsgId{"GrpHdr/MsgId",
                                    "01",
                                    R01::IdFichero,
                                    ValorPain008::Calculado,
                                    "identificador del fichero",
                                    nullptr,
                                    0,
                                    0};
inline constexpr CampoPain008 CreDtTm{
    "GrpHdr/CreDtTm", nullptr, {}, ValorPain008::Calculado, "momento de la exportación", nullptr, 0, 0};
inline constexpr CampoPain008 NbOfTxs{"GrpHdr/NbOfTxs",    nullptr, {}, ValorPain008::Calculado,
                                      "número de adeudos", nullptr, 0,  0};
inline constexpr CampoPain008 CtrlSum{"GrpHdr/CtrlSum",   nullptr, {}, ValorPain008::Calculado,
                                      "suma de importes", nullptr, 0,  0};
inline constexpr CampoPain008 Presentador{"GrpHdr/InitgPty/Nm",
                                          "01",
                                          R01::NombrePresentador,
                                          ValorPain008::Texto,
                                          "nombre del presentador",
                                          nullptr,
                                          0,
                                          0};
inline constexpr CampoPain008 IdPresentador{"GrpHdr/InitgPty/Id/OrgId/Othr/Id",
                                            "01",
                                            R01::IdPresentador,
                                            ValorPain008::Identificador,
                                            "identificador del presentador",
                                            nullptr,
                                            0,
                                            0};

// Payment information: one per creditor group, collection date and sequence type
inline constexpr CampoPain008 PmtInfId{"PmtInf/PmtInfId",        nullptr, {}, ValorPain008::Calculado,
                                       "identificador del pago", nullptr, 0,  0};
inline constexpr CampoPain008 PmtMtd{"PmtInf/PmtMtd", nullptr, {}, ValorPain008::Fijo, "método", "DD", 0, 0};
inline constexpr CampoPain008 BtchBookg{"PmtInf/BtchBookg", nullptr, {}, ValorPain008::Fijo,
                                        "apunte en lote",   "true",  0,  0};
inline constexpr CampoPain008 NbOfTxsPago{
    "PmtInf/NbOfTxs", nullptr, {}, ValorPain008::Calculado, "número de adeudos del pago", nullptr, 0, 0};
inline constexpr CampoPain008 CtrlSumPago{
    "PmtInf/CtrlSum", nullptr, {}, ValorPain008::Calculado, "suma de importes del pago", nullptr, 0, 0};
inline constexpr CampoPain008 SvcLvl{"PmtInf/PmtTpInf/SvcLvl/Cd", nullptr, {}, ValorPain008::Fijo,
                                     "nivel de servicio",         "SEPA",  0,  0};
inline constexpr CampoPain008 LclInstrm{
    "PmtInf/PmtTpInf/LclInstrm/Cd", nullptr, {}, ValorPain008::Fijo, "instrumento", "CORE", 0, 0};
inline constexpr CampoPain008 SeqTp{"PmtInf/PmtTpInf/SeqTp",
                                    "03",
                                    R03::TipoSecuencia,
                                    ValorPain008::Codigo,
                                    "tipo de secuencia",
                                    nullptr,
                                    0,
                                    0};
inline constexpr CampoPain008 ReqdColltnDt{
    "PmtInf/ReqdColltnDt", "02", R02::FechaCobro, ValorPain008::Fecha, "fecha de cobro", nullptr, 0, 0};
inline constexpr CampoPain008 Acreedor{
    "PmtInf/Cdtr/Nm", "02", R02::NombreAcreedor, ValorPain008::Texto, "nombre del acreedor", nullptr, 0, 0};
inline constexpr CampoPain008 PstCdAcreedor{"PmtInf/Cdtr/PstlAdr/PstCd",
                                            "02",
                                            DireccionAcreedor,
                                            ValorPain008::CodigoPostal,
                                            "dirección del acreedor",
                                            nullptr,
                                            0,
                                            0};
inline constexpr CampoPain008 TwnNmAcreedor{"PmtInf/Cdtr/PstlAdr/TwnNm",
                                            "02",
                                            DireccionAcreedor,
                                            ValorPain008::Poblacion,
                                            "dirección del acreedor",
                                            nullptr,
                                            0,
                                            0};
inline constexpr CampoPain008 CtryAcreedor{"PmtInf/Cdtr/PstlAdr/Ctry", "02",    R02::Pais, ValorPain008::Pais,
                                           "país del acreedor",        nullptr, 0,         0};
inline constexpr CampoPain008 AdrLineAcreedor{"PmtInf/Cdtr/PstlAdr/AdrLine",
                                              "02",
                                              DireccionAcreedor,
                                              ValorPain008::LineaDireccion,
                                              "dirección del acreedor",
                                              nullptr,
                                              0,
                                              0};
inline constexpr CampoPain008 AdrLineAcreedor2{"PmtInf/Cdtr/PstlAdr/AdrLine",
                                               "02",
                                               DireccionAcreedor,
                                               ValorPain008::LineaDireccion,
                                               "dirección del acreedor",
                                               nullptr,
                                               0,
                                               1};
inline constexpr CampoPain008 CuentaAcreedor{"PmtInf/CdtrAcct/Id/IBAN",
                                             "02",
                                             R02::CuentaAcreedor,
                                             ValorPain008::Iban,
                                             "cuenta del acreedor",
                                             nullptr,
                                             0,
                                             0};
inline constexpr CampoPain008 CdtrAgt{"PmtInf/CdtrAgt/FinInstnId/Othr/Id",
                                      nullptr,
                                      {},
                                      ValorPain008::Fijo,
                                      "entidad del acreedor",
                                      "NOTPROVIDED",
                                      0,
                                      0};
inline constexpr CampoPain008 ChrgBr{"PmtInf/ChrgBr", nullptr, {}, ValorPain008::Fijo,
                                     "gastos",        "SLEV",  0,  0};
inline constexpr CampoPain008 IdAcreedor{"PmtInf/CdtrSchmeId/Id/PrvtId/Othr/Id",
                                         "02",
                                         R02::IdAcreedor,
                                         ValorPain008::Identificador,
                                         "identificador del acreedor",
                                         nullptr,
                                         0,
                                         0};
inline constexpr CampoPain008 Esquema{"PmtInf/CdtrSchmeId/Id/PrvtId/Othr/SchmeNm/Prtry",
                                      nullptr,
                                      {},
                                      ValorPain008::Fijo,
                                      "esquema",
                                      "SEPA",
                                      0,
                                      0};

// Transaction: one per debit of data code 003
inline constexpr CampoPain008 EndToEndId{"PmtInf/DrctDbtTxInf/PmtId/EndToEndId",
                                         "03",
                                         R03::Referencia,
                                         ValorPain008::Identificador,
                                         "referencia del adeudo",
                                         nullptr,
                                         0,
                                         0};
inline constexpr CampoPain008 CtgyPurp{"PmtInf/DrctDbtTxInf/PmtTpInf/CtgyPurp/Cd",
                                       "03",
                                       R03::Categoria,
                                       ValorPain008::Codigo,
                                       "categoría",
                                       nullptr,
                                       0,
                                       0};
inline constexpr CampoPain008 InstdAmt{
    "PmtInf/DrctDbtTxInf/InstdAmt", "03", R03::Importe, ValorPain008::Importe, "importe", nullptr, 0, 0};
inline constexpr CampoPain008 MndtId{"PmtInf/DrctDbtTxInf/DrctDbtTx/MndtRltdInf/MndtId",
                                     "03",
                                     R03::RefMandato,
                                     ValorPain008::Identificador,
                                     "referencia de mandato",
                                     nullptr,
                                     0,
                                     0};
inline constexpr CampoPain008 DtOfSgntr{"PmtInf/DrctDbtTxInf/DrctDbtTx/MndtRltdInf/DtOfSgntr",
                                        "03",
                                        R03::FechaFirma,
                                        ValorPain008::Fecha,
                                        "fecha de firma",
                                        nullptr,
                                        0,
                                        0};
inline constexpr CampoPain008 AmdmntInd{"PmtInf/DrctDbtTxInf/DrctDbtTx/MndtRltdInf/AmdmntInd",
                                        nullptr,
                                        {},
                                        ValorPain008::Fijo,
                                        "modificación del mandato",
                                        "false",
                                        0,
                                        0};
inline constexpr CampoPain008 BicDeudor{"PmtInf/DrctDbtTxInf/DbtrAgt/FinInstnId/BIC",
                                        "03",
                                        R03::Bic,
                                        ValorPain008::Bic,
                                        "BIC del deudor",
                                        nullptr,
                                        0,
                                        0};
inline constexpr CampoPain008 SinBicDeudor{"PmtInf/DrctDbtTxInf/DbtrAgt/FinInstnId/Othr/Id",
                                           nullptr,
                                           {},
                                           ValorPain008::Fijo,
                                           "entidad del deudor",
                                           "NOTPROVIDED",
                                           0,
                                           0};
inline constexpr CampoPain008 Deudor{"PmtInf/DrctDbtTxInf/Dbtr/Nm",
                                     "03",
                                     R03::NombreDeudor,
                                     ValorPain008::Texto,
                                     "nombre del deudor",
                                     nullptr,
                                     0,
                                     0};
inline constexpr CampoPain008 PstCdDeudor{"PmtInf/DrctDbtTxInf/Dbtr/PstlAdr/PstCd",
                                          "03",
                                          DireccionDeudor,
                                          ValorPain008::CodigoPostal,
                                          "dirección del deudor",
                                          nullptr,
                                          0,
                                          0};
inline constexpr CampoPain008 TwnNmDeudor{"PmtInf/DrctDbtTxInf/Dbtr/PstlAdr/TwnNm",
                                          "03",
                                          DireccionDeudor,
                                          ValorPain008::Poblacion,
                                          "dirección del deudor",
                                          nullptr,
                                          0,
                                          0};
inline constexpr CampoPain008 CtryDeudor{"PmtInf/DrctDbtTxInf/Dbtr/PstlAdr/Ctry",
                                         "03",
                                         R03::Pais,
                                         ValorPain008::Pais,
                                         "país del deudor",
                                         nullptr,
                                         0,
                                         0};
inline constexpr CampoPain008 AdrLineDeudor{"PmtInf/DrctDbtTxInf/Dbtr/PstlAdr/AdrLine",
                                            "03",
                                            DireccionDeudor,
                                            ValorPain008::LineaDireccion,
                                            "dirección del deudor",
                                            nullptr,
                                            0,
                                            0};
inline constexpr CampoPain008 AdrLineDeudor2{"PmtInf/DrctDbtTxInf/Dbtr/PstlAdr/AdrLine",
                                             "03",
                                             DireccionDeudor,
                                             ValorPain008::LineaDireccion,
                                             "dirección del deudor",
                                             nullptr,
                                             0,
                                             1};
inline constexpr CampoPain008 OrgIdDeudor{"PmtInf/DrctDbtTxInf/Dbtr/Id/OrgId/Othr/Id",
                                          "03",
                                          R03::IdDeudor,
                                          ValorPain008::Identificador,
                                          "identificación del deudor",
                                          nullptr,
                                          IdOrganizacion,
                                          0};
inline constexpr CampoPain008 OrgIdDeudor2{
    "PmtInf/DrctDbtTxInf/Dbtr/Id/OrgId/Othr/Id", "03",    R03::IdDeudor2, ValorPain008::Identificador,
    "segunda identificación del deudor",         nullptr, IdOrganizacion, 1};
inline constexpr CampoPain008 PrvtIdDeudor{"PmtInf/DrctDbtTxInf/Dbtr/Id/PrvtId/Othr/Id",
                                           "03",
                                           R03::IdDeudor,
                                           ValorPain008::Identificador,
                                           "identificación del deudor",
                                           nullptr,
                                           IdPersona,
                                           0};
inline constexpr CampoPain008 PrvtIdDeudor2{
    "PmtInf/DrctDbtTxInf/Dbtr/Id/PrvtId/Othr/Id", "03",    R03::IdDeudor2, ValorPain008::Identificador,
    "segunda identificación del deudor",          nullptr, IdPersona,      1};
inline constexpr CampoPain008 CuentaDeudor{"PmtInf/DrctDbtTxInf/DbtrAcct/Id/IBAN",
                                           "03",
                                           R03::CuentaDeudor,
                                           ValorPain008::Iban,
                                           "cuenta del deudor",
                                           nullptr,
                                           0,
                                           0};
inline constexpr CampoPain008 Purp{
    "PmtInf/DrctDbtTxInf/Purp/Cd", "03", R03::Proposito, ValorPain008::Codigo, "propósito", nullptr, 0, 0};
inline constexpr CampoPain008 Ustrd{
    "PmtInf/DrctDbtTxInf/RmtInf/Ustrd", "03", R03::Concepto, ValorPain008::Texto, "concepto", nullptr, 0, 0};
} // namespace Pain008

// Every entry above, in document order.
std::span<const CampoPain008> TablaPain008();

// The entry of an element met while reading: its path below CstmrDrctDbtInitn, the
// debtor's identification type where the path leaves it open (0 elsewhere) and
// which occurrence in its parent it is. nullptr for an element the table lacks.
const CampoPain008 *BuscarCampoPain008(QStringView ruta, char tipoId = 0, int vez = 0);
} // namespace Q19
