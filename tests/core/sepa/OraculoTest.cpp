// IBAN, BIC and creditor-identifier verdicts against an independent implementation:
// Debian's python3-stdnum. A few thousand identifiers are made here, about half of
// them broken, and judged by both in one run of python3.
#include "sepa/Bic.h"
#include "sepa/IdAcreedor.h"
#include "sepa/Iban.h"
#include "sepa/Nif.h"
#include "Stdnum.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
const char *const Guion = R"(
import sys
from stdnum import iban, bic
from stdnum.es import nif
from stdnum.eu import at_02
# ISO 3166 as tzdata lists it: a BIC names a country; ISO 13616 never gives an IBAN
# the check digits 00, 01 or 99, which MOD 97 alone lets through.
paises = {l.split('\t')[0] for l in open('/usr/share/zoneinfo/iso3166.tab') if not l.startswith('#')}
comprobar = {'I': lambda v: iban.is_valid(v) and v[2:4] not in ('00', '01', '99'),
             'B': lambda v: bic.is_valid(v) and v[4:6] in paises,
             'A': at_02.is_valid,
             'N': lambda v: len(v) == 9 and nif.is_valid(v)}
for linea in sys.stdin.read().splitlines():
    clase, valor = linea.split(' ', 1)
    print('1' if comprobar[clase](valor) else '0')
)";

// The test's own MOD 97 over a text whose letters count 10 to 35.
int Mod97(const QString &t)
{
    int r = 0;
    for (QChar c : t) {
        if (c.isDigit())
            r = (r * 10 + c.digitValue()) % 97;
        else
            r = (r * 100 + (c.unicode() - u'A' + 10)) % 97;
    }
    return r;
}

QString Dos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

class Generador {
public:
    QChar Cifra() { return QChar(u'0' + m_azar.bounded(10)); }
    QChar Letra() { return QChar(u'A' + m_azar.bounded(26)); }
    QChar Alfanumerico() { return m_azar.bounded(3) == 0 ? Cifra() : Letra(); }
    int Hasta(int n) { return m_azar.bounded(n); }

    QString SegunEstructura(const char *e)
    {
        QString r;
        for (const char *p = e; *p;) {
            int n = 0;
            while (*p >= '0' && *p <= '9')
                n = n * 10 + (*p++ - '0');
            const char clase = *p++;
            for (int k = 0; k < n; ++k)
                r += clase == 'n' ? Cifra() : clase == 'a' ? Letra() : Alfanumerico();
        }
        return r;
    }

    // Substitutes, swaps, drops, adds or puts a symbol at a position from `desde`.
    QString Romper(QString v, qsizetype desde)
    {
        const qsizetype i = desde + Hasta(int(v.size() - desde));
        switch (Hasta(5)) {
        case 0:
            v[i] = v[i].isDigit() ? QChar(u'0' + (v[i].digitValue() + 1 + Hasta(9)) % 10) : Letra();
            break;
        case 1:
            if (i + 1 < v.size())
                std::swap(v[i], v[i + 1]);
            else
                v[i] = u'*';
            break;
        case 2:
            v.remove(i, 1);
            break;
        case 3:
            v.insert(i, Cifra());
            break;
        default:
            v[i] = u'*';
        }
        return v;
    }

private:
    QRandomGenerator m_azar{13616};
};

// Spanish account check digit, worked out again here.
int Ccc(const QString &diez)
{
    static const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int s = 0;
    for (int i = 0; i < 10; ++i)
        s += diez[i].digitValue() * pesos[i];
    const int d = 11 - s % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

// The value of a digit text modulo m, worked out again here.
int Resto(const QString &cifras, int m)
{
    int r = 0;
    for (QChar c : cifras)
        r = (r * 10 + c.digitValue()) % m;
    return r;
}

// Makes the account's own check digits right, most of the time, where the country
// has them: otherwise nearly every sample of those countries would be broken.
void ControlNacional(Generador &g, const QString &pais, QString &bban)
{
    if (g.Hasta(4) == 0)
        return;
    if (pais == u"ES") {
        bban[8] = QChar(u'0' + Ccc(QStringLiteral("00") + bban.left(8)));
        bban[9] = QChar(u'0' + Ccc(bban.mid(10)));
    } else if (pais == u"BE") {
        // stdnum also looks the bank code up in the national bank's list, which is no
        // check digit: the codes up to 111 are all assigned.
        bban.replace(0, 3, QStringLiteral("%1").arg(g.Hasta(112), 3, 10, QLatin1Char('0')));
        const int r = Resto(bban.left(10), 97);
        bban.replace(10, 2, Dos(r == 0 ? 97 : r));
    } else if (pais == u"ME") {
        bban.replace(16, 2, Dos(98 - Resto(bban.left(16) + QStringLiteral("00"), 97)));
    } else if (pais == u"NO") {
        if (g.Hasta(3) == 0)
            bban.replace(0, 4, QStringLiteral("0000"));
        if (bban.startsWith(u"0000")) {
            // the old postal giro account: Luhn over the last seven digits
            int suma = 0;
            for (int i = 0; i < 6; ++i) {
                int d = bban[9 - i].digitValue();
                if (i % 2 == 0 && (d *= 2) > 9)
                    d -= 9;
                suma += d;
            }
            bban[10] = QChar(u'0' + (10 - suma % 10) % 10);
        } else {
            static const int pesos[] = {6, 7, 8, 9, 4, 5, 6, 7, 8, 9};
            int suma = 0;
            for (int i = 0; i < 10; ++i)
                suma += bban[i].digitValue() * pesos[i];
            if (suma % 11 == 10)
                bban[9] = QChar(u'0' + (bban[9].digitValue() + 1) % 10);
            suma = 0;
            for (int i = 0; i < 10; ++i)
                suma += bban[i].digitValue() * pesos[i];
            bban[10] = QChar(u'0' + suma % 11 % 10);
        }
    }
}

QString Iban(Generador &g)
{
    static const char *const paises[] = {
        "AD", "AL", "AT", "BE", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "ES", "ES", "FI",
        "FR", "GB", "GI", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MD", "ME",
        "ME", "MK", "MT", "NL", "NO", "NO", "PL", "PT", "RO", "SE", "SI", "SK", "SM", "VA"};
    const QString pa = QString::fromLatin1(paises[g.Hasta(int(std::size(paises)))]);
    const SEPA::PaisIban *p = SEPA::BuscarPaisIban(pa);
    QString bban = g.SegunEstructura(p->estructura);
    ControlNacional(g, pa, bban);
    const int control = 98 - Mod97(bban + pa + QStringLiteral("00"));
    // Now and then the check digits that MOD 97 takes as well but ISO 13616 never gives.
    const int otro = control == 97 ? 0 : control == 98 ? 1 : control == 2 ? 99 : control;
    return pa + Dos(g.Hasta(3) == 0 ? otro : control) + bban;
}

// A Spanish tax identifier: a DNI, a NIE, a K/L/M one or a company's CIF, with its
// control character right.
QString Nif(Generador &g)
{
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    QString siete;
    for (int i = 0; i < 7; ++i)
        siete += g.Cifra();
    switch (g.Hasta(4)) {
    case 0: {
        const QString ocho = QString(g.Cifra()) + siete;
        return ocho + letras[Resto(ocho, 23)];
    }
    case 1: {
        const int k = g.Hasta(3);
        return QString(QChar(u'X' + k)) + siete + letras[Resto(QString::number(k) + siete, 23)];
    }
    case 2: {
        const QChar c = QStringLiteral("KLM")[g.Hasta(3)];
        return QString(c) + siete + letras[Resto(siete, 23)];
    }
    default: {
        const QChar c = QStringLiteral("ABCDEFGHJNPQRSUVW")[g.Hasta(17)];
        int suma = 0;
        for (int i = 0; i < 7; ++i) {
            int d = siete[i].digitValue();
            if (i % 2 == 0 && (d *= 2) > 9)
                d -= 9;
            suma += d;
        }
        const int control = (10 - suma % 10) % 10;
        return QString(c) + siete +
               (g.Hasta(2) ? QChar(u'0' + control) : QStringLiteral("JABCDEFGHI")[control]);
    }
    }
}

QString Bic(Generador &g)
{
    // Mostly countries that exist, so that both verdicts are common.
    static const char *const paises[] = {"ES", "FR", "DE", "IT", "PT", "BE", "NL", "GB", "US", "CH"};
    QString b;
    for (int i = 0; i < 4; ++i)
        b += g.Letra();
    if (g.Hasta(3) == 0)
        b += QString(g.Letra()) + g.Letra();
    else
        b += QString::fromLatin1(paises[g.Hasta(int(std::size(paises)))]);
    for (int i = 0, n = g.Hasta(2) ? 2 : 5; i < n; ++i)
        b += g.Alfanumerico();
    return b;
}

QString IdAcreedor(Generador &g)
{
    const QString pais = QString(g.Letra()) + g.Letra();
    QString negocio, nacional;
    for (int i = 0; i < 3; ++i)
        negocio += g.Alfanumerico();
    for (int i = 0, n = 1 + g.Hasta(20); i < n; ++i)
        nacional += g.Alfanumerico();
    return pais + Dos(98 - Mod97(nacional + pais + QStringLiteral("00"))) + negocio + nacional;
}
} // namespace

TEST(OraculoStdnum, IbanBicAndCreditorIdAgree)
{
    Generador g;
    struct Muestra {
        char clase;
        QString valor;
        bool nuestro;
    };
    QList<Muestra> muestras;
    for (int i = 0; i < 1500; ++i) {
        QString v = Iban(g);
        if (i % 2)
            v = g.Romper(v, 2);
        muestras.append({'I', v, SEPA::ComprobarIban(v) == SEPA::ErrorIban::Ninguno});
    }
    for (int i = 0; i < 1000; ++i) {
        QString v = Bic(g);
        if (i % 2)
            v = g.Romper(v, 0);
        muestras.append({'B', v, SEPA::ComprobarBic(v) == SEPA::ErrorBic::Ninguno});
    }
    for (int i = 0; i < 1000; ++i) {
        QString v = IdAcreedor(g);
        // stdnum reads neither the country letters nor the business code, nor a short
        // identifier: break only the digits and the national part, where both look.
        if (i % 2) {
            v = g.Romper(v, 7);
            if (v.size() < 8)
                v += g.Cifra();
            if (g.Hasta(4) == 0)
                v[2 + g.Hasta(2)] = QChar(u'0' + (v[2].digitValue() + 1) % 10);
        }
        muestras.append({'A', v, SEPA::ComprobarIdAcreedor(v) == SEPA::ErrorIdAcreedor::Ninguno});
    }
    for (int i = 0; i < 1000; ++i) {
        QString v = Nif(g);
        if (i % 2)
            v = g.Romper(v, 0);
        muestras.append({'N', v, SEPA::NifValido(v)});
    }

    QByteArray entrada;
    for (const Muestra &m : muestras)
        entrada += m.clase + QByteArray(" ") + m.valor.toLatin1() + '\n';
    const QList<QByteArray> veredictos = Fixtura::PreguntarStdnum(Guion, entrada);
    ASSERT_GE(veredictos.size(), muestras.size());

    qsizetype validos = 0;
    for (qsizetype i = 0; i < muestras.size(); ++i) {
        const bool suyo = veredictos.at(i) == "1";
        validos += suyo;
        EXPECT_EQ(muestras[i].nuestro, suyo) << muestras[i].clase << " " << muestras[i].valor.toStdString();
    }
    // Both kinds are really there.
    EXPECT_GT(validos, muestras.size() / 3);
    EXPECT_LT(validos, muestras.size() * 2 / 3);
}
