/*
 * Checks the shape of a remittance: the length and type of each line, the order of its records,
 * the totals they declare and the creditor each total names. Two rules judge a line alone; three
 * others follow the lines in order and share no state with one another. Each of these resets in
 * Empezar, because one object serves several sources in turn, then updates its state line by line.
 * OrdenDeRegistros also needs Terminar, to report what is still open when the lines run out.
 */
#include "Familias.h"
#include "workbench/Estructura.h"
#include "workbench/Totales.h"

#include <algorithm>
#include <cstring>

namespace Q19::Reglas {
namespace {
// Counts bytes, not decoded characters. An empty line gets its own message here, and
// TipoDesconocido passes over it, so the two rules do not both report it.
void Largo(const Registro &r, Informe &inf)
{
    const qsizetype n = r.bytes().size();
    if (n == 0)
        inf.Anotar(r, Registro_, QStringLiteral("línea vacía"));
    else if (n != LargoRegistro)
        inf.Anotar(r, Registro_, QStringLiteral("el registro tiene %1; debe tener 600").arg(Caracteres(n)));
}

void TipoDesconocido(const Registro &r, Informe &inf)
{
    if (!r.bytes().isEmpty() && !TipoConocido(r.bytes()))
        inf.Anotar(r, Tipo, QStringLiteral("tipo de registro desconocido: %1").arg(Mostrar(r.campo(Tipo))));
}

// ---- rules that follow the lines -------------------------------------------------

class OrdenDeRegistros : public Recorrido {
public:
    // The line count is ignored because the state is a handful of indexes, whatever the size of
    // the remittance.
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<OrdenDeRegistros>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        // -1 means none: no open group or creditor, no general total yet, no 04 just closed. The
        // other values are line indexes, kept so that later findings can cite them.
        m_grupo = m_acreedor = m_total = m_cerrado = -1;
        m_idAcreedor = {};
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const qsizetype i = reg.indice();
        const QByteArray &r = reg.bytes();
        // Stands before the unknown-type exit, so a first line of unknown type is reported here as
        // well.
        if (i == 0 && !EsTipo(r, "01"))
            inf.Anotar(0, Tipo, QStringLiteral("el primer registro debe ser de tipo 01"));
        // Lines of unknown type leave the state untouched, so a stray line inside a group does not
        // close it.
        if (!TipoConocido(r))
            return;
        // Once a 99 has passed, each further known record gets this one finding and no other order
        // check. That includes a second 99, so m_total keeps citing the first.
        if (m_total >= 0) {
            inf.Anotar(i, Registro_,
                       Citar(QStringLiteral("registro después del total general de la "), reg.fuente(),
                             reg.fuente(), m_total));
            return;
        }
        const Fuente &f = reg.fuente();
        if (EsTipo(r, "01")) {
            // The first 01 is recognised by its own index, which relies on primer01 already taking
            // in the line at hand.
            if (i != f.primer01)
                inf.Anotar(i, Registro_,
                           Citar(QStringLiteral("registro 01 repetido (el primero está en la "), f, f,
                                 f.primer01, QStringLiteral(")")));
        } else if (EsTipo(r, "02")) {
            if (m_grupo >= 0)
                FaltaCuatro(f, i, inf);
            const QByteArrayView id = Recortado(Campo_(r, R02::IdAcreedor));
            if (m_acreedor >= 0 && id != QByteArrayView(m_idAcreedor))
                FaltaCinco(f, i, inf);
            // True for the first 02 and also after a change of creditor, since FaltaCinco has just
            // cleared m_acreedor. Further groups of the same creditor keep the index of its first
            // 02, which is the line a missing 05 cites.
            if (m_acreedor < 0) {
                m_acreedor = i;
                m_idAcreedor = id.toByteArray();
            }
            m_grupo = i;
            m_cerrado = -1;
        } else if (EsTipo(r, "03")) {
            // m_cerrado tells a debit that follows its group's 04 from one that had no group at
            // all. Neither case opens a group, so each such debit gets its own finding.
            if (m_grupo < 0 && m_cerrado >= 0)
                inf.Anotar(i, Registro_,
                           Citar(QStringLiteral("adeudo después del registro 04 que cierra su grupo ("), f, f,
                                 m_cerrado, QStringLiteral(")")));
            else if (m_grupo < 0)
                inf.Anotar(i, Registro_,
                           QStringLiteral("adeudo fuera de un grupo: le falta delante un registro 02"));
        } else if (EsTipo(r, "04")) {
            if (m_grupo < 0)
                inf.Anotar(i, Registro_, QStringLiteral("registro 04 sin grupo que cerrar"));
            // Done for a stray 04 too, so debits after it are reported as following that 04.
            m_grupo = -1;
            m_cerrado = i;
        } else if (EsTipo(r, "05")) {
            if (m_grupo >= 0)
                FaltaCuatro(f, i, inf);
            if (m_acreedor < 0)
                inf.Anotar(i, Registro_, QStringLiteral("registro 05 sin acreedor que cerrar"));
            // Forgetting the last 04 along with the creditor makes a debit after the 05 read as
            // outside any group, not as late for a closed one.
            m_acreedor = -1;
            m_cerrado = -1;
        } else if (EsTipo(r, "99")) {
            if (m_grupo >= 0)
                FaltaCuatro(f, i, inf);
            if (m_acreedor >= 0)
                FaltaCinco(f, i, inf);
            m_total = i;
        }
    }

    void Terminar(const Fuente &f, Informe &inf) override
    {
        // Leaving here also keeps the index of the last line, computed below, from being -1.
        if (f.lineas == 0) {
            inf.AnotarFichero(QStringLiteral("el fichero no tiene registros"));
            return;
        }
        const qsizetype ultima = f.lineas - 1;
        // A 99 has already reported whatever was open when it arrived, and the lines after it
        // change nothing. Without one, the gaps are reported on the last line.
        if (m_total < 0) {
            if (m_grupo >= 0)
                FaltaCuatro(f, ultima, inf);
            if (m_acreedor >= 0)
                FaltaCinco(f, ultima, inf);
        }
        // Looks at the very last line, known type or not, so a 99 followed by an empty line is
        // still reported.
        if (!EsTipo(f.TipoDe(ultima), "99"))
            inf.Anotar(ultima, Tipo, QStringLiteral("el último registro debe ser de tipo 99"));
    }

private:
    // Needs an open group, since it cites m_grupo. Clearing it afterwards makes one gap give one
    // finding, and the citation must be built before that. FaltaCinco works the same way for the
    // creditor.
    void FaltaCuatro(const Fuente &f, qsizetype i, Informe &inf)
    {
        inf.Anotar(i, Registro_,
                   Citar(QStringLiteral("falta el registro 04 que cierra el grupo de la "), f, f, m_grupo));
        m_grupo = -1;
    }
    void FaltaCinco(const Fuente &f, qsizetype i, Informe &inf)
    {
        inf.Anotar(
            i, Registro_,
            Citar(QStringLiteral("falta el registro 05 que cierra el acreedor de la "), f, f, m_acreedor));
        m_acreedor = -1;
    }

    // m_cerrado: the "04" that closed the last group, until another group or creditor
    qsizetype m_grupo = -1, m_acreedor = -1, m_total = -1, m_cerrado = -1;
    QByteArray m_idAcreedor; // a copy: the line goes by
};

// Each "04" names the creditor of the group it closes, each "05" the creditor of its
// block: a bank books the totals by them. The groups and blocks as the shape of a
// remittance reads them.
class Pertenencia : public Recorrido {
public:
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<Pertenencia>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        m_curso = EstructuraEnCurso{};
        m_cabecera = m_primeraDelBloque = -1;
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const QByteArray &r = reg.bytes();
        // The line is passed first, then its index is noted if it opens a group or block, and the
        // totals are compared last. Lines of every type go in, without the filter the other two
        // classes apply.
        const ClaseLinea clase = m_curso.Pasar(r);
        if (m_curso.GrupoNuevo())
            m_cabecera = reg.indice();
        if (m_curso.BloqueNuevo())
            m_primeraDelBloque = reg.indice();
        // Until the source has had a group there is no creditor to compare with or header to cite,
        // so the 04 is skipped; OrdenDeRegistros reports it as having no group. The 05 has the
        // same guard for its block.
        if (clase == ClaseLinea::Total04 && m_cabecera >= 0)
            Comparar(reg, R04::IdAcreedor, "04", m_curso.Clave().acreedor, "del de su grupo", m_cabecera,
                     inf);
        else if (clase == ClaseLinea::Total05 && m_primeraDelBloque >= 0)
            Comparar(reg, R05::IdAcreedor, "05", m_curso.AcreedorBloque(), "del acreedor que cierra",
                     m_primeraDelBloque, inf);
    }

private:
    static void Comparar(const Registro &reg, Campo campo, const char *tipo, const QByteArray &esperado,
                         const char *de, qsizetype linea, Informe &inf)
    {
        // Both sides lose their trailing blanks, so padding makes no difference; what remains must
        // match byte for byte, capitals included.
        const QByteArrayView id = Recortado(reg.campo(campo));
        const QByteArrayView suyo = Recortado(esperado);
        if (id != suyo)
            inf.Anotar(
                reg, campo,
                Citar(QStringLiteral("identificador del acreedor del total %1 %2 distinto %3, %4 (")
                          .arg(QLatin1StringView(tipo), Mostrar(id), QLatin1StringView(de), Mostrar(suyo)),
                      reg.fuente(), reg.fuente(), linea, QStringLiteral(")")));
    }

    EstructuraEnCurso m_curso;
    qsizetype m_cabecera = -1, m_primeraDelBloque = -1;
};

// Amounts are in cents. The record count takes in headers and the total itself: a group of 02, 03,
// 03 and 04 has 2 debits and 4 records.
struct Suma {
    qint64 importe = 0;
    qint64 adeudos = 0;
    qint64 registros = 0;
};

// One total record against what its records add up to.
void CompararTotal(qsizetype i, const QByteArray &r, const char *tipo, const Suma &s, Campo importe,
                   Campo adeudos, Campo registros, const QString &de, Informe &inf)
{
    // The three figures differ in field, wording and format, so one loop checks them all and a
    // single total can give up to three findings.
    const struct {
        Campo campo;
        qint64 esperado;
        const char *nombre;
        bool esImporte;
    } partes[] = {{importe, s.importe, "importe", true},
                  {adeudos, s.adeudos, "número de adeudos", false},
                  {registros, s.registros, "número de registros", false}};
    for (const auto &p : partes) {
        const QByteArrayView v = Campo_(r, p.campo);
        // A field cut short by the end of the line is not a number here even if the digits left
        // would parse; otherwise a truncated total would be compared as a smaller figure. Blank
        // fields fail in Numero.
        const qint64 n = v.size() == p.campo.largo ? Numero(v) : -1;
        const QString nombre =
            QStringLiteral("%1 del total %2").arg(QString::fromUtf8(p.nombre), QLatin1StringView(tipo));
        if (n < 0)
            inf.Anotar(i, p.campo, QStringLiteral("%1 «%2»: no es un número").arg(nombre, Mostrar(v)));
        else if (n != p.esperado)
            inf.Anotar(i, p.campo,
                       QStringLiteral("%1: %2; %3 dan %4")
                           .arg(nombre, p.esImporte ? Importe(n) : QString::number(n), de,
                                p.esImporte ? Importe(p.esperado) : QString::number(p.esperado)));
    }
}

// Keeps three running sums at once, for the group, the creditor and the source, and compares each
// with the total record that closes it.
class Totales : public Recorrido {
public:
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<Totales>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        // A null date means no 02 has been read in this source, and the date comparison of a 04 is
        // then skipped.
        m_grupo = m_acreedor = m_fichero = Suma{};
        m_fechaGrupo = {};
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const QByteArray &r = reg.bytes();
        const qsizetype i = reg.indice();
        if (!TipoConocido(r))
            return;
        // Counts before the type is looked at, so the 01 and the 99 itself are included: 01, 02,
        // 03, 03, 04, 05, 99 makes 7. Records of unknown type are left out.
        ++m_fichero.registros;
        if (EsTipo(r, "02")) {
            // Starts at 1 for the 02 itself and drops whatever an unclosed group had gathered. The
            // creditor's sum runs on, because one creditor may have several groups.
            m_grupo = Suma{0, 0, 1};
            ++m_acreedor.registros;
            m_fechaGrupo = Campo_(r, R02::FechaCobro).toByteArray();
        } else if (EsTipo(r, "03")) {
            ++m_grupo.registros;
            ++m_acreedor.registros;
            const QByteArrayView dato = Campo_(r, CodigoDato);
            // Such a record has already been counted as a record. A group of 02, a 003 debit of
            // 100,00, a 03 of another code and 04 should declare 100,00, 1 debit and 4 records.
            // The size test keeps memcmp within the field.
            if (dato.size() != 3 || std::memcmp(dato.data(), "003", 3) != 0)
                return; // only debits of data code 003 count in the sums
            // Read as every sum of the program reads it: a merge's totals then check
            // clean, and the odd field itself is the amount rule's finding.
            const qint64 n = LeerImporte(Campo_(r, R03::Importe));
            // Each debit is added straight to all three levels instead of carrying a group's sum
            // upwards at its 04, so a missing 04 does not falsify the creditor's or the file's
            // sums.
            for (Suma *s : {&m_grupo, &m_acreedor, &m_fichero}) {
                s->importe += n;
                ++s->adeudos;
            }
        } else if (EsTipo(r, "04")) {
            // Raised before the comparison because the 04 counts itself, both in its group and in
            // its creditor's block. The 05 below does the same.
            ++m_grupo.registros;
            ++m_acreedor.registros;
            CompararTotal(i, r, "04", m_grupo, R04::Importe, R04::Adeudos, R04::Registros,
                          QStringLiteral("los registros de su grupo"), inf);
            const QByteArrayView fecha = Campo_(r, R04::FechaCobro);
            if (!m_fechaGrupo.isNull() && fecha != QByteArrayView(m_fechaGrupo))
                inf.Anotar(i, R04::FechaCobro,
                           QStringLiteral("fecha de cobro del total 04 %1 distinta de la de su grupo, %2")
                               .arg(Fecha(fecha), Fecha(m_fechaGrupo)));
            // Keeps this group's figures out of the next comparison: a second 04 with no 02 before
            // it is measured from zero.
            m_grupo = Suma{};
        } else if (EsTipo(r, "05")) {
            ++m_acreedor.registros;
            CompararTotal(i, r, "05", m_acreedor, R05::Importe, R05::Adeudos, R05::Registros,
                          QStringLiteral("los registros del acreedor"), inf);
            m_acreedor = Suma{};
        } else if (EsTipo(r, "99")) {
            CompararTotal(i, r, "99", m_fichero, R99::Importe, R99::Adeudos, R99::Registros,
                          QStringLiteral("los registros del fichero"), inf);
        }
    }

private:
    Suma m_grupo, m_acreedor, m_fichero;
    QByteArray m_fechaGrupo; // a copy: the line goes by
};

} // namespace

// The lists follow the members of Familia: record rules, line followers and, empty here, source
// rules. With nullptr as type, the first two rules also see lines that are empty or of unknown
// type, which a rule tied to a type would miss.
Familia FamiliaEstructura()
{
    return {{
                {nullptr, Gravedad::Error, Largo},
                {nullptr, Gravedad::Error, TipoDesconocido},
            },
            {
                {Gravedad::Error, OrdenDeRegistros::Crear},
                {Gravedad::Error, Totales::Crear},
                {Gravedad::Error, Pertenencia::Crear},
            },
            {}};
}
} // namespace Q19::Reglas
