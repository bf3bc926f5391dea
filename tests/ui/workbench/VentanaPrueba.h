#pragma once
// A main window on a folder of its own: a settings file, remittance files made by the
// record builders, and small helpers that click and read as a user would.
#include "Registros.h"
#include "support/ListasDisco.h"
#include "workbench/VistaRemesa.h"
#include "workbench/frmUnirQ19.h"

#include <QLabel>

#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class VentanaPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Mervo.INI into the folder with section Comunes holding these lines.
    void Ajustes(const QString &comunes);
    // The same with the record sections the program ships after our Comunes (the first
    // section of a name is the one read).
    void AjustesConSecciones();
    // Points the program at a settings file that does not exist.
    void SinAjustes();
    // Opens the window (the command line as the program would get it) and shows it.
    frmUnirQ19 &Abrir(const QString &lineaOrdenes = QString());

    QString Remesa(const QString &nombre, const QByteArrayList &lineas) const;
    QString Fichero(const QString &nombre, const QByteArray &bytes) const;

    // Clicks a file of the file list by its name; false when the list does not show it.
    bool ClicFichero(const QString &nombre);
    // A click on a row of Acumulado as it shows (table or record lines): alone it
    // selects that line only, with Ctrl it adds or drops it, with Shift a range.
    void ClicLinea(int fila, Qt::KeyboardModifiers teclas = {});
    void Pulsar(QWidget *boton);
    // A key as the user presses it: to the control that has the focus.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier);

    // The lines a list shows, back in the file's bytes (the round trip is lossless).
    static QByteArrayList Lineas(const VistaRemesa *lista);
    // Rows selected in a list, in order (rows of what it shows).
    static QList<int> FilasSeleccionadas(const VistaRemesa *lista);
    static int FilaActual(const VistaRemesa *lista);
    // The texts a row of the table shows, column by column.
    QStringList TextosFila(int fila) const;
    QByteArrayList Acumulado() const { return Lineas(ventana->Acumulado); }
    QByteArrayList Preview() const { return Lineas(ventana->Preview); }
    bool ImportadoVisible() const { return ventana->Importado->isVisibleTo(ventana.get()); }

    QTemporaryDir raiz;
    QString remesas; // raiz/remesas: where the window starts
    QString destino; // raiz/destino: where it saves
    std::unique_ptr<frmUnirQ19> ventana;

private:
    QString m_ajustesAntes;
    QString m_trabajoAntes;
};
