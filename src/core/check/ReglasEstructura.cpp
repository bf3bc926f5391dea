#include "Familias.h"

#include <algorithm>
#include <cstring>

namespace Q19::Reglas {
namespace {
void Largo(const Registro &r, Informe &inf)
{
    const qsizetype n = r.bytes().size();
    if (n == 0)
        inf.Anotar(r, Registro_, QStringLiteral("línea vacía"));
    else if (n != LargoRegistro)
        inf.Anotar(r, Registro_, QStringLiteral("el registro tiene %1 caracteres; debe tener 600").arg(n));
}

void TipoDesconocido(const Registro &r, Informe &inf)
{
    if (!r.bytes().isEmpty() && !TipoConocido(r.bytes()))
        inf.Anotar(r, Tipo, QStringLiteral("tipo de registro desconocido: %1").arg(Mostrar(r.campo(Tipo))));
}

void OtroAcreedorOFecha(const Registro &r, Informe &inf)
{
    const Fuente &f = r.fuente();
    if (f.primer02 < 0 || f.primer02 == r.indice())
        return;
    const QByteArrayView primero = f.lineas().at(f.primer02);
    const QByteArrayView id = Recortado(r.campo(R02::IdAcreedor));
    const QByteArrayView idPrimero = Recortado(Campo_(primero, R02::IdAcreedor));
    if (id != idPrimero)
        inf.Anotar(r, R02::IdAcreedor,
                   QStringLiteral("identificador del acreedor %1 distinto del primero, %2 (línea %3)")
                       .arg(Mostrar(id), Mostrar(idPrimero), NumeroDeLinea(f.primer02)));
    const QByteArrayView cobro = r.campo(R02::FechaCobro);
    const QByteArrayView cobroPrimero = Campo_(primero, R02::FechaCobro);
    if (cobro != cobroPrimero)
        inf.Anotar(r, R02::FechaCobro,
                   QStringLiteral("fecha de cobro %1 distinta de la primera, %2 (línea %3)")
                       .arg(Fecha(cobro), Fecha(cobroPrimero), NumeroDeLinea(f.primer02)));
}

// ---- rules that follow the lines -------------------------------------------------

class OrdenDeRegistros : public Recorrido {
public:
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<OrdenDeRegistros>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        m_grupo = m_acreedor = m_total = -1;
        m_idAcreedor = {};
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const qsizetype i = reg.indice();
        const QByteArray &r = reg.bytes();
        if (i == 0 && !EsTipo(r, "01"))
            inf.Anotar(0, Tipo, QStringLiteral("el primer registro debe ser de tipo 01"));
        if (!TipoConocido(r))
            return;
        if (m_total >= 0) {
            inf.Anotar(i, Registro_,
                       QStringLiteral("registro después del total general de la línea %1")
                           .arg(NumeroDeLinea(m_total)));
            return;
        }
        const Fuente &f = reg.fuente();
        if (EsTipo(r, "01")) {
            if (i != f.primer01)
                inf.Anotar(i, Registro_,
                           QStringLiteral("registro 01 repetido (el primero está en la línea %1)")
                               .arg(NumeroDeLinea(f.primer01)));
        } else if (EsTipo(r, "02")) {
            if (m_grupo >= 0)
                FaltaCuatro(i, inf);
            const QByteArrayView id = Recortado(Campo_(r, R02::IdAcreedor));
            if (m_acreedor >= 0 && id != m_idAcreedor)
                FaltaCinco(i, inf);
            if (m_acreedor < 0) {
                m_acreedor = i;
                m_idAcreedor = id;
            }
            m_grupo = i;
        } else if (EsTipo(r, "03")) {
            if (m_grupo < 0)
                inf.Anotar(i, Registro_,
                           QStringLiteral("adeudo fuera de un grupo: le falta delante un registro 02"));
        } else if (EsTipo(r, "04")) {
            if (m_grupo < 0)
                inf.Anotar(i, Registro_, QStringLiteral("registro 04 sin grupo que cerrar"));
            m_grupo = -1;
        } else if (EsTipo(r, "05")) {
            if (m_grupo >= 0)
                FaltaCuatro(i, inf);
            if (m_acreedor < 0)
                inf.Anotar(i, Registro_, QStringLiteral("registro 05 sin acreedor que cerrar"));
            m_acreedor = -1;
        } else if (EsTipo(r, "99")) {
            if (m_grupo >= 0)
                FaltaCuatro(i, inf);
            if (m_acreedor >= 0)
                FaltaCinco(i, inf);
            m_total = i;
        }
    }

    void Terminar(const Fuente &f, Informe &inf) override
    {
        const QByteArrayList &l = f.lineas();
        if (l.isEmpty()) {
            inf.AnotarFichero(QStringLiteral("el fichero no tiene registros"));
            return;
        }
        const qsizetype ultima = l.size() - 1;
        if (m_total < 0) {
            if (m_grupo >= 0)
                FaltaCuatro(ultima, inf);
            if (m_acreedor >= 0)
                FaltaCinco(ultima, inf);
        }
        if (!EsTipo(l.last(), "99"))
            inf.Anotar(ultima, Tipo, QStringLiteral("el último registro debe ser de tipo 99"));
    }

private:
    void FaltaCuatro(qsizetype i, Informe &inf)
    {
        inf.Anotar(i, Registro_,
                   QStringLiteral("falta el registro 04 que cierra el grupo de la línea %1")
                       .arg(NumeroDeLinea(m_grupo)));
        m_grupo = -1;
    }
    void FaltaCinco(qsizetype i, Informe &inf)
    {
        inf.Anotar(i, Registro_,
                   QStringLiteral("falta el registro 05 que cierra el acreedor de la línea %1")
                       .arg(NumeroDeLinea(m_acreedor)));
        m_acreedor = -1;
    }

    qsizetype m_grupo = -1, m_acreedor = -1, m_total = -1;
    QByteArrayView m_idAcreedor;
};

struct Suma {
    qint64 importe = 0;
    qint64 adeudos = 0;
    qint64 registros = 0;
};

// One total record against what its records add up to.
void CompararTotal(qsizetype i, const QByteArray &r, const char *tipo, const Suma &s, Campo importe,
                   Campo adeudos, Campo registros, const QString &de, Informe &inf)
{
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

class Totales : public Recorrido {
public:
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<Totales>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        m_grupo = m_acreedor = m_fichero = Suma{};
        m_fechaGrupo = {};
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const QByteArray &r = reg.bytes();
        const qsizetype i = reg.indice();
        if (!TipoConocido(r))
            return;
        ++m_fichero.registros;
        if (EsTipo(r, "02")) {
            m_grupo = Suma{0, 0, 1};
            ++m_acreedor.registros;
            m_fechaGrupo = Campo_(r, R02::FechaCobro);
        } else if (EsTipo(r, "03")) {
            ++m_grupo.registros;
            ++m_acreedor.registros;
            const QByteArrayView dato = Campo_(r, CodigoDato);
            if (dato.size() != 3 || std::memcmp(dato.data(), "003", 3) != 0)
                return; // only debits of data code 003 count in the sums
            const qint64 n = std::max<qint64>(0, Numero(Campo_(r, R03::Importe)));
            for (Suma *s : {&m_grupo, &m_acreedor, &m_fichero}) {
                s->importe += n;
                ++s->adeudos;
            }
        } else if (EsTipo(r, "04")) {
            ++m_grupo.registros;
            ++m_acreedor.registros;
            CompararTotal(i, r, "04", m_grupo, R04::Importe, R04::Adeudos, R04::Registros,
                          QStringLiteral("los registros de su grupo"), inf);
            const QByteArrayView fecha = Campo_(r, R04::FechaCobro);
            if (!m_fechaGrupo.isNull() && fecha != m_fechaGrupo)
                inf.Anotar(i, R04::FechaCobro,
                           QStringLiteral("fecha de cobro del total 04 %1 distinta de la de su grupo, %2")
                               .arg(Fecha(fecha), Fecha(m_fechaGrupo)));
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
    QByteArrayView m_fechaGrupo;
};

} // namespace

Familia FamiliaEstructura()
{
    return {{
                {nullptr, Gravedad::Error, Largo},
                {nullptr, Gravedad::Aviso, TipoDesconocido},
                {"02", Gravedad::Aviso, OtroAcreedorOFecha},
            },
            {
                {Gravedad::Error, OrdenDeRegistros::Crear},
                {Gravedad::Error, Totales::Crear},
            },
            {}};
}
} // namespace Q19::Reglas
