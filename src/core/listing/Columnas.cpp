/*
 * Turns a column list into a grid layout and writes texts or running totals into its cells.
 * DefinirColumnas empties and resizes the grid, then hands the entries one by one to
 * DefinirColumna, which strips the marks, derives the width and writes the title through
 * PonerCelda. AnchosDiseno reads the same list but touches no grid and skips the screen scaling.
 * SinMarcas and DefinirColumna strip the marks separately, so a change to the entry syntax has to
 * be made in both.
 */
#include "Columnas.h"

#include "listing/TextoNumero.h"
#include "support/Escala.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {
QChar Separador(const QString &lista)
{
    // When both signs occur, ";" wins and "|" is plain title text.
    if (lista.contains(u';'))
        return u';';
    if (lista.contains(u'|'))
        return u'|';
    return u';';
}

int AnchoTwips(double caracteres, bool escalar = true)
{
    const float diseno = float(caracteres * TwipsPorCaracter);
    const double twips = double(escalar ? EscalaX(diseno) : diseno);
    // a negative width has no meaning: the column is hidden, as with 0
    if (!(twips > 0))
        return 0;
    // Checked before rounding, because a value beyond the int range could not be converted to a
    // meaningful width.
    if (twips >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return int(std::lround(twips));
}

double Valor(const QString &texto)
{
    return double(TextoNumero::LeerNumero(texto).Diezmilesimas()) / Decimal::Escala;
}

// The entries of a list, without a closing separator.
QStringList Entradas(const QString &lista)
{
    const QChar s = Separador(lista);
    QString resto = lista;
    // Only one closing separator goes: "A;B;" gives two entries, "A;B;;" gives three, the last one
    // empty.
    if (resto.endsWith(s))
        resto.chop(1);
    return resto.split(s);
}

// The entry without its header and data marks.
QString SinMarcas(QString entrada)
{
    if (entrada.startsWith(u'<') || entrada.startsWith(u'>'))
        entrada.remove(0, 1);
    if (entrada.endsWith(u'=') || entrada.endsWith(u'>'))
        entrada.chop(1);
    return entrada;
}

// Width in characters: after "#", or the title's own length; a lone "?" is 0.
double Caracteres(const QString &entrada)
{
    // The marks must be gone by now, or a title without "#" would count them: "<Nombre" would be 7
    // characters wide instead of 6.
    const qsizetype almohadilla = entrada.indexOf(u'#');
    if (almohadilla >= 0)
        return Valor(entrada.mid(almohadilla + 1));
    if (entrada != QStringLiteral("?"))
        return double(entrada.size());
    return 0;
}
} // namespace

QList<int> AnchosDiseno(const QString &lista)
{
    QList<int> anchos;
    for (const QString &entrada : Entradas(lista))
        anchos.append(AnchoTwips(Caracteres(SinMarcas(entrada)), false));
    return anchos;
}

void DefinirColumnas(Rejilla &rejilla, const QString &lista)
{
    const QChar s = Separador(lista);
    QString resto = lista;
    if (resto.endsWith(s))
        resto.chop(1);
    const qsizetype n = resto.count(s) + 1;

    const bool redibujar = rejilla.Redraw();
    rejilla.SetRedraw(false);
    rejilla.Clear();
    rejilla.SetCols(n);
    rejilla.SetRows(rejilla.FixedRows() + 1);
    const qsizetype ultima = rejilla.Rows() - 1;
    // Clear leaves row heights and marks alone, so a row kept from the former layout needs both
    // reset here.
    rejilla.SetRowHeight(ultima, -1);
    rejilla.SetRowData(ultima, 0);

    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype p = resto.indexOf(s);
        DefinirColumna(rejilla, 0, i, p < 0 ? resto : resto.left(p));
        resto = p < 0 ? QString() : resto.mid(p + 1);
    }
    // If the caller had already turned drawing off, it stays off and the notice remains pending
    // until the caller turns it on.
    rejilla.SetRedraw(redibujar);
}

void DefinirColumna(Rejilla &rejilla, qsizetype filaTitulos, qsizetype columna, QString entrada)
{
    int cabecera = Rejilla::CentroCentro;
    if (entrada.startsWith(u'<')) {
        cabecera = Rejilla::IzquierdaCentro;
        entrada.remove(0, 1);
    } else if (entrada.startsWith(u'>')) {
        cabecera = Rejilla::DerechaCentro;
        entrada.remove(0, 1);
    }
    int datos = Rejilla::IzquierdaCentro;
    if (entrada.endsWith(u'=')) {
        datos = Rejilla::CentroCentro;
        entrada.chop(1);
    } else if (entrada.endsWith(u'>')) {
        datos = Rejilla::DerechaCentro;
        entrada.chop(1);
    }

    const qsizetype almohadilla = entrada.indexOf(u'#');
    const QString titulo = almohadilla >= 0 ? entrada.left(almohadilla) : entrada;
    // The marks are off but "#" is still there: "Importe#8>" is now "Importe#8", which gives 960
    // twips before scaling.
    const int ancho = AnchoTwips(Caracteres(entrada));

    // the column may not exist yet when a caller lays out one column on its own
    if (columna >= rejilla.Cols())
        rejilla.SetCols(columna + 1);
    rejilla.SetColWidth(columna, ancho);
    rejilla.SetColData(columna, ancho);
    rejilla.SetFixedAlignment(columna, cabecera);
    rejilla.SetColAlignment(columna, datos);
    PonerCelda(rejilla, filaTitulos, columna, titulo, false);
}

void PonerCelda(Rejilla &rejilla, qsizetype fila, qsizetype columna, const QString &texto, bool sumar,
                bool mostrarCero)
{
    // Only a negative row or column is refused; a position past the end grows the grid.
    if (!rejilla.Abarcar(fila, columna))
        return;
    if (!sumar) {
        rejilla.SetTextMatrix(fila, columna, texto);
        return;
    }
    using TextoNumero::LeerNumero;
    // The running total lives only as text in the cell, so each addition reads the displayed
    // amount back before adding.
    const Decimal suma =
        LeerNumero(TextoConPunto(rejilla.TextMatrix(fila, columna))) + LeerNumero(TextoConPunto(texto));
    rejilla.SetTextMatrix(fila, columna, FormatoImporte(suma, QString(), mostrarCero));
}
