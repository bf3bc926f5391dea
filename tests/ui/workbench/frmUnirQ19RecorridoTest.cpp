// A month's work as a new user does it: two example remittances imported, one debit
// deleted, another duplicated, the result saved; then the saved file read back and
// set beside what "q19 unir" makes of the same two files.
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "VentanaPrueba.h"
#include "workbench/Deudores.h"
#include "workbench/FicheroQ19.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QToolButton>

namespace {
const QString Ejemplos = QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/");
const QString EneroA = QStringLiteral("REMESA_ENERO_A.Q19");
const QString EneroB = QStringLiteral("REMESA_ENERO_B.Q19");

QByteArrayList leer(const QString &fichero)
{
    const auto l = Q19::LeerLineas(fichero);
    EXPECT_TRUE(l.has_value()) << fichero.toStdString();
    return l.value_or(QByteArrayList{});
}

qint64 importe(const QByteArray &r)
{
    return Q19::LeerImporte(Q19::Ver(r, Q19::R03::Importe));
}

qint64 numero(const QByteArray &r, Q19::Campo c)
{
    return Q19::Leer(r, c).toLongLong();
}

QByteArrayList adeudos(const QByteArrayList &lineas)
{
    QByteArrayList d;
    for (const QByteArray &l : lineas)
        if (Q19::EsTipo03(l))
            d.append(l);
    return d;
}
} // namespace

class frmUnirQ19Recorrido : public VentanaPrueba {};

TEST_F(frmUnirQ19Recorrido, ImportDeleteDuplicateSaveAndTheBatchMergeAgree)
{
    for (const QString &n : {EneroA, EneroB})
        ASSERT_TRUE(QFile::copy(Ejemplos + n, QDir(remesas).filePath(n))) << n.toStdString();
    const QByteArrayList a = leer(Ejemplos + EneroA), b = leer(Ejemplos + EneroB);
    const QByteArrayList origen = adeudos(a) + adeudos(b);
    ASSERT_GE(adeudos(a).size(), 3);
    ASSERT_GE(adeudos(b).size(), 3);

    Abrir();
    for (const QString &n : {EneroA, EneroB}) {
        ASSERT_TRUE(ClicFichero(n)) << n.toStdString();
        Pulsar(ventana->Importar);
    }
    QByteArrayList vista = Acumulado();
    ASSERT_EQ(adeudos(vista), origen);

    // Delete A's third debit, then duplicate B's third (amounts differ, so a wrong
    // line taken shows in the sums).
    const int borrar = int(vista.indexOf(adeudos(a)[2]));
    const QByteArray borrado = vista[borrar];
    ClicLinea(borrar);
    {
        ResponderBox r("Si");
        Pulsar(ventana->cmdEliminar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje, Q19::MensajeConfirmarEliminar +
                                             QStringLiteral("\nSe eliminará 1 adeudo: ") +
                                             Q19::Leer(borrado, Q19::R03::NombreDeudor).trimmed());
    }
    vista = Acumulado();
    const int copiar = int(vista.indexOf(adeudos(b)[2]));
    const QByteArray copiado = vista[copiar];
    ASSERT_NE(importe(borrado), importe(copiado));
    ClicLinea(copiar);
    Pulsar(ventana->cmdInsertar);

    const QString elegido = QDir(destino).filePath(QStringLiteral("enero"));
    Prueba::ResponderFichero(elegido);
    {
        // The copy keeps its reference: the check before saving says so.
        ResponderBox r("Si");
        Pulsar(ventana->Guardar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje,
                  QString::fromUtf8("La remesa tiene 1 error. ¿Guardar de todos modos?"))
            << r.Vistas()[0].mensaje.toStdString();
        EXPECT_EQ(r.Vistas()[0].foco, QStringLiteral("No"));
    }
    EXPECT_TRUE(Acumulado().isEmpty());

    // The saved file opens again and its totals are those of its own debits.
    const QString guardado = elegido + QStringLiteral(".Q19");
    ASSERT_EQ(Q19::ComprobarQ19(guardado), Q19::Comprobacion::Aceptado);
    const QByteArrayList g = leer(guardado);
    qint64 suma = 0;
    for (const QByteArray &d : origen)
        suma += importe(d);
    suma += importe(copiado) - importe(borrado);
    const qint64 n = origen.size(); // one removed, one added
    ASSERT_EQ(g.size(), n + 5);
    EXPECT_EQ(g.mid(0, 2).join('|'), a.mid(0, 2).join('|')) << "the first file's headers";
    const QByteArray &r04 = g[n + 2], &r05 = g[n + 3], &r99 = g[n + 4];
    ASSERT_TRUE(Q19::EsTipo(r04, "04") && Q19::EsTipo(r05, "05") && Q19::EsTipo(r99, "99"));
    EXPECT_EQ(numero(r04, Q19::R04::Importe), suma);
    EXPECT_EQ(numero(r04, Q19::R04::Adeudos), n);
    EXPECT_EQ(numero(r04, Q19::R04::Registros), n + 2);
    EXPECT_EQ(numero(r05, Q19::R05::Importe), suma);
    EXPECT_EQ(numero(r05, Q19::R05::Adeudos), n);
    EXPECT_EQ(numero(r05, Q19::R05::Registros), n + 3);
    EXPECT_EQ(numero(r99, Q19::R99::Importe), suma);
    EXPECT_EQ(numero(r99, Q19::R99::Adeudos), n);
    EXPECT_EQ(numero(r99, Q19::R99::Registros), n + 5);

    // The batch merge of the same files: the same records but for the two debits.
    QProcess q19;
    const QString lote = QDir(destino).filePath(QStringLiteral("lote"));
    q19.start(QStringLiteral(UNIRQ19_Q19), {QStringLiteral("unir"), QStringLiteral("-o"), lote,
                                            QDir(remesas).filePath(EneroA), QDir(remesas).filePath(EneroB)});
    ASSERT_TRUE(q19.waitForFinished(60000));
    ASSERT_EQ(q19.exitCode(), 0) << q19.readAllStandardError().toStdString();
    QByteArrayList esperado = leer(lote + QStringLiteral(".Q19"));
    ASSERT_TRUE(esperado.removeOne(borrado));
    esperado.insert(esperado.indexOf(copiado) + 1, copiado);
    ASSERT_EQ(g.size(), esperado.size());
    for (qsizetype i = 0; i < g.size(); ++i) {
        if (!Q19::EsTotal(g[i])) {
            EXPECT_EQ(g[i], esperado[i]) << "line " << i;
        }
    }
}
