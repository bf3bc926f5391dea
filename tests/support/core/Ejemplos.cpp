/*
 * Builds the sample remittances as bytes in memory, from tables of debtors and two fixed
 * creditors. Ejemplos() hands each table to LineasRemesa, which lays out the records, numbers the
 * debits and adds up the totals; BytesRemesa then joins the records into a file. Check digits are
 * computed on the way by the account, creditor and NIF functions, which share Mod97 and
 * DigitoControl. The file with planted problems is first built correctly and then altered record
 * by record, while the notes and the older-edition file bypass the record builders.
 */
#include "Ejemplos.h"
#include "Registros.h"
#include "support/Cp1252.h"

namespace Fixtura {
namespace {
// Takes the remainder digit by digit, because an IBAN written as digits is too long for any
// built-in integer. The running value stays below 97 * 10, so it can't overflow. The input must
// hold digits only, so letters go through ComoCifras first; an empty string gives 0.
int Mod97(const QString &cifras)
{
    int resto = 0;
    for (const QChar c : cifras)
        resto = (resto * 10 + (c.unicode() - u'0')) % 97;
    return resto;
}

// Letters count 10 (A) to 35 (Z) in the check of IBANs and creditor identifiers.
QString ComoCifras(const QString &texto)
{
    // Only digits and the capitals A to Z give meaningful values: "ES00" becomes "142800", E being
    // 14 and S 28. A lower-case letter or a blank would yield a wrong number without any error.
    QString r;
    for (const QChar c : texto)
        r += c.isDigit() ? QString(c) : QString::number(c.unicode() - u'A' + 10);
    return r;
}

// One of the two check digits of a Spanish account: weights 1 2 4 8 5 10 9 7 3 6.
int DigitoControl(const QString &diez)
{
    // The argument must have at least ten digits, since the loop indexes them without looking at
    // the length.
    static const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (diez[i].unicode() - u'0') * pesos[i];
    // The subtraction gives 1 to 11, and the two values that don't fit in one digit are mapped to
    // 0 and 1. For the account 0200051332 the weighted sum is 105, 105 % 11 is 6, and the digit is
    // 5.
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

// One row of the tables in Ejemplos(). The pointers refer to string literals, which outlive every
// copy of the row; a pointer to a temporary string would dangle.
struct Deudor {
    const char *nombre;
    const char *direccion;
    const char *poblacion;
    const char *bic;
    const char *entidad;
    // Bank and office need four digits each and the account ten, because IbanEspanol joins them by
    // position without padding.
    const char *oficina;
    const char *cuenta;
    // In cents: 4500 is 45.00 euros.
    qint64 importe;
    const char *secuencia;
};

// One collection date and its debits, which LineasRemesa turns into a 02, the 03 records and a 04.
struct Cobro {
    QString fecha;
    QList<Deudor> deudores;
};

struct Acreedor {
    QString nif;
    QString nombre;
    QString direccion;
    QString poblacion;
    // Must be the full IBAN without spaces: LineasRemesa cuts the bank from offset 4 and the
    // office from offset 8 for the 01 record.
    QString iban;
};

QString T(const char *s)
{
    return QString::fromUtf8(s);
}

QByteArray BytesRemesa(const QByteArrayList &lineas)
{
    QByteArray b;
    for (const QByteArray &l : lineas)
        b += Q19::A600(l) + "\r\n";
    return b;
}

// A well-formed file: 01, then per collection date a 02, its 03 and a 04, then 05 and 99.
QByteArrayList LineasRemesa(const Acreedor &a, const QString &creado, const QString &idFichero,
                            const QString &prefijo, const QString &concepto, const QList<Cobro> &cobros)
{
    // The same identifier goes into the 01, 02, 04 and 05 records, so it is worked out once.
    const QString id = IdentificadorAcreedor(a.nif);
    QByteArrayList r{Registro01()
                         .presentador(id)
                         .nombre(a.nombre)
                         .fecha(creado)
                         .identificacion(idFichero)
                         .campo(Q19::R01::Entidad, a.iban.mid(4, 4))
                         .campo(Q19::R01::Oficina, a.iban.mid(8, 4))};
    qint64 total = 0, adeudos = 0, registros = 0;
    // Runs on across collection dates instead of restarting, which keeps the references unique
    // within the file.
    int numero = 0;
    for (const Cobro &c : cobros) {
        r.append(Registro02()
                     .acreedor(id)
                     .fechaCobro(c.fecha)
                     .nombre(a.nombre)
                     .campo(Q19::R02::Direccion1, a.direccion)
                     .campo(Q19::R02::Direccion2, a.poblacion)
                     .campo(Q19::R02::Direccion3, QStringLiteral("LA RIOJA"))
                     .cuenta(a.iban));
        qint64 suma = 0;
        for (const Deudor &d : c.deudores) {
            ++numero;
            // Padded to four digits, as in ENE26-0001; the mandate reference is derived from it.
            const QString ref = prefijo + QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
            // The setters replace the defaults that Registro03 starts with, and an empty QString
            // blanks its field. The signature date is spread over September 2025: debit 1 gives
            // 900 + 1 + 1 = 902, hence 20250902, and debit 28 wraps round to 20250901. The day
            // stays within 1 to 28, so the date is valid and earlier than the 2026 collections.
            r.append(Registro03()
                         .referencia(ref)
                         .mandato(QStringLiteral("MAND-") + ref)
                         .campo(Q19::R03::TipoSecuencia, T(d.secuencia))
                         .campo(Q19::R03::Categoria, QString())
                         .importe(d.importe)
                         .campo(Q19::R03::FechaFirma,
                                QStringLiteral("2025%1").arg(900 + numero % 28 + 1, 4, 10, QLatin1Char('0')))
                         .campo(Q19::R03::Bic, T(d.bic))
                         .nombre(T(d.nombre))
                         .campo(Q19::R03::Direccion1, T(d.direccion))
                         .campo(Q19::R03::Direccion2, T(d.poblacion))
                         .campo(Q19::R03::Direccion3, QString())
                         .campo(Q19::R03::Pais, QStringLiteral("ES"))
                         .campo(Q19::R03::TipoCuenta, QStringLiteral("A"))
                         .cuenta(IbanEspanol(T(d.entidad), T(d.oficina), T(d.cuenta)))
                         .campo(Q19::R03::Proposito, QString())
                         .concepto(concepto));
            suma += d.importe;
        }
        const qint64 n = c.deudores.size();
        // The record count of a date block includes its own 02 and 04, hence n + 2.
        r.append(Registro04().acreedor(id).fechaCobro(c.fecha).importe(suma).adeudos(n).registros(n + 2));
        total += suma;
        adeudos += n;
        registros += n + 2;
    }
    // The 05 counts the records of all date blocks plus itself. The 99 counts further the 01 and
    // itself, hence + 3 over the same sum. With two and three debits on two dates, the blocks
    // count 4 + 5 = 9, the 05 says 10 and the 99 says 12, which is the number of lines in the
    // file.
    r.append(Registro05().acreedor(id).importe(total).adeudos(adeudos).registros(registros + 1));
    r.append(Registro99().importe(total).adeudos(adeudos).registros(registros + 3));
    return r;
}

QByteArray Remesa(const Acreedor &a, const QString &creado, const QString &idFichero, const QString &prefijo,
                  const QString &concepto, const QList<Cobro> &cobros)
{
    return BytesRemesa(LineasRemesa(a, creado, idFichero, prefijo, concepto, cobros));
}

// Built during static initialisation, so Ejemplos() must not be called from the initialiser of a
// global in another source file, where this could still be empty.
const Acreedor Academia{
    CifConControl(u'B', QStringLiteral("2654731")), QStringLiteral("ACADEMIA DE IDIOMAS EL ROBLE SL"),
    QStringLiteral("CALLE MAYOR 14"), QStringLiteral("26001 LOGRONO"),
    IbanEspanol(QStringLiteral("2085"), QStringLiteral("5420"), QStringLiteral("0331456789"))};
// Another creditor, whose file must not merge silently into the academy's.
const Acreedor Gimnasio{
    CifConControl(u'B', QStringLiteral("2678123")), QStringLiteral("GIMNASIO RIBERA DEL EBRO SL"),
    QStringLiteral("AVENIDA DE LA SONSIERRA 2"), QStringLiteral("26006 LOGRONO"),
    IbanEspanol(QStringLiteral("3008"), QStringLiteral("0001"), QStringLiteral("1234567890"))};
} // namespace

QString CifConControl(QChar letra, const QString &siete)
{
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = siete[i].unicode() - u'0';
        if (i % 2 == 0) { // positions 1, 3, 5, 7 doubled, digits added
            const int doble = d * 2;
            // A doubled digit above 9 counts as the sum of its two digits: 7 becomes 14 and adds
            // 5.
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    // The outer % 10 turns a result of 10 into 0 when the sum is a multiple of ten. For 2654731
    // the sum is 25, so the control digit is 5.
    return letra + siete + QString::number((10 - suma % 10) % 10);
}

QString IbanEspanol(const QString &entidad, const QString &oficina, const QString &cuenta)
{
    // The first digit covers bank and office, only eight digits, so two zeros in front fill the
    // ten that DigitoControl reads. The second covers the account alone.
    const QString dc = QString::number(DigitoControl(QStringLiteral("00") + entidad + oficina)) +
                       QString::number(DigitoControl(cuenta));
    const QString bban = entidad + oficina + dc + cuenta;
    // The country and a provisional 00 go to the end before taking the remainder. For bank 2100,
    // office 0418 and account 0200051332 the remainder is 7, which gives ES91. The result lies
    // between 2 and 98, so it needs the zero padding to two digits below.
    const int control = 98 - Mod97(bban + ComoCifras(QStringLiteral("ES00")));
    return QStringLiteral("ES%1").arg(control, 2, 10, QLatin1Char('0')) + bban;
}

QString IdentificadorAcreedor(const QString &nif, const QString &sufijo)
{
    // The suffix takes no part in the check digits, so changing it leaves them as they are.
    // B12345674 is read as 1112345674142800, whose remainder is 87, giving 98 - 87 = 11 and
    // ES11000B12345674.
    const int control = 98 - Mod97(ComoCifras(nif + QStringLiteral("ES00")));
    return QStringLiteral("ES%1").arg(control, 2, 10, QLatin1Char('0')) + sufijo + nif;
}

QList<Ejemplo> Ejemplos()
{
    const QList<Deudor> eneroA = {
        {"GARCIA LOPEZ MARIA", "CALLE PORTALES 21 2 IZDA", "26001 LOGRONO", "CAIXESBBXXX", "2100", "1234",
         "0200345678", 4500, "RCUR"},
        {"FERNANDEZ RUIZ JAVIER", "AVENIDA DE LA PAZ 7", "26004 LOGRONO", "BSCHESMMXXX", "0049", "1500",
         "0511223344", 4500, "RCUR"},
        {"MARTINEZ SAENZ LUCIA", "CALLE BRETON DE LOS HERREROS 3", "26001 LOGRONO", "BBVAESMMXXX", "0182",
         "2010", "0201556677", 6250, "RCUR"},
        {"IBANEZ MUNOZ PABLO", "PLAZA DEL MERCADO 5", "26001 LOGRONO", "CAIXESBBXXX", "2100", "4321",
         "0100998877", 3800, "FRST"},
        {"SAINZ DE LA FUENTE ANA", "CALLE VARA DE REY 40", "26002 LOGRONO", "CAHMESMMXXX", "2038", "7510",
         "6000123456", 4500, "RCUR"},
        {"PEREZ GARRIDO DIEGO", "CALLE JORGE VIGON 18", "26003 LOGRONO", "BSABESBBXXX", "0081", "0230",
         "0001987654", 5200, "RCUR"},
    };
    // Collected on the same date and for the same creditor as the first list, but under another
    // reference prefix, so the two files can be put together without repeated references.
    const QList<Deudor> eneroB = {
        {"LOPEZ ARNEDO CARMEN", "CALLE GENERAL VARA 9", "26500 CALAHORRA", "CAIXESBBXXX", "2100", "5555",
         "0200112233", 4500, "RCUR"},
        {"ORTIZ ALFARO RAUL", "CALLE SAN ANTON 2", "26500 CALAHORRA", "BBVAESMMXXX", "0182", "6789",
         "0200445566", 6250, "FRST"},
        {"NAVARRO GIL ELENA", "PASEO DEL MERCADAL 11", "26500 CALAHORRA", "UCJAESMMXXX", "2103", "0800",
         "0030012345", 3800, "RCUR"},
    };
    const QList<Deudor> febrero1 = {
        {"GARCIA LOPEZ MARIA", "CALLE PORTALES 21 2 IZDA", "26001 LOGRONO", "CAIXESBBXXX", "2100", "1234",
         "0200345678", 4500, "RCUR"},
        {"MARTINEZ SAENZ LUCIA", "CALLE BRETON DE LOS HERREROS 3", "26001 LOGRONO", "BBVAESMMXXX", "0182",
         "2010", "0201556677", 6250, "RCUR"},
    };
    // Mixes the sequence types OOFF, FRST and RCUR under one collection date. Its numbering
    // follows on from the first February list, so it starts at FEB26-0003.
    const QList<Deudor> febrero2 = {
        {"RUBIO CASTILLO SERGIO", "CALLE DUQUESA DE LA VICTORIA 6", "26003 LOGRONO", "BSCHESMMXXX", "0049",
         "3300", "0512345678", 12000, "OOFF"},
        {"HERRERO BLANCO MARTA", "AVENIDA DE PORTUGAL 30", "26001 LOGRONO", "CAIXESBBXXX", "2100", "2222",
         "0200667788", 4500, "FRST"},
        {"CALVO DIEZ ALBERTO", "CALLE MURRIETA 50", "26005 LOGRONO", "BBVAESMMXXX", "0182", "1111",
         "0200889900", 9990, "RCUR"},
    };

    QList<Ejemplo> e;
    e.append({QStringLiteral("REMESA_ENERO_A.Q19"),
              Remesa(Academia, QStringLiteral("20260108"), QStringLiteral("PRE2026010810300000001"),
                     QStringLiteral("ENE26-"), QStringLiteral("CUOTA ENERO 2026 CURSO DE INGLES"),
                     {{QStringLiteral("20260115"), eneroA}}),
              true});
    e.append({QStringLiteral("REMESA_ENERO_B.Q19"),
              Remesa(Academia, QStringLiteral("20260109"), QStringLiteral("PRE2026010917450000002"),
                     QStringLiteral("ENE26-CAL-"), QStringLiteral("CUOTA ENERO 2026 SEDE CALAHORRA"),
                     {{QStringLiteral("20260115"), eneroB}}),
              true});
    e.append({QStringLiteral("REMESA_FEBRERO_DOS_FECHAS.Q19"),
              Remesa(Academia, QStringLiteral("20260202"), QStringLiteral("PRE2026020209000000003"),
                     QStringLiteral("FEB26-"), QStringLiteral("CUOTA FEBRERO 2026 Y MATRICULA"),
                     {{QStringLiteral("20260205"), febrero1}, {QStringLiteral("20260220"), febrero2}}),
              true});
    // Planted problems for the check: the third debit repeats the second's reference,
    // the fourth's IBAN has a wrong last digit, the first's mandate was signed after
    // the collection date. Totals and everything else are right.
    const QList<Deudor> gimnasio = {
        {"ALONSO REY TERESA", "CALLE LABRADORES 12", "26005 LOGRONO", "CAIXESBBXXX", "2100", "3030",
         "0200123123", 3500, "RCUR"},
        {"MORENO VIDAL HUGO", "CALLE CIGUENA 8", "26004 LOGRONO", "BSCHESMMXXX", "0049", "2020",
         "0511987987", 3500, "RCUR"},
        {"ESPINOSA LARA NURIA", "AVENIDA DE COLON 25", "26003 LOGRONO", "BBVAESMMXXX", "0182", "4040",
         "0201456456", 2900, "FRST"},
        {"DOMINGUEZ SOTO IVAN", "CALLE HUESCA 31", "26002 LOGRONO", "CAIXESBBXXX", "2100", "5050",
         "0200789789", 3500, "RCUR"},
    };
    // Kept as a list of records, because the changes below go by index: 0 is the 01, 1 the 02, 2
    // to 5 the four debits, and 6 to 8 the totals. Adding a debtor at the front would move the
    // planted problems.
    QByteArrayList problemas =
        LineasRemesa(Gimnasio, QStringLiteral("20260110"), QStringLiteral("PRE2026011008000000004"),
                     QStringLiteral("GIM26-"), QStringLiteral("CUOTA GIMNASIO ENERO 2026"),
                     {{QStringLiteral("20260115"), gimnasio}});
    Q19::Escribir(problemas[4], Q19::R03::Referencia, Q19::Ver(problemas[3], Q19::R03::Referencia));
    // Works on a copy of the field, trimmed of its blank filling so that it holds just the 24
    // characters of the IBAN.
    QByteArray iban = Q19::Ver(problemas[5], Q19::R03::CuentaDeudor).toByteArray().trimmed();
    // Index 23 is the last digit. Raising it by one, with 9 going to 0, changes it whatever it
    // was, so the check digits no longer match.
    iban[23] = iban[23] == '9' ? '0' : char(iban[23] + 1);
    Q19::Escribir(problemas[5], Q19::R03::CuentaDeudor, QByteArrayView(iban));
    // Five days after the collection date 20260115.
    Q19::Escribir(problemas[2], Q19::R03::FechaFirma, QByteArrayView("20260120"));
    e.append({QStringLiteral("REMESA_OTRO_ACREEDOR_CON_ERRORES.Q19"), BytesRemesa(problemas), true, false});
    e.append({QStringLiteral("NOTAS.Q19"),
              Cp1252::Codificar(QStringLiteral(
                  "Notas de la remesa de enero\r\n"
                  "- Llamar a la señora García por el cambio de cuenta.\r\n"
                  "- El recibo de Ibáñez es el primero (FRST): revisar la fecha del mandato.\r\n"
                  "- Enviar al banco antes del día 12.\r\n")),
              false});
    // An older-edition file: 162-character records starting "5180".
    const QString nif = Academia.nif;
    // The NIF has nine characters and the name is padded to 40, which keeps the fields after it in
    // their columns. A name over 40 would push them along, as leftJustified does not cut here.
    const QStringList antigua{
        (QStringLiteral("5180") + nif + QStringLiteral("000") + QStringLiteral("050112") + QString(6, u' ') +
         Academia.nombre.leftJustified(40) + QString(20, u' ') + QStringLiteral("20855420"))
            .leftJustified(162),
        (QStringLiteral("5380") + nif + QStringLiteral("000") + QStringLiteral("050112150112") +
         Academia.nombre.leftJustified(40) + QStringLiteral("20855420000331456789"))
            .leftJustified(162),
    };
    // Joined by hand and not with BytesRemesa, whose A600 step is for records of the current
    // layout; these lines must stay 162 characters long.
    QByteArray viejo;
    for (const QString &l : antigua)
        viejo += Cp1252::Codificar(l) + "\r\n";
    e.append({QStringLiteral("ANTIGUA_5180.Q19"), viejo, false});
    return e;
}
} // namespace Fixtura
