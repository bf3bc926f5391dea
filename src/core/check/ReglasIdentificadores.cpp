/*
 * Checks who takes part in a remittance and through which accounts: presenter and creditor
 * identifiers, creditor and debtor IBANs, and the debtor's BIC. Each rule trims its field, hands
 * it to a checker in SEPA, and turns the error code that comes back into a Spanish explanation for
 * the report. Presenter and creditor share one routine, and so do the two IBANs. A last rule
 * compares the countries of BIC and IBAN, and stays quiet where the BIC rule has already
 * complained.
 */
#include "Familias.h"
#include "sepa/Bic.h"
#include "sepa/IdAcreedor.h"
#include "sepa/Iban.h"
#include "sepa/Nif.h"
#include "sepa/SEPA.h"

#include <algorithm>

namespace Q19::Reglas {
namespace {
// Shared by presenter and creditor. An empty field is reported as missing and goes no further;
// otherwise at most one problem is reported, the one the checker names.
void IdentificadorAt02(const Registro &r, Campo c, const QString &nombre, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(c));
    if (v.isEmpty()) {
        inf.Anotar(r, c, QStringLiteral("falta el %1").arg(nombre));
        return;
    }
    const QString id = Texto(v);
    QString problema;
    switch (SEPA::ComprobarIdAcreedor(id)) {
    // The only case that can end without a finding. Characters 0-1 are the country, 2-3 the check
    // digits and 4-6 the business code, so in ES21001X1234567L the tax identifier starts at 7:
    // X1234567L. Cutting at 2 and 7 relies on the checker having refused shorter texts. For
    // countries other than Spain the part after the business code is not examined.
    case SEPA::ErrorIdAcreedor::Ninguno:
        // The check digits hold; the bank also asks for a SEPA country and, in Spain,
        // a real tax identifier after the business code.
        if (!SEPA::BuscarPaisIban(QStringView(id).first(2)))
            problema = QStringLiteral("el país %1 no está en la zona SEPA").arg(id.first(2));
        else if (id.startsWith(u"ES") && !SEPA::NifValido(QStringView(id).sliced(7)))
            problema = QStringLiteral("%1 no es un NIF, NIE ni CIF válido").arg(id.sliced(7));
        else
            return;
        break;
    case SEPA::ErrorIdAcreedor::Longitud:
        problema = QStringLiteral("incompleto");
        break;
    case SEPA::ErrorIdAcreedor::Caracteres:
        problema = QStringLiteral("caracteres no permitidos");
        break;
    case SEPA::ErrorIdAcreedor::Pais:
        problema = QStringLiteral("no empieza por el código de un país");
        break;
    case SEPA::ErrorIdAcreedor::Control:
        // The expected digits are worked out from the rest of the identifier, so that the user can
        // compare them.
        problema = QStringLiteral("dígitos de control incorrectos (deberían ser %1)")
                       .arg(SEPA::ControlIdAcreedor(id));
        break;
    }
    inf.Anotar(r, c, QStringLiteral("%1 %2: %3").arg(nombre, Mostrar(v), problema));
}

void IdPresentador(const Registro &r, Informe &inf)
{
    IdentificadorAt02(r, R01::IdPresentador, QStringLiteral("identificador del presentador"), inf);
}
void IdAcreedor(const Registro &r, Informe &inf)
{
    IdentificadorAt02(r, R02::IdAcreedor, QStringLiteral("identificador del acreedor"), inf);
}

// adeudo: a debit's account, and the text says whose.
void Iban(const Registro &r, Campo c, const char *falta, bool adeudo, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(c));
    if (v.isEmpty()) {
        inf.Anotar(r, c,
                   adeudo ? QStringLiteral("%1 %2").arg(QString::fromUtf8(falta), DelAdeudo(r))
                          : QString::fromUtf8(falta));
        return;
    }
    // The check runs on the raw bytes; text is built only for an account that fails, as most of
    // the work here is wording.
    const SEPA::ErrorIban error = SEPA::ComprobarIban(v);
    if (error == SEPA::ErrorIban::Ninguno)
        return;
    const QString iban = Texto(v);
    QString problema;
    switch (error) {
    // Not reached after the return above; it gives the value a case of its own in the switch.
    case SEPA::ErrorIban::Ninguno:
        return;
    case SEPA::ErrorIban::Caracteres:
        problema = QStringLiteral("caracteres no permitidos (solo letras mayúsculas y cifras, sin blancos)");
        break;
    case SEPA::ErrorIban::Pais:
        // A value of a single character has no two to show, and first(2) would run past its end.
        problema = QStringLiteral("el país %1 no está en la zona SEPA")
                       .arg(Mostrar(v.first(std::min<qsizetype>(2, v.size()))));
        break;
    case SEPA::ErrorIban::Longitud:
        // The country's entry is used without a null test: this case needs the checker to report a
        // wrong length only for a country that BuscarPaisIban knows.
        problema = QStringLiteral("tiene %1; en %2 deben ser %3")
                       .arg(Caracteres(iban.size()))
                       .arg(iban.first(2))
                       .arg(SEPA::BuscarPaisIban(iban.first(2))->largo);
        break;
    case SEPA::ErrorIban::Formato:
        problema = QStringLiteral("formato de cuenta incorrecto para %1").arg(iban.first(2));
        break;
    case SEPA::ErrorIban::Control:
        problema = QStringLiteral("dígitos de control incorrectos");
        break;
    case SEPA::ErrorIban::ControlNacional:
        problema = QStringLiteral("dígitos de control de la cuenta incorrectos");
        break;
    }
    const QString texto = SEPA::IbanTexto(Mostrar(v), true);
    const QString de = adeudo ? DelAdeudo(r) : QString();
    inf.Anotar(r, c,
               de.isEmpty() ? QStringLiteral("IBAN %1: %2").arg(texto, problema)
                            : QStringLiteral("IBAN %1, %2: %3").arg(de, texto, problema));
}

void CuentaAcreedor(const Registro &r, Informe &inf)
{
    Iban(r, R02::CuentaAcreedor, "falta el IBAN del acreedor", false, inf);
}

// Only a field of exactly one byte, 'A', marks the debtor's account as an IBAN. With any other
// value neither CuentaDeudor nor PaisBicIban looks at the account.
bool CuentaIban(const Registro &r)
{
    const QByteArrayView v = r.campo(R03::TipoCuenta);
    return v.size() == 1 && v[0] == 'A';
}

void CuentaDeudor(const Registro &r, Informe &inf)
{
    if (CuentaIban(r))
        Iban(r, R03::CuentaDeudor, "falta el IBAN", true, inf);
}

void Bic(const Registro &r, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(R03::Bic));
    // A debit without a BIC is accepted; only one that is filled in has to be right.
    if (v.isEmpty())
        return;
    QString problema;
    switch (SEPA::ComprobarBic(v)) {
    case SEPA::ErrorBic::Ninguno:
        return;
    case SEPA::ErrorBic::Longitud:
        problema = QStringLiteral("debe tener 8 u 11 caracteres");
        break;
    case SEPA::ErrorBic::Formato:
        problema = QStringLiteral("formato incorrecto (4 letras de entidad, 2 de país, 2 letras o cifras de "
                                  "localidad y, si acaso, 3 de sucursal, en mayúsculas)");
        break;
    case SEPA::ErrorBic::Pais:
        // Characters 4 and 5 are the country: ES in ABCDESMM. The slice needs six characters, so
        // the length must have been checked before the country.
        problema = QStringLiteral("%1 no es el código de ningún país").arg(Mostrar(v.sliced(4, 2)));
        break;
    }
    inf.Anotar(r, R03::Bic, QStringLiteral("BIC %1, %2: %3").arg(DelAdeudo(r), Mostrar(v), problema));
}

// Compares only the two country codes: BIC ABCDESMM with an account starting FR gives a finding.
// The IBAN need not be valid otherwise, but must start with two capital letters; its field is not
// trimmed, so a leading blank also ends the rule.
void PaisBicIban(const Registro &r, Informe &inf)
{
    const QByteArrayView bic = Recortado(r.campo(R03::Bic));
    const QByteArrayView iban = r.campo(R03::CuentaDeudor);
    const auto letra = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!CuentaIban(r) || bic.isEmpty() || SEPA::ComprobarBic(bic) != SEPA::ErrorBic::Ninguno ||
        iban.size() < 2 || !letra(iban[0]) || !letra(iban[1]))
        return;
    if (bic.sliced(4, 2) != iban.first(2))
        inf.Anotar(r, R03::Bic,
                   QStringLiteral("BIC %1, %2, de %3 y cuenta de %4")
                       .arg(DelAdeudo(r), Mostrar(bic), Mostrar(bic.sliced(4, 2)), Mostrar(iban.first(2))));
}

} // namespace

Familia FamiliaIdentificadores()
{
    // Each row gives the record type, the severity and the rule. The country mismatch is a
    // warning, while the other findings are errors.
    return {{
                {"01", Gravedad::Error, IdPresentador},
                {"02", Gravedad::Error, IdAcreedor},
                {"02", Gravedad::Error, CuentaAcreedor},
                {"03", Gravedad::Error, Bic},
                {"03", Gravedad::Error, CuentaDeudor},
                {"03", Gravedad::Aviso, PaisBicIban},
            },
            {},
            {}};
}
} // namespace Q19::Reglas
