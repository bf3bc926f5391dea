#pragma once
// What the print engine needs of a printer: a page measured in twips over its
// printable area, text placed at a position and measured in the current font, filled
// and outlined rectangles, a page number, new page and end of document.
//
// Like the printing object the listing was designed for, the surface keeps a current
// print position: after a text is printed it stands at the left, just below that
// text, and a new page takes it back to the top. Colours are 24-bit &HBBGGRR values.
#include <QString>
#include <QtGlobal>

class Superficie {
public:
    virtual ~Superficie() = default;

    // Page size in twips: the paper's width and height, mapped onto the printable area.
    virtual double Ancho() const = 0;
    virtual double Alto() const = 0;

    virtual void PonerNombreFuente(const QString &nombre) = 0;
    virtual void PonerNegrita(bool negrita) = 0;
    virtual void PonerCursiva(bool cursiva) = 0;
    virtual void PonerTamanoFuente(double puntos) = 0;
    virtual double TamanoFuente() const = 0;

    // Measured in the current font, in twips. The height is that of one printed line.
    virtual double AnchoTexto(const QString &texto) const = 0;
    virtual double AltoTexto(const QString &texto) const = 0;
    // The longest start (or end, desdeDerecha) of a text wider than ancho that fits
    // it, as a count of characters (0 when not even one fits); anchoTexto is the
    // text's measured width on entry and comes back as the width of what fits. Here a
    // search by AnchoTexto from an estimate; a surface that knows its characters'
    // advances finds the cut with fewer measurements.
    virtual qsizetype CabenHasta(const QString &texto, double &anchoTexto, double ancho,
                                 bool desdeDerecha) const;
    // True when the text surely fits ancho without measuring it; false says nothing.
    virtual bool CabeSinMedir(const QString &, double) const { return false; }

    virtual void PonerColorTexto(quint32 bgr) = 0;
    virtual void Rellenar(double x1, double y1, double x2, double y2, quint32 bgr) = 0;
    virtual void Recuadrar(double x1, double y1, double x2, double y2, quint32 bgr) = 0;

    // Prints the text with its top at (x, y); the print position moves below it.
    void Imprimir(double x, double y, const QString &texto)
    {
        Dibujar(x, y, texto);
        m_actualY = y + AltoTexto(texto);
    }
    double ActualY() const { return m_actualY; }
    void PonerActualY(double y) { m_actualY = y; }

    int Pagina() const { return m_pagina; }
    void NuevaPagina()
    {
        AbrirPagina();
        ++m_pagina;
        m_actualY = 0;
    }
    // Ends the document and sends it on. False when the output could not be made.
    bool Terminar() { return CerrarDocumento(); }

    // False once the output has failed (no printer, a file that cannot be written).
    virtual bool Valida() const { return true; }

protected:
    virtual void Dibujar(double x, double y, const QString &texto) = 0;
    virtual void AbrirPagina() = 0;
    virtual bool CerrarDocumento() = 0;

private:
    double m_actualY = 0;
    int m_pagina = 1;
};
