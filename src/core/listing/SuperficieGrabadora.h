#pragma once
// A surface that prints nothing and remembers every call with its exact coordinates,
// so the engine's layout can be checked without a printer. Text is measured by a
// fixed rule (width per character and line height proportional to the font size) so
// that expected positions can be worked out by hand.
#include "listing/Superficie.h"

#include <QList>

class SuperficieGrabadora : public Superficie {
public:
    enum class Tipo { Texto, Relleno, Recuadro, NuevaPagina, Fin };
    struct Llamada {
        Tipo tipo = Tipo::Texto;
        int pagina = 1;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QString texto;
        quint32 color = 0; // text colour for a text, the fill or line colour otherwise
        QString fuente;
        double tamano = 0;
        bool negrita = false;
        bool cursiva = false;
    };

    // A4 portrait by default: 210 x 297 mm in twips.
    explicit SuperficieGrabadora(double ancho = 11906, double alto = 16838);

    // Twips per character per point of font size, and line height per point.
    static constexpr double AnchoPorPunto = 10;
    static constexpr double AltoPorPunto = 24;

    double Ancho() const override { return m_ancho; }
    double Alto() const override { return m_alto; }
    void PonerNombreFuente(const QString &nombre) override { m_fuente = nombre; }
    void PonerNegrita(bool negrita) override { m_negrita = negrita; }
    void PonerCursiva(bool cursiva) override { m_cursiva = cursiva; }
    void PonerTamanoFuente(double puntos) override { m_tamano = puntos; }
    double TamanoFuente() const override { return m_tamano; }
    double AnchoTexto(const QString &texto) const override;
    double AltoTexto(const QString &texto) const override;
    void PonerColorTexto(quint32 bgr) override { m_colorTexto = bgr; }
    void Rellenar(double x1, double y1, double x2, double y2, quint32 bgr) override;
    void Recuadrar(double x1, double y1, double x2, double y2, quint32 bgr) override;

    const QList<Llamada> &Llamadas() const { return m_llamadas; }
    // Only the texts, in the order printed.
    QList<Llamada> Textos() const;
    // The first text equal to t, or nullptr.
    const Llamada *BuscarTexto(const QString &t) const;

protected:
    void Dibujar(double x, double y, const QString &texto) override;
    void AbrirPagina() override;
    bool CerrarDocumento() override;

private:
    Llamada Nueva(Tipo tipo) const;

    double m_ancho;
    double m_alto;
    QString m_fuente = QStringLiteral("MS Sans Serif");
    double m_tamano = 8.25;
    bool m_negrita = false;
    bool m_cursiva = false;
    quint32 m_colorTexto = 0;
    QList<Llamada> m_llamadas;
};
