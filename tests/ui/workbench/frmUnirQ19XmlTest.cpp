// "Guardar como XML (pain.008)" in the window, headless: the dialog, the replace
// question, the message of a failed write, and the file itself, validated against
// the schema and read back debit by debit.
#include "Pain008Leido.h"
#include "ResponderBox.h"
#include "ResponderFichero.h"
#include "VentanaPrueba.h"
#include "export/Pain008.h"
#include "listing/Rejilla.h"
#include "support/Cp1252.h"
#include "workbench/Listado.h"
#include "workbench/RegistroQ19.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <memory>

using Fixtura::RemesaSimple;

namespace {
} // namespace

// Fixture for the XML save. Each test gets a fresh two-debit remittance on disk, opens the window
// on one, arms the answers to the file dialog and the boxes, and only then presses cmdGuardarXml.
// It then looks at three things: the boxes that were seen, the files under destino, and
// Acumulado(), which a save must leave as it was whether it succeeds, fails or is cancelled.
class frmUnirQ19Xml : public VentanaPrueba {
protected:
    void SetUp() override
    {
        // The base set-up goes first, before anything here writes a remittance file.
        VentanaPrueba::SetUp();
        // A schema that can't be had doesn't fail the set-up: esquema stays empty, motivo holds
        // the reason, and the tests that validate skip themselves with it.
        esquema = Fixtura::EsquemaPain008(&motivo).value_or(QString());
        lineas = RemesaSimple({1000, 2550}, QStringLiteral("v"));
        fuente = Remesa(QStringLiteral("fuente.q19"), lineas);
    }
    // Also called once per round by the tests that loop, so the last check proves that reopening
    // starts again from one copy of the remittance instead of adding a second. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void AbrirConFuente()
    {
        Abrir(fuente);
        ASSERT_TRUE(ClicFichero(QStringLiteral("fuente.q19")));
        ASSERT_EQ(Acumulado(), lineas);
    }
    // Many tests pass a name without extension on purpose: "unida" has to end up as unida.xml,
    // which shows that the window adds it.
    QString Destino(const char *n) const { return QDir(destino).filePath(QString::fromUtf8(n)); }
    // Only the tests that validate a document need the schema.
    bool SinEsquema() const { return esquema.isEmpty(); }
    // Needs a schema, so a test that calls it checks SinEsquema() first. The validation is an
    // EXPECT, so a document that breaks the schema is still read and its contents compared.
    Fixtura::MensajeLeido Leido(const QString &fichero)
    {
        EXPECT_EQ(Fixtura::ErroresEsquema(esquema, fichero), QString()) << fichero.toStdString();
        return Fixtura::LeerPain008(Fixtura::LeerBytes(fichero));
    }
    QString esquema, motivo;
    QByteArrayList lineas;
    QString fuente;
};

TEST_F(frmUnirQ19Xml, ButtonBesideGuardarWithItsPictureAndTip)
{
    Abrir();
    QToolButton *b = ventana->cmdGuardarXml;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->objectName(), QStringLiteral("cmdGuardarXml"));
    EXPECT_EQ(b->toolTip(), QStringLiteral("Guardar como XML (pain.008)"));
    EXPECT_FALSE(b->icon().pixmap(24).isNull());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->y(), ventana->Guardar->y());
    EXPECT_EQ(b->size(), ventana->Guardar->size());
    // QRect::right() is x + width - 1, so the strict comparisons allow buttons that touch but none
    // that overlap: a button at 0 with width 24 has right() 23, and its neighbour may start at 24.
    // Together they fix the order Guardar, cmdGuardarXml, cmdImprimir, RefI, Importado.
    EXPECT_GT(b->x(), ventana->Guardar->geometry().right());
    EXPECT_LT(b->geometry().right(), ventana->cmdImprimir->x());
    EXPECT_LT(ventana->cmdImprimir->geometry().right(), ventana->RefI->x());
    EXPECT_LT(ventana->RefI->geometry().right(), ventana->Importado->x());
    EXPECT_EQ(b->iconSize(), ventana->Guardar->iconSize());
    // Its own picture, not Guardar's.
    EXPECT_NE(b->icon().pixmap(24).toImage(), ventana->Guardar->icon().pixmap(24).toImage());
}

TEST_F(frmUnirQ19Xml, DialogThenValidMessageAndTheWorkbenchStays)
{
    if (SinEsquema())
        GTEST_SKIP() << motivo.toStdString();
    AbrirConFuente();
    const QString importados = ventana->Importados();
    Prueba::DialogoVisto visto;
    std::unique_ptr<ResponderBox> r;
    // The box responder is made inside the callback, as part of answering the file dialog. If the
    // callback never runs, r stays null, and the ASSERT_TRUE(r) after the click stops the test
    // before r is used.
    Prueba::ResponderFichero(Destino("unida"), &visto, {},
                             [&] { r = std::make_unique<ResponderBox>("Aceptar"); });
    Pulsar(ventana->cmdGuardarXml);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Vistas().size(), 1u);
    EXPECT_EQ(r->Vistas()[0].mensaje, QStringLiteral("La remesa se ha guardado en XML en\n") +
                                          QDir::toNativeSeparators(Destino("unida.xml")) +
                                          QStringLiteral("\n2 adeudos, total 35,50 €"));

    EXPECT_EQ(visto.titulo, QStringLiteral("Guardar Fichero XML"));
    EXPECT_EQ(visto.filtros, QStringList{QStringLiteral("Ficheros XML (*.xml)")});
    EXPECT_EQ(visto.carpeta, destino);

    const Fixtura::MensajeLeido m = Leido(Destino("unida.xml"));
    EXPECT_EQ(m.transacciones, QStringLiteral("2"));
    // The same 3550 cents take a decimal point in the XML and a comma in the message box.
    EXPECT_EQ(m.suma, QStringLiteral("35.50"));
    ASSERT_EQ(m.pagos.size(), 1);
    ASSERT_EQ(m.pagos[0].adeudos.size(), 2);
    EXPECT_EQ(m.pagos[0].adeudos[0].endToEnd, QStringLiteral("v1"));
    EXPECT_EQ(m.pagos[0].adeudos[1].importe, QStringLiteral("25.50"));
    // The expected document is generated separately from the same lines, so both sides pass
    // through SinIdentidad before they are compared.
    EXPECT_EQ(Fixtura::SinIdentidad(Fixtura::LeerBytes(Destino("unida.xml"))),
              Fixtura::SinIdentidad(Q19::DocumentoPain008(lineas)));

    EXPECT_EQ(Acumulado(), lineas);
    EXPECT_EQ(ventana->Importados(), importados);
    EXPECT_TRUE(ImportadoVisible());
}

TEST_F(frmUnirQ19Xml, ShippedExamplesGiveTheListingsCountAndTotal)
{
    if (SinEsquema())
        GTEST_SKIP() << motivo.toStdString();
    const QString ejemplos = QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/");
    const QStringList nombres{QStringLiteral("REMESA_ENERO_A.Q19"), QStringLiteral("REMESA_ENERO_B.Q19"),
                              QStringLiteral("REMESA_FEBRERO_DOS_FECHAS.Q19")};
    // Copied before the window opens, so that the files are there to be clicked, and so that the
    // test works on copies and not on the examples themselves.
    for (const QString &n : nombres)
        ASSERT_TRUE(QFile::copy(ejemplos + n, QDir(remesas).filePath(n))) << n.toStdString();
    Abrir();
    for (const QString &n : nombres) {
        // February's file brings another collection date: the import asks first.
        ResponderBox r("Si");
        ASSERT_TRUE(ClicFichero(n)) << n.toStdString();
        Pulsar(ventana->Importar);
        EXPECT_EQ(r.Vistas().size(), n.contains(u"FEBRERO") ? 1u : 0u) << n.toStdString();
    }
    std::unique_ptr<ResponderBox> hecho;
    // Here the name already carries .xml, and the file is read back under exactly that name: the
    // extension must not be added twice.
    Prueba::ResponderFichero(Destino("ejemplos.xml"), nullptr, {},
                             [&] { hecho = std::make_unique<ResponderBox>("Aceptar"); });
    Pulsar(ventana->cmdGuardarXml);
    ASSERT_TRUE(hecho);
    ASSERT_EQ(hecho->Vistas().size(), 1u);
    EXPECT_TRUE(hecho->Vistas()[0].mensaje.startsWith(QStringLiteral("La remesa se ha guardado en XML en")))
        << hecho->Vistas()[0].mensaje.toStdString();
    const Fixtura::MensajeLeido m = Leido(Destino("ejemplos.xml"));

    Rejilla visor(QStringLiteral("VisorPrt"));
    const DatosListado datos = PrepararListado(visor, Acumulado(), false);
    // Without this, an empty listing could agree with an empty message and the comparison would
    // prove nothing.
    ASSERT_GT(datos.filas, 0);
    EXPECT_EQ(m.transacciones, QString::number(datos.filas));
    // The listing's total is in column 1 of its last row, in Spanish format. Dropping the points
    // and then turning the comma into a point gives the XML form: 1.234,50 becomes 1234,50 and
    // then 1234.50. The other order would remove the decimal point too.
    EXPECT_EQ(m.suma, visor.TextMatrix(visor.Rows() - 1, 1).remove(u'.').replace(u',', u'.'));
}

TEST_F(frmUnirQ19Xml, ReplacingAnExistingFileIsAskedFirst)
{
    const QString existente = Destino("vieja.xml");
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido anterior");
    }
    // "No" has to come first: it must find the old content untouched, and the file is still there
    // for "Si" to replace.
    for (const char *respuesta : {"No", "Si"}) {
        AbrirConFuente();
        std::unique_ptr<ResponderBox> r;
        Prueba::ResponderFichero(Destino("vieja"), nullptr, {}, [&] {
            // Two answers are queued, but after "No" the second goes unused, as no further box
            // appears.
            r = std::make_unique<ResponderBox>(std::vector<Respuesta>{respuesta, "Aceptar"});
        });
        Pulsar(ventana->cmdGuardarXml);
        ASSERT_TRUE(r) << respuesta;
        // "Si" writes, and the box after it says so.
        ASSERT_EQ(r->Vistas().size(), respuesta == std::string_view("Si") ? 2u : 1u) << respuesta;
        const CajaVista &v = r->Vistas()[0];
        // The dialog was given "vieja", yet the question names vieja.xml, so the extension is
        // added before looking for an existing file.
        EXPECT_EQ(v.mensaje, QStringLiteral("El fichero\n") + QDir::toNativeSeparators(existente) +
                                 QStringLiteral("\nya existe. ¿ Desea reemplazarlo ?"));
        EXPECT_EQ(v.botones, (QStringList{QStringLiteral("Si"), QStringLiteral("No")}));
        EXPECT_EQ(v.foco, QStringLiteral("No"));
        const QByteArray bytes = Fixtura::LeerBytes(existente);
        if (respuesta == std::string_view("Si"))
            EXPECT_EQ(Fixtura::SinIdentidad(bytes), Fixtura::SinIdentidad(Q19::DocumentoPain008(lineas)));
        else
            EXPECT_EQ(bytes, QByteArray("contenido anterior"));
        EXPECT_EQ(Acumulado(), lineas) << respuesta;
    }
}

TEST_F(frmUnirQ19Xml, AFailedWriteIsToldAndNothingChanges)
{
    // Two ways to fail: a folder already holds the name carpeta.xml, so no file can be written
    // there, and no_existe is a parent folder that doesn't exist. The single box expected below
    // also means that the folder doesn't bring up the replace question.
    QDir(destino).mkdir(QStringLiteral("carpeta.xml"));
    for (const char *elegido : {"carpeta", "no_existe/remesa"}) {
        AbrirConFuente();
        std::unique_ptr<ResponderBox> r;
        Prueba::ResponderFichero(Destino(elegido), nullptr, {},
                                 [&] { r = std::make_unique<ResponderBox>("Aceptar"); });
        Pulsar(ventana->cmdGuardarXml);
        ASSERT_TRUE(r) << elegido;
        ASSERT_EQ(r->Vistas().size(), 1u) << elegido;
        const CajaVista &v = r->Vistas()[0];
        EXPECT_EQ(v.clase, QStringLiteral("MyBox"));
        // The expected text comes from making the same failing save directly; the box shows its
        // semicolons as line breaks.
        EXPECT_EQ(v.mensaje, Q19::GuardarXml(lineas, Destino(elegido)).mensaje.replace(u';', u'\n'));
        EXPECT_TRUE(v.mensaje.contains(QStringLiteral("La remesa no se ha guardado."))) << elegido;
        EXPECT_EQ(Acumulado(), lineas) << elegido;
    }
    // QDir::Files leaves folders out, so carpeta.xml doesn't count. The check covers the window's
    // attempts and the direct ones above.
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
}

TEST_F(frmUnirQ19Xml, CancelWritesNothing)
{
    AbrirConFuente();
    Prueba::DialogoVisto visto;
    // An empty path stands for a cancelled dialog. The check on abierto tells that apart from a
    // dialog that never opened, which would leave no file either.
    Prueba::ResponderFichero(QString(), &visto);
    Pulsar(ventana->cmdGuardarXml);
    EXPECT_TRUE(visto.abierto);
    EXPECT_EQ(Acumulado(), lineas);
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
}

TEST_F(frmUnirQ19Xml, ARemittanceWithAnErrorIsToldAndNotWritten)
{
    // Line 4 (the second debit) has a country the message cannot carry, line 3 no IBAN.
    QByteArrayList malas = lineas;
    Q19::Escribir(malas[3], Q19::R03::Pais, QStringLiteral("es"));
    Q19::Escribir(malas[2], Q19::R03::CuentaDeudor, QStringLiteral("ES0000000000000000000000"));
    Abrir(Remesa(QStringLiteral("mala.q19"), malas));
    // The window takes the faulty lines in unchanged; the errors only come up on saving as XML.
    ASSERT_EQ(Acumulado(), malas);
    std::unique_ptr<ResponderBox> r;
    Prueba::ResponderFichero(Destino("mala"), nullptr, {},
                             [&] { r = std::make_unique<ResponderBox>("Aceptar"); });
    Pulsar(ventana->cmdGuardarXml);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Vistas().size(), 1u);
    const CajaVista &v = r->Vistas()[0];
    EXPECT_EQ(v.clase, QStringLiteral("MyBox"));
    const QStringList texto = v.mensaje.split(u'\n');
    // One heading and one line for each of the two findings.
    ASSERT_EQ(texto.size(), 3) << v.mensaje.toStdString();
    EXPECT_EQ(texto[0], QStringLiteral("La remesa tiene 2 errores y no se ha guardado en XML:"));
    // The findings name the file the remittance came from, never the XML not written.
    EXPECT_TRUE(texto[1].startsWith(QStringLiteral("MALA.Q19:3: error: "))) << texto[1].toStdString();
    EXPECT_TRUE(texto[2].startsWith(QStringLiteral("MALA.Q19:4: error: código de país «es»")))
        << texto[2].toStdString();
    EXPECT_EQ(v.botones, QStringList{QStringLiteral("Aceptar")});
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Acumulado(), malas);
}

TEST_F(frmUnirQ19Xml, TextsReducedAreShownFirstAndTheWrittenFileIsToldAfter)
{
    if (SinEsquema())
        GTEST_SKIP() << motivo.toStdString();
    QByteArrayList conSignos = lineas;
    // The blanks that pad the name to 70 must not reach the XML, where only the 13 characters of
    // PEREZ Y HIJOS are expected.
    Q19::Escribir(conSignos[2], Q19::R03::NombreDeudor, QStringLiteral("PEREZ & HIJOS").leftJustified(70));
    Abrir(Remesa(QStringLiteral("signos.q19"), conSignos));
    // Both rounds use the same window. "No" goes first so that the absence of signos.xml can be
    // checked before "Si" creates it.
    for (const char *respuesta : {"No", "Si"}) {
        SCOPED_TRACE(respuesta);
        std::unique_ptr<ResponderBox> r;
        Prueba::ResponderFichero(Destino("signos"), nullptr, {}, [&] {
            r = std::make_unique<ResponderBox>(std::vector<Respuesta>{respuesta, "Aceptar"});
        });
        Pulsar(ventana->cmdGuardarXml);
        ASSERT_TRUE(r);
        ASSERT_GE(r->Vistas().size(), 1u);
        const QStringList aviso = r->Vistas()[0].mensaje.split(u'\n');
        ASSERT_EQ(aviso.size(), 3) << r->Vistas()[0].mensaje.toStdString();
        // Unlike an error, a notice doesn't stop the save: it asks, and only "Si" goes on to
        // write.
        EXPECT_EQ(
            aviso[0],
            QStringLiteral(
                "Un texto lleva caracteres que SEPA no admite y se exportará con ellos reducidos (Ñ a N, & a "
                "Y, los demás signos a un blanco):"));
        EXPECT_TRUE(
            aviso[1].startsWith(QStringLiteral("SIGNOS.Q19:3: aviso: nombre del deudor del adeudo v1, PEREZ & HIJOS")))
            << aviso[1].toStdString();
        EXPECT_EQ(aviso[2], QStringLiteral("¿ Desea guardarla en XML así ?"));
        EXPECT_EQ(r->Vistas()[0].botones, (QStringList{QStringLiteral("Si"), QStringLiteral("No")}));
        if (respuesta == std::string_view("No")) {
            EXPECT_EQ(r->Vistas().size(), 1u);
            EXPECT_FALSE(QFile::exists(Destino("signos.xml")));
            continue;
        }
        // After the write, where it went, how many debits and their total.
        ASSERT_EQ(r->Vistas().size(), 2u);
        EXPECT_EQ(r->Vistas()[1].mensaje, QStringLiteral("La remesa se ha guardado en XML en\n") +
                                              QDir::toNativeSeparators(Destino("signos.xml")) +
                                              QStringLiteral("\n2 adeudos, total 35,50 €"));
        const Fixtura::MensajeLeido m = Leido(Destino("signos.xml"));
        ASSERT_EQ(m.pagos.size(), 1);
        EXPECT_EQ(m.pagos[0].adeudos[0].nombre, QStringLiteral("PEREZ Y HIJOS"));
    }
}
