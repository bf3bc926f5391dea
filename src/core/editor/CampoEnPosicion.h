#pragma once
// Which field of a record's definitions covers a position: the check names a field by
// its place in the record ("404-437"), a clerk by its label ("Cuenta deudor").
#include "editor/DefCampos.h"

namespace Editor {
// The field whose characters hold position `inicio` (1-based); nothing when none does.
// Where definitions overlap the narrowest one is the field meant.
const DefCampo *CampoEnPosicion(const DefRegistro &registro, qsizetype inicio);
// Its label as the editor shows it, without a closing ":" and blanks.
QString NombreCampo(const DefCampo &campo);
} // namespace Editor
