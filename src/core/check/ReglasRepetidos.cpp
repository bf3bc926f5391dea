#include "Familias.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <vector>
#include <new>
#include <sys/mman.h>

namespace Q19::Reglas {
namespace {
// Eight bytes a step, then mixed so that every bit of the result varies: the table
// takes its cell from the whole hash.
quint64 Hash(QByteArrayView v, quint64 semilla = 0)
{
    constexpr quint64 K = 0x9E3779B97F4A7C15ULL;
    quint64 h = (quint64(v.size()) + semilla) * K;
    const char *p = v.data();
    qsizetype n = v.size();
    for (; n >= 8; p += 8, n -= 8) {
        quint64 b;
        std::memcpy(&b, p, 8);
        h = (h ^ b) * K;
        h ^= h >> 29;
    }
    if (n > 0) {
        quint64 b = 0;
        for (qsizetype i = 0; i < n; ++i)
            b |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
        h = (h ^ b) * K;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return h;
}

// The 64-bit hashes of the keys seen so far, each once: open addressing over a flat
// array of twelve-byte cells sized for the lines expected, so a million debits cost
// no allocation each and some sixteen megabytes. The keys themselves are not kept:
// a hash seen again is only a suspicion, which a second read of the lines with such
// hashes turns into findings (two keys of one hash are rare, yet never taken as equal).
class Huellas {
public:
    explicit Huellas(qsizetype previstas) { Reservar(Tamano(previstas)); }

    // Asks for the hash's cell ahead of its look-up: once the table outgrows the cache
    // each look-up would otherwise wait on memory.
    void Adelantar(quint64 hash) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_celdas[Casilla(hash == Libre ? 1 : hash, m_celdas.size())]);
#else
        Q_UNUSED(hash);
#endif
    }

    // True when the hash was there already; otherwise it is recorded.
    bool Visto(quint64 hash)
    {
        if (hash == Libre)
            hash = 1; // the free cell's mark
        if ((m_ocupadas + 1) * 4 > qsizetype(m_celdas.size()) * 3)
            Crecer();
        for (size_t i = Casilla(hash, m_celdas.size());; i = i + 1 == m_celdas.size() ? 0 : i + 1) {
            Celda &c = m_celdas[i];
            if (c.Hash() == hash)
                return true;
            if (c.Hash() == Libre) {
                c.Poner(hash);
                ++m_ocupadas;
                return false;
            }
        }
    }

private:
    static constexpr quint64 Libre = 0;
    // Eight bytes in two halves: twelve-byte cells would need packing for nothing, as
    // the position of the line is not kept (the second read finds it).
    struct Celda {
        quint32 bajo = 0, alto = 0;
        quint64 Hash() const { return quint64(alto) << 32 | bajo; }
        void Poner(quint64 h)
        {
            bajo = quint32(h);
            alto = quint32(h >> 32);
        }
    };
    static size_t Tamano(qsizetype n)
    {
        return size_t(std::max<qsizetype>(n, 12)) * 4 / 3 + 1;
    }
    // The hash scaled onto the table: any size, no modulo.
    static size_t Casilla(quint64 hash, size_t n)
    {
        __extension__ using Ancho = unsigned __int128;
        return size_t(Ancho(hash) * n >> 64);
    }
    // Cells straight from the system, zero and in huge pages where it has them: the
    // look-ups land all over a table of megabytes, and with small pages each would
    // also miss the address cache.
    class Celdas {
    public:
        Celdas() = default;
        explicit Celdas(size_t n) : m_n(n)
        {
            void *p = ::mmap(nullptr, n * sizeof(Celda), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                             -1, 0);
            if (p == MAP_FAILED)
                throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
            ::madvise(p, n * sizeof(Celda), MADV_HUGEPAGE);
#endif
            m_p = static_cast<Celda *>(p);
        }
        ~Celdas()
        {
            if (m_p)
                ::munmap(m_p, m_n * sizeof(Celda));
        }
        Celdas(const Celdas &) = delete;
        Celdas &operator=(const Celdas &) = delete;
        void swap(Celdas &o)
        {
            std::swap(m_p, o.m_p);
            std::swap(m_n, o.m_n);
        }
        size_t size() const
        {
            return m_n;
        }
        Celda &operator[](size_t i)
        {
            return m_p[i];
        }
        const Celda &operator[](size_t i) const
        {
            return m_p[i];
        }
        const Celda *begin() const
        {
            return m_p;
        }
        const Celda *end() const
        {
            return m_p + m_n;
        }

    private:
        Celda *m_p = nullptr;
        size_t m_n = 0;
    };
    void Reservar(size_t n)
    {
        Celdas nuevas(n);
        m_celdas.swap(nuevas);
    }
    void Crecer()
    {
        Celdas antes;
        antes.swap(m_celdas);
        Reservar(antes.size() * 2);
        for (const Celda &c : antes) {
            if (c.Hash() == Libre)
                continue;
            size_t i = Casilla(c.Hash(), m_celdas.size());
            while (m_celdas[i].Hash() != Libre)
                i = i + 1 == m_celdas.size() ? 0 : i + 1;
            m_celdas[i] = c;
        }
    }

    Celdas m_celdas;
    qsizetype m_ocupadas = 0;
};

// What a repeat rule shares: the hashes on the way, the suspect hashes, and on the
// second read the lines that have them, grouped by their key in line order.
class Repeticion : public Recorrido {
public:
    explicit Repeticion(qsizetype lineas) : m_huellas(lineas) {}

    void Empezar(const Fuente &f, Informe &) override
    {
        if (qsizetype(m_fuentes.size()) <= f.numero)
            m_fuentes.resize(size_t(f.numero) + 1);
        m_fuentes[size_t(f.numero)] = &f;
    }

    // The look-ups wait a few lines, their cells asked for meanwhile: the order of the
    // hashes is kept, and nothing is decided before the second read.
    void Linea(const Registro &reg, Informe &) override
    {
        quint64 hash = 0;
        if (!EsTipo(reg.bytes(), "03") || !Clave(reg.fuente(), reg.bytes(), hash))
            return;
        m_huellas.Adelantar(hash);
        if (m_enEspera == Espera)
            Buscar(m_espera[m_primeraEnEspera]);
        else
            ++m_enEspera;
        m_espera[m_primeraEnEspera] = hash;
        m_primeraEnEspera = (m_primeraEnEspera + 1) % Espera;
    }

    void Terminar(const Fuente &, Informe &) override
    {
        const size_t desde = (m_primeraEnEspera + Espera - m_enEspera) % Espera;
        for (size_t k = 0; k < m_enEspera; ++k)
            Buscar(m_espera[(desde + k) % Espera]);
        m_enEspera = m_primeraEnEspera = 0;
    }

    bool Releer() const override { return !m_sospechas.isEmpty(); }

    void LineaOtraVez(const Fuente &f, qsizetype indice, QByteArrayView linea) override
    {
        quint64 hash = 0;
        if (!EsTipo(linea, "03") || !Clave(f, linea, hash) || !m_sospechas.contains(hash))
            return;
        const QByteArray clave = Exacta(f, linea);
        auto primera = m_primeras.constFind(clave);
        if (primera == m_primeras.cend()) {
            m_primeras.insert(clave, {f.numero, indice});
            return;
        }
        const QByteArray bytes = linea.toByteArray();
        const Fuente *de = m_fuentes[size_t(primera->fuente)];
        m_hallados.push_back({&f, indice, Texto(f, Registro(f, indice, bytes), *de, primera->indice)});
    }

    void Confirmar(Informe &inf) override
    {
        for (const Hallado &h : m_hallados)
            inf.AnotarEn(*h.fuente, h.indice, "03", CampoDe(), h.texto.texto, h.texto.cita);
    }

protected:
    // The key's hash of a debit; false when it has none (a blank reference).
    virtual bool Clave(const Fuente &f, QByteArrayView linea, quint64 &hash) const = 0;
    // The key itself, for the second read.
    virtual QByteArray Exacta(const Fuente &f, QByteArrayView linea) const = 0;
    virtual Campo CampoDe() const = 0;
    virtual Citado Texto(const Fuente &f, const Registro &r, const Fuente &de, qsizetype primera) const = 0;

private:
    void Buscar(quint64 hash)
    {
        if (m_huellas.Visto(hash))
            m_sospechas.insert(hash);
    }

    static constexpr size_t Espera = 16;
    quint64 m_espera[Espera] = {};
    size_t m_enEspera = 0, m_primeraEnEspera = 0; // a ring: the oldest at m_primeraEnEspera once full

    struct Lugar {
        qsizetype fuente = 0, indice = 0;
    };
    struct Hallado {
        const Fuente *fuente;
        qsizetype indice;
        Citado texto;
    };
    Huellas m_huellas;
    QSet<quint64> m_sospechas;
    QHash<QByteArray, Lugar> m_primeras;
    std::vector<Hallado> m_hallados;
    std::vector<const Fuente *> m_fuentes;
};

// The same mandate reference with the same amount, within one source.
class MandatoRepetido : public Repeticion {
public:
    using Repeticion::Repeticion;
    static std::unique_ptr<Recorrido> Crear(qsizetype lineas)
    {
        return std::make_unique<MandatoRepetido>(lineas);
    }

protected:
    bool Clave(const Fuente &f, QByteArrayView r, quint64 &hash) const override
    {
        const QByteArrayView mandato = Recortado(Campo_(r, R03::RefMandato));
        if (mandato.isEmpty())
            return false;
        hash = Hash(Campo_(r, R03::Importe), Hash(mandato, quint64(f.numero)));
        return true;
    }
    QByteArray Exacta(const Fuente &f, QByteArrayView r) const override
    {
        // the source's number first: the rule looks within one source only
        return QByteArray::number(f.numero) + '\0' + Campo_(r, R03::Importe).toByteArray() + '\0' +
               Recortado(Campo_(r, R03::RefMandato)).toByteArray();
    }
    Campo CampoDe() const override { return R03::RefMandato; }
    Citado Texto(const Fuente &f, const Registro &r, const Fuente &de, qsizetype primera) const override
    {
        return Citar(QStringLiteral("mandato %1 %2 con el mismo importe que en la ")
                         .arg(Mostrar(Recortado(r.campo(R03::RefMandato))), DelAdeudo(r)),
                     f, de, primera, QStringLiteral(": ¿adeudo duplicado?"));
    }
};

// A debit reference that already appeared, in this source or an earlier one.
class ReferenciaRepetida : public Repeticion {
public:
    using Repeticion::Repeticion;
    static std::unique_ptr<Recorrido> Crear(qsizetype lineas)
    {
        return std::make_unique<ReferenciaRepetida>(lineas);
    }

protected:
    bool Clave(const Fuente &, QByteArrayView r, quint64 &hash) const override
    {
        const QByteArrayView ref = Recortado(Campo_(r, R03::Referencia));
        hash = Hash(ref);
        return !ref.isEmpty();
    }
    QByteArray Exacta(const Fuente &, QByteArrayView r) const override
    {
        return Recortado(Campo_(r, R03::Referencia)).toByteArray();
    }
    Campo CampoDe() const override { return R03::Referencia; }
    Citado Texto(const Fuente &f, const Registro &r, const Fuente &de, qsizetype primera) const override
    {
        return Citar(QStringLiteral("referencia %1 repetida (ya en la ").arg(DelAdeudo(r)), f, de, primera,
                     QStringLiteral(")"));
    }
};
} // namespace

Familia FamiliaRepetidos()
{
    return {{},
            {
                {Gravedad::Aviso, MandatoRepetido::Crear},
                {Gravedad::Error, ReferenciaRepetida::Crear},
            },
            {}};
}
} // namespace Q19::Reglas
