#include "workbench/Listado.h"

#include "sepa/SEPA.h"
#include "listing/Columnas.h"
#include "listing/MotorImpresion.h"
#include "listing/Rejilla.h"
#include "listing/TextoNumero.h"
#include "listing/TotalesRejilla.h"
#include "workbench/Estructura.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

namespace {
QString Limpio(const QByteArray &registro, Q19::Campo c)
{
    return Q19::Leer(registro, c).trimmed();
}

// Cents as the sum of a whole remittance may need them: a "99" holds 17 digits.
__extension__ typedef __int128 Centimos;

// A field of cents as a display amount with every digit; zero gives the empty text.
// Read as the totals read it, so the total row is the sum of the cells above it.
QString Importe(const QByteArray &registro, Q19::Campo c)
{
    return *TextoNumero::FormatoCentimos(QString::number(Q19::LeerImporte(Q19::Ver(registro, c))));
}

Centimos SumandoDe(const QByteArray &registro)
{
    return Centimos(Q19::LeerImporte(Q19::Ver(registro, Q19::R03::Importe)));
}

// The exact sum, shown with every digit and zero as "0,00", like the total row.
// Amounts are never negative, nor is their sum.
QString TextoSuma(Centimos suma)
{
    Centimos m = suma;
    QString cifras;
    do {
        cifras.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    return *TextoNumero::FormatoCentimos(cifras, true);
}
} // namespace

QStringList CeldasAdeudo(const QByteArray &registro)
{
    return {Limpio(registro, Q19::R03::NombreDeudor), Importe(registro, Q19::R03::Importe),
            SEPA::IbanTexto(Limpio(registro, Q19::R03::CuentaDeudor), false),
            Limpio(registro, Q19::R03::Concepto).left(LargoConceptoListado),
            Limpio(registro, Q19::R03::Referencia)};
}

namespace {
// What the listing takes from the records besides its rows.
struct Recorrido {
    DatosListado datos;
    Centimos suma = 0;
};

// Reads headers and totals, and hands each listed debit (600 bytes) to fila. Each line
// is known by its class in the shape of the remittance (ClaseDe).
template <typename F> Recorrido Recorrer(const LineasListado &lineas, F &&fila)
{
    Recorrido t;
    DatosListado &datos = t.datos;
    bool hay99 = false;
    for (qsizetype i = 0, n = lineas.Cuantas(); i < n; ++i) {
        const QByteArray r = Q19::A600(lineas.Linea(i));
        switch (Q19::ClaseDe(r)) {
        case Q19::ClaseLinea::Adeudo:
            if (Q19::EsAdeudoListable(r)) {
                ++datos.filas;
                t.suma += SumandoDe(r);
                fila(r);
            }
            break;
        case Q19::ClaseLinea::Presentador:
            datos.fechaEnvio = Q19::FechaDMA(Q19::Leer(r, Q19::R01::FechaCreacion));
            break;
        case Q19::ClaseLinea::Cabecera:
            datos.acreedor = Limpio(r, Q19::R02::NombreAcreedor);
            datos.fechaCobro = Q19::FechaDMA(Q19::Leer(r, Q19::R02::FechaCobro));
            datos.cuentaAcreedor = SEPA::IbanTexto(Limpio(r, Q19::R02::CuentaAcreedor), false);
            break;
        case Q19::ClaseLinea::Total04:
            if (!hay99) {
                datos.importeTotal = Importe(r, Q19::R04::Importe);
                datos.adeudos = TextoNumero::LeerNumero(Limpio(r, Q19::R04::Adeudos)).Texto();
            }
            break;
        case Q19::ClaseLinea::Total99:
            // the whole remittance, every collection date, as the table adds it up
            hay99 = true;
            datos.importeTotal = Importe(r, Q19::R99::Importe);
            datos.adeudos = TextoNumero::LeerNumero(Limpio(r, Q19::R99::Adeudos)).Texto();
            break;
        case Q19::ClaseLinea::Total05:
        case Q19::ClaseLinea::Desconocida:
            break;
        }
    }
    return t;
}

// The total row after the last data row, in the look the grid's totals have, with
// the listing's exact sum.
void PonerTotal(Rejilla &g, Centimos suma)
{
    Totalizar(QString(), g, QStringLiteral("Total"), QStringLiteral("Nombre"), QStringLiteral("NOSORT"),
              {QStringLiteral("Importe")});
    // The grid adds up what it shows, within its 64-bit range; the listing's own sum
    // of the records' cents holds any remittance exactly.
    g.SetTextMatrix(g.Rows() - 1, BuscarColumna(g, QStringLiteral("Importe")), TextoSuma(suma));
}
} // namespace

DatosListado PrepararListado(Rejilla &visorPrt, const QByteArrayList &lineas, bool conReferencia)
{
    DefinirColumnas(visorPrt, QString::fromLatin1(ColumnasListado));
    const bool redibujar = visorPrt.Redraw();
    visorPrt.SetRedraw(false); // one repaint for the whole load
    qsizetype fila = 0;
    const Recorrido t = Recorrer(LineasDeLista(lineas), [&](const QByteArray &r) {
        ++fila;
        const QStringList celdas = CeldasAdeudo(r);
        for (qsizetype c = 0; c < celdas.size(); ++c)
            PonerCelda(visorPrt, fila, c, celdas[c], false, false);
    });
    visorPrt.SetRedraw(redibujar);
    PonerTotal(visorPrt, t.suma);
    if (!conReferencia)
        OcultarColumnas(visorPrt, false, {QStringLiteral("Referencia")});
    return t.datos;
}

QString ResumenListado(const DatosListado &d, const QString &ficheroActual)
{
    QString resumen = QStringLiteral(";Emisor:** ") + d.acreedor + QStringLiteral(";Fichero:** ") +
                      ficheroActual + QStringLiteral(";Envío:  ** ") + d.fechaEnvio +
                      QStringLiteral(";Emisión:** ") + d.fechaCobro + QStringLiteral(";Cuenta:** ") +
                      d.cuentaAcreedor + QStringLiteral(";;Total:** ") + d.importeTotal +
                      QStringLiteral(" €   (") + d.adeudos + QStringLiteral(" recibos)");
    resumen.replace(QStringLiteral("**"), QStringLiteral("\t"));
    return resumen;
}

namespace {
// Puts the grid in the listing's design sizes for the time of printing. The window
// scales the grid's font once and the columns at each layout, and the record editor
// may change the program-wide scale in between: undoing today's scale would not give
// the design back, so it is set outright.
class TamanosDiseno {
public:
    explicit TamanosDiseno(Rejilla &g) : g_(g), puntos_(g.FontSize())
    {
        const QList<int> diseno = AnchosDiseno(QString::fromLatin1(ColumnasListado));
        for (qsizetype c = 0; c < g.Cols(); ++c) {
            anchos_.append(g.ColWidth(c));
            // a hidden column stays hidden
            if (c < diseno.size() && g.ColWidth(c) != 0)
                g.SetColWidth(c, diseno[c]);
        }
        Fuente(Rejilla::PuntosPorDefecto);
    }
    ~TamanosDiseno()
    {
        for (qsizetype c = 0; c < anchos_.size() && c < g_.Cols(); ++c)
            g_.SetColWidth(c, anchos_[c]);
        Fuente(puntos_);
    }

private:
    // The size of the regular face, as the grid keeps it.
    void Fuente(double puntos)
    {
        const bool negrita = g_.FontBold();
        g_.SetFontBold(false);
        g_.SetFontSize(puntos);
        g_.SetFontBold(negrita);
    }
    Rejilla &g_;
    double puntos_;
    QList<int> anchos_;
};
} // namespace

bool ImprimirListado(Superficie &superficie, Rejilla &visorPrt, const DatosListado &datos,
                     const QString &ficheroActual)
{
    bool hecho = false;
    {
        const TamanosDiseno diseno(visorPrt);
        hecho = ImprimirRejilla(superficie, visorPrt, datos.acreedor, true, QString::fromUtf8(TituloListado),
                                true, -1, -1, false, true, ResumenListado(datos, ficheroActual));
    }
    visorPrt.SetVisible(false);
    return hecho;
}

bool ImprimirListadoPorTramos(Superficie &superficie, const QByteArrayList &lineas, bool conReferencia,
                              const QString &ficheroActual)
{
    return ImprimirListadoPorTramos(superficie, LineasDeLista(lineas), conReferencia, ficheroActual);
}

bool ImprimirListadoPorTramos(Superficie &superficie, const LineasListado &lineas, bool conReferencia,
                              const QString &ficheroActual)
{
    const Recorrido t = Recorrer(lineas, [](const QByteArray &) {});
    Rejilla g(QStringLiteral("VisorPrt"));
    g.SetVisible(false);
    g.SetRedraw(false);
    DefinirColumnas(g, QString::fromLatin1(ColumnasListado));
    if (!conReferencia)
        OcultarColumnas(g, false, {QStringLiteral("Referencia")});
    const TamanosDiseno diseno(g);

    // As laid out whole: at least one data row, empty when there is no debit, then the total.
    const qsizetype datosFilas = std::max<qsizetype>(t.datos.filas, 1);
    const qsizetype filas = datosFilas + 1;
    qsizetype siguiente = 0; // the line to look at for the next debit
    const auto cargar = [&](qsizetype desde) -> qsizetype {
        qsizetype n = std::min(FilasPorTramo, filas - desde);
        if (filas - desde - n == 1)
            ++n; // the total row never stands alone in a piece
        const bool conTotal = desde + n == filas;
        const qsizetype deDatos = conTotal ? n - 1 : n;
        g.SetRows(g.FixedRows() + deDatos);
        for (qsizetype i = 0; i < deDatos; ++i) {
            QStringList celdas;
            while (siguiente < lineas.Cuantas() && celdas.isEmpty()) {
                const QByteArray r = Q19::A600(lineas.Linea(siguiente++));
                if (Q19::EsAdeudoListable(r))
                    celdas = CeldasAdeudo(r);
            }
            for (qsizetype c = 0; c < g.Cols(); ++c)
                g.SetTextMatrix(g.FixedRows() + i, c, c < celdas.size() ? celdas.at(c) : QString());
        }
        if (conTotal)
            PonerTotal(g, t.suma);
        return n;
    };
    return ImprimirRejillaPorTramos(superficie, g, filas, cargar, t.datos.acreedor, true,
                                    QString::fromUtf8(TituloListado), true, false, true,
                                    ResumenListado(t.datos, ficheroActual));
}
