// IBAN, BIC and creditor-identifier verdicts against an independent implementation:
// Debian's python3-stdnum. A few thousand identifiers are made here, about half of
// them broken, and judged by both in one run of python3.
#include "sepa/Bic.h"
#include "sepa/IdAcreedor.h"
#include "sepa/Iban.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
const char *const Guion = R"(
import sys
from stdnum import iban, bic
from stdnum.eu import at_02
comprobar = {'I': iban.is_valid, 'B': bic.is_valid, 'A': at_02.is_valid}
for linea in sys.stdin.read().splitlines():
    clase, valor = linea.split(' ', 1)
    print('1' if comprobar[clase](valor) else '0')
)";

// A python3 that has stdnum, or the empty text.
QString PythonConStdnum()
{
    QStringList candidatos{QStringLiteral("/usr/bin/python3")};
    const QString enRuta = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!enRuta.isEmpty())
        candidatos.append(enRuta);
    for (const QString &p : candidatos) {
        QProcess q;
        q.start(p, {QStringLiteral("-c"), QStringLiteral("import stdnum.iban, stdnum.bic, stdnum.eu.at_02")});
        if (q.waitForFinished(30000) && q.exitStatus() == QProcess::NormalExit && q.exitCode() == 0)
            return p;
    }
    return {};
}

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

QString Iban(Generador &g)
{
    // Countries whose own rules stdnum adds (BE, ME, NO) are left out: only Spain's
    // national digits are part of our check.
    static const char *const paises[] = {"AD", "AL", "AT", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES",
                                         "ES", "ES", "FI", "FR", "GB", "GI", "GR", "HR", "HU", "IE", "IS",
                                         "IT", "LI", "LT", "LU", "LV", "MC", "MD", "MK", "MT", "NL", "PL",
                                         "PT", "RO", "SE", "SI", "SK", "SM", "VA"};
    const char *pais = paises[g.Hasta(int(std::size(paises)))];
    const SEPA::PaisIban *p = SEPA::BuscarPaisIban(QString::fromLatin1(pais));
    QString bban = g.SegunEstructura(p->estructura);
    if (QLatin1StringView(pais) == "ES" && g.Hasta(4) != 0) {
        bban[8] = QChar(u'0' + Ccc(QStringLiteral("00") + bban.left(8)));
        bban[9] = QChar(u'0' + Ccc(bban.mid(10)));
    }
    const QString pa = QString::fromLatin1(pais);
    return pa + Dos(98 - Mod97(bban + pa + QStringLiteral("00"))) + bban;
}

QString Bic(Generador &g)
{
    QString b;
    for (int i = 0; i < 6; ++i)
        b += g.Letra();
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
    const QString python = PythonConStdnum();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with stdnum (Debian package python3-stdnum) is not installed";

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

    QByteArray entrada;
    for (const Muestra &m : muestras)
        entrada += m.clase + QByteArray(" ") + m.valor.toLatin1() + '\n';
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(Guion)});
    ASSERT_TRUE(p.waitForStarted());
    p.write(entrada);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> veredictos = p.readAllStandardOutput().split('\n');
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
