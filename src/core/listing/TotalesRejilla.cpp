/*
 * Finds columns, sums and paints cells, and keeps a total row at the foot of a grid whose cells
 * hold text. Totalizar is the main path: it takes out old totals, appends a marked row, then for
 * each title looks up the column, sums it and paints the result. The mark in RowData ties these
 * steps together, since the sum skips marked rows and the clean-up looks for them. Painting and
 * hiding work through the grid's current cell, so they move it.
 */
#include "TotalesRejilla.h"

#include "listing/TextoNumero.h"
#include "support/Aviso.h"
#include "support/Puntero.h"

#include <algorithm>
#include <cmath>

using TextoNumero::LeerNumero;

qsizetype BuscarColumna(const Rejilla &rejilla, const QString &referencia, bool silencioso,
                        qsizetype filaTitulos)
{
    if (referencia.startsWith(u'#')) {
        // The number comes back in scaled units and is brought to a whole index, so "#3" gives 3.
        // It is not held against Cols(), which leaves the range to the caller.
        const qint64 d = LeerNumero(QStringView(referencia).mid(1)).Diezmilesimas();
        return qsizetype(std::llround(double(d) / Decimal::Escala));
    }
    for (qsizetype c = 0; c < rejilla.Cols(); ++c) {
        if (rejilla.TextMatrix(filaTitulos, c) == referencia)
            return c;
    }
    if (silencioso)
        return -1;
    Aviso::Avisar(QStringLiteral("No encontrado ninguna columna con el título [") + referencia + u']',
                  QStringLiteral("Búsqueda en [") + rejilla.Name() + u']', Aviso::Icono::Stop);
    return 0;
}

QString SumarColumna(const Rejilla &rejilla, qsizetype columna, qsizetype desde, qsizetype hasta,
                     qsizetype columnaClave, const QString &clave)
{
    Decimal suma;
    // The range is clipped to the grid: rows 1 to 10 on a grid of four rows read 1 to 3, and an
    // empty range sums to zero.
    const qsizetype fin = std::min(hasta, rejilla.Rows() - 1);
    for (qsizetype r = std::max<qsizetype>(desde, 0); r <= fin; ++r) {
        if (rejilla.RowHeight(r) <= 0 || rejilla.RowData(r) != 0)
            continue;
        if (columnaClave != -1 && rejilla.TextMatrix(r, columnaClave) != clave)
            continue;
        suma += LeerNumero(TextoConPunto(rejilla.TextMatrix(r, columna)));
    }
    return FormatoImporte(suma, QString(), true);
}

void PintarCelda(Rejilla &rejilla, qsizetype fila, qsizetype columna, const QString &texto, qint32 colorTexto,
                 qint32 colorFondo, int negrita, const QString &alineacion)
{
    if (!rejilla.Abarcar(fila, columna))
        return;
    rejilla.SetRow(fila);
    rejilla.SetCol(columna);
    if (!texto.isEmpty())
        rejilla.SetText(texto);
    if (colorTexto != -1)
        rejilla.SetCellForeColor(quint32(colorTexto));
    if (colorFondo != -1)
        rejilla.SetCellBackColor(quint32(colorFondo));
    if (negrita == 0 || negrita == 1)
        rejilla.SetCellFontBold(negrita == 1);
    if (alineacion == QStringLiteral("I"))
        rejilla.SetCellAlignment(Rejilla::IzquierdaCentro);
    else if (alineacion == QStringLiteral("C"))
        rejilla.SetCellAlignment(Rejilla::CentroCentro);
    else if (alineacion == QStringLiteral("D"))
        rejilla.SetCellAlignment(Rejilla::DerechaCentro);
}

bool Totalizar(const QString &columnaGrupo, Rejilla &rejilla, const QString &etiqueta,
               const QString &columnaEtiqueta, const QString &claveOrden, const QStringList &columnas)
{
    Q_UNUSED(claveOrden);
    if (!columnaGrupo.isEmpty())
        return false;

    rejilla.SetVisible(false);
    Puntero::Cambiar(QStringLiteral("reloj"));
    const bool redibujar = rejilla.Redraw();
    rejilla.SetRedraw(false);

    // Old totals go before the row count is taken, so the new row lands last: five rows become six
    // and the total is row 5.
    QuitarTotales(rejilla);
    qsizetype columnaRotulo = 0;
    if (!columnaEtiqueta.isEmpty())
        columnaRotulo = BuscarColumna(rejilla, columnaEtiqueta, false, 0);
    rejilla.SetRows(rejilla.Rows() + 1);
    const qsizetype total = rejilla.Rows() - 1;
    // Marked before any sum: the range below runs up to this very row, and the mark keeps it out
    // of its own total.
    rejilla.SetRowData(total, MarcaTotal);
    if (!columnaEtiqueta.isEmpty())
        rejilla.SetTextMatrix(total, columnaRotulo, etiqueta);
    for (const QString &titulo : columnas) {
        const qsizetype c = BuscarColumna(rejilla, titulo, false, 0);
        const QString suma = SumarColumna(rejilla, c, 1, total, -1, QString());
        PintarCelda(rejilla, total, c, suma, 0, ColorTotal, -1, QStringLiteral("D"));
    }

    Puntero::Cambiar(QStringLiteral("Normal"));
    // Painting left the current cell in the total row, so the view is brought back before the grid
    // is shown.
    IrAlInicio(rejilla);
    rejilla.SetVisible(true);
    rejilla.SetRedraw(redibujar);
    return true;
}

void QuitarTotales(Rejilla &rejilla)
{
    qsizetype r = 1;
    while (r < rejilla.Rows()) {
        if (rejilla.RowData(r) <= 0) {
            ++r;
            continue;
        }
        const qsizetype antes = rejilla.Rows();
        // After a removal the next row slides into r, so r stays put and two totals in succession
        // are both caught.
        BorrarFila(rejilla, r);
        if (rejilla.Rows() == antes) {
            // emptied rather than removed: without its mark the loop can end
            rejilla.SetRowData(r, 0);
            ++r;
        }
    }
}

void BorrarFila(Rejilla &rejilla, qsizetype fila)
{
    // Here row 1 is the one cleared whatever fila says, and only its texts: RowData is not
    // touched, so QuitarTotales resets the mark itself.
    if (rejilla.Rows() == 2) {
        for (qsizetype c = 0; c < rejilla.Cols(); ++c)
            rejilla.SetTextMatrix(1, c, QString());
    } else {
        rejilla.RemoveItem(fila);
    }
}

void OcultarColumnas(Rejilla &rejilla, bool restaurar, const QStringList &ocultar)
{
    rejilla.SetRow(0);
    const bool redibujar = rejilla.Redraw();
    rejilla.SetRedraw(false);
    const bool cabeceras = rejilla.FixedRows() > 0;
    if (restaurar) {
        for (qsizetype c = 0; c < rejilla.Cols(); ++c) {
            // ColData holds the laid-out width, which hiding does not overwrite. Restoring comes
            // first so that the columns in ocultar end up hidden.
            rejilla.SetColWidth(c, rejilla.ColData(c));
            if (cabeceras) {
                rejilla.SetCol(c);
                rejilla.SetCellForeColor(0);
            }
        }
    }
    for (const QString &referencia : ocultar) {
        const qsizetype c = BuscarColumna(rejilla, referencia, false, 0);
        // a "#n" beyond the grid names no column: nothing to hide
        if (c < 0 || c >= rejilla.Cols())
            continue;
        rejilla.SetColWidth(c, 0);
        if (cabeceras) {
            rejilla.SetCol(c);
            rejilla.SetCellForeColor(rejilla.BackColor());
        }
    }
    rejilla.SetRedraw(redibujar);
}

void IrAlInicio(Rejilla &rejilla)
{
    rejilla.SetRow(0);
    rejilla.SetCol(0);
    rejilla.SetLeftCol(rejilla.FixedCols());
    rejilla.SetTopRow(rejilla.FixedRows());
}
