#include "listing/MotorImpresion.h"

#include "listing/Rejilla.h"
#include "listing/Superficie.h"
#include "listing/TextoNumero.h"
#include "support/Escala.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace MotorImpresion;

namespace {
struct Tarea {
    Superficie &s;
    Rejilla &g;
    const QString &cabecera;
    bool conColores;
    const QString &titulo;
    bool conFecha;
    double x0 = 0;
    double y = 0; // 0: the next row starts a page whose header is not printed yet
};

void ImprimirCabecera(Tarea &t)
{
    Superficie &s = t.s;
    const double W = s.Ancho();
    s.PonerColorTexto(0);
    const double tamano = s.TamanoFuente();
    s.PonerTamanoFuente(tamano * FactorCabecera);
    if (t.conFecha)
        s.Imprimir(0, LineaCabecera, TextoFechaCabecera());
    s.Imprimir((W - s.AnchoTexto(t.cabecera)) / 2, LineaCabecera, t.cabecera);
    const QString pagina = QStringLiteral("Página ") + QString::number(s.Pagina());
    s.Imprimir(W - s.AnchoTexto(pagina), LineaCabecera, pagina);

    QString titulo = t.titulo;
    double x;
    if (titulo.startsWith(u'<')) {
        titulo.remove(0, 1);
        x = 0;
    } else if (titulo.startsWith(u'>')) {
        titulo.remove(0, 1);
        x = W - s.AnchoTexto(titulo);
    } else {
        x = (W - s.AnchoTexto(titulo)) / 2;
    }
    s.Imprimir(x, LineaTitulo, titulo);
    s.PonerTamanoFuente(tamano);
}

// A figure: a number in the shown notation, which loses its value with a digit.
bool EsCifra(const QString &texto)
{
    return !texto.trimmed().isEmpty() && TextoNumero::LeerNumeroRegional(texto).has_value();
}

// Cuts the text to the cell width and gives its offset inside the cell. anchoTexto is
// the text's width as measured in the current font, kept up to date as it is cut.
double Ajustar(const Superficie &s, QString &texto, double &anchoTexto, double ancho, int alineacion)
{
    const bool izquierda = (alineacion >= 0 && alineacion <= 5) || alineacion == 9;
    const bool derecha = alineacion >= 6 && alineacion <= 8;
    if (!izquierda && !derecha)
        return 0;
    if (!texto.isEmpty() && anchoTexto > ancho) {
        const qsizetype k = s.CabenHasta(texto, anchoTexto, ancho, derecha);
        texto = derecha ? texto.right(k) : texto.left(k);
    }
    if (derecha)
        return ancho - anchoTexto;
    if (alineacion >= 3 && alineacion <= 5)
        return (ancho - anchoTexto) / 2;
    return 0;
}

// The size at which a figure fits its cell: each step a little smaller, from the
// size that the measured width suggests. The font is left at that size.
double Encoger(Superficie &s, const QString &texto, double &anchoTexto, double ancho, double puntos)
{
    double p = puntos * ancho / anchoTexto;
    s.PonerTamanoFuente(p);
    anchoTexto = s.AnchoTexto(texto);
    while (anchoTexto > ancho && p > 0.5) {
        p *= 0.95;
        s.PonerTamanoFuente(p);
        anchoTexto = s.AnchoTexto(texto);
    }
    return p;
}

// altoSiguiente: the height of the row printed next, or -1 after the last row.
void ImprimirFila(Tarea &t, qsizetype r, int altoSiguiente)
{
    Superficie &s = t.s;
    Rejilla &g = t.g;
    const double W = s.Ancho();
    g.SetRow(r);
    g.SetCol(0);
    const int alto = g.CellHeight();
    if (alto == 0)
        return; // hidden row: no space, no page test
    const bool fija = r < g.FixedRows();
    double x = t.x0;
    for (qsizetype c = 0; c < g.Cols(); ++c) {
        g.SetCol(c);
        const double w = g.CellWidth();
        if (x + w > W)
            break; // this column and all later ones do not fit the page
        if (w == 0)
            continue;
        s.PonerNombreFuente(g.CellFontName());
        s.PonerNegrita(g.CellFontBold());
        s.PonerCursiva(g.CellFontItalic());
        const double puntos = g.CellFontSize();
        s.PonerTamanoFuente(puntos);

        QString texto = g.Text();
        int alineacion = fija ? g.FixedAlignment(c) : g.CellAlignment();
        if (!fija && alineacion == 0)
            alineacion = g.ColAlignment(c);
        // A text at the left that surely fits needs no width: it is neither cut nor moved.
        const bool izquierda = alineacion == 0 || alineacion == 1 || alineacion == 2 || alineacion == 9;
        double anchoTexto = izquierda && s.CabeSinMedir(texto, w) ? 0.0 : s.AnchoTexto(texto);
        // A figure that does not fit is drawn smaller, never cut.
        const bool encogida = anchoTexto > w && EsCifra(texto);
        const double reducidos = encogida ? Encoger(s, texto, anchoTexto, w, puntos) : puntos;
        const double desplazamiento = Ajustar(s, texto, anchoTexto, w, alineacion);

        if (t.y == 0) {
            // the page header takes its size from the cell's font as designed
            s.PonerTamanoFuente(puntos);
            ImprimirCabecera(t);
            s.PonerTamanoFuente(reducidos);
            t.y = InicioTabla;
        }
        if (t.conColores) {
            const quint32 frente = g.CellForeColor();
            s.PonerColorTexto(frente != 0 ? frente : g.ForeColor());
            if (g.CellBackColor() != 0)
                s.Rellenar(x, t.y, x + w, t.y + alto, g.CellBackColor());
        }
        if (g.GridLines() != 0) {
            if (fija)
                s.Rellenar(x, t.y, x + w, t.y + alto, ColorCabeceraFija);
            s.Recuadrar(x, t.y, x + w, t.y + alto, ColorBorde);
        }
        if (encogida) {
            // on the line the other cells write on, and the print position as theirs
            const double altoReducido = s.AltoTexto(texto);
            s.PonerTamanoFuente(puntos);
            const double altoLinea = s.AltoTexto(texto);
            s.PonerTamanoFuente(reducidos);
            s.Imprimir(x + desplazamiento, t.y + altoLinea - altoReducido, texto);
            s.PonerTamanoFuente(puntos);
            s.PonerActualY(t.y + altoLinea);
        } else {
            s.Imprimir(x + desplazamiento, t.y, texto);
        }
        x += w;
    }
    t.y += alto;
    if (altoSiguiente >= 0 && s.ActualY() + altoSiguiente + ReservaInferior > s.Alto()) {
        s.NuevaPagina();
        t.y = 0;
    }
}

// One summary line; tabs move on to the next stop, counted from the line's start.
void ImprimirLineaResumen(Superficie &s, double x0, const QString &linea)
{
    const double y = s.ActualY();
    const QStringList piezas = linea.split(u'\t');
    const double zona = ZonaTabulador * s.AnchoTexto(QStringLiteral("0"));
    double x = x0;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        if (i > 0 && zona > 0)
            x = x0 + (std::floor((x - x0) / zona) + 1) * zona;
        s.Imprimir(x, y, piezas[i]);
        x += s.AnchoTexto(piezas[i]);
    }
}
} // namespace

QString TextoFechaCabecera()
{
    return QStringLiteral("Fecha ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {
// The grid is centred by the columns of its first row that fit the page.
double Izquierda(Superficie &s, Rejilla &g, bool centrado)
{
    if (!centrado)
        return 0;
    const double W = s.Ancho();
    double suma = 0;
    g.SetRow(0);
    for (qsizetype c = 0; c < g.Cols(); ++c) {
        g.SetCol(c);
        if (suma + g.CellWidth() > W)
            break;
        suma += g.CellWidth();
    }
    return std::max(0.0, (W - suma) / 2);
}

// The header rows, at the top of a page that has none yet.
void ImprimirFijas(Tarea &t)
{
    const Rejilla &g = t.g;
    if (t.y != 0)
        return;
    for (qsizetype f = 0; f < g.FixedRows(); ++f)
        ImprimirFila(t, f, f < g.Rows() - 1 ? g.RowHeight(f + 1) : -1);
}

bool Cerrar(Tarea &t, bool mantenerAbierto, const QString &resumen)
{
    Superficie &s = t.s;
    if (!resumen.isEmpty()) {
        const QStringList lineas = resumen.split(u';');
        // The totals must reach the paper: a summary that would run off the bottom
        // goes whole onto a page of its own.
        const double alto = SeparacionResumen + double(lineas.size()) * s.AltoTexto(QStringLiteral("0"));
        if (s.ActualY() + alto > s.Alto()) {
            s.NuevaPagina();
            ImprimirCabecera(t);
            s.PonerActualY(InicioTabla);
        }
        s.PonerActualY(s.ActualY() + SeparacionResumen);
        s.PonerColorTexto(0);
        for (const QString &linea : lineas)
            ImprimirLineaResumen(s, t.x0, linea.trimmed());
    }

    if (mantenerAbierto) {
        s.NuevaPagina();
        return s.Valida();
    }
    return s.Terminar();
}
} // namespace

bool ImprimirRejilla(Superficie &superficie, Rejilla &rejilla, const QString &cabecera, bool conColores,
                     const QString &titulo, bool centrado, qsizetype primeraFila, qsizetype ultimaFila,
                     bool mantenerAbierto, bool conFecha, const QString &resumen)
{
    Rejilla &g = rejilla;
    Superficie &s = superficie;
    const qsizetype fila = g.Row(), col = g.Col(), izquierda = g.LeftCol(), arriba = g.TopRow();
    g.SetVisible(false);

    Tarea t{s, g, cabecera, conColores, titulo, conFecha};
    t.x0 = Izquierda(s, g, centrado);

    if (primeraFila == -1)
        primeraFila = g.FixedRows();
    if (ultimaFila == -1)
        ultimaFila = g.Rows() - 1;
    for (qsizetype r = primeraFila; r <= ultimaFila && r < g.Rows(); ++r) {
        ImprimirFijas(t);
        ImprimirFila(t, r, r < g.Rows() - 1 ? g.RowHeight(r + 1) : -1);
    }

    g.SetRow(fila);
    g.SetCol(col);
    g.SetLeftCol(izquierda);
    g.SetTopRow(arriba);
    g.SetVisible(true);
    return Cerrar(t, mantenerAbierto, resumen);
}

bool ImprimirRejillaPorTramos(Superficie &superficie, Rejilla &rejilla, qsizetype filas,
                              const std::function<qsizetype(qsizetype)> &cargar, const QString &cabecera,
                              bool conColores, const QString &titulo, bool centrado, bool mantenerAbierto,
                              bool conFecha, const QString &resumen)
{
    Rejilla &g = rejilla;
    g.SetVisible(false);
    Tarea t{superficie, g, cabecera, conColores, titulo, conFecha};
    t.x0 = Izquierda(superficie, g, centrado);
    qsizetype desde = 0;
    while (desde < filas) {
        const qsizetype cargadas = cargar(desde);
        const qsizetype n = std::min(cargadas, g.Rows() - g.FixedRows());
        if (n <= 0)
            break;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype r = g.FixedRows() + i;
            // the next piece's rows are not laid out yet: they are as high as this one's last
            const int siguiente = desde + i + 1 >= filas ? -1 : g.RowHeight(i + 1 < n ? r + 1 : r);
            ImprimirFijas(t);
            ImprimirFila(t, r, siguiente);
        }
        desde += n;
    }
    g.SetVisible(true);
    return Cerrar(t, mantenerAbierto, resumen);
}

namespace {
void Reescalar(Rejilla &g, bool aDiseno)
{
    const float fx = FactorX(), fy = FactorY();
    if (fx == 0.0f || fy == 0.0f)
        return;
    auto x = [&](double v) { return aDiseno ? v / fx : v * fx; };
    auto y = [&](double v) { return aDiseno ? v / fy : v * fy; };
    const int izquierda = int(std::lround(x(g.Left())));
    const int arriba = int(std::lround(y(g.Top())));
    const int ancho = int(std::lround(x(g.Width())));
    const int alto = int(std::lround(y(g.Height())));
    const bool negrita = g.FontBold();
    const double media = (double(fx) + double(fy)) / 2.0;
    g.SetFontBold(false);
    g.SetFontSize(aDiseno ? g.FontSize() / media : g.FontSize() * media);
    g.SetFontBold(negrita);
    for (qsizetype c = 0; c < g.Cols(); ++c)
        g.SetColWidth(c, int(std::lround(x(g.ColWidth(c)))));
    g.Move(izquierda, arriba, ancho, alto);
}
} // namespace

void TamanoDiseno(Rejilla &rejilla)
{
    Reescalar(rejilla, true);
}
void TamanoPantalla(Rejilla &rejilla)
{
    Reescalar(rejilla, false);
}
