#pragma once
// The print surface on a QPrinter (a spooler queue or a PDF file). The page is laid
// out in twips of the paper's size and scaled onto the printer's printable area, as
// the listing expects; fonts shrink with the same scale so that texts keep their
// place relative to the cells.
//
// A listing measures the same texts over and over in a few fonts: each font keeps
// the widths it has measured and its characters' advances, and cell borders wait
// for the end of their page to be drawn as a few long lines.
#include "listing/Superficie.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class SuperficieImpresora : public Superficie {
public:
    // Starts the document on the printer at once; Valida() tells whether it could.
    explicit SuperficieImpresora(QPrinter &impresora);
    // A PDF written to a device of the caller's (the temporary file of an
    // EscrituraAtomica, so that only a whole listing replaces the file).
    explicit SuperficieImpresora(QPdfWriter &pdf);
    ~SuperficieImpresora() override;

    double Ancho() const override { return m_ancho; }
    double Alto() const override { return m_alto; }
    void PonerNombreFuente(const QString &nombre) override;
    void PonerNegrita(bool negrita) override;
    void PonerCursiva(bool cursiva) override;
    void PonerTamanoFuente(double puntos) override;
    double TamanoFuente() const override { return m_puntos; }
    double AnchoTexto(const QString &texto) const override;
    double AltoTexto(const QString &texto) const override;
    qsizetype CabenHasta(const QString &texto, double &anchoTexto, double ancho,
                         bool desdeDerecha) const override;
    bool CabeSinMedir(const QString &texto, double ancho) const override;
    void PonerColorTexto(quint32 bgr) override;
    void Rellenar(double x1, double y1, double x2, double y2, quint32 bgr) override;
    void Recuadrar(double x1, double y1, double x2, double y2, quint32 bgr) override;
    bool Valida() const override { return m_valida; }

    // The font texts are drawn and measured in now, at the device's size.
    const QFont &Fuente() const { return m_fuente; }

    // The font family asked for by a name of the listing's design, with a style
    // hint so that a fitting face is used where that one is missing.
    static QFont FuentePorNombre(const QString &nombre);

protected:
    void Dibujar(double x, double y, const QString &texto) override;
    void AbrirPagina() override;
    bool CerrarDocumento() override;

private:
    // What one font knows of its texts: widths in twips, advances in device pixels.
    struct Medidas {
        explicit Medidas(const QFont &fuente, QPaintDevice *dispositivo) : metricas(fuente, dispositivo)
        {
            avances.fill(-1);
        }
        QFontMetricsF metricas;
        QHash<QString, double> anchos;
        std::array<double, 256> avances; // -1: not measured yet
        int cifrasSumables = -1;         // -1: not known yet
    };
    // The edges of the cells of a page in one colour, in device pixels: a line at
    // fijo from desde to hasta.
    struct Trazo {
        double fijo, desde, hasta;
        bool operator<(const Trazo &o) const { return std::tie(fijo, desde) < std::tie(o.fijo, o.desde); }
    };
    struct Bordes {
        std::vector<Trazo> horizontales, verticales;
    };

    SuperficieImpresora(QPagedPaintDevice &dispositivo, const QRectF &util);
    void AplicarFuente();
    QRectF Rectangulo(double x1, double y1, double x2, double y2) const;
    double Avance(QChar c) const;
    double AvancePixeles(QChar c) const;
    bool CifrasSumables() const;
    void TrazarBordes();
    static void Unir(std::vector<Trazo> &trazos, bool horizontales, QList<QLineF> &lineas);

    QPagedPaintDevice &m_impresora;
    QPainter m_pintor;
    bool m_valida = false;
    double m_ancho = 0;
    double m_alto = 0;
    double m_sx = 1; // device pixels per twip
    double m_sy = 1;
    QString m_nombre;
    QFont m_fuente;
    // By name, bold, italic and size; m_medidas is the current font's.
    std::map<std::tuple<QString, bool, bool, double>, std::unique_ptr<Medidas>> m_fuentes;
    Medidas *m_medidas = nullptr;
    std::map<quint32, Bordes> m_bordes;
    double m_puntos = 8.25;
    QColor m_colorTexto = Qt::black;
};
