// Importing a file whose groups differ from the workbench's: another collection date
// asks how to merge it (its own date, the workbench's, or not at all), another
// creditor asks whether to keep it as a creditor of its own. Each answer is one step
// of the history. Run headless, answered by the modal-answer helper.
#include "ResponderBox.h"
#include "VentanaPrueba.h"
#include "workbench/Estructura.h"
#include "workbench/RegistroQ19.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using Fixtura::Forma;
using Fixtura::RemesaSimple;

namespace {
// Collected far ahead, so that no "anterior a hoy" aviso depends on the day.
QByteArrayList Remesa02(std::initializer_list<qint64> importes, const QString &prefijo, const char *fecha,
                        const QString &acreedor = {})
{
    QByteArrayList l = RemesaSimple(importes, prefijo);
    for (QByteArray &r : l) {
        if (Q19::EsTipo(r, "02")) {
            Q19::Escribir(r, Q19::R02::FechaCobro, QByteArrayView(fecha));
            if (!acreedor.isEmpty())
                Q19::Escribir(r, Q19::R02::IdAcreedor, QStringView(acreedor.leftJustified(35)));
        }
    }
    return l;
}

const QString OtroAcreedor = QStringLiteral("ES45000B26547317");

// Each debit's reference with the date of the 02 it stands under: "a1@20991231".
QString DebitosYFechas(const QByteArrayList &l)
{
    QStringList r;
    QString fecha;
    for (const QByteArray &x : l) {
        if (Q19::EsTipo(x, "02"))
            fecha = Q19::Leer(x, Q19::R02::FechaCobro);
        else if (Q19::EsTipo03(x))
            r.append(Fixtura::ReferenciaDe(x) + u'@' + fecha);
    }
    return r.join(u' ');
}
} // namespace

class frmUnirQ19Union : public VentanaPrueba {
protected:
    void Importar(const QString &nombre)
    {
        ASSERT_TRUE(ClicFichero(nombre));
        Pulsar(ventana->Importar);
    }
    void Deshacer()
    {
        if (!ventana->isActiveWindow()) {
            ventana->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        }
        QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
        QTest::keyClick(foco, Qt::Key_Z, Qt::ControlModifier);
    }
};

TEST_F(frmUnirQ19Union, AnotherDateAsksHowAndEachAnswerIsOneStep)
{
    struct Caso {
        const char *respuesta;
        const char *debitos; // after the answer
        const char *forma;
    } casos[] = {
        {"Conservar su fecha", "a1@20991231 b1@20991230", "01 02 a1 04 02 b1 04 05 99"},
        {"Con la fecha de la remesa", "a1@20991231 b1@20991231", "01 02 a1 b1 04 05 99"},
        {"Cancelar", "a1@20991231", "01 02 a1 04 05 99"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta);
        Remesa(QStringLiteral("b.q19"), Remesa02({2000}, QStringLiteral("b"), "20991230"));
        Abrir(Remesa(QStringLiteral("a.q19"), Remesa02({1000}, QStringLiteral("a"), "20991231")));
        const QByteArrayList antes = Acumulado();
        ResponderBox r(c.respuesta);
        Importar(QStringLiteral("b.q19"));
        ASSERT_EQ(r.Vistas().size(), 1u);
        const CajaVista &v = r.Vistas()[0];
        EXPECT_EQ(v.mensaje, QStringLiteral("La remesa B.Q19 cobra el 30/12/2099; la remesa abierta, el "
                                            "31/12/2099. ¿Cómo desea unirla?"));
        EXPECT_EQ(v.botones,
                  (QStringList{QStringLiteral("Conservar su fecha"),
                               QStringLiteral("Con la fecha de la remesa"), QStringLiteral("Cancelar")}));
        EXPECT_EQ(v.foco, QStringLiteral("Conservar su fecha"));
        EXPECT_EQ(DebitosYFechas(Acumulado()), QString::fromLatin1(c.debitos));
        EXPECT_EQ(Forma(Acumulado()), QString::fromLatin1(c.forma));
        const bool importado = QLatin1StringView(c.respuesta) != "Cancelar";
        EXPECT_EQ(ImportadoVisible(), importado);
        // The totals follow the groups: every 04 sums its own group.
        const Q19::Estructura e = Q19::LeerEstructura(Acumulado());
        for (const Q19::GrupoCobro &g : e.grupos)
            EXPECT_EQ(Q19::Leer(Acumulado()[g.total04], Q19::R04::Importe).toLongLong(), g.sumaAl04.importe);
        if (importado) {
            Deshacer();
            EXPECT_EQ(Acumulado(), antes) << "one undo takes the whole import back";
            EXPECT_FALSE(ImportadoVisible());
        }
        ventana.reset();
    }
}

TEST_F(frmUnirQ19Union, AnotherCreditorAsksAndSiKeepsItsOwnBlock)
{
    for (const char *respuesta : {"No", "Si"}) {
        SCOPED_TRACE(respuesta);
        Remesa(QStringLiteral("b.q19"), Remesa02({2000}, QStringLiteral("b"), "20991231", OtroAcreedor));
        Abrir(Remesa(QStringLiteral("a.q19"), Remesa02({1000}, QStringLiteral("a"), "20991231")));
        const QByteArrayList antes = Acumulado();
        ResponderBox r(respuesta);
        Importar(QStringLiteral("b.q19"));
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje,
                  QStringLiteral("La remesa B.Q19 es del acreedor ES45000B26547317 y la remesa abierta, del "
                                 "acreedor ES11000B12345674.\n¿Unirla como otro acreedor?"));
        EXPECT_EQ(r.Vistas()[0].foco, QStringLiteral("No"));
        if (QLatin1StringView(respuesta) == "No") {
            EXPECT_EQ(Acumulado(), antes);
            ventana.reset();
            continue;
        }
        const QByteArrayList l = Acumulado();
        ASSERT_EQ(Forma(l), QStringLiteral("01 02 a1 04 05 02 b1 04 05 99"));
        // The other creditor's 02, 04 and 05 all name it: its debit is never collected
        // for the workbench's creditor.
        EXPECT_EQ(Q19::Leer(l[5], Q19::R02::IdAcreedor).trimmed(), OtroAcreedor);
        EXPECT_EQ(Q19::Leer(l[7], Q19::R04::IdAcreedor).trimmed(), OtroAcreedor);
        EXPECT_EQ(Q19::Leer(l[8], Q19::R05::IdAcreedor).trimmed(), OtroAcreedor);
        EXPECT_EQ(Q19::Leer(l[8], Q19::R05::Importe).toLongLong(), 2000);
        EXPECT_EQ(Q19::Leer(l[9], Q19::R99::Importe).toLongLong(), 3000);
        Deshacer();
        EXPECT_EQ(Acumulado(), antes);
        ventana.reset();
    }
}

// Both questions for a file with a group of another creditor and one of another date:
// the creditor is asked first, and "No" there asks nothing more.
TEST_F(frmUnirQ19Union, EveryHeaderOfTheFileIsLookedAt)
{
    QByteArrayList b = Remesa02({2000}, QStringLiteral("b"), "20991231");
    b.insert(4, Remesa02({}, QStringLiteral("x"), "20991231", OtroAcreedor)[1]);
    b.insert(5, Fixtura::Registro03().referencia(QStringLiteral("x1")).importe(7));
    b.insert(6, Fixtura::Registro04());
    Remesa(QStringLiteral("b.q19"), b);
    Abrir(Remesa(QStringLiteral("a.q19"), Remesa02({1000}, QStringLiteral("a"), "20991231")));
    const QByteArrayList antes = Acumulado();
    ResponderBox r("No");
    Importar(QStringLiteral("b.q19"));
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_TRUE(r.Vistas()[0].mensaje.contains(OtroAcreedor));
    EXPECT_EQ(Acumulado(), antes);
}

// The same creditor and date: imported without a question.
TEST_F(frmUnirQ19Union, TheSameGroupAsksNothing)
{
    Remesa(QStringLiteral("c.q19"), Remesa02({3000}, QStringLiteral("c"), "20991231"));
    Abrir(Remesa(QStringLiteral("a.q19"), Remesa02({1000}, QStringLiteral("a"), "20991231")));
    ResponderBox r("No");
    Importar(QStringLiteral("c.q19"));
    EXPECT_TRUE(r.Vistas().empty());
    EXPECT_TRUE(ImportadoVisible());
    EXPECT_EQ(Forma(Acumulado()), QStringLiteral("01 02 a1 c1 04 05 99"));
}

// A file without totals (01 02 03 02 03) imported in the window, then another: the
// workbench holds the lines q19 unir writes for the same files.
TEST_F(frmUnirQ19Union, AFileWithoutTotalsThenAnotherGiveWhatUnirWrites)
{
    const QString a =
        Remesa(QStringLiteral("a.q19"),
               {Fixtura::Registro01(), Fixtura::Registro02().fechaCobro(QStringLiteral("20991230")),
                Fixtura::Registro03().referencia(QStringLiteral("a1")).importe(100),
                Fixtura::Registro02().fechaCobro(QStringLiteral("20991231")),
                Fixtura::Registro03().referencia(QStringLiteral("a2")).importe(200)});
    const QString b = Remesa(QStringLiteral("b.q19"), Remesa02({300, 400}, QStringLiteral("b"), "20991230"));
    Abrir();
    {
        ResponderBox r("Aceptar"); // the totals were added
        Importar(QStringLiteral("a.q19"));
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_TRUE(r.Vistas()[0].mensaje.contains(QStringLiteral("se han añadido y calculado")));
    }
    ResponderBox r({});
    Importar(QStringLiteral("b.q19"));
    EXPECT_TRUE(r.Vistas().empty()) << "a date the workbench has: no question";

    QProcess q19;
    q19.start(QStringLiteral(UNIRQ19_Q19),
              {QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"),
               raiz.filePath(QStringLiteral("unida.Q19")), a, b});
    ASSERT_TRUE(q19.waitForFinished(60000));
    ASSERT_EQ(q19.exitCode(), 0) << q19.readAllStandardError().toStdString();
    EXPECT_EQ(Acumulado(), Fixtura::LineasDeFichero(raiz.filePath(QStringLiteral("unida.Q19"))));
    EXPECT_EQ(Forma(Acumulado()), QStringLiteral("01 02 a1 b1 b2 04 02 a2 04 05 99"));
}
