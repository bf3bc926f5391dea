// XML remittances in the main window: listed beside the flat ones, previewed as the
// records they hold, imported with the same guards, refused with their reason.
#include "VentanaPrueba.h"

#include "ResponderBox.h"
#include "export/LectorPain008.h"
#include "export/Pain008.h"

#include <QDir>
#include <QToolButton>

using namespace Fixtura;

namespace {
// Lays out one flat file and three XML files derived from a single generated document: b.xml is
// readable, t.xml is to be refused, and largo.xml is readable with a loss.
class frmUnirQ19XmlEntrada : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        Remesa(QStringLiteral("a.q19"), RemesaSimple({100, 200}, QStringLiteral("a")));
        xml = Q19::DocumentoPain008(RemesaSimple({5}, QStringLiteral("b")));
        Fichero(QStringLiteral("b.xml"), xml);
        // Only the message identifier changes; the body is still that of a direct debit. The
        // refusal therefore has to come from the identifier.
        QByteArray transferencia = xml;
        transferencia.replace("pain.008.001.02", "pain.001.001.03");
        Fichero(QStringLiteral("t.xml"), transferencia);
        QByteArray largo = xml;
        largo.replace("<Nm>DEUDOR DE PRUEBA</Nm>", QByteArray("<Nm>" + QByteArray(82, 'N') + "</Nm>"));
        lineaLargo = largo.left(largo.indexOf(QByteArray(82, 'N'))).count('\n') + 1;
        Fichero(QStringLiteral("largo.xml"), largo);
    }
    QByteArray xml;
    qsizetype lineaLargo = 0;
};
} // namespace

TEST_F(frmUnirQ19XmlEntrada, XmlFilesAreListedPreviewedAndImported)
{
    // Created before the window so that a box shown while opening would be recorded too.
    ResponderBox r("Aceptar");
    Abrir();
    // The shipped pattern and the one without settings alike list them.
    EXPECT_EQ(ventana->Ficheros->Nombres(),
              (QStringList{QStringLiteral("a.q19"), QStringLiteral("b.xml"), QStringLiteral("largo.xml"),
                           QStringLiteral("t.xml")}));
    ASSERT_TRUE(ClicFichero(QStringLiteral("a.q19")));
    Pulsar(ventana->Importar);
    ASSERT_TRUE(ClicFichero(QStringLiteral("b.xml")));
    EXPECT_EQ(Preview(), Q19::LeerPain008(xml).lineas);
    Pulsar(ventana->Importar);
    // The message after << is evaluated only when the check fails, so the index is not used on an
    // empty list.
    EXPECT_TRUE(r.Vistas().empty()) << r.Vistas()[0].mensaje.toStdString();
    EXPECT_EQ(Forma(Acumulado()), QStringLiteral("01 02 a1 a2 b1 04 05 99"));
    // 100 + 200 from a.q19 and 5 from b.xml: the 99 is recalculated over both sources.
    EXPECT_EQ(Q19::Leer(Acumulado().last(), Q19::R99::Importe).toLongLong(), 305);
    EXPECT_TRUE(ImportadoVisible());
    // Optional: with the variable set to a folder, a picture of the window is saved there; unset,
    // nothing is written.
    const QString captura = qEnvironmentVariable("UNIRQ19_CAPTURAS");
    if (!captura.isEmpty())
        ventana->grab().save(captura + QStringLiteral("/xml-importado.png"));
}

TEST_F(frmUnirQ19XmlEntrada, ARefusedXmlFileSaysWhyAndChangesNothing)
{
    ResponderBox r("Aceptar");
    Abrir();
    // A good preview is put up first, so that the refusal has something it could wrongly clear or
    // replace.
    ASSERT_TRUE(ClicFichero(QStringLiteral("b.xml")));
    const QByteArrayList antes = Preview();
    // The click alone brings the refusal, since previewing already reads the XML.
    ASSERT_TRUE(ClicFichero(QStringLiteral("t.xml")));
    ASSERT_EQ(r.Vistas().size(), 1u);
    const QStringList lineas = r.Vistas()[0].mensaje.split(u'\n');
    ASSERT_EQ(lineas.size(), 2) << r.Vistas()[0].mensaje.toStdString();
    EXPECT_EQ(lineas[0],
              QStringLiteral("!!! El archivo XML no es una remesa de adeudos que se pueda leer ¡¡¡"));
    // The line is fixed but the column is left open.
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("línea 2, columna ")));
    EXPECT_TRUE(lineas[1].endsWith(
        QStringLiteral("es un fichero XML de transferencias, no de adeudos (pain.001.001.03)")));
    EXPECT_EQ(Preview(), antes);
}

TEST_F(frmUnirQ19XmlEntrada, ImportarTellsWhatTheReadingCut)
{
    ResponderBox r("Aceptar");
    Abrir();
    ASSERT_TRUE(ClicFichero(QStringLiteral("largo.xml")));
    EXPECT_TRUE(r.Vistas().empty()); // a preview alone says nothing
    Pulsar(ventana->Importar);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].mensaje,
              QStringLiteral(
                  "Al leer el XML como remesa no se ha guardado todo:\n%1:%2: aviso: nombre del deudor de 82 "
                  "caracteres: se guardan 70")
                  .arg(QDir(remesas).filePath(QStringLiteral("largo.xml")))
                  .arg(lineaLargo));
    // Record 2 is the debit, after the 01 and the 02. Its name holds the first 70 of the 82
    // letters, with no mark of the cut.
    EXPECT_EQ(Q19::Leer(Acumulado().at(2), Q19::R03::NombreDeudor), QString(70, u'N'));
    // Imported once: a second click says nothing more.
    Pulsar(ventana->Importar);
    // The responder keeps every box since the start of the test, so a count still at 1 means the
    // second click showed none.
    EXPECT_EQ(r.Vistas().size(), 1u);
}
