/*
 * Checks a creditor identifier and works out its check digits from a remainder modulo 97. Both
 * entry points run Forma first, so the slices taken afterwards exist and hold only capitals and
 * digits.
 */
#include "IdAcreedor.h"

namespace SEPA {
namespace {
bool EsCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
bool EsCifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}
int Sumar(int resto, QChar c)
{
    // Reduced at each character, the remainder stays below 97, so the running value cannot
    // overflow an int.
    if (EsCifra(c))
        return (resto * 10 + (c.unicode() - u'0')) % 97;
    return (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
}

ErrorIdAcreedor Forma(QStringView id)
{
    for (QChar c : id)
        if (!EsCifra(c) && !EsCapital(c))
            return ErrorIdAcreedor::Caracteres;
    if (id.size() < 8)
        return ErrorIdAcreedor::Longitud;
    if (!EsCapital(id[0]) || !EsCapital(id[1]))
        return ErrorIdAcreedor::Pais;
    return ErrorIdAcreedor::Ninguno;
}

int Resto(QStringView nacional, QStringView pais, QStringView control)
{
    int r = 0;
    for (QStringView parte : {nacional, pais, control})
        for (QChar c : parte)
            r = Sumar(r, c);
    return r;
}
} // namespace

ErrorIdAcreedor ComprobarIdAcreedor(QStringView id)
{
    const ErrorIdAcreedor forma = Forma(id);
    if (forma != ErrorIdAcreedor::Ninguno)
        return forma;
    return Resto(id.mid(7), id.left(2), id.mid(2, 2)) == 1 ? ErrorIdAcreedor::Ninguno : ErrorIdAcreedor::Control;
}

QString ControlIdAcreedor(QStringView id)
{
    if (Forma(id) != ErrorIdAcreedor::Ninguno)
        return {};
    // The remainder runs from 0 to 96, so d lies between 2 and 98; 96 gives "02" after padding.
    const int d = 98 - Resto(id.mid(7), id.left(2), u"00");
    return QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
}
} // namespace SEPA
