#pragma once
// The record editor, "Edición Registros Mervo": one record of the remittance as a
// column of labelled fields laid out by the definitions in the settings file. Dates,
// IBANs and amounts are checked when their field is left; a click on a field's
// readable value edits it through the input box. The editor moves to the previous
// or next line of the list and, on "Aceptar", writes the rebuilt record back into
// the line it came from. Leaving a changed record any other way (previous, next,
// "Salir", the close box) asks first whether to store it.
#include "editor/DefCampos.h"

#include <QDialog>
#include <QString>
#include <array>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QToolButton;
class Remesa;

class EdiSEPA : public QDialog {
    Q_OBJECT
public:
    static constexpr int Filas = Editor::MaxCampos + 1; // row 0 holds the title

    explicit EdiSEPA(QWidget *owner = nullptr);
    ~EdiSEPA() override;

    // Opens the editor modally on the current line of `lista`, a view whose rows are
    // the lines of `registros`, and returns once it has closed. The current line is
    // then the last one displayed; an accepted record has replaced its line.
    // campo: the editor row to start in (a field named by the check); 0, the first.
    static void EditarSEPA(QAbstractItemView *lista, Remesa &registros, qint16 numeroCuaderno, int campo = 0);

    // Fills the rows from the current line of the list.
    void CargarRegistro();
    // The record rebuilt from the rows.
    QByteArray ComponerRegistro() const;
    // True when storing the rows would change the line shown.
    bool RegistroCambiado() const;

    // Controls, with their design names.
    std::array<QLabel *, Filas> eti{};
    std::array<QLabel *, Filas> opc{};
    std::array<QLineEdit *, Filas> cpo{};
    std::array<QLabel *, Filas> edi{};
    QLabel *Ayuda = nullptr;
    QToolButton *cmdAnterior = nullptr;
    QToolButton *cmdSiguiente = nullptr;
    QToolButton *cmdAceptar = nullptr;
    QToolButton *cmdSalir = nullptr;

    // State while open.
    QString ClaveRegistro;
    std::array<QString, 51> DefCampos; // slot i: definition line of field i
    Editor::DefRegistro Definiciones;
    QAbstractItemView *ListaRegistros = nullptr;
    Remesa *Registros = nullptr;
    qint16 NumeroCuaderno = 19;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    // The close box and Escape: asked like Salir.
    void reject() override;

private:
    int m_campoInicial = 0;
    bool m_avisoPendiente = false; // a refused field whose message is still to show
    QString m_motivo;              // what was wrong with it
    int m_filaIncorrecta = 0;

    // Before leaving a changed record: "Si" stores it, "No" drops it, "Cancelar"
    // (false) stays on it.
    bool DejarRegistro();
    void Guardar();

    void crearControles();
    const Editor::DefCampo *Definicion(int fila) const;
    Editor::Clase ClaseDe(int fila) const;
    // The row of the view, and the line of the remittance it shows.
    int FilaActual() const;
    int LineaActual() const;
    void PasarALinea(int desde, int hacia);

    void MostrarValor(int fila);
    QString TextoGuardado(int fila) const;
    void PrimerCampo();
    void MostrarAyuda(int fila);
    void CampoSaliendo(int fila);
    // The question after a refused field: "Corregir" (false: the focus goes back to
    // it and what was about to happen waits) or "Restaurar" the record's own value.
    bool AvisarIncorrecto();
    void EditarConEntrada(int fila);

    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdAceptar_Click();
    void cmdSalir_Click();
};
