// A remittance checked as it is read from disk: the same lines as the ordinary reader
// cuts, across the reading buffer's edges, and the same findings as the lines held.
#include "Registros.h"
#include "check/FuenteEnFlujo.h"
#include "workbench/FicheroQ19.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
void Escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArrayList Recibidas(const Q19::FuenteRemesa &f)
{
    QByteArrayList l;
    EXPECT_TRUE(f.recorrer([&l](QByteArrayView v) { l.append(v.toByteArray()); }));
    return l;
}

TEST(FuenteEnFlujo, CutsTheLinesAsTheReaderDoesAcrossTheBuffer)
{
    QTemporaryDir dir;
    QRandomGenerator azar(601);
    const QByteArray ends[] = {"\n", "\r\n", "\r"};
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // A CR as the last byte of the first megabyte and its LF the first of the next;
        // a line longer than the buffer; then lines of any length with any end.
        QByteArray bytes = Q19::A600(QByteArray("0119143001"));
        bytes += "\r\n";
        bytes += QByteArray(1024 * 1024 - bytes.size() - 1 - vuelta, 'x') + "\r\n";
        bytes += QByteArray(2 * 1024 * 1024 + 17, 'y') + "\n";
        for (int i = 0; i < 3000; ++i)
            bytes += QByteArray(azar.bounded(700), char('a' + azar.bounded(26))) + ends[azar.bounded(3)];
        if (vuelta % 2)
            bytes += "sin final";
        const QString ruta = dir.filePath(QStringLiteral("r%1.q19").arg(vuelta));
        Escribir(ruta, bytes);
        const std::optional<Q19::FuenteRemesa> f = Q19::FuenteEnFlujo(ruta);
        ASSERT_TRUE(f.has_value());
        EXPECT_GT(f->previstas, 0);
        const QByteArrayList esperadas = Q19::PartirLineas(bytes);
        const QByteArrayList l = Recibidas(*f);
        ASSERT_EQ(l.size(), esperadas.size()) << vuelta;
        EXPECT_TRUE(l == esperadas) << vuelta;
        // Read again, the same.
        EXPECT_TRUE(Recibidas(*f) == esperadas);
    }
    // Not a remittance, not a regular file: the ordinary reading judges them.
    Escribir(dir.filePath(QStringLiteral("notas.txt")), "hola\n");
    EXPECT_FALSE(Q19::FuenteEnFlujo(dir.filePath(QStringLiteral("notas.txt"))).has_value());
    EXPECT_FALSE(Q19::FuenteEnFlujo(dir.path()).has_value());
    EXPECT_FALSE(Q19::FuenteEnFlujo(dir.filePath(QStringLiteral("falta.q19"))).has_value());
}

TEST(FuenteEnFlujo, TheSameFindingsAsTheLinesHeld)
{
    QTemporaryDir dir;
    QByteArrayList a = RemesaSimple({1500, 1500, 900}, QStringLiteral("a"));
    QByteArrayList b = RemesaSimple({1500, 700}, QStringLiteral("b"));
    b[2] = Registro03().referencia(QStringLiteral("a2")).mandato(QStringLiteral("M-b1")).importe(1500);
    b[3] = Registro03().referencia(QStringLiteral("b2")).mandato(QStringLiteral("M-b1")).importe(1500);
    a[3].truncate(200);
    const QList<Q19::FuenteRemesa> enMemoria{{QStringLiteral("a.q19"), a}, {QStringLiteral("b.q19"), b}};
    QList<Q19::FuenteRemesa> enDisco;
    for (const Q19::FuenteRemesa &f : enMemoria) {
        const QString ruta = dir.filePath(f.fichero);
        Escribir(ruta, f.lineas.join("\r\n") + "\r\n\x1A");
        std::optional<Q19::FuenteRemesa> d = Q19::FuenteEnFlujo(ruta);
        ASSERT_TRUE(d.has_value());
        d->fichero = f.fichero;
        enDisco.append(*d);
    }
    const QDate hoy(2026, 1, 10);
    const QList<Q19::Hallazgo> esperados = Q19::ComprobarRemesa(enMemoria, hoy);
    const QList<Q19::Hallazgo> hallados = Q19::ComprobarRemesa(enDisco, hoy);
    ASSERT_GE(esperados.size(), 3);
    ASSERT_EQ(hallados.size(), esperados.size());
    for (qsizetype i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(Q19::TextoHallazgo(hallados[i]), Q19::TextoHallazgo(esperados[i]));
}

// Big enough for several of the check's reading batches: a CR as the last byte of
// the first megabyte, a line longer than a batch, debits repeated far apart, spoilt
// records here and there, every line end, and the DOS end mark after the last record
// or on a line of its own.
TEST(FuenteEnFlujo, TheSameFindingsAsTheLinesHeldAcrossTheReadingBatches)
{
    QTemporaryDir dir;
    QRandomGenerator azar(1914);
    const QByteArray ends[] = {"\n", "\r\n", "\r"};
    const QByteArray finales[] = {"", "\x1A", "\r\n\x1A", "\r\n"};
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        QList<qint64> importes;
        for (int i = 0; i < 6000; ++i)
            importes.append(1000 + i % 97);
        QByteArrayList lineas = RemesaSimple(importes, QStringLiteral("v%1-").arg(vuelta));
        lineas[4000] = lineas[7 + vuelta];
        lineas[5000].truncate(300);
        lineas[5100] = QByteArray(3 * 1024 * 1024, 'z');
        lineas[5200][100] = 'x';
        QByteArray bytes = lineas.first() + "\r\n";
        bytes += QByteArray(1024 * 1024 - bytes.size() - 1, 'x') + "\r\n";
        for (qsizetype i = 1; i < lineas.size(); ++i)
            bytes += lineas[i] + (i + 1 < lineas.size() ? ends[azar.bounded(3)] : QByteArray());
        bytes += finales[vuelta];
        const QString ruta = dir.filePath(QStringLiteral("v%1.q19").arg(vuelta));
        Escribir(ruta, bytes);
        std::optional<Q19::FuenteRemesa> d = Q19::FuenteEnFlujo(ruta);
        ASSERT_TRUE(d.has_value());
        d->fichero = QStringLiteral("v.q19");
        const QDate hoy(2026, 1, 10);
        const QList<Q19::Hallazgo> esperados =
            Q19::ComprobarRemesa({{QStringLiteral("v.q19"), Q19::PartirLineas(bytes)}}, hoy);
        const QList<Q19::Hallazgo> hallados = Q19::ComprobarRemesa({*d}, hoy);
        ASSERT_GE(esperados.size(), 5) << vuelta;
        ASSERT_EQ(hallados.size(), esperados.size()) << vuelta;
        for (qsizetype i = 0; i < esperados.size(); ++i)
            EXPECT_EQ(Q19::TextoHallazgo(hallados[i]), Q19::TextoHallazgo(esperados[i])) << vuelta;
    }
}
} // namespace
