// q19 comprobar [--estricto] FICHERO...: checks each file as it is on disk and prints
// one line per finding, then a summary. Exit status 1 when there are errors (with
// --estricto, avisos too).
#include "Comandos.h"
#include "check/ColaHallazgos.h"
#include "check/Comprobar.h"
#include "check/FuenteEnFlujo.h"
#include "support/FicheroTemporal.h"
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

// The report as the findings come out of the check, in the order the files were named:
// a rejected file's line stands where it was named, between the findings of the files
// around it. The check sees an XML file as the lines it makes: each of its findings is
// moved to the line of the document its record, or better its field, came from, and
// joins what the reading itself found, in the document's order (an XML file is held
// whole anyway, its findings too).
class Informe {
public:
    Informe(qsizetype fuentes, const QList<Q19::Hallazgo> &rechazos, const QList<qsizetype> &posiciones,
            const QHash<qsizetype, LecturaXml> &xml)
        : m_fuentes(fuentes), m_rechazos(rechazos), m_posiciones(posiciones), m_xml(xml)
    {
    }
    void Anadir(qsizetype fuente, const Q19::Hallazgo &h)
    {
        PasarA(fuente);
        const auto i = m_xml.constFind(fuente);
        if (i == m_xml.cend())
            return Escribir(fuente, h);
        Q19::Hallazgo x = h;
        if (h.linea >= 1 && h.linea <= i->origenes.size()) {
            const Q19::OrigenRegistro &o = i->origenes.at(h.linea - 1);
            x.linea = h.campo.largo > 0 ? o.LineaDe(h.campo) : o.linea;
        }
        m_deXml.append(x);
    }
    // The rest: the XML files after the last finding, the files rejected after them.
    void Terminar()
    {
        PasarA(m_fuentes);
        while (m_rechazo < m_rechazos.size())
            Linea(m_rechazos.at(m_rechazo++));
        Volcar();
    }
    qsizetype Errores() const { return m_errores; }
    qsizetype Avisos() const { return m_avisos; }

private:
    // The findings of the sources before this one are all given.
    void PasarA(qsizetype fuente)
    {
        while (m_fuente < fuente) {
            if (const auto i = m_xml.constFind(m_fuente); i != m_xml.cend()) {
                m_deXml.append(i->hallazgos);
                std::stable_sort(
                    m_deXml.begin(), m_deXml.end(),
                    [](const Q19::Hallazgo &a, const Q19::Hallazgo &b) { return a.linea < b.linea; });
                for (const Q19::Hallazgo &h : std::as_const(m_deXml))
                    Escribir(m_fuente, h);
                m_deXml.clear();
            }
            ++m_fuente;
        }
    }
    void Escribir(qsizetype fuente, const Q19::Hallazgo &h)
    {
        while (m_rechazo < m_rechazos.size() && m_posiciones.at(m_rechazo) <= fuente)
            Linea(m_rechazos.at(m_rechazo++));
        Linea(h);
    }
    void Linea(const Q19::Hallazgo &h)
    {
        ++(h.gravedad == Q19::Gravedad::Error ? m_errores : m_avisos);
        m_salida += Q19::TextoHallazgo(h) + u'\n';
        if (m_salida.size() >= 32 * 1024)
            Volcar();
    }
    void Volcar()
    {
        Salida(m_salida);
        m_salida.clear();
    }

    qsizetype m_fuentes;
    const QList<Q19::Hallazgo> &m_rechazos;
    const QList<qsizetype> &m_posiciones;
    const QHash<qsizetype, LecturaXml> &m_xml;
    qsizetype m_fuente = 0, m_rechazo = 0;
    QList<Q19::Hallazgo> m_deXml; // of the XML source at hand
    QString m_salida;
    qsizetype m_errores = 0, m_avisos = 0;
};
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

    // The findings wait on disk beyond a few megabytes: the report of a million debits
    // with faults costs no more memory than a clean one.
    Q19::ColaHallazgos cola;
    Q19::ComprobarRemesa(
        fuentes, QDate::currentDate(),
        [&cola](qsizetype n, qsizetype parte, Q19::Hallazgo &&h) { cola.Anadir(n, h, parte); });
    const QString noTerminada = QStringLiteral("q19: no se ha podido terminar la comprobación: ");
    if (!cola.Bien()) {
        Error(noTerminada +
              QStringLiteral("no se han podido guardar los hallazgos en la carpeta temporal %1: %2\n")
                  .arg(FicheroTemporal::Carpeta(), cola.Razon()));
        return 1;
    }
    Informe informe(fuentes.size(), rechazos, posicionRechazo, xml);
    if (!cola.Dar([&informe](qsizetype n, const Q19::Hallazgo &h) { informe.Anadir(n, h); })) {
        Error(noTerminada +
              QStringLiteral("no se han podido leer los hallazgos de la carpeta temporal %1: %2\n")
                  .arg(FicheroTemporal::Carpeta(), cola.Razon()));
        return 1;
    }
    informe.Terminar();
    Salida(Q19::ResumenHallazgos(informe.Errores(), informe.Avisos(), vistos.size()) + u'\n');
    const bool fallo = informe.Errores() > 0 || (estricto && informe.Avisos() > 0);
    return fallo ? 1 : 0;
}
} // namespace Comandos
