// q19 comprobar [--estricto] FICHERO...: checks each file as it is on disk and prints
// one line per finding, then a summary. Exit status 1 when there are errors (with
// --estricto, avisos too).
#include "Comandos.h"
#include "check/Comprobar.h"
#include "check/FuenteEnFlujo.h"
#include "workbench/FicheroQ19.h"
#include "workbench/MesaTrabajo.h"

#include <QDate>

namespace Comandos {
int Comprobar(const QStringList &argumentos)
{
    bool estricto = false, soloFicheros = false;
    QStringList ficheros;
    for (const QString &a : argumentos) {
        if (!soloFicheros && a == u"--") {
            soloFicheros = true;
        } else if (!soloFicheros && a == u"--estricto") {
            estricto = true;
        } else if (!soloFicheros && a.startsWith(u'-') && a.size() > 1) {
            Error(QStringLiteral("q19: opción desconocida: %1\n").arg(a) + Uso());
            return 2;
        } else {
            ficheros.append(a);
        }
    }
    if (ficheros.isEmpty()) {
        Error(Uso());
        return 2;
    }

    // A file named twice is checked once, as unir imports it once.
    QStringList vistos;
    QList<Q19::FuenteRemesa> fuentes;
    QList<Q19::Hallazgo> rechazos; // files that fail the type check, by source position
    QList<qsizetype> posicionRechazo;
    for (const QString &f : ficheros) {
        const QString clave = MesaTrabajo::Clave(f); // the identity unir uses
        if (vistos.contains(clave))
            continue;
        vistos.append(clave);
        // A remittance on disk is checked as it is read, never held whole.
        if (std::optional<Q19::FuenteRemesa> enFlujo = Q19::FuenteEnFlujo(f)) {
            fuentes.append(std::move(*enFlujo));
            continue;
        }
        Q19::LecturaQ19 lectura = Q19::LeerQ19(f);
        if (!lectura.aceptada()) {
            Q19::Hallazgo h;
            h.fichero = f;
            h.texto = Q19::MensajeComprobacionLinea(lectura.estado, f);
            rechazos.append(h);
            posicionRechazo.append(fuentes.size());
            continue;
        }
        fuentes.append({f, std::move(lectura.lineas)});
    }

    const QList<Q19::Hallazgo> hallados = Q19::ComprobarRemesa(fuentes, QDate::currentDate());
    // Findings in the order the files were named: a rejected file's line stands where
    // it was named, between the findings of the files around it.
    QList<Q19::Hallazgo> todos;
    qsizetype r = 0, fuente = 0;
    for (const Q19::Hallazgo &h : hallados) {
        while (fuente < fuentes.size() && h.fichero != fuentes.at(fuente).fichero)
            ++fuente;
        while (r < rechazos.size() && posicionRechazo.at(r) <= fuente)
            todos.append(rechazos.at(r++));
        todos.append(h);
    }
    while (r < rechazos.size())
        todos.append(rechazos.at(r++));

    QString salida;
    for (const Q19::Hallazgo &h : todos)
        salida += Q19::TextoHallazgo(h) + u'\n';
    salida += Q19::ResumenHallazgos(todos, vistos.size()) + u'\n';
    Salida(salida);
    const bool fallo = Q19::ContarErrores(todos) > 0 || (estricto && Q19::ContarAvisos(todos) > 0);
    return fallo ? 1 : 0;
}
} // namespace Comandos
