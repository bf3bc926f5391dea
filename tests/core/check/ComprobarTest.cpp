// The remittance check: one small fixture per rule, with the line, severity and field
// it must point at, and the order and counting of findings.
#include "ListaHallazgos.h"
#include "Registros.h"
#include "check/Comprobar.h"
#include "support/Cp1252.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

using namespace Fixtura;
using Q19::Gravedad;

namespace {
// Today is pinned so that date rules give the same result on whatever day the tests run. It falls
// five days before the 15 January collection date of the base remittance, which keeps the
// "anterior a hoy" warning quiet. It must stay above Casos: the rows copy it as their default day,
// and objects in one source file are initialised in the order they are written.
const QDate Hoy(2026, 1, 10);

// Runs the check over a single source, so line numbers in the findings are positions in the list
// passed in, counted from 1. The name r.q19 given here is the one that EachRuleFindsItsFault and
// the TextoHallazgo comparison expect back.
QList<Q19::Hallazgo> Comprobar(const QByteArrayList &lineas, const QDate &hoy = Hoy)
{
    return Q19::ComprobarRemesa({{QStringLiteral("r.q19"), lineas}}, hoy);
}

// 1:01 2:02 3:03 a1 4:03 a2 5:04 6:05 7:99, both debits of 15,00.
QByteArrayList Base()
{
    // The prefix "a" yields references a1 and a2 and mandates M-a1 and M-a2, which many expected
    // messages quote. Both amounts are equal on purpose: giving the second debit the mandate M-a1
    // is then enough to raise the repeated mandate and amount warning.
    return RemesaSimple({1500, 1500}, QStringLiteral("a"));
}

// Overwrites one whole field of a record in place. The value is padded with blanks on the right,
// or cut, to exactly the field's width, so nothing of the old value survives, the neighbouring
// fields are untouched and an empty string blanks the field.
void Poner(QByteArray &l, Q19::Campo c, const QString &v)
{
    // The padded string is a temporary that lives until the end of this full expression, so the
    // view stays valid during the call. Keeping the view in a variable first would leave it
    // dangling.
    Q19::Escribir(l, c, QStringView(v.leftJustified(c.largo, u' ', true)));
}
// Latin-1 turns each byte into exactly one character, so padding to the field's width counts bytes
// and characters alike.
void Poner(QByteArray &l, Q19::Campo c, const QByteArray &v)
{
    Poner(l, c, QString::fromLatin1(v));
}

// Another creditor for the whole remittance: its 02 and the totals that name it.
void Acreedor(QByteArrayList &l, const char *id)
{
    Poner(l[1], Q19::R02::IdAcreedor, QString::fromLatin1(id));
    Poner(l[4], Q19::R04::IdAcreedor, QString::fromLatin1(id));
    Poner(l[5], Q19::R05::IdAcreedor, QString::fromLatin1(id));
}

// One fault and the finding it must cause. The test applies the change to a fresh base remittance,
// checks it with the row's own date, and looks for a finding that agrees in line, severity, field
// start and part of the text.
struct Caso {
    const char *nombre;
    // Edits the lines in place and may add or remove some, so later lines can shift.
    std::function<void(QByteArrayList &)> cambiar;
    qsizetype linea;
    Gravedad gravedad;
    // Field starts count from 1, like the record layout, which is what leaves 0 free to mean that
    // the start is not compared.
    qsizetype inicio;         // the field's start; 0 for the whole record or any field
    const char *texto;        // part of the message
    bool soloEsaLinea = true; // no finding elsewhere (false where totals follow)
    // Rows that depend on today's date override this; the others take the common day.
    QDate hoy = Hoy;
};

// Row order has no effect, since no change carries over to the next row. Expected totals follow
// from the base: two debits of 15,00 make 30,00, so a 04 of 3001 cents is one cent off, and seven
// lines make a 99 that says 6 wrong. The German accounts with control 00, 01 and 99 do leave
// remainder 1 when divided by 97, but valid control digits run from 02 to 98, so the remainder
// alone would let them through.
const Caso Casos[] = {
    // structure
    {"primero no es 01", [](QByteArrayList &l) { l.removeFirst(); }, 1, Gravedad::Error, 1,
     "el primer registro debe ser de tipo 01", false},
    {"último no es 99", [](QByteArrayList &l) { l.removeLast(); }, 6, Gravedad::Error, 1,
     "el último registro debe ser de tipo 99"},
    {"adeudo antes del 02", [](QByteArrayList &l) { l.swapItemsAt(1, 2); }, 2, Gravedad::Error, 0,
     "adeudo fuera de un grupo", false},
    {"falta el 04", [](QByteArrayList &l) { l.removeAt(4); }, 5, Gravedad::Error, 0,
     "falta el registro 04 que cierra el grupo de la línea 2", false},
    {"falta el 05", [](QByteArrayList &l) { l.removeAt(5); }, 6, Gravedad::Error, 0,
     "falta el registro 05 que cierra el acreedor de la línea 2", false},
    {"registro tras el 99", [](QByteArrayList &l) { l.append(Registro05().bytes()); }, 8, Gravedad::Error, 0,
     "después del total general de la línea 7"},
    {"tipo desconocido", [](QByteArrayList &l) { l.insert(4, Q19::A600(QByteArray("07"))); }, 5,
     Gravedad::Error, 1, "tipo de registro desconocido: 07"},
    {"línea vacía", [](QByteArrayList &l) { l.insert(2, QByteArray()); }, 3, Gravedad::Error, 0, "línea vacía"},
    {"línea corta", [](QByteArrayList &l) { l[2].truncate(300); }, 3, Gravedad::Error, 0,
     "el registro tiene 300 caracteres"},
    {"línea de un carácter", [](QByteArrayList &l) { l.insert(6, QByteArray("0")); }, 7, Gravedad::Error, 0,
     "el registro tiene 1 carácter; debe tener 600"},
    // each total names the creditor and date of what it closes; a debit stays before its 04
    {"04 de otro acreedor", [](QByteArrayList &l) { Poner(l[4], Q19::R04::IdAcreedor, QStringLiteral("ES02000B26547315")); },
     5, Gravedad::Error, Q19::R04::IdAcreedor.inicio,
     "identificador del acreedor del total 04 ES02000B26547315 distinto del de su grupo, ES11000B12345674 (línea 2)"},
    {"04 de otra fecha", [](QByteArrayList &l) { Poner(l[4], Q19::R04::FechaCobro, QStringLiteral("20260120")); }, 5,
     Gravedad::Error, Q19::R04::FechaCobro.inicio, "fecha de cobro del total 04 20/01/2026 distinta de la de su grupo, 15/01/2026"},
    {"05 de otro acreedor", [](QByteArrayList &l) { Poner(l[5], Q19::R05::IdAcreedor, QStringLiteral("ES02000B26547315")); },
     6, Gravedad::Error, Q19::R05::IdAcreedor.inicio,
     "identificador del acreedor del total 05 ES02000B26547315 distinto del acreedor que cierra, ES11000B12345674 (línea 2)"},
    {"adeudo tras su 04", [](QByteArrayList &l) { l.swapItemsAt(3, 4); }, 5, Gravedad::Error, 0,
     "adeudo después del registro 04 que cierra su grupo (línea 4)", false},
    // edition and data code of every header and debit
    {"marca de edición del 01", [](QByteArrayList &l) { Poner(l[0], Q19::Edicion, QStringLiteral("19154")); }, 1,
     Gravedad::Error, Q19::Edicion.inicio, "marca de edición «19154» del registro 01: debe ser 19143"},
    {"marca de edición del 02", [](QByteArrayList &l) { Poner(l[1], Q19::Edicion, QStringLiteral("1914")); }, 2,
     Gravedad::Error, Q19::Edicion.inicio, "marca de edición «1914» del registro 02: debe ser 19143"},
    {"marca de edición del 03", [](QByteArrayList &l) { Poner(l[3], Q19::Edicion, QStringLiteral("19144")); }, 4,
     Gravedad::Error, Q19::Edicion.inicio, "marca de edición «19144» del registro 03: debe ser 19143"},
    {"código de dato del 01", [](QByteArrayList &l) { Poner(l[0], Q19::CodigoDato, QStringLiteral("002")); }, 1,
     Gravedad::Error, Q19::CodigoDato.inicio, "código de dato «002» del registro 01: debe ser 001"},
    {"código de dato del 02", [](QByteArrayList &l) { Poner(l[1], Q19::CodigoDato, QStringLiteral("   ")); }, 2,
     Gravedad::Error, Q19::CodigoDato.inicio, "código de dato «» del registro 02: debe ser 002"},
    {"código de dato del 03", [](QByteArrayList &l) { Poner(l[2], Q19::CodigoDato, QStringLiteral("004")); }, 3,
     Gravedad::Error, Q19::CodigoDato.inicio, "código de dato «004» del registro 03: debe ser 003", false},
    // totals
    {"importe del 04", [](QByteArrayList &l) { Poner(l[4], Q19::R04::Importe, Q19::Ceros(3001, 17)); }, 5,
     Gravedad::Error, Q19::R04::Importe.inicio, "importe del total 04: 30,01; los registros de su grupo dan 30,00"},
    {"adeudos del 05", [](QByteArrayList &l) { Poner(l[5], Q19::R05::Adeudos, Q19::Ceros(3, 8)); }, 6,
     Gravedad::Error, Q19::R05::Adeudos.inicio, "número de adeudos del total 05: 3"},
    {"registros del 99", [](QByteArrayList &l) { Poner(l[6], Q19::R99::Registros, Q19::Ceros(6, 10)); }, 7,
     Gravedad::Error, Q19::R99::Registros.inicio, "número de registros del total 99: 6; los registros del fichero dan 7"},
    {"total no numérico", [](QByteArrayList &l) { Poner(l[6], Q19::R99::Importe, QStringLiteral("ABC")); }, 7,
     Gravedad::Error, Q19::R99::Importe.inicio, "no es un número"},
    // identifiers
    {"presentador", [](QByteArrayList &l) { Poner(l[0], Q19::R01::IdPresentador, QStringLiteral("ES98000B12345678")); },
     1, Gravedad::Error, Q19::R01::IdPresentador.inicio,
     "identificador del presentador ES98000B12345678: dígitos de control incorrectos (deberían ser 97)"},
    {"acreedor", [](QByteArrayList &l) { Acreedor(l, "ES97000B12345679"); }, 2,
     Gravedad::Error, Q19::R02::IdAcreedor.inicio, "identificador del acreedor ES97000B12345679"},
    {"acreedor en blanco", [](QByteArrayList &l) { Poner(l[1], Q19::R02::IdAcreedor, QString()); }, 2,
     Gravedad::Error, Q19::R02::IdAcreedor.inicio, "falta el identificador del acreedor", false},
    {"acreedor fuera de SEPA", [](QByteArrayList &l) { Acreedor(l, "US49000123456789"); }, 2, Gravedad::Error,
     Q19::R02::IdAcreedor.inicio, "identificador del acreedor US49000123456789: el país US no está en la zona SEPA"},
    {"acreedor con un CIF falso", [](QByteArrayList &l) { Acreedor(l, "ES97000B12345678"); }, 2, Gravedad::Error,
     Q19::R02::IdAcreedor.inicio, "identificador del acreedor ES97000B12345678: B12345678 no es un NIF, NIE ni CIF válido"},
    {"presentador con un NIE falso", [](QByteArrayList &l) { Poner(l[0], Q19::R01::IdPresentador, QStringLiteral("ES86000X1234567K")); },
     1, Gravedad::Error, Q19::R01::IdPresentador.inicio, "X1234567K no es un NIF, NIE ni CIF válido"},
    // dates
    {"creación imposible", [](QByteArrayList &l) { Poner(l[0], Q19::R01::FechaCreacion, QStringLiteral("20260230")); },
     1, Gravedad::Error, Q19::R01::FechaCreacion.inicio, "fecha de creación 20260230: no es una fecha válida"},
    {"cobro antes de la creación",
     [](QByteArrayList &l) {
         // 9 January is one day before the file's creation date. The row sets today to 1 January
         // because, with the usual 10 January, this date would be in the past as well and two
         // rules would apply to the same field.
         Poner(l[1], Q19::R02::FechaCobro, QStringLiteral("20260109"));
         Poner(l[4], Q19::R04::FechaCobro, QStringLiteral("20260109"));
     },
     2, Gravedad::Error, Q19::R02::FechaCobro.inicio,
     "fecha de cobro 09/01/2026 anterior a la fecha de creación 10/01/2026", true, QDate(2026, 1, 1)},
    {"firma después del cobro", [](QByteArrayList &l) { Poner(l[2], Q19::R03::FechaFirma, QStringLiteral("20260116")); },
     3, Gravedad::Error, Q19::R03::FechaFirma.inicio,
     "fecha de firma del mandato del adeudo a1 (DEUDOR DE PRUEBA), 16/01/2026: posterior a la fecha de cobro 15/01/2026"},
    {"firma imposible", [](QByteArrayList &l) { Poner(l[2], Q19::R03::FechaFirma, QStringLiteral("20251301")); }, 3,
     Gravedad::Error, Q19::R03::FechaFirma.inicio, "no es una fecha válida"},
    {"cobro pasado", [](QByteArrayList &) {}, 2, Gravedad::Aviso, Q19::R02::FechaCobro.inicio,
     "fecha de cobro 15/01/2026 anterior a hoy (20/01/2026)", true, QDate(2026, 1, 20)},
    // IBANs
    {"IBAN del acreedor", [](QByteArrayList &l) { Poner(l[1], Q19::R02::CuentaAcreedor, QStringLiteral("ES9121000418450200051331")); },
     2, Gravedad::Error, Q19::R02::CuentaAcreedor.inicio, "IBAN ES91 2100 0418 4502 0005 1331: dígitos de control incorrectos"},
    {"IBAN con CCC mal", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES7821000813000123456789")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "dígitos de control de la cuenta incorrectos"},
    {"IBAN corto", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES79210008136101234567")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "tiene 22 caracteres; en ES deben ser 24"},
    {"IBAN fuera de SEPA", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("BR1500000000000010932840814P2")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "el país BR no está en la zona SEPA"},
    {"IBAN con blancos", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES79 2100 0813 6101 2345 6789")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "caracteres no permitidos"},
    {"IBAN del deudor en blanco", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QString()); }, 3,
     Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "falta el IBAN del adeudo a1 (DEUDOR DE PRUEBA)"},
    {"IBAN con control 00", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("DE00939072836715422522")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio,
     "IBAN del adeudo a1 (DEUDOR DE PRUEBA), DE00 9390 7283 6715 4225 22: dígitos de control incorrectos"},
    {"IBAN con control 01", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("DE01706146338969400272")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "DE01 7061 4633 8969 4002 72: dígitos de control incorrectos"},
    {"IBAN con control 99", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("DE99802128761055404705")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "DE99 8021 2876 1055 4047 05: dígitos de control incorrectos"},
    {"IBAN belga con la cuenta mal", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("BE81000123456749")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "BE81 0001 2345 6749: dígitos de control de la cuenta incorrectos"},
    {"IBAN noruego con la cuenta mal", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("NO6686011117948")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "dígitos de control de la cuenta incorrectos"},
    {"IBAN montenegrino con la cuenta mal", [](QByteArrayList &l) { Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ME95505000012345678952")); },
     3, Gravedad::Error, Q19::R03::CuentaDeudor.inicio, "dígitos de control de la cuenta incorrectos"},
    // BIC
    {"BIC de 6", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Bic, QStringLiteral("CAIXES")); }, 3, Gravedad::Error,
     Q19::R03::Bic.inicio, "BIC del adeudo a1 (DEUDOR DE PRUEBA), CAIXES: debe tener 8 u 11 caracteres"},
    {"BIC de ningún país", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Bic, QStringLiteral("CAIXXXBBXXX")); }, 3,
     Gravedad::Error, Q19::R03::Bic.inicio, "BIC del adeudo a1 (DEUDOR DE PRUEBA), CAIXXXBBXXX: XX no es el código de ningún país"},
    {"BIC en minúsculas", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Bic, QStringLiteral("caixesbbxxx")); }, 3,
     Gravedad::Error, Q19::R03::Bic.inicio, "caixesbbxxx: formato incorrecto"},
    {"BIC de otro país", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Bic, QStringLiteral("BNPAFRPP")); }, 3,
     Gravedad::Aviso, Q19::R03::Bic.inicio, "BIC del adeudo a1 (DEUDOR DE PRUEBA), BNPAFRPP, de FR y cuenta de ES"},
    // amount, sequence, blanks
    {"importe cero",
     [](QByteArrayList &l) {
         // The eleven digits are well formed, so the rule under test is the one on the value, not
         // the one on the characters.
         Poner(l[2], Q19::R03::Importe, Q19::Ceros(0, 11));
         Poner(l[3], Q19::R03::Importe, Q19::Ceros(3000, 11));
     },
     3, Gravedad::Error, Q19::R03::Importe.inicio, "importe del adeudo a1 (DEUDOR DE PRUEBA), 0,00: debe ser mayor que cero"},
    {"importe con letras", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Importe, QStringLiteral("0000000150X")); }, 3,
     Gravedad::Error, Q19::R03::Importe.inicio, "«0000000150X»: deben ser once cifras", false},
    {"importe negativo", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Importe, QStringLiteral("-0000004500")); }, 3,
     Gravedad::Error, Q19::R03::Importe.inicio, "importe del adeudo a1 (DEUDOR DE PRUEBA), «-0000004500»: lleva signo", false},
    {"importe con más", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Importe, QStringLiteral("+0000005000")); }, 3,
     Gravedad::Error, Q19::R03::Importe.inicio, "«+0000005000»: lleva signo; deben ser once cifras", false},
    {"importe con blancos", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Importe, QStringLiteral("     1500")); }, 3,
     Gravedad::Error, Q19::R03::Importe.inicio, "«     1500»: tiene blancos; deben ser once cifras", false},
    {"secuencia", [](QByteArrayList &l) { Poner(l[2], Q19::R03::TipoSecuencia, QStringLiteral("RCUX")); }, 3,
     Gravedad::Error, Q19::R03::TipoSecuencia.inicio, "tipo de secuencia del adeudo a1 (DEUDOR DE PRUEBA), «RCUX»"},
    {"sin referencia", [](QByteArrayList &l) { Poner(l[2], Q19::R03::Referencia, QString()); }, 3, Gravedad::Error,
     Q19::R03::Referencia.inicio, "falta la referencia del adeudo de DEUDOR DE PRUEBA"},
    {"sin mandato", [](QByteArrayList &l) { Poner(l[2], Q19::R03::RefMandato, QString()); }, 3, Gravedad::Error,
     Q19::R03::RefMandato.inicio, "falta la referencia del mandato del adeudo a1 (DEUDOR DE PRUEBA)"},
    {"sin nombre", [](QByteArrayList &l) { Poner(l[2], Q19::R03::NombreDeudor, QString()); }, 3, Gravedad::Error,
     Q19::R03::NombreDeudor.inicio, "falta el nombre del deudor del adeudo a1"},
    // repeats
    {"referencia repetida", [](QByteArrayList &l) { Poner(l[3], Q19::R03::Referencia, QStringLiteral("a1")); }, 4,
     Gravedad::Error, Q19::R03::Referencia.inicio, "referencia del adeudo a1 (DEUDOR DE PRUEBA) repetida (ya en la línea 3)"},
    {"mandato e importe repetidos", [](QByteArrayList &l) { Poner(l[3], Q19::R03::RefMandato, QStringLiteral("M-a1")); },
     4, Gravedad::Aviso, Q19::R03::RefMandato.inicio,
     "mandato M-a1 del adeudo a2 (DEUDOR DE PRUEBA) con el mismo importe que en la línea 3"},
    // text outside the SEPA set
    {"caracteres no SEPA", [](QByteArrayList &l) { Poner(l[2], Q19::R03::NombreDeudor, QStringLiteral("MUÑOZ PEÑA & HIJOS")); },
     3, Gravedad::Aviso, Q19::R03::NombreDeudor.inicio,
     "nombre del deudor del adeudo a1, MUÑOZ PEÑA & HIJOS: caracteres fuera del juego SEPA: Ñ &"},
    {"concepto no SEPA", [](QByteArrayList &l) { Poner(l[3], Q19::R03::Concepto, QStringLiteral("CUOTA #2")); }, 4,
     Gravedad::Aviso, Q19::R03::Concepto.inicio,
     "concepto del adeudo a2 (DEUDOR DE PRUEBA), CUOTA #2: caracteres fuera del juego SEPA: #"},
};

// The ground for the other tests: because the base gives no findings, whatever they see must come
// from their own change.
TEST(ComprobarRemesa, ACleanRemittanceHasNoFindings)
{
    // The text after << is evaluated only when the expectation fails, so the second check of the
    // same lines costs nothing in a passing run.
    EXPECT_TRUE(Comprobar(Base()).isEmpty()) << Listar(Comprobar(Base()));
    // An account of another type has no IBAN check digits to check; the XML message
    // still needs the form of an IBAN (an account left blank is a finding there).
    QByteArrayList l = Base();
    // The account type and the account are changed on the same debit, because it is the type that
    // decides which checks the account gets.
    Poner(l[2], Q19::R03::TipoCuenta, QStringLiteral("B"));
    // As an IBAN this would be wrong twice over, with 12 characters where ES needs 24 and control
    // digits 00. An empty result therefore shows that the other account type really switches those
    // checks off.
    Poner(l[2], Q19::R03::CuentaDeudor, QStringLiteral("ES0012345678"));
    EXPECT_TRUE(Comprobar(l).isEmpty()) << Listar(Comprobar(l));
}

// Takes each row through the same three steps: the expected finding is there, no other line is
// blamed where the row forbids it, and the findings carry the source's name.
TEST(ComprobarRemesa, EachRuleFindsItsFault)
{
    for (const Caso &c : Casos) {
        // A new copy for each row, so that a change never meets the leftovers of an earlier one.
        QByteArrayList l = Base();
        c.cambiar(l);
        const QList<Q19::Hallazgo> h = Comprobar(l, c.hoy);
        // The messages hold accents and « » and the source text is UTF-8, hence fromUtf8; reading
        // them as Latin-1 would match nothing beyond plain ASCII.
        const auto es = [&](const Q19::Hallazgo &x) {
            return x.linea == c.linea && x.gravedad == c.gravedad &&
                   (c.inicio == 0 || x.campo.inicio == c.inicio) &&
                   x.texto.contains(QString::fromUtf8(c.texto));
        };
        // A search rather than a look at the first finding, because one fault can have several
        // consequences and the expected one need not sort first.
        EXPECT_TRUE(std::any_of(h.cbegin(), h.cend(), es)) << c.nombre << ":\n" << Listar(h);
        if (c.soloEsaLinea) {
            // More than one finding on the expected line is accepted; what fails the row is a
            // finding on some other line.
            for (const Q19::Hallazgo &x : h)
                EXPECT_EQ(x.linea, c.linea) << c.nombre << ":\n" << Listar(h);
        }
        // Applied to the side findings too, also in rows that allow them on other lines.
        for (const Q19::Hallazgo &x : h)
            EXPECT_EQ(x.fichero, QStringLiteral("r.q19")) << c.nombre;
    }
}

TEST(ComprobarRemesa, TypeAndFieldOfAFinding)
{
    QByteArrayList l = Base();
    // Four letters fill the field completely, so the value is quoted in full and no width or blank
    // rule comes into play.
    Poner(l[2], Q19::R03::TipoSecuencia, QStringLiteral("XXXX"));
    const QList<Q19::Hallazgo> h = Comprobar(l);
    // ASSERT leaves the test at this point. With EXPECT, an empty list would go on to h[0] and
    // read out of range.
    ASSERT_EQ(h.size(), 1) << Listar(h);
    EXPECT_EQ(h[0].tipo, QStringLiteral("03"));
    EXPECT_EQ(h[0].campo.inicio, Q19::R03::TipoSecuencia.inicio);
    EXPECT_EQ(h[0].campo.largo, Q19::R03::TipoSecuencia.largo);
    EXPECT_EQ(h[0].nombreCampo, QStringLiteral("Tipo secuencia"));
    // The one-line form is file, line, severity and message joined by colons, so changing any
    // separator or the severity word shows here.
    EXPECT_EQ(Q19::TextoHallazgo(h[0]),
              QStringLiteral("r.q19:3: error: tipo de secuencia del adeudo a1 (DEUDOR DE "
                             "PRUEBA), «XXXX»: debe ser FRST, RCUR, OOFF o FNAL"));
}

// Several creditors and collection dates in one file are the format's own shape, not
// findings; a creditor that changes without its "05" in between is a structure error.
TEST(ComprobarRemesa, SeveralGroupsAndCreditorsInOneFile)
{
    // With a single debit the list is 01, 02, 03, 04, 05, 99. Only the first four are taken, since
    // the 05 and 99 have to be written anew for the larger file.
    const QByteArrayList a = RemesaSimple({1500}, QStringLiteral("a"));
    QByteArrayList l{a[0], a[1], a[2], a[3]};
    const QString otraFecha = QStringLiteral("20260120");
    // Same creditor, new collection date: a second group opens right after the first one's 04,
    // with no 05 between them.
    l.append(Registro02().fechaCobro(otraFecha));
    l.append(Registro03().referencia(QStringLiteral("b1")).mandato(QStringLiteral("M-b1")).importe(700));
    // A 04 counts the records of its group, itself included: 02, 03 and 04 make 3.
    l.append(Registro04().fechaCobro(otraFecha).importe(700).adeudos(1).registros(3));
    // The 05 covers both groups and itself: 3 + 3 + 1 = 7 records, and 1500 + 700 = 2200 cents.
    l.append(Registro05().importe(2200).adeudos(2).registros(7));
    // The 99 adds the 01 and itself to what the 05 closes: 7 + 2 = 9, the number of lines in the
    // file.
    l.append(Registro99().importe(2200).adeudos(2).registros(9));
    EXPECT_TRUE(Comprobar(l).isEmpty()) << Listar(Comprobar(l));

    // The second group another creditor's, in a block of its own.
    const QString otro = QStringLiteral("ES02000B26547315");
    QByteArrayList dos{a[0], a[1], a[2], a[3]};
    // The first creditor is now closed on its own, with three records of its group plus this 05,
    // before the next 02 names somebody else.
    dos.append(Registro05().importe(1500).adeudos(1).registros(4));
    dos.append(Registro02().acreedor(otro));
    dos.append(Registro03().referencia(QStringLiteral("b1")).mandato(QStringLiteral("M-b1")).importe(700));
    // Creditor and date must both agree with the 02 just above, or this total would raise findings
    // of its own.
    dos.append(Registro04()
                   .acreedor(otro)
                   .fechaCobro(QStringLiteral("20260115"))
                   .importe(700)
                   .adeudos(1)
                   .registros(3));
    // Names the second creditor and counts just that block, 3 + 1 = 4; nothing of the first block
    // is carried over.
    dos.append(Registro05().acreedor(otro).importe(700).adeudos(1).registros(4));
    // Two blocks of 4 records plus the 01 and the 99 give 10.
    dos.append(Registro99().importe(2200).adeudos(2).registros(10));
    EXPECT_TRUE(Comprobar(dos).isEmpty()) << Listar(Comprobar(dos));

    // Without the first block's "05".
    dos.removeAt(4);
    // One line has gone, so the 99 is brought down from 10 to 9; a wrong count there would be a
    // second, unrelated fault.
    Poner(dos.last(), Q19::R99::Registros, Q19::Ceros(9, 10));
    const QList<Q19::Hallazgo> h = Comprobar(dos);
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h[0].linea, 5) << Listar(h);
    EXPECT_TRUE(
        h[0].texto.contains(QStringLiteral("falta el registro 05 que cierra el acreedor de la línea 2")))
        << Listar(h);
}

// A DOS end-of-file mark after the last record, on a line of its own or right after
// the record's bytes, is no finding; anywhere else it is.
TEST(ComprobarRemesa, DosEndOfFileMarkAfterTheLastRecord)
{
    QByteArrayList l = Base();
    // The file now has eight lines while its 99 still says 7 records, so a clean result also
    // proves that the mark is left out of the count.
    l.append(QByteArray("\x1A"));
    EXPECT_TRUE(Comprobar(l).isEmpty()) << Listar(Comprobar(l));
    l = Base();
    // The last record becomes 601 bytes long, and the extra byte must not count as a wrong length.
    l.last().append('\x1A');
    EXPECT_TRUE(Comprobar(l).isEmpty()) << Listar(Comprobar(l));
    l = Base();
    // Index 3 puts the mark between the two debits, where it is a line like any other and has to
    // be reported.
    l.insert(3, QByteArray("\x1A"));
    EXPECT_FALSE(Comprobar(l).isEmpty());
}

// An odd amount field is an error at its line, and the totals count it as every sum
// of the program does (blanks skipped, reading up to the first other character, a sign
// among them): totals written that way are no finding, so a merge's output checks clean.
TEST(ComprobarRemesa, TotalsCountAnOddAmountAsTheMergeDoes)
{
    // Each field is paired with the amount the totals must see. In "00000 04500" the inner blank
    // is skipped and 4500 comes out; "0000000450A" stops at the letter with 450; a sign or letter
    // ahead of the first digit stops the reading at once and gives 0.
    const struct {
        const char *campo;
        qint64 leido;
    } casos[] = {{"  000004500", 4500}, {"00000 04500", 4500}, {"0000000450A", 450},
                 {"-0000004500", 0},    {"+0000005000", 0},    {"    A000012", 0}};
    for (const auto &c : casos) {
        // Adds the field to the message of any failure below, which matters because the ASSERT
        // inside the loop ends the whole test.
        SCOPED_TRACE(c.campo);
        QByteArrayList l = Base();
        Poner(l[2], Q19::R03::Importe, QByteArray(c.campo));
        // The untouched second debit contributes its 1500, so "0000000450A" gives 450 + 1500 =
        // 1950.
        const qint64 suma = c.leido + 1500;
        // The sum goes into all three levels of totals. If one kept the old 3000, it would report
        // a difference and hide whether the odd amount was counted as expected.
        Poner(l[4], Q19::R04::Importe, Q19::Ceros(suma, Q19::R04::Importe.largo));
        Poner(l[5], Q19::R05::Importe, Q19::Ceros(suma, Q19::R05::Importe.largo));
        Poner(l[6], Q19::R99::Importe, Q19::Ceros(suma, Q19::R99::Importe.largo));
        const QList<Q19::Hallazgo> h = Comprobar(l);
        // Exactly one finding is the point: the one for the field itself. A second would mean that
        // the check added up the amounts differently from leido.
        ASSERT_EQ(h.size(), 1) << Listar(h);
        EXPECT_EQ(h[0].linea, 3) << Listar(h);
        EXPECT_EQ(h[0].gravedad, Gravedad::Error);
    }
}

// The days the rules compare may be equal: a collection on the file's creation day and
// a mandate signed on the collection day are in time; one day more is not.
TEST(ComprobarRemesa, DateBoundariesOnTheSameDay)
{
    // Dates are in the record's own year, month, day form. The text is compared only in rows that
    // expect a fault.
    struct Limite {
        const char *creacion, *cobro, *firma;
        bool bien;
        const char *texto;
    } limites[] = {
        {"20260115", "20260115", "20260115", true, ""},
        {"20260116", "20260115", "20250901", false, "anterior a la fecha de creación"},
        {"20260110", "20260115", "20260116", false, "posterior a la fecha de cobro"},
    };
    // The first row puts all three dates on the 15th. The second moves creation one day past
    // collection, and the third moves the signature one day past it, so each limit is tried at
    // equality and at one day over.
    for (const Limite &c : limites) {
        QByteArrayList l = Base();
        Poner(l[0], Q19::R01::FechaCreacion, QString::fromLatin1(c.creacion));
        Poner(l[1], Q19::R02::FechaCobro, QString::fromLatin1(c.cobro));
        // Kept equal to the 02's date, since a total with another date is a fault by itself.
        Poner(l[4], Q19::R04::FechaCobro, QString::fromLatin1(c.cobro));
        Poner(l[2], Q19::R03::FechaFirma, QString::fromLatin1(c.firma));
        Poner(l[3], Q19::R03::FechaFirma, QString::fromLatin1(c.firma));
        // today the collection day: "anterior a hoy" stays out of it
        const QList<Q19::Hallazgo> h = Comprobar(l, QDate(2026, 1, 15));
        if (c.bien) {
            EXPECT_TRUE(h.isEmpty()) << c.creacion << " " << c.cobro << " " << c.firma << ":\n" << Listar(h);
        } else {
            ASSERT_FALSE(h.isEmpty()) << c.creacion;
            EXPECT_TRUE(h[0].texto.contains(QString::fromUtf8(c.texto))) << Listar(h);
        }
    }
    // Collected today is not in the past.
    EXPECT_TRUE(Comprobar(Base(), QDate(2026, 1, 15)).isEmpty());
    // One day after the 15 January collection is enough for the warning, which fixes the
    // comparison as strictly before today.
    EXPECT_FALSE(Comprobar(Base(), QDate(2026, 1, 16)).isEmpty());
}

TEST(ComprobarRemesa, EverySequenceTypePasses)
{
    // The complete list of accepted codes, the same four that the error message offers.
    for (const char *tipo : {"FRST", "RCUR", "OOFF", "FNAL"}) {
        QByteArrayList l = Base();
        Poner(l[2], Q19::R03::TipoSecuencia, QString::fromLatin1(tipo));
        Poner(l[3], Q19::R03::TipoSecuencia, QString::fromLatin1(tipo));
        EXPECT_TRUE(Comprobar(l).isEmpty()) << tipo << ":\n" << Listar(Comprobar(l));
    }
    // Near misses: a cut code, lower case, and short codes. "RCU" is padded by Poner to "RCU ", so
    // a comparison that trimmed blanks or accepted prefixes would be caught here.
    for (const char *tipo : {"FNA ", "frst", "RCU", "OFF "}) {
        QByteArrayList l = Base();
        Poner(l[2], Q19::R03::TipoSecuencia, QString::fromLatin1(tipo));
        // Only the first debit was changed, so one wrong code must give one finding and nothing on
        // the second debit or the totals.
        EXPECT_EQ(Comprobar(l).size(), 1) << tipo << ":\n" << Listar(Comprobar(l));
    }
}

TEST(ComprobarRemesa, ReferencesRepeatAcrossFilesInOrder)
{
    const QByteArrayList a = RemesaSimple({1500, 1500}, QStringLiteral("a"));
    QByteArrayList b = RemesaSimple({1500}, QStringLiteral("b"));
    b[2] = Registro03().referencia(QStringLiteral("a2")).mandato(QStringLiteral("M-b1")).importe(1500);
    // Copied after the change above, so the third file repeats a2 as well. Lists are implicitly
    // shared and detach on writing, so cutting a line of c leaves b whole.
    QByteArrayList c = b;
    c[1].truncate(20); // a fault in the third file, which must come last
    // The order of this list decides which use of a reference is the first and which the repeat,
    // as well as the order of the findings.
    const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa(
        {{QStringLiteral("a.q19"), a}, {QStringLiteral("b.q19"), b}, {QStringLiteral("c.q19"), c}}, Hoy);
    ASSERT_GE(h.size(), 3) << Listar(h);
    // The first file contributes nothing, because the earliest use of a reference is not at fault;
    // the later one is.
    EXPECT_EQ(h[0].fichero, QStringLiteral("b.q19")) << Listar(h);
    EXPECT_EQ(h[0].linea, 3);
    // For a repeat from another file the message gives file:line, not the bare line number used
    // within one file.
    EXPECT_EQ(h[0].texto,
              QStringLiteral("referencia del adeudo a2 (DEUDOR DE PRUEBA) repetida (ya en la a.q19:4)"));
    // The remaining findings all belong to the third file and their lines never go back. Equal
    // neighbours are fine, since one line can have several findings.
    for (qsizetype i = 1; i < h.size(); ++i) {
        EXPECT_EQ(h[i].fichero, QStringLiteral("c.q19")) << Listar(h);
        if (i > 1) {
            EXPECT_LE(h[i - 1].linea, h[i].linea) << Listar(h);
        }
    }
    // A finding is either an error or a warning, so the two counts together must cover the list.
    EXPECT_EQ(Q19::ContarErrores(h) + Q19::ContarAvisos(h), h.size());
}

// Positions over several files: each finding names the line in its own file, and a
// repeat names the file and line of the first, also for the last debit of a file and
// for a file after the second.
TEST(ComprobarRemesa, RepeatsNameTheFileAndLineOfTheFirst)
{
    const QByteArrayList a =
        RemesaSimple({100, 200, 300, 400, 500, 600}, QStringLiteral("a")); // a6 on line 8
    QByteArrayList b = RemesaSimple({100, 200}, QStringLiteral("b"));
    Poner(b[3], Q19::R03::Referencia, QStringLiteral("a6"));
    QByteArrayList c = RemesaSimple({100, 700, 700}, QStringLiteral("c"));
    // The first use of b1 is in B, the middle file, so the message must name B with a line counted
    // from B's own start.
    Poner(c[2], Q19::R03::Referencia, QStringLiteral("b1"));
    // Debits c2 and c3 both have 700 cents and now share mandate M-c2, which takes both conditions
    // of the warning. The first is in the same file, hence "línea 4" without a file name.
    Poner(c[4], Q19::R03::RefMandato, QStringLiteral("M-c2"));
    const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa(
        {{QStringLiteral("A.Q19"), a}, {QStringLiteral("B.Q19"), b}, {QStringLiteral("C.Q19"), c}}, Hoy);
    QStringList textos;
    for (const Q19::Hallazgo &x : h)
        textos.append(Q19::TextoHallazgo(x));
    // Comparing the full list, not just searching in it, also shows that there are no extra
    // findings and that they come in file order.
    EXPECT_EQ(textos,
              (QStringList{
                  QStringLiteral("B.Q19:4: error: referencia del adeudo a6 (DEUDOR DE PRUEBA) repetida "
                                 "(ya en la A.Q19:8)"),
                  QStringLiteral("C.Q19:3: error: referencia del adeudo b1 (DEUDOR DE PRUEBA) repetida "
                                 "(ya en la B.Q19:3)"),
                  QStringLiteral("C.Q19:5: aviso: mandato M-c2 del adeudo c3 (DEUDOR DE PRUEBA) con el "
                                 "mismo importe que en la línea 4: ¿adeudo duplicado?"),
              }));
}

TEST(ComprobarRemesa, SummaryAndErrorsFirst)
{
    QList<Q19::Hallazgo> h(4);
    h[0].gravedad = h[2].gravedad = Gravedad::Aviso;
    for (qsizetype i = 0; i < h.size(); ++i)
        h[i].linea = i + 1;
    // The number of files is passed in and cannot be worked out from the findings, as clean files
    // leave none.
    EXPECT_EQ(Q19::ResumenHallazgos(h, 2), QStringLiteral("2 errores y 2 avisos en 2 ficheros"));
    // The first two findings are one warning and one error, so all three nouns must appear in the
    // singular.
    EXPECT_EQ(Q19::ResumenHallazgos(h.mid(0, 2), 1), QStringLiteral("1 error y 1 aviso en 1 fichero"));
    EXPECT_EQ(Q19::ResumenHallazgos({}, 3), QStringLiteral("Sin errores ni avisos en 3 ficheros"));
    const QList<Q19::Hallazgo> o = Q19::ErroresPrimero(h);
    QList<qsizetype> lineas;
    for (const Q19::Hallazgo &x : o)
        lineas.append(x.linea);
    // Errors move to the front, but each severity keeps its own order: from 1, 2, 3, 4 come 2, 4
    // and then 1, 3. An unstable sort could swap equals and fail here.
    EXPECT_EQ(lineas, (QList<qsizetype>{2, 4, 1, 3}));
}

// Bytes of every value, short lines, blank lines and fields of blanks are findings,
// never a crash; a whole file counts as line 0.
TEST(ComprobarRemesa, BadInputGivesFindings)
{
    EXPECT_EQ(Q19::ComprobarRemesa({{QStringLiteral("v.q19"), {}}}, Hoy).value(0).linea, 0);
    // A fixed seed repeats the same damage on each run, so the round number printed on failure is
    // enough to reproduce it.
    QRandomGenerator azar(19143);
    const QByteArrayList base = Base();
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        QByteArrayList l = base;
        // Picks one of the seven base lines. It is chosen before any insertion, so it is a valid
        // index in all four kinds of damage.
        const qsizetype i = azar.bounded(l.size());
        switch (vuelta % 4) {
        case 0:
            // Leaves 0 to 11 bytes, possibly cutting inside the type code or leaving an empty
            // line.
            l[i].truncate(azar.bounded(12));
            break;
        case 1:
            // Up to 40 bytes change, since positions may repeat, while the length stays the same.
            // The record therefore passes the length rule and its damaged fields are actually
            // read.
            for (int k = 0; k < 40; ++k)
                l[i][azar.bounded(l[i].size())] = char(azar.bounded(256));
            break;
        case 2:
            // Anything from an empty line to 699 blanks, including lengths over 600; even at
            // exactly 600 the type is blank and so unknown.
            l[i] = QByteArray(azar.bounded(700), ' ');
            break;
        default:
            // Inserts a line of 0 to 2 equal bytes. As i is at most 6, it lands before the 99 at
            // the latest; after it, a lone 0x1A would be an accepted end-of-file mark and the
            // round would have no finding.
            l.insert(i, QByteArray(azar.bounded(3), char(azar.bounded(256))));
        }
        const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa({{QStringLiteral("x"), l}}, Hoy);
        // Overwritten bytes may fall in a field no rule reads; the other faults always show.
        if (vuelta % 4 != 1) {
            EXPECT_FALSE(h.isEmpty()) << vuelta;
        }
        for (const Q19::Hallazgo &x : h) {
            EXPECT_GE(x.linea, 0);
            EXPECT_LE(x.linea, l.size());
        }
    }
    // Every byte value in a name: all but the SEPA set are named.
    QByteArray todos;
    // Zero is left out, so the byte at index n has the value n + 1.
    for (int b = 1; b < 256; ++b)
        todos += char(b);
    QByteArrayList l = base;
    // The field start counts from 1 and replace from 0, hence the subtraction. The 140 bytes put
    // in, values 0x01 to 0x8C, must match the width taken out, or the record would change length
    // and give another finding.
    l[2].replace(Q19::R03::Concepto.inicio - 1, Q19::R03::Concepto.largo, todos.left(140));
    const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa({{QStringLiteral("x"), l}}, Hoy);
    // All the bad characters of one field are gathered in one finding, not one each.
    ASSERT_EQ(h.size(), 1) << Listar(h);
    EXPECT_TRUE(h[0].texto.contains(QStringLiteral("0x09"))) << h[0].texto.toStdString();
    // The colon before 0x01 shows that the list of characters starts with the first byte of the
    // field and goes on in order, with control characters written as hexadecimal.
    EXPECT_TRUE(h[0].texto.contains(QStringLiteral(": 0x01 0x02"))) << h[0].texto.toStdString();
    // A listed character stands between blanks. In the quoted field the letter A sits between its
    // neighbours in byte order, so " A " could only come from the list, where a SEPA letter does
    // not belong.
    EXPECT_FALSE(h[0].texto.contains(QStringLiteral(" A "))) << h[0].texto.toStdString();
}
} // namespace
