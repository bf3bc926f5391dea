// cmdImprimir of the main window end to end: two example remittances imported, the
// printer dialog answered, and the job the private spooler received read back.
#include "Registros.h"
#include "EntornoSpooler.h"
#include "ResponderBox.h"
#include "dialogs/MyBox.h"
#include "listing/Columnas.h"
#include "listing/SuperficieGrabadora.h"
#include "support/Escala.h"
#include "support/RazonSistema.h"
#include "workbench/ImprimirRemesa.h"
#include "workbench/Listado.h"
#include "workbench/Importacion.h"
#include "workbench/RegistroQ19.h"
#include "workbench/frmUnirQ19.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <algorithm>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace EntornoSpooler;

namespace {
class ImprimirRemesa_ : public ConSpooler {
protected:
    // The window with the two January remittances imported, as Importar does.
    void Importar(frmUnirQ19 &w, const QStringList &nombres)
    {
        QStringList ficheros;
        for (const QString &n : nombres)
            ficheros << QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/") + n;
        ASSERT_TRUE(Q19::UnirFicheros(w.Mesa(), ficheros).correcto());
        ASSERT_FALSE(w.Mesa().Acumulado.isEmpty());
    }
    QString Texto(const QString &pdf, int pagina = 0)
    {
        QStringList a{QStringLiteral("-layout")};
        if (pagina > 0)
            a << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
              << QString::number(pagina);
        return Ejecutar(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
    }
    // Presses the MyBox button with that caption.
    static void Pulsar(QWidget *caja, const QString &caption)
    {
        for (QPushButton *b : caja->findChildren<QPushButton *>())
            if (b->isVisible() && b->text().remove(u'&') == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "sin botón " << caption.toStdString();
        caja->close();
    }
};

const QStringList Enero{QStringLiteral("REMESA_ENERO_A.Q19"), QStringLiteral("REMESA_ENERO_B.Q19")};

TEST_F(ImprimirRemesa_, SinRemesaNoAbreNingunDialogo)
{
    ARRANCAR_SPOOLER({QStringLiteral("UnirPDF")}, QStringLiteral("UnirPDF"));
    frmUnirQ19 w;
    w.show();
    // Only the notice that there is nothing to print: no printer dialog, no job.
    ResponderBox r("Aceptar");
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    QTest::qWait(200);
    ASSERT_EQ(r.Vistas().size(), 1u);
    EXPECT_EQ(r.Vistas()[0].clase, QStringLiteral("MyBox"));
    EXPECT_EQ(r.Vistas()[0].mensaje, QStringLiteral("No hay ninguna remesa que imprimir."));
    EXPECT_TRUE(m_servidor.Trabajos(QStringLiteral("UnirPDF")).isEmpty());
}

TEST_F(ImprimirRemesa_, CancelarNoImprimeNada)
{
    ARRANCAR_SPOOLER({QStringLiteral("Oficina"), QStringLiteral("UnirPDF")}, QStringLiteral("Oficina"));
    frmUnirQ19 w;
    Importar(w, Enero);
    EnElDialogo(nullptr, "cmdCancelar");
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_TRUE(m_servidor.Trabajos(QStringLiteral("Oficina")).isEmpty());
    EXPECT_NE(w.RejillaPrt->TextMatrix(0, 0), QStringLiteral("Nombre"))
        << "cancelar termina antes de preparar el listado";
}

TEST_F(ImprimirRemesa_, ListadoEnLaColaPdfElegida)
{
    ARRANCAR_SPOOLER({QStringLiteral("Oficina"), QStringLiteral("UnirPDF")}, QStringLiteral("Oficina"));
    frmUnirQ19 w;
    w.show();
    Importar(w, Enero);
    QTest::mouseClick(w.RefI, Qt::LeftButton);
    ASSERT_TRUE(w.RefI->isChecked());
    EnElDialogo([](Impresora &d) {
        QTest::mouseClick(d.Etiqueta, Qt::LeftButton); // PDF printers only
        ASSERT_EQ(d.ListaImpresoras->currentText(), QStringLiteral("UnirPDF"));
    });
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    ASSERT_TRUE(m_servidor.EsperarTrabajos(QStringLiteral("UnirPDF"), 1))
        << m_servidor.Registro().toStdString();
    EXPECT_TRUE(m_servidor.Trabajos(QStringLiteral("Oficina")).isEmpty());
    EXPECT_FALSE(w.VisorPrt()->isVisible()) << "la rejilla del listado no se ve en la ventana";

    const QString pdf = m_servidor.Trabajos(QStringLiteral("UnirPDF")).constFirst();
    const QString texto = Texto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Remesa al Cobro")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Referencia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Emisor:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("recibos)")));
    EXPECT_TRUE(texto.contains(w.FicheroActual())) << "el último fichero cargado";
    // Every listed debtor with its amount in Spanish notation, as the grid holds them.
    const Rejilla &g = *w.RejillaPrt;
    ASSERT_GT(g.Rows(), 3);
    for (qsizetype r = 1; r < g.Rows(); ++r) {
        EXPECT_TRUE(texto.contains(g.TextMatrix(r, 0))) << g.TextMatrix(r, 0).toStdString();
        EXPECT_TRUE(texto.contains(g.TextMatrix(r, 1))) << g.TextMatrix(r, 1).toStdString();
        EXPECT_TRUE(g.TextMatrix(r, 1).isEmpty() || g.TextMatrix(r, 1).contains(u','));
    }
    Ejecutar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
              Fixtura::RutaCaptura(QStringLiteral("cola"))});
}

TEST_F(ImprimirRemesa_, RemesaLargaPaginaTrasPaginaEnApaisado)
{
    ARRANCAR_SPOOLER({QStringLiteral("Oficina"), QStringLiteral("UnirPDF")}, QStringLiteral("Oficina"));
    frmUnirQ19 w;
    Importar(w, Enero);
    // Copies of the first debit make the remittance run over three pages or more.
    qsizetype primera = -1;
    for (qsizetype i = 0; i < w.Mesa().Acumulado.size() && primera < 0; ++i)
        if (Q19::EsAdeudoListable(w.Mesa().Acumulado.linea(i)))
            primera = i;
    ASSERT_GE(primera, 0);
    for (int i = 0; i < 100; ++i)
        w.Mesa().Acumulado.insertar(primera, w.Mesa().Acumulado.linea(primera));
    EnElDialogo([](Impresora &d) {
        d.ListaImpresoras->setCurrentIndex(d.ListaImpresoras->findText(QStringLiteral("UnirPDF")));
        QTest::mouseClick(d.ModoPapel, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    ASSERT_TRUE(m_servidor.EsperarTrabajos(QStringLiteral("UnirPDF"), 1));
    const QString pdf = m_servidor.Trabajos(QStringLiteral("UnirPDF")).constFirst();
    const QString info = Ejecutar(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
    const int paginas = info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
    ASSERT_GE(paginas, 3);
    for (int p = 1; p <= paginas; ++p) {
        const QString t = Texto(pdf, p);
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1").arg(p))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Nombre"))) << p;
    }
    EXPECT_TRUE(Texto(pdf, paginas).contains(QStringLiteral("recibos)")));
}

// With no printer at all the listing is offered as a PDF file rather than lost.
// With no printer to print on, the listing is offered as a PDF file: the message the
// box showed, after the printer dialog ran antes and was accepted, and the file saved.
struct OfertaPdf {
    QString aviso;
    bool rejillaVista = false;
};

OfertaPdf GuardarComoPdf(frmUnirQ19 &w, const QString &destino, std::function<void(Impresora &)> antes)
{
    OfertaPdf r;
    EnElDialogo([&r, &w, destino, antes](Impresora &d) {
        antes(d);
        AlAbrirse(
            [&r, &w, destino](QWidget *caja) {
                const auto *box = qobject_cast<MyBox *>(caja);
                ASSERT_NE(box, nullptr);
                r.aviso = box->Mensaje->text();
                // Mid-print, with the grid laid out: the scratch grid stays off screen.
                r.rejillaVista = !w.VisorPrt()->isHidden();
                AlAbrirse(
                    [destino](QWidget *w) {
                        auto *f = qobject_cast<QFileDialog *>(w);
                        ASSERT_NE(f, nullptr);
                        // Typed as a user would, again until the dialog takes it: while it
                        // is still settling on its folder it may drop the first name.
                        auto *reloj = new QTimer(f);
                        QObject::connect(reloj, &QTimer::timeout, f, [f, reloj, destino] {
                            if (!f->isVisible())
                                return reloj->stop();
                            auto *nombre = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                            ASSERT_NE(nombre, nullptr);
                            nombre->setText(destino);
                            QTest::keyClick(nombre, Qt::Key_Return);
                        });
                        reloj->start(150);
                    },
                    caja);
                for (QPushButton *b : caja->findChildren<QPushButton *>())
                    if (b->isVisible() && b->text().remove(u'&') == QStringLiteral("Aceptar"))
                        return QTest::mouseClick(b, Qt::LeftButton);
                ADD_FAILURE() << "sin botón Aceptar";
            },
            &d);
    });
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    return r;
}

TEST_F(ImprimirRemesa_, SinImpresorasSeOfreceComoPdf)
{
    ARRANCAR_SPOOLER(QStringList{});
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("listado enero.pdf"));
    frmUnirQ19 w;
    Importar(w, Enero);
    const OfertaPdf r =
        GuardarComoPdf(w, destino, [](Impresora &d) { EXPECT_EQ(d.ListaImpresoras->count(), 0); });
    EXPECT_TRUE(r.aviso.contains(QStringLiteral("No hay ninguna impresora instalada.")))
        << r.aviso.toStdString();
    EXPECT_FALSE(r.rejillaVista);
    ASSERT_TRUE(QFile::exists(destino));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("listado enero.pdf")})
        << "nada queda al lado";
    const QString texto = Texto(destino);
    EXPECT_TRUE(texto.contains(QStringLiteral("Remesa al Cobro")));
    EXPECT_TRUE(texto.contains(QStringLiteral("recibos)")));
}

// "PDF printers only" with no PDF queue leaves the list empty: accepting it chooses no
// printer, so nothing goes to the default queue and the PDF file is offered instead.
TEST_F(ImprimirRemesa_, ListaPdfVaciaOfreceElFicheroEnVezDeLaPredeterminada)
{
    ARRANCAR_SPOOLER({QStringLiteral("Oficina")}, QStringLiteral("Oficina"));
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("listado.pdf"));
    frmUnirQ19 w;
    Importar(w, Enero);
    const OfertaPdf r = GuardarComoPdf(w, destino, [](Impresora &d) {
        QTest::mouseClick(d.Etiqueta, Qt::LeftButton); // PDF printers only
        EXPECT_EQ(d.ListaImpresoras->count(), 0);
    });
    EXPECT_TRUE(r.aviso.contains(QStringLiteral("No se ha elegido ninguna impresora.")))
        << r.aviso.toStdString();
    ASSERT_TRUE(QFile::exists(destino));
    EXPECT_TRUE(Texto(destino).contains(QStringLiteral("Remesa al Cobro")));
    QTest::qWait(300);
    EXPECT_TRUE(m_servidor.Trabajos(QStringLiteral("Oficina")).isEmpty());
}
// A queue that is gone by the time the listing is printed is told, not printed to.
TEST_F(ImprimirRemesa_, ColaQueYaNoEstaSeDiceYSePuedeCancelar)
{
    ARRANCAR_SPOOLER({QStringLiteral("Oficina"), QStringLiteral("UnirPDF")}, QStringLiteral("Oficina"));
    frmUnirQ19 w;
    Importar(w, Enero);
    QString aviso;
    bool dialogoFichero = false;
    QPointer<QTimer> vigia;
    EnElDialogo([this, &aviso, &dialogoFichero, &vigia](Impresora &d) {
        m_servidor.Parar();
        AlAbrirse(
            [&aviso, &dialogoFichero, &vigia](QWidget *caja) {
                aviso =
                    qobject_cast<MyBox *>(caja) ? qobject_cast<MyBox *>(caja)->Mensaje->text() : QString();
                vigia = AlAbrirse(
                    [&dialogoFichero](QWidget *w) {
                        dialogoFichero = true;
                        w->close();
                    },
                    caja);
                Pulsar(caja, QStringLiteral("Cancelar"));
            },
            &d);
    });
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_TRUE(aviso.contains(QStringLiteral("No se puede imprimir en la impresora Oficina.")))
        << aviso.toStdString();
    QTest::qWait(100);
    EXPECT_FALSE(dialogoFichero) << "cancelar no pide fichero";
    delete vigia.data();
}

// The window scales its fonts to the screen, and the record editor may change that
// scale afterwards; the listing must still print in the grid's design font and
// column widths, whatever the scale is now.
TEST(ImprimirRemesaEscala, ElListadoSeImprimeConLaFuenteDeDiseno)
{
    const double diseno = Rejilla(QStringLiteral("VisorPrt")).FontSize();
    frmUnirQ19 w;
    ASSERT_NE(FactorX(), 0.0f);
    const float fx = FactorX(), fy = FactorY();
    QStringList ficheros;
    for (const char *n : {"REMESA_ENERO_A.Q19", "REMESA_ENERO_B.Q19"})
        ficheros << QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/remesas/") + QString::fromLatin1(n);
    ASSERT_TRUE(Q19::UnirFicheros(w.Mesa(), ficheros).correcto());
    for (const float cambio : {1.0f, 0.93f, 1.2f}) {
        PonerFactores(fx * cambio, fy * cambio); // as the editor does when it opens
        const DatosListado datos = PrepararListado(*w.RejillaPrt, w.Mesa().Acumulado.lineas(), false);
        const double pantalla = w.RejillaPrt->FontSize();
        SuperficieGrabadora s;
        ImprimirListado(s, *w.RejillaPrt, datos, w.FicheroActual());
        const auto *nombre = s.BuscarTexto(w.RejillaPrt->TextMatrix(1, 0));
        ASSERT_NE(nombre, nullptr);
        EXPECT_NEAR(nombre->tamano, diseno, 0.01) << "cambio de escala " << cambio;
        const auto recuadro = std::find_if(s.Llamadas().begin(), s.Llamadas().end(), [&](const auto &l) {
            return l.tipo == SuperficieGrabadora::Tipo::Recuadro && l.y1 == nombre->y1;
        });
        ASSERT_NE(recuadro, s.Llamadas().end());
        EXPECT_DOUBLE_EQ(recuadro->x2 - recuadro->x1, 25 * TwipsPorCaracter) << "cambio de escala " << cambio;
        EXPECT_DOUBLE_EQ(w.RejillaPrt->FontSize(), pantalla) << "vuelve al tamaño de pantalla";
    }
    PonerFactores(fx, fy);
}
} // namespace

TEST(ImprimirRemesaMotivo, AListingNotWrittenSaysWhyInTheWordsOfTheOtherWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso {
        const char *que;
        QString fichero;
        QString motivo;
    };
    // /sys refuses new files even to the superuser: a folder one may not write in.
    const Caso casos[] = {
        {"folder without permission", QStringLiteral("/sys/listado.pdf"), RazonSistema::Texto(EACCES)},
        {"missing folder", dir.filePath(QStringLiteral("no/listado.pdf")),
         QStringLiteral("no existe la carpeta")},
        {"a folder as the file", dir.path(), RazonSistema::Texto(EISDIR)},
    };
    for (const Caso &c : casos) {
        QString motivo;
        EXPECT_FALSE(GuardarListadoPdf(
            c.fichero, [](Superficie &) { return true; }, false, &motivo))
            << c.que;
        EXPECT_EQ(motivo, c.motivo) << c.que;
    }
    EXPECT_EQ(RazonSistema::Texto(EACCES), QStringLiteral("permiso denegado"));
}
