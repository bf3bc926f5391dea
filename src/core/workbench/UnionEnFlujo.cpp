/*
 * Passes each input file once, record by record, through the plan in m_plan, which names the group
 * a debit belongs to. Records of the beginning of the result go straight to Salir; later debits go
 * to m_adeudos, and Terminar has the plan walk what is left and fetches them again. Salir is the
 * one way out, so m_totales meets the lines in their final order, whichever path they came by.
 * m_escribe is shared by these steps: once it is false nothing more goes out, while the reading of
 * files continues.
 */
#include "UnionEnFlujo.h"
#include "AdeudosApartados.h"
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

// Serves a single merge: plan, totals and result build up and are never reset. The two callbacks
// are held by reference, so they must outlive the object.
class Union {
public:
    Union(const std::function<bool(const QByteArray &)> &destino, const GuardaEnFlujo &guarda, ModoUnion modo)
        : m_destino(destino), m_guarda(guarda), m_modo(modo)
    {
    }

    ResultadoEnFlujo Unir(const QStringList &ficheros)
    {
        // A refused file still returns true, so the files after it are looked at too; the guard's
        // stop alone ends the loop. Terminar runs in either case.
        for (const QString &f : ficheros) {
            if (!Fichero(f))
                break;
        }
        Terminar();
        NombrarPrimerRechazo(m_r.union_);
        return m_r;
    }

private:
    // Ends the output for good. Lines already handed to m_destino are not taken back, so after a
    // refusal the receiver may hold the first part of a merge.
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
        // Taken before the plan sees this file, so that the guard can compare the merge as it was
        // with what the file brings.
        const QList<ClaveGrupo> antes = m_plan.Claves();
        QList<ClaveGrupo> claves;
        if (!repetido)
            m_plan.EmpezarFichero(m_modo);
        // The physical line of a flat file; of a message, the XML line its record came from.
        qsizetype numero = 0;
        const auto porLinea = [&](const QByteArray &r) {
            // Comes before the test for a repeated file: the guard is told the groups of a file
            // listed twice although its records are not merged again.
            if (ClaseDe(r) == ClaseLinea::Cabecera)
                claves.append(ClaveDe(r));
            if (repetido)
                return;
            if (EsAdeudoContable(r) && !ImporteEnCifras(Ver(r, R03::Importe)))
                m_r.importesDudosos.append({f, numero, Ver(r, R03::Importe).toByteArray()});
            // A DOS end-of-file mark right after the last record's bytes is no part of it.
            const bool marcaFin = r.size() == LargoRegistro + 1 && r.back() == '\x1A';
            if (!xml && r.size() != LargoRegistro && !marcaFin && ClaseDe(r) != ClaseLinea::Desconocida)
                m_r.largosDistintos.append({f, numero, r.size()});
            // The plan goes on after a refusal: the guard sees the merge the window would.
            const bool conPresentador = !m_plan.Presentador().isNull();
            const qsizetype grupos = m_plan.Grupos();
            const qsizetype g = m_plan.Pasar(r);
            // The beginning of the result goes out at once (UnionGrupos): the "01", the
            // first group's "02" and its debits, which is all of a usual merge.
            const bool cabeza = (!conPresentador && !m_plan.Presentador().isNull()) ||
                                (grupos == 0 && m_plan.Grupos() == 1) || g == UnionGrupos::Sueltas || g == 1;
            if (cabeza)
                Salir(r);
            else if (g >= 0 && m_escribe && !m_adeudos.Anadir(g, r))
                m_escribe = false;
        };
        // A message goes by as the lines it makes, into the same merge.
        if (xml) {
            ResultadoXml x = RecorrerXml(lector, f, [&](const QByteArray &r, const OrigenRegistro &o) {
                numero = o.linea;
                porLinea(r);
            });
            // Records made before the fault have already been through porLinea, and some may have
            // gone out; the refusal stops the rest.
            if (!x.leido) {
                Rechazar(x.motivo.isEmpty() ? Comprobacion::NoLegible : Comprobacion::XmlRechazado, f,
                         x.motivo);
                return true;
            }
            m_r.union_.avisos.append(x.hallazgos);
        } else if (!lector.Recorrer([&](const QByteArray &r) {
                       ++numero;
                       porLinea(r);
                   })) {
            Rechazar(Comprobacion::NoLegible, f);
            return true;
        }
        m_r.ficheroActual = nombre.toUpper();
        if (m_guarda && !m_guarda(antes, claves, f)) {
            m_r.union_.detenida = true;
            m_r.union_.fichero = f;
            m_escribe = false;
            return false;
        }
        // A repeated file never called EmpezarFichero, so Descartadas still belongs to an earlier
        // file and must not be reported under this name.
        if (repetido)
            return true;
        for (const qsizetype l : m_plan.Descartadas())
            m_r.union_.descartadas.append({f, l + 1});
        m_importados += clave;
        return true;
    }

    void Terminar()
    {
        // Looked at before m_escribe, because a failed Anadir has cleared that flag and the reason
        // would otherwise be lost.
        if (!m_adeudos.Bien()) {
            m_r.fallida = true;
            m_r.razon = m_adeudos.Razon();
        }
        if (!m_escribe)
            return;
        m_r.union_.totalesAnadidos = !m_plan.TraeTotales() && !m_plan.Vacia();
        const UnionGrupos::Salida salir = [this](const QByteArray &r) { Salir(r); };
        m_plan.Recorrer(
            salir,
            [this](qsizetype g, const UnionGrupos::Salida &salida) {
                // The first failure keeps its reason: if m_destino has already refused a line,
                // fallida is set and this branch is skipped.
                if (!m_adeudos.Dar(g, salida) && !m_r.fallida) {
                    m_r.fallida = true;
                    m_r.razon = m_adeudos.Razon();
                    m_escribe = false;
                }
            },
            true);
        m_r.escrito = m_totales.SumaFichero();
    }

    // A line of the final list: its totals recomputed, then given out.
    void Salir(const QByteArray &r)
    {
        if (!m_escribe)
            return;
        // Each line given out must pass here once and in order, since a total is written from the
        // lines before it. m_nuevo is overwritten by the next total, hence the copy kept in
        // ultimo99.
        const bool total = m_totales.Pasar(r, m_nuevo);
        const QByteArray &linea = total ? m_nuevo : r;
        if (total && EsTipo(linea, "99"))
            m_r.ultimo99 = linea;
        ++m_r.lineas;
        if (!m_destino(linea)) {
            m_escribe = false;
            m_r.fallida = true;
        }
    }

    const std::function<bool(const QByteArray &)> &m_destino;
    const GuardaEnFlujo &m_guarda;
    const ModoUnion m_modo;
    ResultadoEnFlujo m_r;
    bool m_escribe = true;

    UnionGrupos m_plan;
    AdeudosApartados m_adeudos;
    QString m_importados;
    TotalesEnCurso m_totales;
    QByteArray m_nuevo;
};
} // namespace

ResultadoEnFlujo UnirEnFlujo(const QStringList &ficheros,
                             const std::function<bool(const QByteArray &)> &destino,
                             const GuardaEnFlujo &guarda, ModoUnion modo)
{
    Union u(destino, guarda, modo);
    return u.Unir(ficheros);
}
} // namespace Q19
