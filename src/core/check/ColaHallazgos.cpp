#include "ColaHallazgos.h"
#include "support/FicheroTemporal.h"
#include "support/RazonSistema.h"

#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <unistd.h>

namespace Q19 {
namespace {
// A finding packed: this, then its type, text and field name in UTF-8. The file is
// the same for every finding of a source, so it goes as an index into the names.
struct Cabecera {
    qint64 fuente, linea, inicio, largo;
    qint32 nombre, gravedad;
    qint32 tipo, texto, nombreCampo; // bytes of each
    qint32 parte;
    qint64 citaLinea, citaDesde, citaLargo;
    qint32 citaFichero, relleno;
};

Cabecera CabeceraDe(const char *p)
{
    Cabecera c;
    std::memcpy(&c, p, sizeof c);
    return c;
}

qsizetype Largo(const Cabecera &c)
{
    return qsizetype(sizeof(Cabecera)) + c.tipo + c.texto + c.nombreCampo;
}

// A run is written in pieces of this size.
constexpr qsizetype BloqueEscritura = 256 * 1024;
// The least a run's reader reads at a time, however many runs there are.
constexpr qsizetype BloqueMinimo = 4096;

template <typename T> void Soltar(std::vector<T> &v)
{
    std::vector<T>().swap(v);
}
} // namespace

// One run read back a piece at a time, its findings one after another.
class ColaHallazgos::Lector {
public:
    Lector(int fd, Tramo t, qsizetype bloque)
        : m_fd(fd), m_pos(t.desde), m_hasta(t.hasta), m_buf(size_t(bloque))
    {
    }
    // The packed finding at hand; nullptr once the run is over.
    const char *Actual() const { return m_actual; }
    // On to the next finding (the first at the start); false with error set when the
    // file could not be read.
    bool Avanzar(int &error)
    {
        if (m_actual)
            m_at += Largo(CabeceraDe(m_actual));
        m_actual = nullptr;
        if (m_at == m_hay && m_pos == m_hasta)
            return true;
        if (!Asegurar(qsizetype(sizeof(Cabecera)), error) ||
            !Asegurar(Largo(CabeceraDe(m_buf.data() + m_at)), error))
            return false;
        m_actual = m_buf.data() + m_at;
        return true;
    }

private:
    bool Asegurar(qsizetype n, int &error)
    {
        if (m_hay - m_at >= n)
            return true;
        std::memmove(m_buf.data(), m_buf.data() + m_at, size_t(m_hay - m_at));
        m_hay -= m_at;
        m_at = 0;
        if (qsizetype(m_buf.size()) < n)
            m_buf.resize(size_t(n));
        const qsizetype quiero = std::min<qint64>(qsizetype(m_buf.size()) - m_hay, m_hasta - m_pos);
        const qsizetype leido = FicheroTemporal::LeerEn(m_fd, m_buf.data() + m_hay, quiero, m_pos);
        if (leido < 0) {
            error = errno ? errno : EIO;
            return false;
        }
        m_pos += leido;
        m_hay += leido;
        if (m_hay < n) { // the run ends inside a finding: the file is not what was written
            error = EIO;
            return false;
        }
        return true;
    }

    int m_fd;
    qint64 m_pos, m_hasta;
    std::vector<char> m_buf;
    qsizetype m_at = 0, m_hay = 0;
    const char *m_actual = nullptr;
};

ColaHallazgos::ColaHallazgos(qsizetype presupuesto) : m_presupuesto(presupuesto) {}

ColaHallazgos::~ColaHallazgos()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ColaHallazgos::Fallar(int codigo)
{
    if (m_error == 0)
        m_error = codigo ? codigo : EIO;
    Soltar(m_datos);
    Soltar(m_entradas);
    return false;
}

QString ColaHallazgos::Razon() const
{
    return RazonSistema::Texto(m_error);
}

qint32 ColaHallazgos::Nombre(const QString &fichero)
{
    if (m_ultimo >= 0 && m_nombres.at(m_ultimo) == fichero)
        return m_ultimo;
    auto i = m_indices.constFind(fichero);
    if (i == m_indices.cend()) {
        i = m_indices.insert(fichero, qint32(m_nombres.size()));
        m_nombres.append(fichero);
    }
    return m_ultimo = *i;
}

bool ColaHallazgos::Anadir(qsizetype fuente, const Hallazgo &h, qsizetype parte)
{
    const std::lock_guard<std::mutex> cerrado(m_cerrojo);
    ++(h.gravedad == Gravedad::Error ? m_errores : m_avisos);
    if (m_error)
        return false;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    Cabecera c{fuente,
               h.linea,
               h.campo.inicio,
               h.campo.largo,
               Nombre(h.fichero),
               qint32(h.gravedad),
               0,
               0,
               0,
               qint32(parte),
               0,
               0,
               0,
               0,
               0};
    const size_t desde = m_datos.size();
    m_datos.resize(desde + sizeof c +
                   size_t(utf8.requiredSpace(h.tipo.size() + h.texto.size() + h.nombreCampo.size())));
    char *p = m_datos.data() + desde + sizeof c;
    const auto poner = [&](const QString &s, qint32 &largo) {
        char *fin = utf8.appendToBuffer(p, s);
        largo = qint32(fin - p);
        p = fin;
    };
    poner(h.tipo, c.tipo);
    poner(h.texto, c.texto);
    poner(h.nombreCampo, c.nombreCampo);
    m_datos.resize(size_t(p - m_datos.data()));
    c.citaLinea = h.cita.linea;
    c.citaDesde = h.cita.desde;
    c.citaLargo = h.cita.largo;
    c.citaFichero = Nombre(h.cita.fichero);
    c.relleno = 0;
    std::memcpy(m_datos.data() + desde, &c, sizeof c);
    m_entradas.push_back({c.fuente, c.linea, c.inicio, c.parte, qint64(desde)});
    if (qsizetype(m_datos.size() + m_entradas.size() * sizeof(Entrada)) >= m_presupuesto)
        return Volcar();
    return true;
}

void ColaHallazgos::OrdenarEnMemoria()
{
    // Where a finding's bytes start says when it came, within its part too: no stable
    // sort needed.
    std::sort(m_entradas.begin(), m_entradas.end(), [](const Entrada &a, const Entrada &b) {
        return std::tie(a.fuente, a.linea, a.inicio, a.parte, a.desde) <
               std::tie(b.fuente, b.linea, b.inicio, b.parte, b.desde);
    });
}

bool ColaHallazgos::Volcar()
{
    if (m_entradas.empty())
        return true;
    if (m_fd < 0) {
        m_fd = FicheroTemporal::Abrir(QStringLiteral("q19-hallazgos"));
        if (m_fd < 0)
            return Fallar(errno);
    }
    OrdenarEnMemoria();
    const Tramo tramo{m_escrito, m_escrito + qint64(m_datos.size())};
    std::vector<char> bloque;
    bloque.reserve(size_t(std::min<qsizetype>(BloqueEscritura, qsizetype(m_datos.size()))));
    const auto escribir = [&]() {
        const int e = FicheroTemporal::Escribir(m_fd, bloque.data(), qsizetype(bloque.size()));
        m_escrito += qint64(bloque.size());
        bloque.clear();
        return e == 0 || Fallar(e);
    };
    for (const Entrada &e : m_entradas) {
        const char *p = m_datos.data() + e.desde;
        bloque.insert(bloque.end(), p, p + Largo(CabeceraDe(p)));
        if (qsizetype(bloque.size()) >= BloqueEscritura && !escribir())
            return false;
    }
    if (!bloque.empty() && !escribir())
        return false;
    m_tramos.push_back(tramo);
    m_datos.clear();
    m_entradas.clear();
    return true;
}

bool ColaHallazgos::Dar(const std::function<void(qsizetype, const Hallazgo &)> &salida)
{
    if (m_error)
        return false;
    const auto dar = [&](const char *p) {
        const Cabecera c = CabeceraDe(p);
        const char *t = p + sizeof c;
        Hallazgo h;
        h.fichero = m_nombres.at(c.nombre);
        h.linea = c.linea;
        h.tipo = QString::fromUtf8(t, c.tipo);
        h.campo = {c.inicio, c.largo};
        h.gravedad = Gravedad(c.gravedad);
        h.texto = QString::fromUtf8(t + c.tipo, c.texto);
        h.nombreCampo = QString::fromUtf8(t + c.tipo + c.texto, c.nombreCampo);
        h.cita = {m_nombres.at(c.citaFichero), c.citaLinea, c.citaDesde, c.citaLargo};
        salida(c.fuente, h);
    };
    if (m_tramos.empty()) {
        OrdenarEnMemoria();
        for (const Entrada &e : m_entradas)
            dar(m_datos.data() + e.desde);
        Soltar(m_datos);
        Soltar(m_entradas);
        return true;
    }
    if (!Volcar())
        return false;
    Soltar(m_datos);
    Soltar(m_entradas);

    // The merge: each run's finding at hand in a heap, the earliest on top; runs are
    // in the order their findings came, so a tie (within a part) goes to the earlier
    // run.
    struct EnCabeza {
        qint64 fuente, linea, inicio, parte;
        qsizetype tramo;
        bool operator>(const EnCabeza &o) const
        {
            return std::tie(fuente, linea, inicio, parte, tramo) >
                   std::tie(o.fuente, o.linea, o.inicio, o.parte, o.tramo);
        }
    };
    const qsizetype bloque = std::max(BloqueMinimo, m_presupuesto / qsizetype(m_tramos.size()));
    std::vector<Lector> lectores;
    lectores.reserve(m_tramos.size());
    std::vector<EnCabeza> monton;
    const auto entrar = [&](qsizetype k) {
        if (!lectores[size_t(k)].Avanzar(m_error))
            return Fallar(m_error);
        if (const char *p = lectores[size_t(k)].Actual()) {
            const Cabecera c = CabeceraDe(p);
            monton.push_back({c.fuente, c.linea, c.inicio, c.parte, k});
            std::push_heap(monton.begin(), monton.end(), std::greater<>());
        }
        return true;
    };
    for (qsizetype k = 0; k < qsizetype(m_tramos.size()); ++k) {
        lectores.emplace_back(m_fd, m_tramos[size_t(k)], bloque);
        if (!entrar(k))
            return false;
    }
    while (!monton.empty()) {
        std::pop_heap(monton.begin(), monton.end(), std::greater<>());
        const qsizetype k = monton.back().tramo;
        monton.pop_back();
        dar(lectores[size_t(k)].Actual());
        if (!entrar(k))
            return false;
    }
    m_tramos.clear();
    return true;
}
} // namespace Q19
