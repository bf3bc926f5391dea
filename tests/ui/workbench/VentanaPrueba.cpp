/*
 * Gives window tests a temporary folder tree, a settings file pointing at it, and helpers that
 * drive the main window with real mouse and key events. SetUp prepares the folders and settings, a
 * test may then change them, and Abrir creates the window. The click, key and TextosFila helpers
 * use that window without checking for it, so Abrir has to come first. The readers of lists go
 * through the model, so rows scrolled out of sight count as well.
 */
#include "VentanaPrueba.h"
#include "support/IniFiles.h"
#include "support/Recuerdos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include "workbench/TextosFila.h"

void VentanaPrueba::SetUp()
{
    ASSERT_TRUE(raiz.isValid());
    // The settings path and the working folder belong to the whole process, so both are kept here
    // for TearDown to put back.
    m_ajustesAntes = IniFiles::RutaAjustes();
    m_trabajoAntes = QDir::currentPath();
    // Each test starts as a user who has never used the program.
    QFile::remove(Recuerdos::RutaRecuerdos());
    QFile::remove(IniFiles::RutaAjustesUsuario());
    QDir(raiz.path()).mkpath(QStringLiteral("remesas"));
    QDir(raiz.path()).mkpath(QStringLiteral("destino"));
    remesas = QDir(raiz.filePath(QStringLiteral("remesas"))).absolutePath();
    destino = QDir(raiz.filePath(QStringLiteral("destino"))).absolutePath();
    Ajustes(QStringLiteral("OrigenQ19=%1\r\nDestinoQ19=%2\r\n").arg(remesas, destino));
}

void VentanaPrueba::TearDown()
{
    // The window goes first, while the test's own settings path is still in force.
    ventana.reset();
    IniFiles::PonerRutaAjustes(m_ajustesAntes);
    QDir::setCurrent(m_trabajoAntes);
}

// Opening for writing truncates the file, so each call replaces all earlier settings. A caller
// that still needs the two folders must pass their lines again.
void VentanaPrueba::Ajustes(const QString &comunes)
{
    const QString ruta = raiz.filePath(QStringLiteral("Mervo.INI"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Comunes]\r\n" + comunes.toUtf8());
    IniFiles::PonerRutaAjustes(ruta);
}

// Writes over whatever settings path is in force, so it cannot follow SinAjustes, whose folder
// does not exist. The lines for the test's folders come ahead of the example file's contents.
void VentanaPrueba::AjustesConSecciones()
{
    QFile servido(QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/Mervo.INI"));
    ASSERT_TRUE(servido.open(QIODevice::ReadOnly));
    QFile ini(IniFiles::RutaAjustes());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        QStringLiteral("[Comunes]\r\nOrigenQ19=%1\r\nDestinoQ19=%2\r\n").arg(remesas, destino).toUtf8() +
        servido.readAll());
}

void VentanaPrueba::SinAjustes()
{
    IniFiles::PonerRutaAjustes(raiz.filePath(QStringLiteral("no_hay/Mervo.INI")));
}

// A second call replaces the window, which leaves the reference returned earlier dangling.
frmUnirQ19 &VentanaPrueba::Abrir(const QString &lineaOrdenes)
{
    ventana = std::make_unique<frmUnirQ19>(lineaOrdenes);
    ventana->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    return *ventana;
}

QString VentanaPrueba::Remesa(const QString &nombre, const QByteArrayList &lineas) const
{
    return Fixtura::EscribirRemesa(remesas, nombre, lineas);
}

QString VentanaPrueba::Fichero(const QString &nombre, const QByteArray &bytes) const
{
    const QString ruta = QDir(remesas).filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return ruta;
}

bool VentanaPrueba::ClicFichero(const QString &nombre)
{
    QListView *l = ventana->Ficheros;
    for (int i = 0; i < l->model()->rowCount(); ++i) {
        const QModelIndex fila = l->model()->index(i, 0);
        if (fila.data().toString() != nombre)
            continue;
        // Scrolled to first, because the rectangle of a row out of view lies outside the viewport
        // and the click would miss it.
        l->scrollTo(fila);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(fila).center());
        return true;
    }
    return false;
}

void VentanaPrueba::ClicLinea(int fila, Qt::KeyboardModifiers teclas)
{
    QAbstractItemView *l = ventana->Acumulado->Vista();
    const int columna = ventana->Acumulado->ViendoRegistros() ? int(Q19::Columna::Registro) : 0;
    const QModelIndex i = l->model()->index(fila, columna);
    l->scrollTo(i);
    // On the visible part of the line: a 600-character row runs far past the view.
    const QRect r = l->visualRect(i);
    // With a row 4800 pixels wide in a viewport of 600, the centre would be x = 2400; the smaller
    // value, 300, is clicked instead.
    const QPoint punto(std::min(r.center().x(), l->viewport()->width() / 2), r.center().y());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, teclas, punto);
}

void VentanaPrueba::Pulsar(QWidget *boton)
{
    QTest::mouseClick(boton, Qt::LeftButton);
}

void VentanaPrueba::Tecla(Qt::Key tecla, Qt::KeyboardModifiers m)
{
    // A box just closed may have kept the activation; the desktop gives it back.
    if (!ventana->isActiveWindow()) {
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    // With no widget holding the focus, the key goes to the window itself.
    QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
    QTest::keyClick(foco, tecla, m);
}

// The model gives decoded text, so it is turned back into bytes to compare with the lines a test
// wrote.
QByteArrayList VentanaPrueba::Lineas(const VistaRemesa *lista)
{
    QStringList t;
    const QAbstractItemModel *m = lista->model();
    const int registro = int(Q19::Columna::Registro);
    for (int i = 0; i < m->rowCount(); ++i)
        t.append(m->index(i, registro).data().toString());
    return Fixtura::Bytes(t);
}

QList<int> VentanaPrueba::FilasSeleccionadas(const VistaRemesa *lista)
{
    QList<int> filas;
    for (const QModelIndex &i : lista->selectionModel()->selectedRows())
        filas.append(i.row());
    // Qt returns selected rows in no promised order; sorting lets tests compare with a plain
    // ascending list.
    std::sort(filas.begin(), filas.end());
    return filas;
}

// Gives -1 when no row is current, as an invalid index does.
int VentanaPrueba::FilaActual(const VistaRemesa *lista)
{
    return lista->selectionModel()->currentIndex().row();
}

QStringList VentanaPrueba::TextosFila(int fila) const
{
    QStringList t;
    const QAbstractItemModel *m = ventana->Acumulado->model();
    // Stops short of the record column, leaving only the cells before it.
    for (int c = 0; c < int(Q19::Columna::Registro); ++c)
        t.append(m->index(fila, c).data().toString());
    return t;
}
