/*
 * Tables of inputs and expected results pin down three helpers: matching a file name against
 * masks, turning a file type into pairs of label and mask, and choosing the starting folder.
 * Everything works on text, and no file or folder is created. A failed row does not stop the rows
 * after it.
 */
#include "support/FiltroFicheros.h"

#include <QDir>
#include <gtest/gtest.h>

using FiltroFicheros::Filtro;

namespace {
struct CasoPatron {
    const char *nombre;
    const char *patron;
    bool coincide;
};
} // namespace

TEST(FiltroFicherosCoincide, MasksIgnoreCaseAndSplitAtSemicolons)
{
    // "*.*" also takes names without a dot, whereas "*.Q19" insists on it. Blanks around a mask
    // are ignored, letter case is ignored beyond ASCII too, and an empty mask matches nothing.
    // "*X*X*" needs two separate letters, so "aXb" fails.
    const CasoPatron casos[] = {
        {"REMESA.Q19", "*.Q19", true},
        {"remesa.q19", "*.Q19", true},
        {"Remesa.Q19", "*.q19", true},
        {"remesa.q19.bak", "*.Q19", false},
        {"remesaq19", "*.Q19", false},
        {".Q19", "*.Q19", true},
        {"a.txt", "*.Q19;*.TXT", true},
        {"a.txt", "*.Q19 ; *.txt", true},
        {"a.dat", "*.Q19;*.TXT", false},
        {"enero.q19", "ENE*.Q19", true},
        {"febrero.q19", "ENE*.Q19", false},
        {"r1.q19", "r?.q19", true},
        {"r12.q19", "r?.q19", false},
        {"sin_extension", "*.*", true},
        {"con.punto", "*.*", true},
        {"sin_extension", "*", true},
        {"aXbXc", "*X*X*", true},
        {"aXb", "*X*X*", false},
        {"ñandú.Q19", "Ñ*.q19", true},
        {"a.q19", "", false},
        {"a.q19", ";;", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FiltroFicheros::Coincide(QString::fromUtf8(c.nombre), QString::fromUtf8(c.patron)),
                  c.coincide)
            << c.nombre << " with " << c.patron;
}

TEST(FiltroFicherosFiltros, ThreeFormsOfTheFileType)
{
    struct Caso {
        const char *tipo;
        QList<Filtro> esperado;
    };
    // A bare extension gives a lower-case label and an upper-case mask. After "@" the masks are
    // kept as written. After "|" come label and mask in turn, with or without a final bar.
    const Caso casos[] = {
        {"q19", {{"Ficheros (*.q19)", "*.Q19"}}},
        {"Q19", {{"Ficheros (*.q19)", "*.Q19"}}},
        {"@*.q19;*.txt", {{"Ficheros (*.q19;*.txt)", "*.q19;*.txt"}}},
        {"|Remesas|*.Q19|Todos|*.*|", {{"Remesas", "*.Q19"}, {"Todos", "*.*"}}},
        {"|Remesas|*.Q19", {{"Remesas", "*.Q19"}}},
        {"|", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FiltroFicheros::Filtros(QString::fromUtf8(c.tipo)), c.esperado) << c.tipo;
}

TEST(FiltroFicherosCarpetaInicial, EmptyOrBlanksStartAtTheRoot)
{
    EXPECT_EQ(FiltroFicheros::CarpetaInicial(QString()), QDir::rootPath());
    EXPECT_EQ(FiltroFicheros::CarpetaInicial(QStringLiteral("   ")), QDir::rootPath());
    // The test does not create this folder: the path comes back as given.
    EXPECT_EQ(FiltroFicheros::CarpetaInicial(QStringLiteral("/datos/remesas")),
              QStringLiteral("/datos/remesas"));
}
