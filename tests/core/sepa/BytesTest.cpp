// The checks on a record's bytes take their own quick road; they must give the same
// verdict as the checks on text, which the python3-stdnum cross-check holds against
// an outside oracle. Fault by fault, on IBANs of every registry country.
#include "ImprimirQt.h"
#include "sepa/Bic.h"
#include "sepa/Iban.h"
#include "Stdnum.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
struct Pais {
    const char *codigo;
    const char *estructura;
};
// A few layouts of each kind: digits only, capitals, either, long and short.
const Pais Paises[] = {{"ES", "4n4n1n1n10n"}, {"DE", "8n10n"},  {"FR", "5n5n11c2n"}, {"GB", "4a6n8n"},
                       {"MT", "4a5n18c"},     {"NO", "4n6n1n"}, {"BG", "4a4n2n8c"},  {"IT", "1a5n5n12c"},
                       {"MD", "2c18c"},       {"NL", "4a10n"}};

QString Cuenta(const char *estructura, QRandomGenerator &azar)
{
    static const QString cifras = QStringLiteral("0123456789");
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString r;
    for (const char *p = estructura; *p;) {
        int n = 0;
        while (*p >= '0' && *p <= '9')
            n = n * 10 + (*p++ - '0');
        const char clase = *p++;
        for (int i = 0; i < n; ++i) {
            const QString &de = clase == 'n'   ? cifras
                                : clase == 'a' ? letras
                                               : (azar.bounded(2) ? cifras : letras);
            r += de.at(azar.bounded(int(de.size())));
        }
    }
    return r;
}

// A well-formed IBAN; for Spain with the account's own check digits right too,
// unless `cccMal`.
QString IbanCorrecto(const Pais &p, QRandomGenerator &azar, bool cccMal = false)
{
    QString bban = Cuenta(p.estructura, azar);
    if (QLatin1StringView(p.codigo) == QLatin1StringView("ES")) {
        const int d1 = SEPA::DigitoControlCcc(QString(QStringLiteral("00") + bban.first(8)));
        const int d2 = SEPA::DigitoControlCcc(bban.sliced(10));
        bban[8] = QChar(u'0' + d1);
        bban[9] = QChar(u'0' + d2);
        if (cccMal)
            bban[8 + azar.bounded(2)] = QChar(u'0' + (bban[8].unicode() - u'0' + 1 + azar.bounded(9)) % 10);
    }
    const QString pais = QLatin1StringView(p.codigo);
    const int resto = SEPA::RestoIban(QString(pais + QStringLiteral("00") + bban));
    return pais + QStringLiteral("%1").arg(98 - resto, 2, 10, QLatin1Char('0')) + bban;
}

// One fault of a kind the checks tell apart, or none.
QByteArray Estropear(QByteArray v, int como, QRandomGenerator &azar)
{
    const qsizetype i = azar.bounded(int(v.size()));
    switch (como) {
    case 0:
        break;
    case 1: // any byte at all in one place
        v[i] = char(azar.bounded(256));
        break;
    case 2: // a digit or a capital in one place
        v[i] = azar.bounded(2) ? char('0' + azar.bounded(10)) : char('A' + azar.bounded(26));
        break;
    case 3: // shorter or longer
        if (azar.bounded(2))
            v.chop(1 + azar.bounded(int(v.size())));
        else
            v += QByteArray(1 + azar.bounded(3), char('0' + azar.bounded(10)));
        break;
    case 4: // two neighbours swapped
        if (i + 1 < v.size())
            std::swap(v[i], v[i + 1]);
        break;
    case 5: // lower case
        v = v.toLower();
        break;
    }
    return v;
}
} // namespace

TEST(ChequeoSobreBytes, IbanAgreesWithTheTextCheck)
{
    QRandomGenerator azar(20260115);
    int vistos[7] = {};
    for (const Pais &p : Paises) {
        for (int n = 0; n < 600; ++n) {
            const int como = n % 7;
            const QByteArray v = como == 6 ? IbanCorrecto(p, azar, true).toLatin1()
                                           : Estropear(IbanCorrecto(p, azar).toLatin1(), como, azar);
            const SEPA::ErrorIban texto = SEPA::ComprobarIban(QString::fromLatin1(v));
            ASSERT_EQ(SEPA::ComprobarIban(QByteArrayView(v)), texto) << v.toStdString();
            ++vistos[int(texto)];
        }
    }
    // The cases reached every verdict, so the comparison covered each road.
    for (int k = 0; k < 7; ++k)
        EXPECT_GT(vistos[k], 0) << "verdict " << k;
}

// The IBANs above take their check digits from our own RestoIban and DigitoControlCcc,
// so a fault shared by them and both checks would pass unseen: the same comparison on
// IBANs that stdnum makes, which both checks must take, and on their faults.
TEST(ChequeoSobreBytes, IbansMadeByStdnumPassBothRoads)
{
    static const char *const Guion = R"(
import random, sys
from stdnum import iban
from stdnum.es import ccc
azar = random.Random(13616)
def cuenta(estructura):
    r, n = '', ''
    for c in estructura:
        if c.isdigit():
            n += c
            continue
        clase = {'n': '0123456789', 'a': 'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
                 'c': '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'}[c]
        r += ''.join(azar.choice(clase) for _ in range(int(n)))
        n = ''
    return r
for linea in sys.stdin.read().splitlines():
    pais, estructura = linea.split()
    while True:
        bban = cuenta(estructura)
        if pais == 'ES':
            bban = bban[:8] + ccc.calc_check_digits(bban[:8] + '00' + bban[10:]) + bban[10:]
        numero = pais + iban.calc_check_digits(pais + '00' + bban) + bban
        if iban.is_valid(numero):  # the national rules of a few countries (NO) not made here
            print(numero)
            break
)";
    QByteArray entrada;
    for (int n = 0; n < 200; ++n)
        for (const Pais &p : Paises)
            entrada += QByteArray(p.codigo) + ' ' + p.estructura + '\n';
    const QList<QByteArray> ibans = Fixtura::PreguntarStdnum(Guion, entrada);
    ASSERT_EQ(ibans.size(), 200 * qsizetype(std::size(Paises)));
    QRandomGenerator azar(19);
    int rotos = 0;
    for (const QByteArray &v : ibans) {
        ASSERT_EQ(SEPA::ComprobarIban(QByteArrayView(v)), SEPA::ErrorIban::Ninguno) << v.toStdString();
        ASSERT_EQ(SEPA::ComprobarIban(QString::fromLatin1(v)), SEPA::ErrorIban::Ninguno) << v.toStdString();
        const QByteArray roto = Estropear(v, 1 + azar.bounded(5), azar);
        const SEPA::ErrorIban texto = SEPA::ComprobarIban(QString::fromLatin1(roto));
        ASSERT_EQ(SEPA::ComprobarIban(QByteArrayView(roto)), texto) << roto.toStdString();
        rotos += texto != SEPA::ErrorIban::Ninguno;
    }
    EXPECT_GT(rotos, ibans.size() / 2);
}

TEST(ChequeoSobreBytes, BicAgreesWithTheTextCheck)
{
    QRandomGenerator azar(7);
    const QByteArray juego = QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789az ?\xd1\x80");
    for (int n = 0; n < 5000; ++n) {
        QByteArray v;
        const int largo = n % 3 == 0 ? 8 : n % 3 == 1 ? 11 : azar.bounded(14);
        for (int i = 0; i < largo; ++i)
            v += i < 6 && azar.bounded(4) ? char('A' + azar.bounded(26))
                                          : juego.at(azar.bounded(int(juego.size())));
        ASSERT_EQ(SEPA::ComprobarBic(QByteArrayView(v)), SEPA::ComprobarBic(QString::fromLatin1(v)))
            << v.toStdString();
    }
}
