// q19 unir and q19 listado before merging a file of another creditor (refused unless
// --forzar) or of another collection date (a warning, and the merge goes on).
#include "Registros.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
struct Salida {
    int codigo = -1;
    QString err;
};

Salida Ejecutar(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_Q19), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

const QString Otro = QStringLiteral("ES45000B26547317");

struct GuardaUnionCli : ::testing::Test {
    void SetUp() override
    {
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({100}, QStringLiteral("a")));
        QByteArrayList l = RemesaSimple({200}, QStringLiteral("o"));
        for (QByteArray &r : l) {
            if (Q19::EsTipo(r, "02"))
                Q19::Escribir(r, Q19::R02::IdAcreedor, QStringView(Otro.leftJustified(35)));
        }
        otro = EscribirRemesa(dir.path(), QStringLiteral("otro.q19"), l);
        l = RemesaSimple({300}, QStringLiteral("f"));
        for (QByteArray &r : l) {
            if (Q19::EsTipo(r, "02"))
                Q19::Escribir(r, Q19::R02::FechaCobro, QByteArrayView("20260120"));
        }
        fecha = EscribirRemesa(dir.path(), QStringLiteral("fecha.q19"), l);
    }
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    QTemporaryDir dir;
    QString a, otro, fecha;
};
} // namespace

TEST_F(GuardaUnionCli, AnotherCreditorIsRefusedUnlessForced)
{
    struct {
        const char *orden;
        const char *salida;
    } ordenes[] = {{"unir", "junta.Q19"}, {"listado", "listado.pdf"}};
    for (const auto &o : ordenes) {
        const QString orden = QString::fromLatin1(o.orden);
        Salida s = Ejecutar({orden, QStringLiteral("-o"), Ruta(o.salida), a, otro});
        EXPECT_EQ(s.codigo, 1) << o.orden;
        EXPECT_TRUE(s.err.contains(otro + QStringLiteral(": error: acreedor ") + Otro +
                                   QStringLiteral(" distinto del de la remesa, ES97000B12345678")))
            << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("--forzar"))) << s.err.toStdString();
        EXPECT_FALSE(QFile::exists(Ruta(o.salida))) << o.orden;

        s = Ejecutar({orden, QStringLiteral("--forzar"), QStringLiteral("-o"), Ruta(o.salida), a, otro});
        EXPECT_EQ(s.codigo, 0) << o.orden << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral(": aviso: acreedor ") + Otro)) << s.err.toStdString();
        EXPECT_TRUE(QFile::exists(Ruta(o.salida))) << o.orden;
    }
    const QByteArray unida = LeerBytes(Ruta("junta.Q19"));
    EXPECT_EQ(unida.size(), 7 * 602); // 01 02 a1 o1 04 05 99: the forced file's debit is in
}

TEST_F(GuardaUnionCli, AnotherCollectionDateWarnsAndMerges)
{
    // -q: the success line is not what this is about.
    const Salida s =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("junta.Q19"), a, fecha});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.err, fecha + QStringLiteral(": aviso: fecha de cobro 20/01/2026 distinta de la de la remesa, "
                                            "15/01/2026\n"));
    EXPECT_TRUE(QFile::exists(Ruta("junta.Q19")));
    // The same creditor and date: not a word.
    const Salida t =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("dos.Q19"), a, a});
    EXPECT_EQ(t.codigo, 0);
    EXPECT_TRUE(t.err.isEmpty()) << t.err.toStdString();
}
