// q19 comprobar [--estricto] FICHERO...: checks each file as it is on disk and prints
// one line per finding, then a summary. Exit status 1 when there are errors (with
// --estricto, avisos too).
#include "Comandos.h"
#include "check/Comprobar.h"
#include "check/FuenteEnFlujo.h"
#include "workbench/FicheroQ19.h"
#include "workbench/LecturaXml.h"
#include "workbench/MesaTrabajo.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace Comandos {
namespace {
struct LecturaXml {
    QList<Q19::OrigenRegistro> origenes;
    QList<Q19::Hallazgo> hallazgos;
};

// The check sees an XML file as the lines it makes: each finding is moved to the
// line of the document its record, or better its field, came from, and joins what
// the reading itself found, in the document's order.
QList<Q19::Hallazgo> DeVueltaAlXml(const QList<Q19::Hallazgo> &hallados, const QList<Q19::FuenteRemesa> &fuentes,
                                   const QHash<qsizetype, LecturaXml> &xml)
{
    if (xml.isEmpty())
        return hallados;
    QList<Q19::Hallazgo> todos;
    qsizetype fuente = -1;
    QList<Q19::Hallazgo> deEsta;
    auto cerrar = [&]() {
        if (fuente >= 0 && xml.contains(fuente)) {
            deEsta.append(xml.value(fuente).hallazgos);
            std::stable_sort(deEsta.begin(), deEsta.end(),
                             [](const Q19::Hallazgo &a, const Q19::Hallazgo &b) { return a.linea < b.linea; });
        }
        todos.append(deEsta);
        deEsta.clear();
    };
    auto pasarA = [&](qsizetype f) {
        while (fuente < f) {
            cerrar();
            ++fuente;
        }
    };
    for (const Q19::Hallazgo &h : hallados) {
        qsizetype f = std::max<qsizetype>(fuente, 0);
        while (f < fuentes.size() && fuentes.at(f).fichero != h.fichero)
            ++f;
        pasarA(std::min(f, fuentes.size() - 1));
        Q19::Hallazgo x = h;
        if (const auto i = xml.constFind(fuente); i != xml.cend() && h.linea >= 1 && h.linea <= i->origenes.size()) {
            const Q19::OrigenRegistro &o = i->origenes.at(h.linea - 1);
            x.linea = h.campo.largo > 0 ? o.LineaDe(h.campo) : o.linea;
        }
        deEsta.append(x);
    }
    pasarA(fuentes.size() - 1);
    cerrar();
    return todos;
}
} // namespace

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
            Error(OpcionDesconocida(a, {QStringLiteral("--estricto"), QStringLiteral("--help")}) + Uso());
            return 2;
        } else {
            ficheros.append(a);
        }
    }
    if (ficheros.isEmpty()) {
        Error(QStringLiteral("q19: no se ha indicado ningún FICHERO\n") + Uso());
        return 2;
    }

    // A file named twice is checked once, as unir imports it once.
    QStringList vistos;
    QList<Q19::FuenteRemesa> fuentes;
    QList<Q19::Hallazgo> rechazos; // files that fail the type check, by source position
    QList<qsizetype> posicionRechazo;
    QHash<qsizetype, LecturaXml> xml; // by source position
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
        Q19::LecturaQ19 lectura = Q19::LeerQ19ConOrigen(f, f, true);
        if (!lectura.aceptada()) {
            Q19::Hallazgo h;
            h.fichero = f;
            h.texto = lectura.estado == Q19::Comprobacion::XmlRechazado
                          ? Q19::MensajeRechazoXml(lectura.motivo)
                          : Q19::MensajeComprobacionLinea(lectura.estado, f);
            rechazos.append(h);
            posicionRechazo.append(fuentes.size());
            continue;
        }
        if (lectura.xml)
            xml.insert(fuentes.size(), {std::move(lectura.origenes), std::move(lectura.hallazgos)});
        fuentes.append({f, std::move(lectura.lineas)});
    }

    const QList<Q19::Hallazgo> hallados =
        DeVueltaAlXml(Q19::ComprobarRemesa(fuentes, QDate::currentDate()), fuentes, xml);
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
