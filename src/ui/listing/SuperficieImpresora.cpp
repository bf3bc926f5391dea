#include "listing/SuperficieImpresora.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace {
QColor ColorDe(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
// A printer draws within its printable area, which the page is mapped onto.
QRectF AreaImprimible(QPrinter &impresora)
{
    impresora.setFullPage(false);
    return impresora.pageRect(QPrinter::DevicePixel);
}
} // namespace

SuperficieImpresora::SuperficieImpresora(QPrinter &impresora)
    : SuperficieImpresora(impresora, AreaImprimible(impresora))
{
}

SuperficieImpresora::SuperficieImpresora(QPdfWriter &pdf)
    : SuperficieImpresora(pdf, pdf.pageLayout().paintRectPixels(pdf.resolution()))
{
}

SuperficieImpresora::SuperficieImpresora(QPagedPaintDevice &impresora, const QRectF &util)
    : m_impresora(impresora)
{
    // Millimetres, because Qt rounds paper sizes in points to whole points.
    const QRectF papel = impresora.pageLayout().fullRect(QPageLayout::Millimeter);
    m_ancho = papel.width() * 1440.0 / 25.4;
    m_alto = papel.height() * 1440.0 / 25.4;
    if (m_ancho > 0 && m_alto > 0 && util.width() > 0 && util.height() > 0) {
        m_sx = util.width() / m_ancho;
        m_sy = util.height() / m_alto;
    }
    m_nombre = QStringLiteral("MS Sans Serif");
    m_fuente = FuentePorNombre(m_nombre);
    m_valida = m_pintor.begin(&m_impresora);
    AplicarFuente();
}

SuperficieImpresora::~SuperficieImpresora()
{
    TrazarBordes();
    if (m_pintor.isActive())
        m_pintor.end();
}

QFont SuperficieImpresora::FuentePorNombre(const QString &nombre)
{
    QFont f(nombre);
    const QString n = nombre.toLower();
    // Faces of the same widths come first, so texts fit the cells they were laid out for.
    if (n.contains(u"courier") || n.contains(u"mono")) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFamilies({nombre, QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")});
    } else if (n.contains(u"times") || (n.contains(u"serif") && !n.contains(u"sans"))) {
        f.setStyleHint(QFont::Serif);
        f.setFamilies({nombre, QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                       QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")});
    } else {
        f.setStyleHint(QFont::SansSerif);
        f.setFamilies({nombre, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                       QStringLiteral("DejaVu Sans")});
    }
    return f;
}

void SuperficieImpresora::PonerNombreFuente(const QString &nombre)
{
    if (nombre == m_nombre)
        return;
    m_nombre = nombre;
    const bool negrita = m_fuente.bold();
    const bool cursiva = m_fuente.italic();
    m_fuente = FuentePorNombre(nombre);
    m_fuente.setBold(negrita);
    m_fuente.setItalic(cursiva);
    AplicarFuente();
}

void SuperficieImpresora::PonerNegrita(bool negrita)
{
    if (negrita == m_fuente.bold())
        return;
    m_fuente.setBold(negrita);
    AplicarFuente();
}

void SuperficieImpresora::PonerCursiva(bool cursiva)
{
    if (cursiva == m_fuente.italic())
        return;
    m_fuente.setItalic(cursiva);
    AplicarFuente();
}

void SuperficieImpresora::PonerTamanoFuente(double puntos)
{
    if (puntos <= 0 || puntos == m_puntos)
        return;
    m_puntos = puntos;
    AplicarFuente();
}

// A point is 20 twips; the device size follows the page's scale so that text
// measured here fits the cells it was measured for.
void SuperficieImpresora::AplicarFuente()
{
    const double pixeles = m_puntos * 20.0 * m_sy;
    const int ppp = std::max(1, m_impresora.logicalDpiY());
    m_fuente.setPointSizeF(std::max(0.1, pixeles * 72.0 / ppp));
    // A figure shrunk to its cell tries many sizes: the fonts kept stay few.
    if (m_fuentes.size() > 64)
        m_fuentes.clear();
    auto &medidas = m_fuentes[{m_nombre, m_fuente.bold(), m_fuente.italic(), m_puntos}];
    if (!medidas)
        medidas = std::make_unique<Medidas>(m_fuente, &m_impresora);
    m_medidas = medidas.get();
    if (m_pintor.isActive())
        m_pintor.setFont(m_fuente);
}

namespace {
// The characters of an amount in the shown notation.
constexpr QStringView Cifras = u"0123456789.,-";

bool SoloCifras(const QString &texto)
{
    for (const QChar c : texto)
        if (!Cifras.contains(c))
            return false;
    return !texto.isEmpty();
}
} // namespace

// Whether the font sets the characters of an amount side by side at their own
// advances: each alone and each pair measure exactly the sum. Then an amount's width
// is that sum, to the last bit, without shaping it.
bool SuperficieImpresora::CifrasSumables() const
{
    int &sumables = m_medidas->cifrasSumables;
    if (sumables < 0) {
        sumables = 1;
        const QFontMetricsF &m = m_medidas->metricas;
        for (const QChar a : Cifras) {
            sumables = sumables && m.horizontalAdvance(QString(a)) == AvancePixeles(a);
            for (const QChar b : Cifras)
                sumables =
                    sumables && m.horizontalAdvance(QString(a) + b) == AvancePixeles(a) + AvancePixeles(b);
        }
    }
    return sumables == 1;
}

double SuperficieImpresora::AnchoTexto(const QString &texto) const
{
    // Amounts rarely repeat and are all of a few characters.
    if (texto.size() < 32 && SoloCifras(texto) && CifrasSumables()) {
        double suma = 0;
        for (const QChar c : texto)
            suma += AvancePixeles(c);
        return suma / m_sx;
    }
    auto &anchos = m_medidas->anchos;
    if (const auto visto = anchos.constFind(texto); visto != anchos.cend())
        return *visto;
    // Names and amounts rarely repeat: the memory stays flat over a long listing.
    if (anchos.size() >= 4096)
        anchos.clear();
    const double ancho = m_medidas->metricas.horizontalAdvance(texto) / m_sx;
    anchos.insert(texto, ancho);
    return ancho;
}

double SuperficieImpresora::AltoTexto(const QString &) const
{
    return m_medidas->metricas.height() / m_sy;
}

double SuperficieImpresora::AvancePixeles(QChar c) const
{
    if (c.unicode() >= m_medidas->avances.size())
        return m_medidas->metricas.horizontalAdvance(c);
    double &avance = m_medidas->avances[c.unicode()];
    if (avance < 0)
        avance = m_medidas->metricas.horizontalAdvance(c);
    return avance;
}

double SuperficieImpresora::Avance(QChar c) const
{
    return AvancePixeles(c) / m_sx;
}

// By the characters' own advances, with the same room for pairs as a cut has.
bool SuperficieImpresora::CabeSinMedir(const QString &texto, double ancho) const
{
    double suma = AltoTexto(texto) / 4;
    for (const QChar c : texto) {
        suma += Avance(c);
        if (suma > ancho)
            return false;
    }
    return true;
}

// The characters' own advances place the cut; the measured width of what is kept
// confirms it, and of the text one character longer only when the advances leave
// room for doubt. A pair of characters moves closer or apart (kerning, ligatures) by
// far less than a quarter of a line.
qsizetype SuperficieImpresora::CabenHasta(const QString &texto, double &anchoTexto, double ancho,
                                          bool desdeDerecha) const
{
    const qsizetype n = texto.size();
    if (n == 0)
        return 0;
    const auto caracter = [&](qsizetype i) { return texto.at(desdeDerecha ? n - 1 - i : i); };
    const auto medir = [&](qsizetype k) {
        return k == 0 ? 0.0 : AnchoTexto(desdeDerecha ? texto.right(k) : texto.left(k));
    };
    qsizetype k = 0;
    for (double suma = 0; k < n - 1 && suma + Avance(caracter(k)) <= ancho; ++k)
        suma += Avance(caracter(k));
    const double duda = AltoTexto(texto) / 4;
    double medido = medir(k);
    if (medido <= ancho) {
        while (k + 1 < n && medido + Avance(caracter(k)) - duda <= ancho) {
            const double siguiente = medir(k + 1);
            if (siguiente > ancho)
                break;
            ++k;
            medido = siguiente;
        }
    } else {
        do
            medido = medir(--k);
        while (k > 0 && medido > ancho);
    }
    anchoTexto = medido;
    return k;
}

void SuperficieImpresora::PonerColorTexto(quint32 bgr)
{
    m_colorTexto = ColorDe(bgr);
}

QRectF SuperficieImpresora::Rectangulo(double x1, double y1, double x2, double y2) const
{
    return QRectF(QPointF(x1 * m_sx, y1 * m_sy), QPointF(x2 * m_sx, y2 * m_sy)).normalized();
}

void SuperficieImpresora::Rellenar(double x1, double y1, double x2, double y2, quint32 bgr)
{
    if (m_valida)
        m_pintor.fillRect(Rectangulo(x1, y1, x2, y2), ColorDe(bgr));
}

void SuperficieImpresora::Recuadrar(double x1, double y1, double x2, double y2, quint32 bgr)
{
    if (!m_valida)
        return;
    const QRectF r = Rectangulo(x1, y1, x2, y2);
    Bordes &b = m_bordes[bgr];
    b.horizontales.push_back({r.top(), r.left(), r.right()});
    b.horizontales.push_back({r.bottom(), r.left(), r.right()});
    b.verticales.push_back({r.left(), r.top(), r.bottom()});
    b.verticales.push_back({r.right(), r.top(), r.bottom()});
}

// Neighbouring cells share their edges: each shared edge once, and the edges that
// continue one another as one line.
void SuperficieImpresora::Unir(std::vector<Trazo> &trazos, bool horizontales, QList<QLineF> &lineas)
{
    std::sort(trazos.begin(), trazos.end());
    for (size_t i = 0; i < trazos.size();) {
        Trazo t = trazos[i];
        for (++i; i < trazos.size() && trazos[i].fijo == t.fijo && trazos[i].desde <= t.hasta; ++i)
            t.hasta = std::max(t.hasta, trazos[i].hasta);
        lineas.append(horizontales ? QLineF(t.desde, t.fijo, t.hasta, t.fijo)
                                   : QLineF(t.fijo, t.desde, t.fijo, t.hasta));
    }
    trazos.clear();
}

// The page's borders over its fills and texts, with one pen for each colour.
void SuperficieImpresora::TrazarBordes()
{
    if (m_valida && m_pintor.isActive()) {
        for (auto &[bgr, b] : m_bordes) {
            QList<QLineF> lineas;
            Unir(b.horizontales, true, lineas);
            Unir(b.verticales, false, lineas);
            QPen lapiz(ColorDe(bgr));
            lapiz.setWidthF(std::max(1.0, 6.0 * m_sx)); // about 0.3 pt
            m_pintor.setPen(lapiz);
            m_pintor.drawLines(lineas);
        }
    }
    m_bordes.clear();
}

void SuperficieImpresora::Dibujar(double x, double y, const QString &texto)
{
    if (!m_valida || texto.isEmpty())
        return;
    if (m_pintor.pen().color() != m_colorTexto)
        m_pintor.setPen(m_colorTexto);
    m_pintor.drawText(QPointF(x * m_sx, y * m_sy + m_medidas->metricas.ascent()), texto);
}

void SuperficieImpresora::AbrirPagina()
{
    TrazarBordes();
    if (m_valida && !m_impresora.newPage())
        m_valida = false;
    // A long listing takes a while: let the windows repaint, but take no input.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool SuperficieImpresora::CerrarDocumento()
{
    if (!m_pintor.isActive())
        return false;
    TrazarBordes();
    const bool ok = m_pintor.end();
    return ok && m_valida;
}
