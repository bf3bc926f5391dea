#include "UnionEnFlujo.h"
#include "CompletarTotales.h"
#include "FicheroQ19.h"
#include "LecturaXml.h"
#include "MesaTrabajo.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include "support/LectorLineas.h"
#include "support/NombreFichero.h"

namespace Q19 {
namespace {
constexpr qsizetype LargoInicio = 7;

class Union {
public:
    Union(const std::function<bool(const QByteArray &)> &destino, const GuardaEnFlujo &guarda)
        : m_destino(destino), m_guarda(guarda)
    {
    }

    ResultadoEnFlujo Unir(const QStringList &ficheros)
    {
        ResultadoUnion &r = m_r.union_;
        for (const QString &f : ficheros) {
            if (!Fichero(f))
                break;
        }
        Terminar();
        NombrarPrimerRechazo(r);
        return m_r;
    }

private:
    void Rechazar(Comprobacion c, const QString &f, const QString &motivo = {})
    {
        m_r.union_.rechazos.append({c, f, MensajeComprobacion(c, f), motivo});
        m_escribe = false;
    }

    // False when the guard stops the merge at this file.
    bool Fichero(const QString &f)
    {
        const QString nombre = NombreFichero::Absoluto(f);
        LectorLineas lector;
        std::optional<QByteArray> inicio;
        if (lector.Abrir(nombre))
            inicio = lector.Inicio(LargoInicio);
        if (!inicio) {
            Rechazar(Comprobacion::NoLegible, f);
            return true;
        }
        const bool xml = EsInicioXml(*inicio);
        if (const Comprobacion c = ComprobarInicio(*inicio); !xml && c != Comprobacion::Aceptado) {
            Rechazar(c, f);
            return true;
        }
        const QString clave = MesaTrabajo::Clave(nombre);
        const bool repetido = m_importados.contains(clave);
        const bool primera = m_vacio;
        bool aporta = false;
        QByteArray primer02;
        QByteArrayList totales; // since the last header or debit of this file
        const auto porLinea = [&](const QByteArray &r) {
            if (primer02.isNull() && EsTipo(r, "02"))
                primer02 = r;
            if (repetido)
                return;
            if (EsTotal(r)) {
                totales.append(r);
                return;
            }
            const bool adeudo = EsTipo03(r);
            if (!adeudo && !EsTipo(r, "01") && !EsTipo(r, "02"))
                return;
            // Totals followed by a header or debit are inner ones: the first file keeps
            // them in place, a later one drops them.
            if (primera) {
                for (const QByteArray &t : std::as_const(totales))
                    Poner(t);
            }
            totales.clear();
            if (primera || adeudo) {
                Poner(r);
                aporta = true;
            }
        };
        // A message goes by as the lines it makes, into the same merge.
        if (xml) {
            ResultadoXml x =
                RecorrerXml(lector, f, [&](const QByteArray &r, const OrigenRegistro &) { porLinea(r); });
            if (!x.leido) {
                Rechazar(x.motivo.isEmpty() ? Comprobacion::NoLegible : Comprobacion::XmlRechazado, f,
                         x.motivo);
                return true;
            }
            m_r.union_.avisos.append(x.hallazgos);
        } else if (!lector.Recorrer(porLinea)) {
            Rechazar(Comprobacion::NoLegible, f);
            return true;
        }
        m_r.ficheroActual = nombre.toUpper();
        if (m_guarda && !m_guarda(Lista(m_primer02), Lista(primer02), f)) {
            m_r.union_.detenida = true;
            m_r.union_.fichero = f;
            m_escribe = false;
            return false;
        }
        if (repetido)
            return true;
        // The closing totals replace those of the merge so far, if the file has any.
        if (primera) {
            m_primer02 = primer02;
            m_cola = std::move(totales);
            m_vacio = !aporta && m_cola.isEmpty();
        } else if (!totales.isEmpty()) {
            m_cola = std::move(totales);
        }
        if (!m_cola.isEmpty())
            HayTotales();
        m_importados += clave;
        return true;
    }

    static QByteArrayList Lista(const QByteArray &r)
    {
        return r.isNull() ? QByteArrayList() : QByteArrayList{r};
    }

    // A line of the merged list, in order.
    void Poner(const QByteArray &r)
    {
        if (EsTotal(r)) {
            HayTotales();
            Salir(r);
            return;
        }
        m_datos = true;
        if (m_conTotales) {
            Salir(r);
            return;
        }
        // Until a total record turns up, the list may have to get them added.
        if (!m_apartando && m_faltan.AntesDe(r))
            m_apartando = true;
        if (m_apartando) {
            m_apartadas.append(r);
        } else {
            m_faltan.Antes(r);
            Salir(r);
        }
    }

    void HayTotales()
    {
        if (m_conTotales)
            return;
        m_conTotales = true;
        m_apartando = false;
        for (const QByteArray &r : std::as_const(m_apartadas))
            Salir(r);
        m_apartadas.clear();
    }

    void Terminar()
    {
        const QByteArrayList cola = std::move(m_cola);
        for (const QByteArray &r : cola)
            Poner(r);
        if (m_conTotales || !m_datos)
            return;
        m_r.union_.totalesAnadidos = true;
        for (const QByteArray &r : std::as_const(m_apartadas)) {
            for (const QByteArray &t : m_faltan.Antes(r))
                Salir(t);
            Salir(r);
        }
        m_apartadas.clear();
        for (const QByteArray &t : m_faltan.Cierre())
            Salir(t);
    }

    // A line of the final list: its totals recomputed, then given out.
    void Salir(const QByteArray &r)
    {
        const bool total = m_totales.Pasar(r, m_nuevo);
        const QByteArray &linea = total ? m_nuevo : r;
        if (total && EsTipo(linea, "99"))
            m_r.ultimo99 = linea;
        ++m_r.lineas;
        if (m_escribe && !m_destino(linea)) {
            m_escribe = false;
            m_r.fallida = true;
        }
    }

    const std::function<bool(const QByteArray &)> &m_destino;
    const GuardaEnFlujo &m_guarda;
    ResultadoEnFlujo m_r;
    bool m_escribe = true;

    // The merge so far, as it stands after each whole file.
    bool m_vacio = true;
    QByteArray m_primer02;
    QByteArrayList m_cola; // its closing totals, not given out yet
    QString m_importados;

    TotalesEnCurso m_totales;
    QByteArray m_nuevo;
    TotalesQueFaltan m_faltan;
    bool m_conTotales = false;
    bool m_datos = false;
    bool m_apartando = false;
    QByteArrayList m_apartadas;
};
} // namespace

ResultadoEnFlujo UnirEnFlujo(const QStringList &ficheros,
                             const std::function<bool(const QByteArray &)> &destino,
                             const GuardaEnFlujo &guarda)
{
    Union u(destino, guarda);
    return u.Unir(ficheros);
}
} // namespace Q19
