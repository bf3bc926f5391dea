// The record editor, run for real over a small remittance and the definitions the
// program ships: typing, the input box, the checks on leaving a field, moving
// between lines and accepting.
#include "EnModal.h"
#include "Teclado.h"
#include "Registros.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "support/Cp1252.h"
#include "support/IniFiles.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
const QString IbanBueno = QStringLiteral("ES9121000418450200051332");
const QString Incorrecto = QStringLiteral(
    "¡ Los datos en este campo son incorrectos.!\n\nSe restaura el dato original del registro.");

// Rows of the shipped "03003" section.
constexpr int FilaImporte = 8;
constexpr int FilaFirma = 9;
constexpr int FilaNombre = 11;
constexpr int FilaCuenta = 20;

MyBox &Caja()
{
    return MyBox::Instancia();
}

void Esperar()
{
    QTest::qWait(20);
}

using Prueba::Teclear;

void Poner(QByteArray &registro, Q19::Campo c, const QString &texto)
{
    Q19::Escribir(registro, c, QStringView(texto.leftJustified(c.largo, u' ', true)));
}

QString Foco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A remittance of two debits in a list view, as the main window holds it.
class EdiSEPATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniFiles::PonerRutaAjustes(QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/Mervo.INI"));
        QByteArrayList lineas = Fixtura::RemesaSimple({1000, 2500});
        Poner(lineas[2], Q19::R03::NombreDeudor, QStringLiteral("GARCIA LOPEZ"));
        Poner(lineas[2], Q19::R03::CuentaDeudor, IbanBueno);
        Poner(lineas[2], Q19::R03::FechaFirma, QStringLiteral("20240315"));
        registros.reemplazar(lineas);
        modelo.setStringList(Fixtura::Textos(lineas));
        vista.setModel(&modelo);
    }
    void TearDown() override { IniFiles::PonerRutaAjustes(QString()); }

    void Abrir(int linea, std::vector<EnModal::Accion> acciones)
    {
        vista.selectionModel()->setCurrentIndex(modelo.index(linea, 0), QItemSelectionModel::ClearAndSelect);
        EnModal m(std::move(acciones));
        EdiSEPA::EditarSEPA(&vista, registros, 19);
        forzadas = m.Forzadas();
    }
    int Actual() const { return vista.selectionModel()->currentIndex().row(); }

    Remesa registros;
    QStringListModel modelo;
    QListView vista;
    int forzadas = 0;
};

EdiSEPA *ComoEditor(QWidget *w)
{
    return qobject_cast<EdiSEPA *>(w);
}
} // namespace

TEST_F(EdiSEPATest, CambiarImporteYNombreYAceptar)
{
    QString titulo, consejo, importeVisto, importeTras, legibleTras, enCaja;
    bool etiquetaImporte = false;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  ASSERT_NE(ed, nullptr);
                  EXPECT_EQ(ed->windowTitle(), u"Edición Registros Mervo");
                  titulo = ed->cpo[0]->text();
                  consejo = ed->eti[FilaImporte]->toolTip();
                  importeVisto = ed->edi[FilaImporte]->text();
                  etiquetaImporte = ed->edi[FilaImporte]->isVisible();
                  EXPECT_EQ(Foco(), u"cpo4"); // type, edition mark and data code are locked

                  Teclear(ed->cpo[FilaNombre], QStringLiteral("muñoz pérez"));
                  QTest::mouseClick(ed->edi[FilaImporte], Qt::LeftButton); // opens the input box
                  Esperar();
                  importeTras = ed->cpo[FilaImporte]->text();
                  legibleTras = ed->edi[FilaImporte]->text();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  enCaja = Caja().CampoTexto->text();
                  EXPECT_EQ(Caja().Mensaje->text(), u"Importe");
                  QTest::keyClicks(Caja().CampoTexto, QStringLiteral("12,34"));
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton);
              }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(titulo, u"Adeudo individual");
    EXPECT_EQ(consejo, u"Desde 89 - Bytes 11");
    EXPECT_EQ(importeVisto, u"10,00");
    EXPECT_TRUE(etiquetaImporte);
    EXPECT_EQ(enCaja, u"10.00");
    EXPECT_EQ(importeTras, u"00000001234");
    EXPECT_EQ(legibleTras, u"12,34");

    const QByteArray r = registros.linea(2);
    ASSERT_EQ(r.size(), 600);
    EXPECT_EQ(Q19::Leer(r, Q19::R03::Importe), u"00000001234");
    EXPECT_EQ(Q19::Leer(r, Q19::R03::NombreDeudor).trimmed(), u"MUNOZ P0REZ");
    EXPECT_EQ(Q19::Leer(r, Q19::R03::CuentaDeudor).trimmed(), IbanBueno);
    EXPECT_EQ(Actual(), 2);

    Q19::RecalcularTotales(registros);
    EXPECT_EQ(Q19::Leer(registros.linea(4), Q19::R04::Importe), Q19::Ceros(1234 + 2500, 17));
    EXPECT_EQ(Q19::Leer(registros.linea(6), Q19::R99::Importe), Q19::Ceros(1234 + 2500, 17));
}

TEST_F(EdiSEPATest, FechasIncorrectasSeRestauran)
{
    const int anio = QDate::currentDate().year();
    const struct {
        QString texto;
        bool aceptada;
    } casos[] = {
        {QStringLiteral("20240230"), false},
        {QString::number(anio + 2) + QStringLiteral("0101"), false},
        {QString::number(anio + 1) + QStringLiteral("0101"), true},
        {QStringLiteral("20241301"), false},
    };
    std::vector<EnModal::Accion> acciones;
    struct Visto {
        QString texto, legible, foco, mensaje;
    };
    std::vector<Visto> vistos(std::size(casos));
    acciones.push_back([&](QWidget *w) {
        EdiSEPA *ed = ComoEditor(w);
        ASSERT_NE(ed, nullptr);
        for (size_t i = 0; i < std::size(casos); ++i) {
            // eight digits fill the field: the focus moves on by itself
            Teclear(ed->cpo[FilaFirma], casos[i].texto, false);
            Esperar();
            QCoreApplication::processEvents(); // the message, when there is one
            EXPECT_TRUE(QTest::qWaitFor([ed] { return ed->isActiveWindow(); }, 1000));
            vistos[i].texto = ed->cpo[FilaFirma]->text();
            vistos[i].legible = ed->edi[FilaFirma]->text();
            vistos[i].foco = Foco();
            ed->cpo[FilaFirma]->setText(QStringLiteral("20240315"));
        }
        QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
    });
    std::vector<QString> mensajes;
    for (const auto &c : casos)
        if (!c.aceptada)
            acciones.push_back([&](QWidget *) {
                mensajes.push_back(Caja().Mensaje->text());
                QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
            });
    const QByteArray antes = registros.linea(2);
    Abrir(2, std::move(acciones));
    EXPECT_EQ(forzadas, 0);
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].texto.toStdString());
        if (casos[i].aceptada) {
            EXPECT_EQ(vistos[i].texto, casos[i].texto);
            EXPECT_EQ(vistos[i].legible, u"01/01/" + QString::number(anio + 1));
        } else {
            EXPECT_EQ(vistos[i].texto, u"20240315");
            EXPECT_EQ(vistos[i].legible, u"15/03/2024");
        }
        EXPECT_EQ(vistos[i].foco, u"cpo10"); // the focus moved on in either case
    }
    ASSERT_EQ(mensajes.size(), 3u);
    for (const QString &m : mensajes)
        EXPECT_EQ(m, Incorrecto);
    EXPECT_EQ(registros.linea(2), antes); // left with "Salir": nothing stored
}

TEST_F(EdiSEPATest, ImporteCeroSeRechaza)
{
    QString tras;
    QString mensaje;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  Teclear(ed->cpo[FilaImporte], QStringLiteral("0"));
                  QCoreApplication::processEvents();
                  tras = ed->cpo[FilaImporte]->text();
                  QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
              },
              [&](QWidget *) {
                  mensaje = Caja().Mensaje->text();
                  QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
              }});
    EXPECT_EQ(mensaje, Incorrecto);
    EXPECT_EQ(tras, u"00000001000");
}

// A wrong value still in its field when a button is clicked: the user is told before
// the button acts, and "Aceptar" stores the value the record was loaded with.
TEST_F(EdiSEPATest, CampoMaloAvisaAntesDeQueElBotonActue)
{
    for (const char *boton : {"cmdAceptar", "cmdSalir"}) {
        SCOPED_TRACE(boton);
        QString mensaje;
        bool abiertoAlAvisar = false;
        EdiSEPA *editor = nullptr;
        Abrir(2, {[&](QWidget *w) {
                      editor = ComoEditor(w);
                      editor->cpo[FilaCuenta]->setFocus();
                      Esperar();
                      editor->cpo[FilaCuenta]->selectAll();
                      QTest::keyClicks(editor->cpo[FilaCuenta], QStringLiteral("ES00"));
                      QTest::mouseClick(editor->findChild<QToolButton *>(QLatin1String(boton)), Qt::LeftButton);
                  },
                  [&](QWidget *) {
                      mensaje = Caja().Mensaje->text();
                      abiertoAlAvisar = editor && editor->isVisible();
                      QTest::mouseClick(Caja().Boton[0], Qt::LeftButton);
                  }});
        EXPECT_EQ(forzadas, 0);
        EXPECT_EQ(mensaje, Incorrecto);
        EXPECT_TRUE(abiertoAlAvisar);
        EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::CuentaDeudor), IbanBueno + QString(10, u' '));
    }
}

TEST_F(EdiSEPATest, IbanConBlancosYPrefijoSeGuardaSinEllos)
{
    QString campo, legible;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  EXPECT_EQ(ed->edi[FilaCuenta]->text(), u"IBAN ES91 2100 0418 4502 0005 1332");
                  ed->cpo[FilaCuenta]->setText(QString(24, u'0')); // as if another account were there
                  QTest::mouseClick(ed->edi[FilaCuenta], Qt::LeftButton);
                  Esperar();
                  campo = ed->cpo[FilaCuenta]->text();
                  legible = ed->edi[FilaCuenta]->text();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  QLineEdit *c = Caja().CampoTexto;
                  c->selectAll();
                  QTest::keyClicks(c, QStringLiteral("iban es91 2100 0418 4502 0005 1332"));
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton);
              }});
    EXPECT_EQ(forzadas, 0);
    EXPECT_EQ(campo, IbanBueno);
    EXPECT_EQ(legible, u"IBAN ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::CuentaDeudor), IbanBueno + QString(10, u' '));
}

TEST_F(EdiSEPATest, AnteriorEnLaPrimeraYSiguienteEnLaUltima)
{
    QString titulo, foco;
    Abrir(0, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              QTest::mouseClick(ed->cmdAnterior, Qt::LeftButton);
              titulo = ed->cpo[0]->text();
              foco = Foco();
              QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
          }});
    EXPECT_EQ(titulo, u"Cabecera del presentador");
    EXPECT_EQ(foco, u"cpo4");
    EXPECT_EQ(Actual(), 0);

    const int ultima = int(registros.size()) - 1;
    Abrir(ultima, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              QTest::mouseClick(ed->cmdSiguiente, Qt::LeftButton);
              titulo = ed->cpo[0]->text();
              QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
          }});
    EXPECT_EQ(titulo, u"Total general");
    EXPECT_EQ(Actual(), ultima);
}

TEST_F(EdiSEPATest, MoverseDescartaLosCambios)
{
    QString enSiguiente, alVolver;
    Abrir(2, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              Teclear(ed->cpo[FilaNombre], QStringLiteral("OTRO NOMBRE"));
              QTest::mouseClick(ed->cmdSiguiente, Qt::LeftButton);
              enSiguiente = ed->cpo[4]->text();
              QTest::mouseClick(ed->cmdAnterior, Qt::LeftButton);
              alVolver = ed->cpo[FilaNombre]->text();
              QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
          }});
    EXPECT_EQ(enSiguiente.trimmed(), Fixtura::ReferenciaDe(registros.linea(3)));
    EXPECT_EQ(alVolver.trimmed(), u"GARCIA LOPEZ");
    EXPECT_EQ(Q19::Leer(registros.linea(2), Q19::R03::NombreDeudor).trimmed(), u"GARCIA LOPEZ");
    EXPECT_EQ(Actual(), 2);
    // only the line on display is selected
    EXPECT_EQ(vista.selectionModel()->selectedRows().size(), 1);
}

TEST_F(EdiSEPATest, RegistroSinSeccionNoSePuedeAceptar)
{
    registros.cambiar(3, Fixtura::Registro03().codigoDato(QStringLiteral("004")));
    bool aceptarActivo = true;
    int camposVisibles = -1;
    QString ayuda;
    const QByteArray antes = registros.linea(3);
    Abrir(3, {[&](QWidget *w) {
              EdiSEPA *ed = ComoEditor(w);
              aceptarActivo = ed->cmdAceptar->isEnabled();
              camposVisibles = 0;
              for (int i = 1; i < EdiSEPA::Filas; ++i)
                  camposVisibles += ed->cpo[i]->isVisible() ? 1 : 0;
              ayuda = ed->Ayuda->text();
              ed->cmdAceptar->click(); // disabled: nothing happens
              QTest::mouseClick(ed->cmdSalir, Qt::LeftButton);
          }});
    EXPECT_FALSE(aceptarActivo);
    EXPECT_EQ(camposVisibles, 0);
    EXPECT_TRUE(ayuda.contains(u"[03004]")) << ayuda.toStdString();
    EXPECT_EQ(registros.linea(3), antes);
}

TEST_F(EdiSEPATest, NumeroDesdeElCuadroGuardaSoloCifras)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Mervo.INI"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cp1252::Codificar(QStringLiteral("[03003]\nTitulo=Prueba\nCampos=3\n"
                                                 "1=Cabecera;10;1;N;N;C;;;;Cabecera\n"
                                                 "2=Cantidad;5;11;S;N;C;;NUMERO;;Cantidad de unidades\n"
                                                 "3=Resto;585;16;S;A;I;;;;Resto\n")));
    }
    IniFiles::PonerRutaAjustes(ini);
    registros.cambiar(2, Fixtura::Registro03().en(11, QStringLiteral("12345")));
    QString inicial, legible, ayuda;
    Abrir(2, {[&](QWidget *w) {
                  EdiSEPA *ed = ComoEditor(w);
                  legible = ed->edi[2]->text();
                  ayuda = ed->Ayuda->text();
                  QTest::mouseClick(ed->edi[2], Qt::LeftButton);
                  Esperar();
                  QTest::mouseClick(ed->cmdAceptar, Qt::LeftButton);
              },
              [&](QWidget *) {
                  inicial = Caja().CampoTexto->text();
                  Caja().CampoTexto->selectAll();
                  QTest::keyClicks(Caja().CampoTexto, QStringLiteral("42"));
                  QTest::mouseClick(Caja().Boton[1], Qt::LeftButton);
              }});
    EXPECT_EQ(legible, u"12.345");
    EXPECT_EQ(ayuda, u"Cantidad de unidades");
    EXPECT_EQ(inicial, u"12345");
    EXPECT_EQ(registros.linea(2).mid(10, 5), QByteArray("00042"));
    EXPECT_EQ(registros.linea(2).size(), 600);
}
