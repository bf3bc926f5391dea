// The user guide from the main window (F1 and its button), and the guide itself: the
// messages it explains are the program's own, and the RTF reader shows it as text.
#include "EnModal.h"
#include "ResponderBox.h"
#include "VentanaPrueba.h"
#include "support/LectorRtf.h"
#include "support/MiniHelp.h"
#include "support/NavegadorAyuda.h"
#include "export/Pain008.h"
#include "workbench/Deudores.h"
#include "workbench/FicheroQ19.h"

#include <QFile>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {
QString textoGuia()
{
    QFile f(frmUnirQ19::FicheroAyuda());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << frmUnirQ19::FicheroAyuda().toStdString();
    QTextDocument d;
    LectorRtf::Cargar(d, f.readAll());
    return d.toPlainText();
}

// A message as the boxes show it: ";" starts a new line, blanks around it trimmed.
QString sinSaltos(QString m)
{
    return m.replace(u';', u' ').simplified();
}
} // namespace

class frmUnirQ19Ayuda : public VentanaPrueba {
protected:
    // Opens the guide the way abrir does and returns what its window showed.
    QString VerAyuda(const std::function<void()> &abrir, QString *titulo = nullptr)
    {
        QString visto;
        EnModal m({[&](QWidget *w) {
            auto *ayuda = qobject_cast<MiniHelp *>(w);
            if (!ayuda)
                return;
            visto = ayuda->TextoAyuda->toPlainText();
            if (titulo)
                *titulo = ayuda->windowTitle();
            ayuda->cmdCerrar->click();
        }});
        abrir();
        EXPECT_EQ(m.Ejecutadas(), 1);
        EXPECT_EQ(m.Forzadas(), 0);
        return visto;
    }
};

TEST_F(frmUnirQ19Ayuda, F1AndTheHelpButtonShowTheGuide)
{
    SinAjustes();
    Abrir();
    ASSERT_NE(ventana->cmdAyuda, nullptr);
    EXPECT_EQ(ventana->cmdAyuda->toolTip(), QStringLiteral("Ayuda (F1)"));
    EXPECT_FALSE(ventana->cmdAyuda->icon().isNull());
    EXPECT_TRUE(ventana->cmdAyuda->isVisible());
    // Inside the window, clear of the button row's other end.
    EXPECT_TRUE(ventana->rect().contains(ventana->cmdAyuda->geometry()));
    EXPECT_LT(ventana->cmdAyuda->geometry().right(), ventana->Salir->geometry().left());

    const QString guia = textoGuia();
    ASSERT_FALSE(guia.isEmpty());
    QString titulo;
    EXPECT_EQ(VerAyuda([&] { ventana->cmdAyuda->click(); }, &titulo), guia);
    EXPECT_EQ(titulo, QStringLiteral("Ayuda de UnirQ19"));

    // F1 from wherever the focus is in the window.
    for (QWidget *donde :
         {static_cast<QWidget *>(ventana->Acumulado->Vista()), static_cast<QWidget *>(ventana->Ficheros)}) {
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        donde->setFocus();
        EXPECT_EQ(VerAyuda([&] { QTest::keyClick(donde, Qt::Key_F1); }), guia)
            << donde->objectName().toStdString();
    }
}

TEST(GuiaUnirQ19, ReadsAsSpanishTextWithTheProgramsOwnMessages)
{
    const QString guia = textoGuia();
    // Nothing of the RTF markup shows through, and every character came out whole.
    for (const QString &resto : {QStringLiteral("\\"), QStringLiteral("{"), QStringLiteral("}"),
                                 QStringLiteral("rtf1"), QStringLiteral("?\u00bf"), QString(QChar(0xFFFD))})
        EXPECT_FALSE(guia.contains(resto)) << resto.toStdString();
    EXPECT_TRUE(guia.contains(QStringLiteral("Guía de uso de UnirQ19")));

    // The messages a user meets, as the program words them.
    const QString mensajes[] = {
        Q19::MensajeComprobacion(Q19::Comprobacion::NoEsQ19, QString()),
        Q19::MensajeComprobacion(Q19::Comprobacion::VersionIncorrecta, QString()),
        sinSaltos(Q19::MensajeComprobacion(Q19::Comprobacion::NoLegible, QString())),
        sinSaltos(Q19::MensajeConfirmarEliminar),
        sinSaltos(Q19::MensajeNoSuprimirTodos),
        QStringLiteral("¡ Los datos en este campo son incorrectos.!"),
        QStringLiteral("No hay ninguna impresora instalada."),
        QStringLiteral("La remesa no se ha guardado."),
        QStringLiteral("La remesa tiene cambios sin guardar. ¿Desea guardarlos?"),
        QStringLiteral("¿Guardar los cambios de este registro?"),
    };
    for (const QString &m : mensajes)
        EXPECT_TRUE(guia.contains(m)) << m.toStdString();
    // The XML refusal, with the count as the guide writes it.
    Q19::Hallazgo error;
    error.texto = QStringLiteral("x");
    const QString xml = Q19::MensajeNoExportado({error, error}).section(u';', 0, 0).replace(u'2', u'N');
    EXPECT_TRUE(guia.contains(xml)) << xml.toStdString();

    // Each task has its part, under the names the window gives it.
    for (const char *parte :
         {"Unir remesas", "Comprobar remesa", "Corregir un registro", "Insertar tipo 03", "Eliminar tipo 03",
          "Deshacer", "Guardar", "Imprimir", "Guardar como XML (pain.008)", "Remesa al Cobro", "Mervo.INI"})
        EXPECT_TRUE(guia.contains(QString::fromUtf8(parte))) << parte;
}
