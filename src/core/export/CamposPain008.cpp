/*
 * Gathers the Pain008 entries into one constant array, which TablaPain008 exposes whole and
 * BuscarCampoPain008 searches from the start by path, occurrence and identification type.
 */
#include "CamposPain008.h"

#include <array>
#include <cstring>

namespace Q19 {
namespace {
using namespace Pain008;
// The array holds copies of the named constants, so an entry found here has another address than
// its constant: compare contents, not pointers.
constexpr std::array Tabla{
    MsgId,        CreDtTm,         NbOfTxs,          CtrlSum,        Presentador,   IdPresentador,
    PmtInfId,     PmtMtd,          BtchBookg,        NbOfTxsPago,    CtrlSumPago,   SvcLvl,
    LclInstrm,    SeqTp,           ReqdColltnDt,     Acreedor,       PstCdAcreedor, TwnNmAcreedor,
    CtryAcreedor, AdrLineAcreedor, AdrLineAcreedor2, CuentaAcreedor, CdtrAgt,       ChrgBr,
    IdAcreedor,   Esquema,         EndToEndId,       CtgyPurp,       InstdAmt,      MndtId,
    DtOfSgntr,    AmdmntInd,       BicDeudor,        SinBicDeudor,   Deudor,        PstCdDeudor,
    TwnNmDeudor,  CtryDeudor,      AdrLineDeudor,    AdrLineDeudor2, OrgIdDeudor,   OrgIdDeudor2,
    PrvtIdDeudor, PrvtIdDeudor2,   CuentaDeudor,     Purp,           Ustrd,
};
} // namespace

QLatin1StringView CampoPain008::elemento() const
{
    const char *barra = std::strrchr(ruta, '/');
    return QLatin1StringView(barra ? barra + 1 : ruta);
}

std::span<const CampoPain008> TablaPain008()
{
    return Tabla;
}

const CampoPain008 *BuscarCampoPain008(QStringView ruta, char tipoId, int vez)
{
    // An entry with tipoId 0 accepts any type asked for; the debtor identifications need their
    // own, so "1" with vez 1 on the OrgId path finds OrgIdDeudor2.
    for (const CampoPain008 &c : Tabla)
        if (ruta == QLatin1StringView(c.ruta) && c.vez == vez && (c.tipoId == 0 || c.tipoId == tipoId))
            return &c;
    return nullptr;
}
} // namespace Q19
