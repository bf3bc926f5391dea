#include "workbench/Listado.h"

#include "sepa/SEPA.h"
#include "listing/Columnas.h"
#include "listing/MotorImpresion.h"
#include "listing/Rejilla.h"
#include "listing/TextoNumero.h"
#include "listing/TotalesRejilla.h"
#include "workbench/RegistroQ19.h"

namespace {
QString Limpio(const QByteArray &registro, Q19::Campo c)
{
    return Q19::Leer(registro, c).trimmed();
}

// A field of cents as a display amount; zero gives the empty text.
QString Importe(const QByteArray &registro, Q19::Campo c)
{
    const Decimal centimos = TextoNumero::LeerNumero(Limpio(registro, c));
    const qint64 d = centimos.Diezmilesimas();
    // Divided by 100 with the halves away from zero, kept to four places.
    const qint64 euros = d >= 0 ? (d + 50) / 100 : (d - 50) / 100;
    return FormatoImporte(Decimal::DesdeDiezmilesimas(euros), QString(), false);
}
} // namespace

QStringList CeldasAdeudo(const QByteArray &registro)
{
    return {Limpio(registro, Q19::R03::NombreDeudor), Importe(registro, Q19::R03::Importe),
            SEPA::IbanTexto(Limpio(registro, Q19::R03::CuentaDeudor), false),
            Limpio(registro, Q19::R03::Concepto).left(LargoConceptoListado),
            Limpio(registro, Q19::R03::Referencia)};
}

DatosListado PrepararListado(Rejilla &visorPrt, const QByteArrayList &lineas, bool conReferencia)
{
    DatosListado datos;
    DefinirColumnas(visorPrt, QString::fromLatin1(ColumnasListado));
    const bool redibujar = visorPrt.Redraw();
    visorPrt.SetRedraw(false); // one repaint for the whole load
    qsizetype fila = 0;
    for (const QByteArray &linea : lineas) {
        const QByteArray r = Q19::A600(linea);
        const QByteArrayView tipo = Q19::TipoDe(r);
        if (Q19::EsAdeudoListable(r)) {
            ++fila;
            const QStringList celdas = CeldasAdeudo(r);
            for (qsizetype c = 0; c < celdas.size(); ++c)
                PonerCelda(visorPrt, fila, c, celdas[c], false, false);
        } else if (tipo == "01") {
            datos.fechaEnvio = Q19::FechaDMA(Q19::Leer(r, Q19::R01::FechaCreacion));
        } else if (tipo == "02") {
            datos.acreedor = Limpio(r, Q19::R02::NombreAcreedor);
            datos.fechaCobro = Q19::FechaDMA(Q19::Leer(r, Q19::R02::FechaCobro));
            datos.cuentaAcreedor = SEPA::IbanTexto(Limpio(r, Q19::R02::CuentaAcreedor), false);
        } else if (tipo == "04") {
            datos.importeTotal = Importe(r, Q19::R04::Importe);
            datos.adeudos = TextoNumero::LeerNumero(Limpio(r, Q19::R04::Adeudos)).Texto();
        }
    }
    visorPrt.SetRedraw(redibujar);
    datos.filas = fila;
    Totalizar(QString(), visorPrt, QStringLiteral("Total"), QStringLiteral("Nombre"),
              QStringLiteral("NOSORT"), {QStringLiteral("Importe")});
    if (!conReferencia)
        OcultarColumnas(visorPrt, false, {QStringLiteral("Referencia")});
    return datos;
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

bool ImprimirListado(Superficie &superficie, Rejilla &visorPrt, const DatosListado &datos,
                     const QString &ficheroActual)
{
    TamanoDiseno(visorPrt);
    const bool hecho =
        ImprimirRejilla(superficie, visorPrt, datos.acreedor, true, QString::fromUtf8(TituloListado), true,
                        -1, -1, false, true, ResumenListado(datos, ficheroActual));
    TamanoPantalla(visorPrt);
    visorPrt.SetVisible(false);
    return hecho;
}
