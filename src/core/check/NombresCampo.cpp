// The names of the fields in the findings: the labels of the record editor's
// definitions (Mervo.INI), so that the check and the editor call a field alike.
#include "Reglas.h"

#include <iterator>

namespace Q19::Reglas {
namespace {
// The lookup key is inicio, the 1-based column where a field starts, as in Campo. Lengths are not
// stored, so two fields starting at one column would share a name.
struct Nombre {
    qsizetype inicio;
    const char *nombre;
};
constexpr Nombre Comunes[] = {{1, "Tipo registro"}, {3, "Versión"}, {8, "Código dato"}};
constexpr Nombre De01[] = {{11, "Id. presentador"}, {46, "Nombre presentador"}, {116, "Fecha creación"},
                           {124, "Id. fichero"},    {159, "Entidad receptora"}, {163, "Oficina receptora"},
                           {167, "Libre"}};
constexpr Nombre De02[] = {{11, "Id. acreedor"}, {46, "Fecha cobro"},      {54, "Nombre acreedor"},
                           {124, "Dirección 1"}, {174, "Dirección 2"},     {224, "Dirección 3"},
                           {264, "País"},        {266, "Cuenta acreedor"}, {300, "Libre"}};
constexpr Nombre De03[] = {
    {11, "Referencia adeudo"}, {46, "Referencia mandato"}, {81, "Tipo secuencia"}, {85, "Categoría"},
    {89, "Importe"},           {100, "Fecha firma"},       {108, "BIC deudor"},    {119, "Nombre deudor"},
    {189, "Dirección 1"},      {239, "Dirección 2"},       {289, "Dirección 3"},   {329, "País deudor"},
    {331, "Tipo ident."},      {332, "Ident. deudor"},     {368, "Otra ident."},   {403, "Tipo cuenta"},
    {404, "Cuenta deudor"},    {438, "Propósito"},         {442, "Concepto"},      {582, "Libre"}};
constexpr Nombre De04[] = {{3, "Id. acreedor"}, {38, "Fecha cobro"}, {46, "Importe total"},
                           {63, "Adeudos"},     {71, "Registros"},   {81, "Libre"}};
constexpr Nombre De05[] = {
    {3, "Id. acreedor"}, {38, "Importe total"}, {55, "Adeudos"}, {63, "Registros"}, {73, "Libre"}};
constexpr Nombre De99[] = {{3, "Importe total"}, {20, "Adeudos"}, {28, "Registros"}, {38, "Libre"}};

// Matches the start column exactly: in De01, 46 gives "Nombre presentador", while 47, inside the
// same field, gives nullptr.
template <size_t N> const char *Buscar(const Nombre (&tabla)[N], qsizetype inicio)
{
    for (const Nombre &n : tabla)
        if (n.inicio == inicio)
            return n.nombre;
    return nullptr;
}
} // namespace

// Reads no more of registro than its first two bytes, so AnotarEn can pass the bare type instead
// of a whole line. The result is empty when no name is found.
QString NombreCampo(QByteArrayView registro, Campo c)
{
    // A length of 0 stands for the whole record, which has no field name; without this exit,
    // column 1 would be looked up like a field.
    if (c.largo <= 0)
        return {};
    // Answered before the type is examined, so a record of unknown type still gets its type field
    // named.
    if (c.inicio == 1 && c.largo == 2)
        return QString::fromUtf8(Comunes[0].nombre);
    const char *n = nullptr;
    if (EsTipo(registro, "01"))
        n = Buscar(De01, c.inicio);
    else if (EsTipo(registro, "02"))
        n = Buscar(De02, c.inicio);
    else if (EsTipo(registro, "03"))
        n = Buscar(De03, c.inicio);
    else if (EsTipo(registro, "04"))
        n = Buscar(De04, c.inicio);
    else if (EsTipo(registro, "05"))
        n = Buscar(De05, c.inicio);
    else if (EsTipo(registro, "99"))
        n = Buscar(De99, c.inicio);
    // Limited to these three types because column 3 means something else in the totals: "Id.
    // acreedor" in 04 and 05, "Importe total" in 99. For a 03 and column 8, De03 has no entry and
    // this gives "Código dato".
    if (!n && (EsTipo(registro, "01") || EsTipo(registro, "02") || EsTipo(registro, "03")))
        n = Buscar(Comunes, c.inicio);
    return n ? QString::fromUtf8(n) : QString();
}
} // namespace Q19::Reglas
