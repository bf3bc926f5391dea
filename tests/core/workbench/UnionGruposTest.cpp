// The merge by groups: where each debit goes, and what the totals say. The random test
// merges generated sets of files through the window's import (MesaTrabajo and
// Importar, one file after another) and through UnirEnFlujo, and checks the result
// against the inputs with its own walk of the lines: every debit stands under a "02"
// of the creditor, date and account it had in its file, every total is the sum of
// its records, and both merges give the same lines.
#include "Registros.h"
#include "workbench/Importacion.h"
#include "workbench/Totales.h"
#include "workbench/UnionEnFlujo.h"
#include "workbench/UnionGrupos.h"

#include <QMap>
#include <QTemporaryDir>
#include <random>
#include <gtest/gtest.h>
#include <vector>

using namespace Fixtura;

namespace {
const QString Acreedores[] = {QStringLiteral("ES11000A11111111"), QStringLiteral("ES22000B22222222"),
                              QStringLiteral("ES33000C33333333")};
const QString Fechas[] = {QStringLiteral("20260115"), QStringLiteral("20260220"), QStringLiteral("20260301")};
const QString Cuentas[] = {QStringLiteral("ES9121000418450200051332"),
                           QStringLiteral("ES7921000813610123456789")};

QByteArray Cab(int acreedor, int fecha, int cuenta = 0)
{
    return Registro02().acreedor(Acreedores[acreedor]).fechaCobro(Fechas[fecha]).cuenta(Cuentas[cuenta]);
}
QByteArray Deb(const char *ref, qint64 importe = 100)
{
    return Registro03().referencia(QString::fromLatin1(ref)).importe(importe);
}

QByteArrayList Unir(const QList<QByteArrayList> &ficheros, const QList<Q19::ModoUnion> &modos = {})
{
    Q19::UnionEnLista u;
    for (qsizetype i = 0; i < ficheros.size(); ++i)
        u.Anadir(ficheros[i], i < modos.size() ? modos[i] : Q19::ModoUnion::Grupos);
    return u.Lineas();
}

// A number field read by this test alone: plain digits, as every total must be.
qint64 Numero(const QByteArray &r, Q19::Campo c)
{
    bool ok = false;
    const qint64 n = Q19::Ver(r, c).toByteArray().toLongLong(&ok);
    return ok ? n : -1;
}

QString Id(const QByteArray &r, Q19::Campo c)
{
    return Q19::Leer(r, c).trimmed();
}
} // namespace

TEST(UnionGrupos, WhereEachGroupGoes)
{
    struct Caso {
        const char *nombre;
        QList<QByteArrayList> ficheros;
        QList<Q19::ModoUnion> modos;
        const char *forma;
    } casos[] = {
        {"the same key joins its group, after its debits",
         {{Registro01(), Cab(0, 0), Deb("a1"), Registro04(), Registro05(), Registro99()},
          {Registro01(), Cab(0, 0), Deb("b1"), Registro04(), Registro05(), Registro99()}},
         {},
         "01 02 a1 b1 04 05 99"},
        {"a new date goes after the last group of its creditor",
         {{Registro01(), Cab(0, 0), Deb("a1"), Registro04(), Registro05(), Cab(1, 0), Deb("a2"), Registro04(),
           Registro05(), Registro99()},
          {Registro01(), Cab(0, 1), Deb("b1"), Registro04(), Registro05(), Registro99()}},
         {},
         "01 02 a1 04 02 b1 04 05 02 a2 04 05 99"},
        {"another account is another group",
         {{Registro01(), Cab(0, 0), Deb("a1"), Registro04(), Registro05(), Registro99()},
          {Registro01(), Cab(0, 0, 1), Deb("b1"), Registro04(), Registro05(), Registro99()}},
         {},
         "01 02 a1 04 02 b1 04 05 99"},
        {"a new creditor is a new block at the end",
         {{Registro01(), Cab(0, 0), Deb("a1"), Registro04(), Registro05(), Registro99()},
          {Registro01(), Cab(2, 0), Deb("b1"), Registro04(), Registro05(), Cab(0, 0), Deb("b2"), Registro04(),
           Registro05(), Registro99()}},
         {},
         "01 02 a1 b2 04 05 02 b1 04 05 99"},
        {"a file without totals gets them all",
         {{Registro01(), Cab(0, 0), Deb("a1"), Cab(0, 1), Deb("a2")}, {Registro01(), Cab(0, 0), Deb("b1")}},
         {},
         "01 02 a1 b1 04 02 a2 04 05 99"},
        {"under one header every debit joins the first group",
         {{Registro01(), Cab(0, 0), Deb("a1"), Registro04(), Cab(0, 1), Deb("a2"), Registro04(), Registro05(),
           Registro99()},
          {Registro01(), Cab(1, 2), Deb("b1"), Registro04(), Registro05(), Registro99()}},
         {Q19::ModoUnion::Grupos, Q19::ModoUnion::CabeceraUnica},
         "01 02 a1 b1 04 02 a2 04 05 99"},
        {"debits above every 02 of the first file stay under none, of a later one under the first 02; "
         "other lines are dropped",
         {{Registro01(), Deb("s1"), Cab(0, 0), Deb("a1"), QByteArray("88 nota"), Registro04(), Registro05(),
           Registro99(), QByteArray()},
          {Registro01(), Deb("s2"), Cab(0, 1), Deb("b1")}},
         {},
         "01 s1 02 a1 s2 04 02 b1 04 05 99"},
        {"the first file's 01 is its first line",
         {{Registro01().identificacion(QStringLiteral("A")), Cab(0, 0), Deb("a1"), Registro01()},
          {Registro01().identificacion(QStringLiteral("B")), Cab(0, 0), Deb("b1")}},
         {},
         "01 02 a1 b1 04 05 99"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Forma(Unir(c.ficheros, c.modos)), QString::fromLatin1(c.forma));
    }

    Q19::UnionGrupos u;
    u.EmpezarFichero();
    for (const QByteArray &r : {QByteArray(Registro01()), QByteArray("88"), Cab(0, 0), QByteArray(" ")})
        u.Pasar(r);
    EXPECT_EQ(u.Descartadas(), (QList<qsizetype>{1, 3}));
    u.EmpezarFichero();
    EXPECT_TRUE(u.Descartadas().isEmpty()) << "each file names its own";

    // A DOS end-of-file mark as the last line is no dropped line; anywhere else it is.
    const QByteArray marca("\x1A");
    const struct {
        QByteArrayList lineas;
        QList<qsizetype> descartadas;
    } marcas[] = {
        {{Registro01(), Cab(0, 0), Deb("a1", 7), Registro99(), marca}, {}},
        {{Registro01(), Cab(0, 0), marca, Deb("a1", 7), Registro99()}, {2}},
        {{Registro01(), marca, marca}, {1}},
    };
    for (const auto &m : marcas) {
        u.EmpezarFichero();
        for (const QByteArray &r : m.lineas)
            u.Pasar(r);
        // As vectors: Qt 6.4 compares two empty lists through memcmp of null pointers.
        const QList<qsizetype> d = u.Descartadas();
        EXPECT_EQ(std::vector<qsizetype>(d.begin(), d.end()),
                  std::vector<qsizetype>(m.descartadas.begin(), m.descartadas.end()))
            << Forma(m.lineas).toStdString();
    }
}

// The totals of a merge name their own group's and block's creditor: a 04 or 05 of
// another creditor than its 02 is rejected by the bank.
TEST(UnionGrupos, TotalsNameTheirGroupsCreditorAndDate)
{
    QByteArrayList b{Registro01(),
                     Cab(1, 1),
                     Deb("b1", 5),
                     Registro04().acreedor(Acreedores[0]),
                     Registro05().acreedor(Acreedores[0]),
                     Registro99()};
    Remesa r;
    r.anadir(Unir({{Registro01(), Cab(0, 0), Deb("a1", 7), Registro04(), Registro05(), Registro99()}, b}));
    Q19::RecalcularTotales(r);
    const QByteArrayList l = r.lineas();
    ASSERT_EQ(Forma(l), QStringLiteral("01 02 a1 04 05 02 b1 04 05 99"));
    EXPECT_EQ(Id(l[7], Q19::R04::IdAcreedor), Acreedores[1]);
    EXPECT_EQ(Q19::Leer(l[7], Q19::R04::FechaCobro), Fechas[1]);
    EXPECT_EQ(Id(l[8], Q19::R05::IdAcreedor), Acreedores[1]);
    EXPECT_EQ(Numero(l[8], Q19::R05::Importe), 5);
    EXPECT_EQ(Id(l[4], Q19::R05::IdAcreedor), Acreedores[0]);
    EXPECT_EQ(Numero(l[9], Q19::R99::Importe), 12);
}

namespace {
// A file of several groups drawn from a few creditors, dates and accounts, with
// totals present, partial or missing, and odd lines among them.
QByteArrayList FicheroAlAzar(std::mt19937 &azar, int numero)
{
    auto n = [&azar](int k) { return int(azar() % unsigned(k)); };
    QByteArrayList l{Registro01()};
    if (n(8) == 0)
        l.append(Deb(qPrintable(QStringLiteral("s%1").arg(numero)), n(900)));
    const int grupos = 1 + n(4);
    int adeudo = 0;
    for (int g = 0; g < grupos; ++g) {
        l.append(Cab(n(3), n(3), n(2)));
        const int adeudos = n(5);
        for (int d = 0; d < adeudos; ++d) {
            const QByteArray ref = QStringLiteral("f%1d%2").arg(numero).arg(++adeudo).toLatin1();
            switch (n(12)) {
            case 0: // a record the totals count but not as a debit
                l.append(Registro03()
                             .referencia(QString::fromLatin1(ref))
                             .codigoDato(QStringLiteral("004"))
                             .importe(n(500)));
                break;
            case 1:
                l.append(QByteArray("88 una nota"));
                break;
            default:
                l.append(Deb(ref.constData(), n(1000000)));
                break;
            }
        }
        if (n(4) != 0)
            l.append(Registro04().importe(n(99)));
        if (n(5) == 0)
            l.append(Deb(qPrintable(QStringLiteral("f%1t%2").arg(numero).arg(g)), n(50))); // after its 04
        if (n(3) == 0)
            l.append(Registro05());
    }
    if (n(3) != 0)
        l.append(Registro99().adeudos(n(9)));
    return l;
}

using Clave = QString; // creditor|date|account of a 02, as this test reads it
Clave ClaveTexto(const QByteArray &r02)
{
    return Id(r02, Q19::R02::IdAcreedor) + u'|' + Q19::Leer(r02, Q19::R02::FechaCobro) + u'|' +
           Id(r02, Q19::R02::CuentaAcreedor);
}

// Every debit line (type 03) with the key of the 02 above it in its file, "" above the first.
QMap<QByteArray, Clave> AdeudosConClave(const QByteArrayList &l)
{
    QMap<QByteArray, Clave> m;
    Clave clave;
    for (const QByteArray &r : l) {
        if (Q19::EsTipo(r, "02"))
            clave = ClaveTexto(r);
        else if (Q19::EsTipo03(r))
            m.insert(r, clave);
    }
    return m;
}

// The shape and totals of a merge, checked with this test's own walk: groups of one
// key each, blocks of one creditor each, every 04/05/99 the sum of what it closes.
void ComprobarForma(const QByteArrayList &l)
{
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(Q19::EsTipo(l.first(), "01"));
    EXPECT_TRUE(Q19::EsTipo(l.last(), "99"));
    struct Suma {
        qint64 importe = 0, adeudos = 0, registros = 0;
    } grupo, bloque, total;
    QStringList claves, acreedores;
    QString acreedor;
    Clave clave;
    bool enGrupo = false;
    for (qsizetype i = 1; i < l.size(); ++i) {
        const QByteArray &r = l[i];
        SCOPED_TRACE(i);
        if (Q19::EsTipo(r, "02")) {
            EXPECT_FALSE(enGrupo) << "a group without its 04";
            clave = ClaveTexto(r);
            EXPECT_FALSE(claves.contains(clave)) << "one group per key";
            claves.append(clave);
            const QString a = Id(r, Q19::R02::IdAcreedor);
            if (a != acreedor) {
                EXPECT_FALSE(acreedores.contains(a)) << "one block per creditor";
                acreedores.append(a);
                acreedor = a;
            }
            grupo = {0, 0, 1};
            ++bloque.registros;
            ++total.registros;
            enGrupo = true;
        } else if (Q19::EsTipo03(r)) {
            const bool cuenta = Q19::Ver(r, Q19::CodigoDato) == "003";
            const qint64 importe = cuenta ? Numero(r, Q19::R03::Importe) : 0;
            for (Suma *s : {&grupo, &bloque, &total}) {
                s->importe += importe;
                s->adeudos += cuenta;
                ++s->registros;
            }
            EXPECT_TRUE(enGrupo || claves.isEmpty()) << "a debit after its 04";
        } else if (Q19::EsTipo(r, "04")) {
            EXPECT_TRUE(enGrupo);
            enGrupo = false;
            ++grupo.registros;
            ++bloque.registros;
            ++total.registros;
            EXPECT_EQ(Id(r, Q19::R04::IdAcreedor), acreedor);
            EXPECT_EQ(Q19::Leer(r, Q19::R04::FechaCobro), clave.section(u'|', 1, 1));
            EXPECT_EQ(Numero(r, Q19::R04::Importe), grupo.importe);
            EXPECT_EQ(Numero(r, Q19::R04::Adeudos), grupo.adeudos);
            EXPECT_EQ(Numero(r, Q19::R04::Registros), grupo.registros);
        } else if (Q19::EsTipo(r, "05")) {
            EXPECT_FALSE(enGrupo);
            ++bloque.registros;
            ++total.registros;
            EXPECT_EQ(Id(r, Q19::R05::IdAcreedor), acreedor);
            EXPECT_EQ(Numero(r, Q19::R05::Importe), bloque.importe);
            EXPECT_EQ(Numero(r, Q19::R05::Adeudos), bloque.adeudos);
            EXPECT_EQ(Numero(r, Q19::R05::Registros), bloque.registros);
            bloque = {};
            acreedor.clear();
        } else if (Q19::EsTipo(r, "99")) {
            EXPECT_EQ(i, l.size() - 1);
            EXPECT_EQ(Numero(r, Q19::R99::Importe), total.importe);
            EXPECT_EQ(Numero(r, Q19::R99::Adeudos), total.adeudos);
            EXPECT_EQ(Numero(r, Q19::R99::Registros), total.registros + 2);
        } else {
            ADD_FAILURE() << "a line of no known type stayed: " << r.left(20).constData();
        }
    }
}
} // namespace

TEST(UnionGrupos, RandomMergesKeepEveryDebitInItsGroupAndBothMergesAgree)
{
    std::mt19937 azar(1914);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int caso = 0; caso < 2000; ++caso) {
        SCOPED_TRACE(caso);
        const int cuantos = 1 + int(azar() % 4);
        QStringList nombres;
        QMap<QByteArray, Clave> esperado;
        Clave primera; // of the merge's first 02: later files' debits above every 02 go there
        for (int i = 0; i < cuantos; ++i) {
            const QByteArrayList f = FicheroAlAzar(azar, i);
            const auto m = AdeudosConClave(f);
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                esperado.insert(it.key(), it.value().isEmpty() && i > 0 ? primera : it.value());
            if (i == 0)
                primera = ClaveTexto(*std::find_if(f.cbegin(), f.cend(),
                                                   [](const QByteArray &r) { return Q19::EsTipo(r, "02"); }));
            nombres.append(EscribirRemesa(dir.path(), QStringLiteral("c%1-%2.q19").arg(caso).arg(i), f));
        }

        // The window's import, one file after another.
        MesaTrabajo mesa;
        for (const QString &f : nombres) {
            ASSERT_EQ(mesa.CargarFichero(f, mesa.Preview), Q19::Comprobacion::Aceptado);
            Q19::Importar(mesa);
        }
        // The batch merge, streamed.
        QByteArrayList flujo;
        const Q19::ResultadoEnFlujo r = Q19::UnirEnFlujo(nombres, [&flujo](const QByteArray &l) {
            flujo.append(l);
            return true;
        });
        ASSERT_TRUE(r.union_.correcto());
        ASSERT_EQ(flujo, mesa.Acumulado.lineas());

        ComprobarForma(flujo);
        // Every debit of every input, under a 02 of its own key (debits above every 02
        // of the first file under none, of a later file under the first 02), and
        // nothing else.
        EXPECT_EQ(AdeudosConClave(flujo), esperado);
        EXPECT_EQ(r.escrito.adeudos, std::count_if(flujo.cbegin(), flujo.cend(), Q19::EsAdeudoContable));
        for (const QString &f : std::as_const(nombres))
            QFile::remove(f);
        if (::testing::Test::HasFailure())
            break; // one failing case says enough
    }
}
