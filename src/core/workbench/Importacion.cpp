#include "Importacion.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include <QFileInfo>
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

    mesa.Importados += MesaTrabajo::Clave(mesa.FicheroActual);
    mesa.Importado = true;
    mesa.TotalesAlDia = false;
    if (recalcular)
        Recalcular(mesa);
}
} // namespace

void Importar(MesaTrabajo &mesa)
{
    Unir(mesa, true);
}

ResultadoUnion UnirFicheros(MesaTrabajo &mesa, const QStringList &ficheros,
                            const std::function<bool(const MesaTrabajo &, const QString &)> &antesDeUnir)
{
    // The totals are a function of the final list alone (old totals are dropped or
    // rewritten), so one pass at the end gives what a pass after each import would.
    bool unido = false;
    for (const QString &f : ficheros) {
        // The same full name the file list would build.
        const QString nombre = QFileInfo(f).absoluteFilePath();
        const Comprobacion c = mesa.CargarFichero(nombre, mesa.Preview);
        if (c != Comprobacion::Aceptado) {
            if (unido)
                Recalcular(mesa);
            return {c, f, MensajeComprobacion(c, f)};
        }
        if (antesDeUnir && !antesDeUnir(mesa, f)) {
            if (unido)
                Recalcular(mesa);
            return {Comprobacion::Aceptado, f, QString(), true};
        }
        Unir(mesa, false);
        unido = true;
    }
    if (unido)
        Recalcular(mesa);
    return {};
}
} // namespace Q19
