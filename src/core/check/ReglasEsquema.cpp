/*
 * Checks country codes, the debtor's account, the purpose and the presence of debits against what
 * the XML message accepts. The record rules each read one field of the line they are given and
 * report it when its form does not fit, while SinAdeudos looks at the counts of the whole source.
 * FamiliaEsquema ties each rule to its record type and severity.
 */
#include "Familias.h"
#include "ReglasEsquema.h"

#include <algorithm>

namespace Q19::Reglas {
namespace {
bool Mayuscula(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool Cifra(char c)
{
    return c >= '0' && c <= '9';
}
bool Alfanumerico(char c)
{
    return Mayuscula(c) || Cifra(c) || (c >= 'a' && c <= 'z');
}

QByteArrayView SinBlancosFinales(QByteArrayView v)
{
    return SinBlancos(v);
}

// The schema's IBAN: country, two check digits, one to thirty letters or digits.
bool FormaIban(QByteArrayView v)
{
    // The length test comes first so that the four indexed reads stay in range. Only the shape is
    // judged here; the check digits are not computed.
    if (v.size() < 5 || v.size() > 34 || !Mayuscula(v[0]) || !Mayuscula(v[1]) || !Cifra(v[2]) || !Cifra(v[3]))
        return false;
    for (char c : v.sliced(4))
        if (!Alfanumerico(c))
            return false;
    return true;
}

void Pais(const Registro &r, Campo c, Informe &inf)
{
    const QByteArrayView v = r.campo(c);
    // A field cut short by the end of the line matches neither form and is reported, as is a
    // half-filled one such as "E ".
    if (v == QByteArrayView("  ") || (v.size() == 2 && Mayuscula(v[0]) && Mayuscula(v[1])))
        return;
    inf.Anotar(r, c, QStringLiteral("código de país «%1»: deben ser dos letras mayúsculas").arg(r.texto(c)));
}
} // namespace

void PaisAcreedor(const Registro &r, Informe &inf)
{
    Pais(r, R02::Pais, inf);
}
void PaisDeudor(const Registro &r, Informe &inf)
{
    Pais(r, R03::Pais, inf);
}

void CuentaDeudorComoIban(const Registro &r, Informe &inf)
{
    // Type "A" accounts go through the full IBAN rule.
    const QByteArrayView tipo = r.campo(R03::TipoCuenta);
    // An absent type, on a line that ends before it, does not leave here and goes on to the form
    // test.
    if (tipo.size() == 1 && tipo[0] == 'A')
        return;
    // A blank account trims to length 0 and so fails FormaIban.
    const QByteArrayView v = SinBlancosFinales(r.campo(R03::CuentaDeudor));
    if (FormaIban(v))
        return;
    inf.Anotar(r, R03::CuentaDeudor,
               QStringLiteral("cuenta del deudor «%1» (tipo «%2»): el mensaje XML solo admite un IBAN")
                   .arg(r.texto(R03::CuentaDeudor), r.texto(R03::TipoCuenta)));
}

void Proposito(const Registro &r, Informe &inf)
{
    // The code travels as it stands; XML has no place for control characters.
    const QByteArrayView v = SinBlancosFinales(r.campo(R03::Proposito));
    // Where char is signed, bytes from 0x80 up are negative; without the cast, accented letters
    // would count as control characters.
    if (std::none_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return;
    QString mostrado;
    for (char c : v)
        mostrado += static_cast<unsigned char>(c) < 0x20 ? QChar(u'?') : QChar::fromLatin1(c);
    inf.Anotar(r, R03::Proposito,
               QStringLiteral("propósito «%1»: tiene caracteres de control").arg(mostrado));
}

void SinAdeudos(const Fuente &f, Informe &inf)
{
    // Relies on the counts of a finished walk. A source with no lines is left to OrdenDeRegistros,
    // which reports it as having no records.
    if (f.adeudosContables > 0)
        return;
    if (f.lineas > 0)
        inf.AnotarFichero(QStringLiteral("la remesa no tiene ningún adeudo"));
}

Familia FamiliaEsquema()
{
    return {{
                {"02", Gravedad::Error, PaisAcreedor},
                {"03", Gravedad::Error, PaisDeudor},
                {"03", Gravedad::Error, CuentaDeudorComoIban},
                {"03", Gravedad::Error, Proposito},
            },
            {},
            {
                {Gravedad::Error, SinAdeudos},
            }};
}
} // namespace Q19::Reglas
