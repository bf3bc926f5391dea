#include "Importacion.h"
#include "CompletarTotales.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include "support/NombreFichero.h"
#include <algorithm>

namespace Q19 {
namespace {
void Recalcular(MesaTrabajo &mesa)
{
    RecalcularTotales(mesa.Acumulado);
    mesa.TotalesAlDia = true;
}

void Unir(MesaTrabajo &mesa, bool recalcular)
{
    if (mesa.Importado || mesa.Preview.isEmpty())
        return;
    const bool primera = mesa.Acumulado.isEmpty();

    // Only the closing totals are replaced. Removing every total line, or carrying a
    // later file's inner "04"/"05" under the first file's headers, would leave date
    // groups without their total and make the sums of the next ones overlap: the
    // bank rejects such a file.
    const auto &previa = mesa.Preview.lineas();
    const qsizetype cierre = InicioTotalesFinales(previa);
    const bool traeTotales = std::any_of(previa.cbegin() + cierre, previa.cend(), EsTotal);
    QByteArrayList anteriores = QuitarTotalesRemesa(mesa.Acumulado); // kept if the new file brings none
    if (traeTotales)
        anteriores.clear();

    QByteArrayList nuevas;
    nuevas.reserve(previa.size() + anteriores.size());
    for (qsizetype i = 0; i < previa.size(); ++i) {
        const QByteArray &r = previa[i];
        if (EsTipo(r, "01") || EsTipo(r, "02")) {
            if (primera)
                nuevas.append(r);
        } else if (EsTipo03(r)) {
            nuevas.append(r);
        } else if (EsTotal(r) && (primera || i >= cierre)) {
            nuevas.append(r);
        }
    }
    nuevas.append(anteriores);
    mesa.Acumulado.anadir(std::move(nuevas));

    mesa.Importados += mesa.ClaveActual;
    mesa.Importado = true;
    mesa.TotalesAlDia = false;
    if (recalcular)
        Recalcular(mesa);
}
} // namespace

bool Importar(MesaTrabajo &mesa)
{
    Unir(mesa, true);
    return CompletarTotales(mesa.Acumulado);
}

void NombrarPrimerRechazo(ResultadoUnion &r)
{
    if (r.rechazos.isEmpty())
        return;
    r.detenida = false; // the refusal is what the caller reports
    r.estado = r.rechazos.first().estado;
    r.fichero = r.rechazos.first().fichero;
    r.mensaje = r.rechazos.first().mensaje;
}

ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros,
                            const std::function<bool(const MesaTrabajo &, const QString &)> &antesDeUnir)
{
    // The totals are a function of the final list alone (old totals are dropped or
    // rewritten), so one pass at the end gives what a pass after each import would.
    ResultadoUnion r;
    for (const QString &f : ficheros) {
        // The same full name the file list would build.
        const QString nombre = NombreFichero::Absoluto(f);
        const Comprobacion c = mesa.CargarFichero(nombre, mesa.Preview, f);
        if (c != Comprobacion::Aceptado) {
            r.rechazos.append({c, f, MensajeComprobacion(c, f), mesa.MotivoRechazo});
            continue;
        }
        r.avisos.append(mesa.AvisosLectura);
        if (antesDeUnir && !antesDeUnir(mesa, f)) {
            r.detenida = true;
            r.fichero = f;
            break;
        }
        Unir(mesa, false);
    }
    Recalcular(mesa);
    r.totalesAnadidos = CompletarTotales(mesa.Acumulado);
    NombrarPrimerRechazo(r);
    return r;
}
} // namespace Q19
