// What a bank refuses in the XML message, each refusal with the smallest remittance
// that shows it and the finding it must give: file, line, field and text.
#include "ListaHallazgos.h"
#include "Registros.h"
#include "check/Comprobar.h"
#include "export/Pain008.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Sets a whole field, padding or cutting the value to its width. Leading blanks are kept, which
// the row with " A1" relies on, while the padding behind "SAL" does not show in the text its
// finding quotes.
void Poner(QByteArray &l, Q19::Campo c, const QString &v)
{
    Q19::Escribir(l, c, v.leftJustified(c.largo, u' ', true));
}

// Returns warnings as well as errors, since the test of reduced texts needs them. The file name
// given here is the one the expected findings carry, and the fixed day keeps the dates of the
// remittance from going stale.
QList<Q19::Hallazgo> Comprobar(const QByteArrayList &lineas)
{
    return Q19::ComprobarRemesa({{QStringLiteral("r.q19"), lineas}}, QDate(2026, 1, 10));
}

// One refusal and its exact finding. Here 0 means that no error is expected, and the text is
// compared whole, so a change in the wording of a message must be made in its row too.
struct Caso {
    const char *nombre;
    std::function<void(QByteArrayList &)> cambiar;
    qsizetype linea; // of the expected error (1-based); 0: no error at all
    // Compared in every row that expects an error. It is not always the field that was changed: a
    // missing address is reported at the first address line, though the row only sets the country.
    qsizetype inicio;
    const char *texto; // the finding's whole text
};

// 1:01 2:02 3:03 a1 4:03 a2 5:04 6:05 7:99
const Caso Casos[] = {
    {"mandate with an underscore",
     [](auto &l) { Poner(l[2], Q19::R03::RefMandato, QStringLiteral("MND_0003")); }, 3,
     Q19::R03::RefMandato.inicio, "referencia de mandato «MND_0003»: el carácter «_» no se admite en SEPA"},
    {"reference with an ampersand", [](auto &l) { Poner(l[3], Q19::R03::Referencia, QStringLiteral("A&1")); },
     4, Q19::R03::Referencia.inicio, "referencia del adeudo «A&1»: el carácter «&» no se admite en SEPA"},
    {"reference with two strangers",
     [](auto &l) { Poner(l[3], Q19::R03::Referencia, QStringLiteral("A_1#_")); }, 4,
     Q19::R03::Referencia.inicio,
     "referencia del adeudo «A_1#_»: los caracteres «_», «#» no se admiten en SEPA"},
    {"reference starting with a blank",
     [](auto &l) { Poner(l[3], Q19::R03::Referencia, QStringLiteral(" A1")); }, 4,
     Q19::R03::Referencia.inicio, "referencia del adeudo « A1»: empieza por un blanco"},
    {"file id with a hash", [](auto &l) { Poner(l[0], Q19::R01::IdFichero, QStringLiteral("FICH#1")); }, 1,
     Q19::R01::IdFichero.inicio, "identificador del fichero «FICH#1»: el carácter «#» no se admite en SEPA"},
    {"debtor id with an accent",
     [](auto &l) {
         // The type goes in with the id. Without it the finding would be the missing type, at
         // another field, as the row of an id without a type shows.
         Poner(l[2], Q19::R03::TipoId, QStringLiteral("2"));
         Poner(l[2], Q19::R03::IdDeudor, QStringLiteral("PEÑA1"));
     },
     3, Q19::R03::IdDeudor.inicio, "identificación del deudor «PEÑA1»: el carácter «Ñ» no se admite en SEPA"},
    {"blank presenter name", [](auto &l) { Poner(l[0], Q19::R01::NombrePresentador, QString()); }, 1,
     Q19::R01::NombrePresentador.inicio, "falta el nombre del presentador"},
    {"presenter name of signs only",
     [](auto &l) { Poner(l[0], Q19::R01::NombrePresentador, QStringLiteral("<*>")); }, 1,
     Q19::R01::NombrePresentador.inicio, "falta el nombre del presentador"},
    {"blank creditor name", [](auto &l) { Poner(l[1], Q19::R02::NombreAcreedor, QString()); }, 2,
     Q19::R02::NombreAcreedor.inicio, "falta el nombre del acreedor"},
    {"purpose in lower case", [](auto &l) { Poner(l[2], Q19::R03::Proposito, QStringLiteral("ab")); }, 3,
     Q19::R03::Proposito.inicio, "propósito «ab»: deben ser cuatro letras mayúsculas"},
    {"purpose of signs", [](auto &l) { Poner(l[2], Q19::R03::Proposito, QStringLiteral("<&>")); }, 3,
     Q19::R03::Proposito.inicio, "propósito «<&>»: deben ser cuatro letras mayúsculas"},
    {"category of three letters", [](auto &l) { Poner(l[2], Q19::R03::Categoria, QStringLiteral("SAL")); }, 3,
     Q19::R03::Categoria.inicio, "categoría «SAL»: deben ser cuatro letras mayúsculas"},
    {"reference with a leading slash",
     [](auto &l) { Poner(l[2], Q19::R03::Referencia, QStringLiteral("/A1")); }, 3,
     Q19::R03::Referencia.inicio,
     "referencia del adeudo «/A1»: no puede empezar ni acabar por «/» ni llevar «//»"},
    {"reference with a trailing slash",
     [](auto &l) { Poner(l[2], Q19::R03::Referencia, QStringLiteral("A1/")); }, 3,
     Q19::R03::Referencia.inicio,
     "referencia del adeudo «A1/»: no puede empezar ni acabar por «/» ni llevar «//»"},
    {"mandate with a double slash",
     [](auto &l) { Poner(l[2], Q19::R03::RefMandato, QStringLiteral("M//1")); }, 3,
     Q19::R03::RefMandato.inicio,
     "referencia de mandato «M//1»: no puede empezar ni acabar por «/» ni llevar «//»"},
    {"BIC the schema refuses", [](auto &l) { Poner(l[2], Q19::R03::Bic, QStringLiteral("CAIXES0BXXX")); }, 3,
     Q19::R03::Bic.inicio,
     "BIC CAIXES0BXXX: los bancos no lo admiten (el código de localidad no puede empezar por 0 ni por 1, ni "
     "tener "
     "O como segundo carácter)"},
    {"bad IBAN check digits, blank account type",
     [](auto &l) {
         // A blank type does not excuse the check digits. For this account the number with 00 in
         // their place leaves 19 modulo 97, and 98 - 19 = 79, so ES79 would be right and ES80 is
         // off by one.
         Poner(l[2], Q19::R03::TipoCuenta, QString());
         Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES8021000813610123456789"));
     },
     3, Q19::R03::CuentaDeudor.inicio, "IBAN ES80 2100 0813 6101 2345 6789: dígitos de control incorrectos"},
    {"debtor in Switzerland without an address",
     [](auto &l) { Poner(l[3], Q19::R03::Pais, QStringLiteral("CH")); }, 4, Q19::R03::Direccion1.inicio,
     "deudor «DEUDOR DE PRUEBA» de CH: su dirección es obligatoria, con país y una línea de código postal y "
     "población"},
    {"debtor in Switzerland with its town",
     [](auto &l) {
         // The same country as in the row before, now with a line of postal code and town: that
         // line alone is enough to lift the error.
         Poner(l[3], Q19::R03::Pais, QStringLiteral("CH"));
         Poner(l[3], Q19::R03::Direccion2, QStringLiteral("8001 ZURICH"));
     },
     0, 0, ""},
    {"debtor id without a type",
     [](auto &l) { Poner(l[2], Q19::R03::IdDeudor, QStringLiteral("B12345678")); }, 3,
     Q19::R03::TipoId.inicio,
     "identificación del deudor «B12345678»: falta su tipo, 1 (organización) o 2 (persona)"},
    {"debtor id of a third type",
     [](auto &l) {
         // The id itself is acceptable, so the finding points at the type and quotes the value
         // found there.
         Poner(l[2], Q19::R03::TipoId, QStringLiteral("3"));
         Poner(l[2], Q19::R03::IdDeudor, QStringLiteral("B12345678"));
     },
     3, Q19::R03::TipoId.inicio,
     "tipo de identificación del deudor «3»: debe ser 1 (organización) o 2 (persona)"},
    {"debtor id of an organisation",
     [](auto &l) {
         // With a valid type, both the id and the second id field may be filled without an error.
         Poner(l[2], Q19::R03::TipoId, QStringLiteral("1"));
         Poner(l[2], Q19::R03::IdDeudor, QStringLiteral("B12345678"));
         Poner(l[2], Q19::R03::IdDeudor2, QStringLiteral("CLIENTE-7"));
     },
     0, 0, ""},
    {"a town too long for the message",
     [](auto &l) { Poner(l[2], Q19::R03::Direccion2, QStringLiteral("26001 ") + QString(40, u'T')); }, 3,
     Q19::R03::Direccion1.inicio,
     "dirección del deudor: la población «TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT» pasa "
     "de 35 caracteres"},
};
} // namespace

TEST(ReglasXml, EachRefusalNamesItsLineFieldAndCharacter)
{
    // The unchanged remittance must have no errors, so that whatever a case shows comes from its
    // change.
    EXPECT_EQ(Q19::ContarErrores(Comprobar(RemesaSimple({1500, 1500}, QStringLiteral("a")))), 0);
    for (const Caso &c : Casos) {
        // Adds the case's name to any failure inside the loop, as the expectations below print
        // only the findings.
        SCOPED_TRACE(c.nombre);
        QByteArrayList l = RemesaSimple({1500, 1500}, QStringLiteral("a"));
        c.cambiar(l);
        QList<Q19::Hallazgo> errores;
        // Warnings are left aside: a row that expects no error may still give some.
        for (const Q19::Hallazgo &h : Comprobar(l))
            if (h.gravedad == Q19::Gravedad::Error)
                errores.append(h);
        // For these rows the list must be empty, not merely lack one finding: any error at all
        // fails them.
        if (c.linea == 0) {
            EXPECT_TRUE(errores.isEmpty()) << Listar(errores);
            continue;
        }
        // File, line, field and text must all match in a single finding. Further errors beside it
        // are allowed, since one change may break more than one rule.
        const bool hallado = std::any_of(errores.begin(), errores.end(), [&](const Q19::Hallazgo &h) {
            return h.fichero == u"r.q19" && h.linea == c.linea && h.campo.inicio == c.inicio &&
                   h.texto == QString::fromUtf8(c.texto);
        });
        EXPECT_TRUE(hallado) << Listar(errores);
    }
}

// Three texts in three records, each with a different character to reduce: Ñ becomes N, & becomes
// Y and º a blank, so "PEREZ & HIJOS" would go out as "PEREZ Y HIJOS".
TEST(ReglasXml, TheWindowIsToldEveryTextTheExportReduces)
{
    QByteArrayList l = RemesaSimple({1500, 1500}, QStringLiteral("a"));
    Poner(l[2], Q19::R03::NombreDeudor, QStringLiteral("PEREZ & HIJOS"));
    Poner(l[3], Q19::R03::Concepto, QStringLiteral("CUOTA Nº 3"));
    // Changed last but expected first below: the message follows the lines of the file, 2, 3 and
    // 4, not the order of these calls.
    Poner(l[1], Q19::R02::NombreAcreedor, QStringLiteral("ACADEMIA MUÑOZ"));
    const QList<Q19::Hallazgo> h = Comprobar(l);
    // A text that can be reduced earns a warning and not an error, so it does not count against
    // the remittance.
    EXPECT_EQ(Q19::ContarErrores(h), 0) << Listar(h);
    // The message joins its heading and one entry for each text with semicolons, so three texts
    // give four parts. None of the texts used here holds a semicolon, which would add a part and
    // break the count.
    const QStringList m = Q19::MensajeTextosReducidos(h).split(u';');
    ASSERT_EQ(m.size(), 4) << m.join(u'\n').toStdString();
    EXPECT_EQ(
        m[0],
        QStringLiteral(
            "3 textos llevan caracteres que SEPA no admite y se exportarán con ellos reducidos (Ñ a N, & "
            "a Y, los demás signos a un blanco):"));
    // Only the start of each entry is compared: file, line, severity and field, enough to prove
    // which text is meant.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("r.q19:2: aviso: nombre del acreedor"))) << m[1].toStdString();
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("r.q19:3: aviso: nombre del deudor"))) << m[2].toStdString();
    EXPECT_TRUE(m[3].startsWith(QStringLiteral("r.q19:4: aviso: concepto"))) << m[3].toStdString();
    // With nothing to reduce there is no message at all, not even a heading with a count of 0.
    EXPECT_EQ(Q19::MensajeTextosReducidos(Comprobar(RemesaSimple({1500}))), QString());
}
