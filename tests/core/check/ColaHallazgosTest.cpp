// The findings queue: whatever budget it is given, the findings come out in the very
// order the held check gives them (source, line, field start, then arrival), however
// many runs went to disk; and a temporary folder that cannot take them says so.
#include "Registros.h"
#include "check/ColaHallazgos.h"
#include "support/RazonSistema.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

using namespace Fixtura;

namespace {
struct Dado {
    qsizetype fuente;
    Q19::Hallazgo h;
    qsizetype parte = 0;
};

QList<Dado> Vaciar(Q19::ColaHallazgos &cola, bool *bien = nullptr)
{
    QList<Dado> dados;
    const bool b = cola.Dar([&dados](qsizetype n, const Q19::Hallazgo &h) { dados.append({n, h}); });
    if (bien)
        *bien = b;
    return dados;
}

void Igual(const Q19::Hallazgo &a, const Q19::Hallazgo &b, const std::string &que)
{
    EXPECT_EQ(a.fichero, b.fichero) << que;
    EXPECT_EQ(a.linea, b.linea) << que;
    EXPECT_EQ(a.tipo, b.tipo) << que;
    EXPECT_EQ(a.campo.inicio, b.campo.inicio) << que;
    EXPECT_EQ(a.campo.largo, b.campo.largo) << que;
    EXPECT_EQ(a.gravedad, b.gravedad) << que;
    EXPECT_EQ(a.texto, b.texto) << que;
    EXPECT_EQ(a.nombreCampo, b.nombreCampo) << que;
    EXPECT_EQ(a.cita.fichero, b.cita.fichero) << que;
    EXPECT_EQ(a.cita.linea, b.cita.linea) << que;
    EXPECT_EQ(a.cita.desde, b.cita.desde) << que;
    EXPECT_EQ(a.cita.largo, b.cita.largo) << que;
}

// A remittance with faults everywhere: references shared with the other sources (and
// some with characters outside the SEPA set, so one field has two findings, one made
// on the way and one confirmed after the second read), repeated mandates, bad
// accounts and amounts, cut lines, lines of no type, blank lines, totals missing.
QByteArrayList ConFallos(QRandomGenerator &azar, const QString &prefijo)
{
    QList<qint64> importes;
    const int n = 20 + azar.bounded(60);
    for (int i = 0; i < n; ++i)
        importes.append(100 + azar.bounded(5) * 100);
    QByteArrayList l = RemesaSimple(importes, prefijo);
    for (QByteArray &r : l) {
        if (!Q19::EsTipo(r, "03"))
            continue;
        QByteArray b = r;
        const auto poner = [&b](Q19::Campo c, const QString &v) {
            Q19::Escribir(b, c, QStringView(v.leftJustified(c.largo, u' ', true)));
        };
        if (azar.bounded(3) == 0)
            poner(Q19::R03::Referencia, QStringLiteral("R%1").arg(azar.bounded(25)) +
                                            (azar.bounded(4) ? QString() : QStringLiteral("#")));
        if (azar.bounded(4) == 0)
            poner(Q19::R03::RefMandato, QStringLiteral("M%1").arg(azar.bounded(6)));
        if (azar.bounded(4) == 0)
            poner(Q19::R03::CuentaDeudor, QStringLiteral("ES7921000813610123456788"));
        if (azar.bounded(6) == 0)
            poner(Q19::R03::Importe, QStringLiteral("12A"));
        if (azar.bounded(5) == 0)
            poner(Q19::R03::NombreDeudor, QStringLiteral("MUÑOZ ÁLVAREZ"));
        if (azar.bounded(8) == 0)
            b.truncate(azar.bounded(600));
        r = b;
    }
    for (int k = azar.bounded(4); k > 0; --k)
        l.insert(1 + azar.bounded(int(l.size() - 1)), azar.bounded(2) ? QByteArray() : QByteArray("xx raro"));
    if (azar.bounded(3) == 0)
        l.removeLast(); // no 99
    if (azar.bounded(4) == 0)
        l.removeAt(l.size() / 2);
    return l;
}

TEST(ColaHallazgos, SpilledRunsGiveTheHeldOrder)
{
    QRandomGenerator azar(2219);
    const QDate hoy(2026, 1, 10);
    qsizetype total = 0;
    for (int vuelta = 0; vuelta < 12; ++vuelta) {
        QList<Q19::FuenteRemesa> fuentes;
        const int cuantas = 1 + azar.bounded(4);
        for (int k = 0; k < cuantas; ++k)
            fuentes.append({QStringLiteral("año %1/é%2.q19").arg(vuelta).arg(k),
                            ConFallos(azar, QStringLiteral("f%1-").arg(k))});
        if (vuelta % 3 == 1) // read part of the way only: a line-0 finding after its lines'
            fuentes[0].recorrer =
                [l = fuentes[0].lineas](const std::function<void(QByteArrayView)> &porLinea) {
                    for (const QByteArray &x : l.first(l.size() / 2))
                        porLinea(x);
                    return false;
                };
        if (vuelta % 4 == 2)
            fuentes.append({QStringLiteral("vacío.q19"), {}});
        const QList<Q19::Hallazgo> esperados = Q19::ComprobarRemesa(fuentes, hoy);
        ASSERT_GT(esperados.size(), 10) << vuelta;
        total += esperados.size();
        for (const qsizetype presupuesto :
             {qsizetype(1), qsizetype(700), qsizetype(6000), Q19::ColaHallazgos::PresupuestoPorDefecto}) {
            const std::string que = std::to_string(vuelta) + "/" + std::to_string(presupuesto);
            Q19::ColaHallazgos cola(presupuesto);
            Q19::ComprobarRemesa(fuentes, hoy, [&cola](qsizetype n, qsizetype parte, Q19::Hallazgo &&h) {
                cola.Anadir(n, h, parte);
            });
            // A budget of one byte: every finding a run of its own.
            if (presupuesto < 6000) {
                EXPECT_GE(cola.Tramos(), presupuesto == 1 ? esperados.size() : 2) << que;
            }
            EXPECT_EQ(cola.Errores(), Q19::ContarErrores(esperados)) << que;
            EXPECT_EQ(cola.Avisos(), Q19::ContarAvisos(esperados)) << que;
            bool bien = false;
            const QList<Dado> dados = Vaciar(cola, &bien);
            EXPECT_TRUE(bien) << que;
            ASSERT_EQ(dados.size(), esperados.size()) << que;
            for (qsizetype i = 0; i < dados.size(); ++i) {
                ASSERT_LT(dados[i].fuente, fuentes.size());
                EXPECT_EQ(fuentes[dados[i].fuente].fichero, dados[i].h.fichero) << que;
                Igual(dados[i].h, esperados[i], que + " #" + std::to_string(i));
            }
        }
    }
    EXPECT_GT(total, 1000);
}

// Findings made up to tie: a handful of lines and fields over four sources and three
// parts of the check, arriving in any order of sources, with long texts and characters
// beyond Latin-1. Those that tie go by part and keep the order they came in, whether
// they met in memory or across runs.
TEST(ColaHallazgos, TiesKeepTheirArrivalAcrossRuns)
{
    QRandomGenerator azar(77);
    const QString largo = QString(9000, u'x') + QStringLiteral("€ 😀 ñ");
    for (const qsizetype presupuesto : {qsizetype(1), qsizetype(3000), qsizetype(1 << 20)}) {
        QList<Dado> llegados;
        Q19::ColaHallazgos cola(presupuesto);
        for (int i = 0; i < 4000; ++i) {
            Dado d;
            d.fuente = azar.bounded(4);
            d.h.fichero = QStringLiteral("f%1.q19").arg(d.fuente);
            d.h.linea = azar.bounded(6);
            d.h.campo = {qsizetype(azar.bounded(3)) * 20, qsizetype(azar.bounded(2)) * 5};
            d.h.gravedad = azar.bounded(3) ? Q19::Gravedad::Error : Q19::Gravedad::Aviso;
            d.h.tipo = d.h.linea ? QStringLiteral("03") : QString();
            d.h.texto = i % 500 == 7 ? largo : QStringLiteral("hallazgo %1 ¡ñ!").arg(i);
            d.h.nombreCampo = d.h.campo.largo ? QStringLiteral("Campo %1").arg(d.h.campo.inicio) : QString();
            if (i % 3 == 0)
                d.h.cita = {QStringLiteral("otro %1.q19").arg(i % 5), i + 1, 4, 9};
            d.parte = azar.bounded(3);
            ASSERT_TRUE(cola.Anadir(d.fuente, d.h, d.parte));
            llegados.append(d);
        }
        std::stable_sort(llegados.begin(), llegados.end(), [](const Dado &a, const Dado &b) {
            return std::tie(a.fuente, a.h.linea, a.h.campo.inicio, a.parte) <
                   std::tie(b.fuente, b.h.linea, b.h.campo.inicio, b.parte);
        });
        if (presupuesto < (1 << 20))
            EXPECT_GT(cola.Tramos(), 10);
        else
            EXPECT_EQ(cola.Tramos(), 0);
        const QList<Dado> dados = Vaciar(cola);
        ASSERT_EQ(dados.size(), llegados.size());
        for (qsizetype i = 0; i < dados.size(); ++i) {
            EXPECT_EQ(dados[i].fuente, llegados[i].fuente) << i;
            Igual(dados[i].h, llegados[i].h, std::to_string(presupuesto) + " #" + std::to_string(i));
        }
    }
}

// Parts of the check on threads of their own, all at once: each part's findings in its
// order, the parts in theirs.
TEST(ColaHallazgos, PartsOnThreadsKeepTheirOwnOrder)
{
    constexpr int Partes = 4;
    QList<Dado> porParte[Partes];
    for (int p = 0; p < Partes; ++p) {
        QRandomGenerator azar(quint32(p + 5));
        for (int i = 0; i < 3000; ++i) {
            Dado d;
            d.fuente = azar.bounded(2);
            d.parte = p;
            d.h.fichero = QStringLiteral("f%1.q19").arg(d.fuente);
            d.h.linea = azar.bounded(8);
            d.h.campo = {qsizetype(azar.bounded(2)) * 30, 4};
            d.h.texto = QStringLiteral("parte %1, hallazgo %2").arg(p).arg(i);
            porParte[p].append(d);
        }
    }
    Q19::ColaHallazgos cola(5000);
    {
        std::vector<std::thread> hilos;
        for (int p = 0; p < Partes; ++p)
            hilos.emplace_back([&cola, &l = porParte[p]] {
                for (const Dado &d : l)
                    cola.Anadir(d.fuente, d.h, d.parte);
            });
        for (std::thread &t : hilos)
            t.join();
    }
    QList<Dado> esperados;
    for (const QList<Dado> &l : porParte)
        esperados.append(l);
    std::stable_sort(esperados.begin(), esperados.end(), [](const Dado &a, const Dado &b) {
        return std::tie(a.fuente, a.h.linea, a.h.campo.inicio) <
               std::tie(b.fuente, b.h.linea, b.h.campo.inicio);
    });
    EXPECT_GT(cola.Tramos(), 10);
    const QList<Dado> dados = Vaciar(cola);
    ASSERT_EQ(dados.size(), esperados.size());
    for (qsizetype i = 0; i < dados.size(); ++i)
        ASSERT_EQ(dados[i].h.texto, esperados[i].h.texto) << i;
}

TEST(ColaHallazgos, ATemporaryFolderThatIsNotThereIsAFailureNotAShortReport)
{
    const QByteArray antes = qgetenv("TMPDIR");
    QTemporaryDir dir;
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("no-existe"))));
    Q19::ColaHallazgos cola(100);
    Q19::Hallazgo h;
    h.fichero = QStringLiteral("a.q19");
    h.texto = QStringLiteral("falta el nombre del acreedor");
    bool tomado = true;
    for (int i = 0; i < 50; ++i)
        tomado = cola.Anadir(0, h) && tomado;
    if (antes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", antes);
    EXPECT_FALSE(tomado);
    EXPECT_FALSE(cola.Bien());
    EXPECT_EQ(cola.Razon(), RazonSistema::Texto(ENOENT));
    EXPECT_EQ(cola.Errores(), 50); // counted all the same
    bool bien = true;
    EXPECT_TRUE(Vaciar(cola, &bien).isEmpty());
    EXPECT_FALSE(bien);
}
} // namespace
