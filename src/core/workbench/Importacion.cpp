#include "Importacion.h"
#include "CompletarTotales.h"
#include "UnionGrupos.h"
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

// The list made the merged one with no more notices than the change needs: the lines
// both share at the start stay where they are, so a view keeps its rows.
void Sustituir(Remesa &lista, QByteArrayList nuevas)
{
    const QByteArrayList &viejas = lista.lineas();
    const qsizetype n = std::min(viejas.size(), nuevas.size());
    qsizetype p = 0;
    while (p < n && viejas[p] == nuevas[p])
        ++p;
    if (p == 0) {
        lista.reemplazar(std::move(nuevas));
        return;
    }
    if (p < viejas.size())
        lista.eliminar(p, viejas.size() - p);
    if (p < nuevas.size())
        lista.insertar(p, nuevas.mid(p));
}

// Merges the preview into the workbench by group (UnionGrupos). True when neither
// brought a single total record, so that all of them were added.
bool Unir(MesaTrabajo &mesa, bool recalcular, ModoUnion modo, QList<qsizetype> *descartadas = nullptr)
{
    if (mesa.Importado || mesa.Preview.isEmpty())
        return false;
    UnionEnLista u;
    u.Anadir(mesa.Acumulado.lineas());
    u.Anadir(mesa.Preview.lineas(), modo);
    if (descartadas)
        *descartadas = u.Plan().Descartadas();
    const bool anadidos = !u.Plan().TraeTotales();
    Sustituir(mesa.Acumulado, u.Lineas());

    mesa.Importados += mesa.ClaveActual;
    mesa.Importado = true;
    mesa.TotalesAlDia = false;
    if (recalcular)
        Recalcular(mesa);
    return anadidos;
}
} // namespace

bool Importar(MesaTrabajo &mesa, ModoUnion modo)
{
    return Unir(mesa, true, modo);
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

ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros, const AntesDeUnir &antesDeUnir,
                            ModoUnion modo)
{
    // The totals are a function of the final list alone (old totals are dropped or
    // rewritten), so one pass at the end gives what a pass after each import would.
    ResultadoUnion r;
    bool traeTotales = std::any_of(mesa.Acumulado.lineas().cbegin(), mesa.Acumulado.lineas().cend(), EsTotal);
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
        if (!mesa.Importado)
            traeTotales = traeTotales ||
                          std::any_of(mesa.Preview.lineas().cbegin(), mesa.Preview.lineas().cend(), EsTotal);
        QList<qsizetype> descartadas;
        Unir(mesa, false, modo, &descartadas);
        for (const qsizetype l : std::as_const(descartadas))
            r.descartadas.append({f, l + 1});
    }
    Recalcular(mesa);
    r.totalesAnadidos = !traeTotales && !mesa.Acumulado.isEmpty();
    NombrarPrimerRechazo(r);
    return r;
}
} // namespace Q19
