// The check in the main window: the "Comprobar remesa" button and its findings, the
// question before importing a file of another creditor or collection date, and the
// question before saving a remittance with errors. Run headless, answered by helpers.
#include "EnModal.h"
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "VentanaPrueba.h"
#include "dialogs/MyBox.h"
#include "workbench/RegistroQ19.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using Fixtura::RemesaSimple;

namespace {
// Collected far ahead, so that no "anterior a hoy" aviso depends on the day.
QByteArrayList Futura(std::initializer_list<qint64> importes, const QString &prefijo,
                      const char *fecha = "20991231")
{
    QByteArrayList l = RemesaSimple(importes, prefijo);
    for (QByteArray &r : l) {
        if (Q19::EsTipo(r, "02"))
            Q19::Escribir(r, Q19::R02::FechaCobro, QByteArrayView(fecha));
        if (Q19::EsTipo(r, "04"))
            Q19::Escribir(r, Q19::R04::FechaCobro, QByteArrayView(fecha));
    }
    return l;
}

QPushButton *BotonConTexto(MyBox &caja, const QString &texto)
{
    for (QPushButton *b : caja.Boton)
        if (b->isVisible() && b->text() == texto)
            return b;
    return nullptr;
}

const QString OtroAcreedor = QStringLiteral("ES45000B26547317");
} // namespace

class frmUnirQ19Comprobar : public VentanaPrueba {};

TEST_F(frmUnirQ19Comprobar, TheButtonStandsBesidePrint)
{
    Abrir();
    QToolButton *b = ventana->cmdComprobar;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QStringLiteral("Comprobar remesa"));
    EXPECT_FALSE(b->icon().pixmap(32).isNull());
    EXPECT_EQ(b->y(), ventana->cmdImprimir->y());
    EXPECT_GT(b->x(), ventana->cmdImprimir->geometry().right());
    EXPECT_LT(b->geometry().right(), ventana->RefI->x());
    EXPECT_LT(ventana->RefI->geometry().right(), ventana->Importado->x());
}

TEST_F(frmUnirQ19Comprobar, ACleanRemittanceIsSaid)
{
    Abrir(Remesa(QStringLiteral("limpia.q19"), Futura({1000, 2000}, QStringLiteral("a"))));
    ResponderBox r("Aceptar");
    Pulsar(ventana->cmdComprobar);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].mensaje, QStringLiteral("La remesa no tiene errores ni avisos."));
    EXPECT_EQ(r.Vistas()[0].icono, 5) << "the tick, not the stop sign";
}

// The grid's icon follows the worst finding: the stop sign for errors, the warning
// sign when there are avisos only.
TEST_F(frmUnirQ19Comprobar, TheFindingsIconFollowsTheWorstFinding)
{
    struct Caso {
        const char *nombre;
        bool conError;
        int icono;
    } casos[] = {{"avisos only", false, 2}, {"an error", true, 1}};
    for (const Caso &c : casos) {
        QByteArrayList l = Futura({1000, 2000}, QStringLiteral("a"));
        Q19::Escribir(l[2], Q19::R03::NombreDeudor, QStringView(QStringLiteral("MUÑOZ").leftJustified(70)));
        if (c.conError)
            Q19::Escribir(l[3], Q19::R03::CuentaDeudor, QByteArrayView("ES7921000813610123456788"));
        Abrir(Remesa(QStringLiteral("iconos.q19"), l));
        ResponderBox r("Cancelar");
        Pulsar(ventana->cmdComprobar);
        ASSERT_EQ(r.Vistas().size(), 1u) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].icono, c.icono) << c.nombre;
        ventana.reset();
    }
}

// Errors first in the grid; picking a finding selects and shows its line.
TEST_F(frmUnirQ19Comprobar, FindingsInAGridPickALine)
{
    QByteArrayList l = Futura({1000, 2000, 3000}, QStringLiteral("a"));
    Q19::Escribir(l[2], Q19::R03::NombreDeudor, QStringView(QStringLiteral("MUÑOZ").leftJustified(70)));
    Q19::Escribir(l[4], Q19::R03::CuentaDeudor, QByteArrayView("ES7921000813610123456788"));
    Abrir(Remesa(QStringLiteral("mal.q19"), l));

    QString titulo;
    QStringList filas;
    EnModal m({[&](QWidget *w) {
        auto &caja = static_cast<MyBox &>(*w);
        titulo = caja.windowTitle();
        const QAbstractItemModel *modelo = caja.VisorMini->model();
        for (int f = 0; f < modelo->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < modelo->columnCount(); ++c)
                celdas.append(modelo->index(f, c).data().toString().trimmed());
            filas.append(celdas.join(u'|'));
        }
        // The second row: the aviso on line 3.
        const QPoint punto = caja.VisorMini->visualRect(modelo->index(1, 0)).center();
        QTest::mouseClick(caja.VisorMini->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseClick(BotonConTexto(caja, QStringLiteral("Aceptar")), Qt::LeftButton);
    }});
    Pulsar(ventana->cmdComprobar);
    ASSERT_EQ(m.Ejecutadas(), 1);
    EXPECT_EQ(m.Forzadas(), 0);
    EXPECT_EQ(titulo, QStringLiteral("Comprobar remesa: 1 error y 1 aviso"));
    EXPECT_EQ(filas,
              (QStringList{
                  QStringLiteral("5|03|404-437|Error: IBAN ES79 2100 0813 6101 2345 6788: dígitos de control "
                                 "incorrectos"),
                  QStringLiteral("3|03|119-188|Aviso: nombre del deudor MUÑOZ: caracteres fuera del juego "
                                 "SEPA: Ñ"),
              }));
    ASSERT_TRUE(ventana->LineaActual().has_value());
    EXPECT_EQ(*ventana->LineaActual(), 2);
    EXPECT_EQ(ventana->Seleccion(), (QSet<qsizetype>{2}));
}

TEST_F(frmUnirQ19Comprobar, SavingWithErrorsAsksAndNoKeepsEverything)
{
    QByteArrayList l = Futura({1000, 2000}, QStringLiteral("a"));
    Q19::Escribir(l[3], Q19::R03::Referencia, QByteArrayView(QByteArray("a1").leftJustified(35)));
    Abrir(Remesa(QStringLiteral("doble.q19"), l));
    {
        ResponderBox r("No");
        Pulsar(ventana->Guardar);
        ASSERT_EQ(r.Vistas().size(), 1u);
        EXPECT_EQ(r.Vistas()[0].mensaje,
                  QString::fromUtf8("La remesa tiene 1 error. ¿Guardar de todos modos?"));
        EXPECT_EQ(r.Vistas()[0].botones, (QStringList{QStringLiteral("Si"), QStringLiteral("No")}));
        EXPECT_EQ(r.Vistas()[0].foco, QStringLiteral("No"));
    }
    // No file dialog was offered, nothing written, the workbench as it was.
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Acumulado(), l);
}

TEST_F(frmUnirQ19Comprobar, ImportingAnotherCreditorOrDateAsks)
{
    struct Caso {
        const char *nombre;
        bool otroAcreedor;
        const char *fecha;
        const char *respuesta;
        QString pregunta; // after the file name
    } casos[] = {
        {"otro acreedor, No", true, "20991231", "No",
         QStringLiteral("es del acreedor ES45000B26547317 y la remesa del acreedor ES97000B12345678.")},
        {"otro acreedor, Si", true, "20991231", "Si",
         QStringLiteral("es del acreedor ES45000B26547317 y la remesa del acreedor ES97000B12345678.")},
        {"otra fecha, No", false, "20991230", "No",
         QStringLiteral("tiene fecha de cobro 30/12/2099 y la remesa 31/12/2099.")},
    };
    for (const Caso &c : casos) {
        const QByteArrayList a = Futura({1000}, QStringLiteral("a"));
        QByteArrayList b = Futura({2000}, QStringLiteral("b"), c.fecha);
        if (c.otroAcreedor)
            for (QByteArray &r : b)
                if (Q19::EsTipo(r, "02"))
                    Q19::Escribir(r, Q19::R02::IdAcreedor, QStringView(OtroAcreedor.leftJustified(35)));
        const QString fb = Remesa(QStringLiteral("b.q19"), b); // before the file list is read
        Abrir(Remesa(QStringLiteral("a.q19"), a));
        ASSERT_TRUE(ClicFichero(QStringLiteral("b.q19"))) << c.nombre;
        ResponderBox r(c.respuesta);
        Pulsar(ventana->Importar);
        ASSERT_EQ(r.Vistas().size(), 1u) << c.nombre;
        const QStringList lineas = r.Vistas()[0].mensaje.split(u'\n');
        ASSERT_EQ(lineas.size(), 3) << c.nombre << r.Vistas()[0].mensaje.toStdString();
        EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("El archivo "))) << c.nombre;
        EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("B.Q19"))) << c.nombre << lineas[0].toStdString();
        EXPECT_EQ(lineas[1], c.pregunta) << c.nombre;
        EXPECT_EQ(lineas[2], QStringLiteral("¿Importarlo de todos modos?")) << c.nombre;
        EXPECT_EQ(r.Vistas()[0].foco, QStringLiteral("No")) << c.nombre;
        const QByteArrayList vista = Acumulado();
        const bool importado = std::any_of(vista.cbegin(), vista.cend(), [](const QByteArray &x) {
            return Q19::EsTipo03(x) && x.mid(10, 2) == "b1";
        });
        EXPECT_EQ(importado, QLatin1StringView(c.respuesta) == "Si") << c.nombre;
        EXPECT_EQ(ImportadoVisible(), importado) << c.nombre;
        ventana.reset();
        QFile::remove(fb);
    }
    // The same creditor and date: imported without a question.
    Remesa(QStringLiteral("c.q19"), Futura({3000}, QStringLiteral("c")));
    Abrir(Remesa(QStringLiteral("a.q19"), Futura({1000}, QStringLiteral("a"))));
    ASSERT_TRUE(ClicFichero(QStringLiteral("c.q19")));
    ResponderBox r("No");
    Pulsar(ventana->Importar);
    EXPECT_TRUE(r.Vistas().empty());
    EXPECT_TRUE(ImportadoVisible());
}
