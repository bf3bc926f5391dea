// The field names of the findings are the record editor's labels: read back from the
// shipped definitions, every field of every record type must be named alike.
#include "check/Reglas.h"
#include "editor/DefCampos.h"

#include <gtest/gtest.h>

namespace {
TEST(NombresCampo, TheEditorsDefinitionsNameEveryFieldAlike)
{
    const QString ini = QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/Mervo.INI");
    const struct {
        const char *clave;
        QByteArray registro;
    } tipos[] = {{"01", "0119143001"}, {"02", "0219143002"}, {"03003", "0319143003"},
                 {"04", "04"},         {"05", "05"},         {"99", "99"}};
    for (const auto &t : tipos) {
        const Editor::DefRegistro def = Editor::LeerDefRegistro(ini, QString::fromLatin1(t.clave));
        ASSERT_GE(def.campos.size(), 5) << t.clave;
        for (const Editor::DefCampo &c : def.campos)
            EXPECT_EQ(Q19::Reglas::NombreCampo(t.registro, {c.inicio, c.largo}), c.etiqueta)
                << t.clave << " " << c.inicio;
    }
    // A finding on the whole record names no field.
    EXPECT_EQ(Q19::Reglas::NombreCampo("03", {1, 0}), QString());
}
} // namespace
