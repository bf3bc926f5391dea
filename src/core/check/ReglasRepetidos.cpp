#include "Familias.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace Q19::Reglas {
namespace {
// Values seen so far, by the line that holds them: open addressing over a flat array
// of small cells, so 100,000 debits cost no allocation each and the table stays small
// enough for the cache. A line is named by its position counted over all the sources;
// the caller compares keys by reading them back from the lines.
class Vistos {
public:
    explicit Vistos(qsizetype n)
    {
        // A load of at most three quarters: short probes, and a table of 100,000
        // debits that still fits in the cache.
        size_t t = 16;
        while (t < size_t(n) + size_t(n) / 3)
            t *= 2;
        m_celdas.resize(t);
    }
    // Asks for the cell of a hash ahead of its look-up.
    void Adelantar(size_t hash) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_celdas[hash & (m_celdas.size() - 1)]);
#else
        Q_UNUSED(hash);
#endif
    }
    // The position of the first line with an equal key; or -1, after recording this one.
    template <class Igual> qsizetype Anotar(size_t hash, qsizetype posicion, Igual igual)
    {
        const size_t mascara = m_celdas.size() - 1;
        const quint32 marca = quint32(hash >> 32) | 1; // never 0, which marks a free cell
        for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
            Celda &c = m_celdas[i];
            if (c.marca == 0) {
                c = {marca, quint32(posicion)};
                return -1;
            }
            if (c.marca == marca && igual(qsizetype(c.posicion)))
                return qsizetype(c.posicion);
        }
    }

private:
    struct Celda {
        quint32 marca = 0;
        quint32 posicion = 0;
    };
    std::vector<Celda> m_celdas;
};

// Eight bytes a step, then mixed so that both halves of the result vary: the table
// takes its cell from the low bits and its mark from the high ones.
size_t Hash(QByteArrayView v)
{
    constexpr quint64 K = 0x9E3779B97F4A7C15ULL;
    quint64 h = quint64(v.size()) * K;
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
    return size_t(h);
}

// The keys' hashes worked out some lines ahead, their cells asked for then: once the
// table outgrows the cache (100,000 debits) each look-up would otherwise wait on memory.
class Anticipo {
public:
    void Empezar()
    {
        for (Hueco &h : m_huecos)
            h.indice = -1;
    }
    // The hash of this line's key (false: it has none); `clave` gives a line's.
    template <class Clave> bool Hash(const Registro &reg, const Vistos &vistos, Clave clave, size_t &hash)
    {
        const QByteArrayList &l = reg.fuente().lineas();
        const qsizetype i = reg.indice();
        if (const qsizetype j = i + Distancia; j < l.size()) {
            Hueco &h = m_huecos[size_t(j) % m_huecos.size()];
            h.indice = j;
            h.vale = clave(l.at(j), h.hash);
            if (h.vale)
                vistos.Adelantar(h.hash);
        }
        const Hueco &h = m_huecos[size_t(i) % m_huecos.size()];
        if (h.indice == i) {
            hash = h.hash;
            return h.vale;
        }
        return clave(l.at(i), hash);
    }

private:
    static constexpr qsizetype Distancia = 8;
    struct Hueco {
        qsizetype indice = -1;
        size_t hash = 0;
        bool vale = false;
    };
    std::array<Hueco, 16> m_huecos{};
};

// The same mandate reference with the same amount, within one source.
class MandatoRepetido : public Recorrido {
public:
    explicit MandatoRepetido(qsizetype lineas) : m_vistos(lineas) {}
    static std::unique_ptr<Recorrido> Crear(qsizetype lineas)
    {
        return std::make_unique<MandatoRepetido>(lineas);
    }

    void Empezar(const Fuente &, Informe &) override { m_anticipo.Empezar(); }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const Fuente &f = reg.fuente();
        const auto clave = [&f](const QByteArray &r, size_t &hash) {
            if (!EsTipo(r, "03"))
                return false;
            const QByteArrayView mandato = Recortado(Campo_(r, R03::RefMandato));
            if (mandato.isEmpty())
                return false;
            hash = (Hash(mandato) * 31 + Hash(Campo_(r, R03::Importe))) * 31 + size_t(f.numero);
            return true;
        };
        size_t hash = 0;
        if (!m_anticipo.Hash(reg, m_vistos, clave, hash))
            return;
        const QByteArray &r = reg.bytes();
        const QByteArrayView mandato = Recortado(Campo_(r, R03::RefMandato));
        const QByteArrayView importe = Campo_(r, R03::Importe);
        // Only within this source: positions before its start belong to earlier ones.
        const auto igual = [&](qsizetype posicion) {
            if (posicion < f.inicio)
                return false;
            const QByteArray &otra = f.lineas().at(posicion - f.inicio);
            return Recortado(Campo_(otra, R03::RefMandato)) == mandato &&
                   Campo_(otra, R03::Importe) == importe;
        };
        const qsizetype primera = m_vistos.Anotar(hash, f.inicio + reg.indice(), igual);
        if (primera >= 0)
            inf.Anotar(
                reg, R03::RefMandato,
                QStringLiteral("mandato %1 con el mismo importe que en la línea %2: ¿adeudo duplicado?")
                    .arg(Mostrar(mandato), NumeroDeLinea(primera - f.inicio)));
    }

private:
    Vistos m_vistos;
    Anticipo m_anticipo;
};

// A debit reference that already appeared, in this source or an earlier one.
class ReferenciaRepetida : public Recorrido {
public:
    explicit ReferenciaRepetida(qsizetype lineas) : m_vistas(lineas) {}
    static std::unique_ptr<Recorrido> Crear(qsizetype lineas)
    {
        return std::make_unique<ReferenciaRepetida>(lineas);
    }

    void Empezar(const Fuente &f, Informe &) override
    {
        if (qsizetype(m_fuentes.size()) <= f.numero)
            m_fuentes.resize(size_t(f.numero) + 1);
        m_fuentes[size_t(f.numero)] = &f;
        m_anticipo.Empezar();
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const auto clave = [](const QByteArray &r, size_t &hash) {
            if (!EsTipo(r, "03"))
                return false;
            const QByteArrayView ref = Recortado(Campo_(r, R03::Referencia));
            hash = Hash(ref);
            return !ref.isEmpty();
        };
        size_t hash = 0;
        if (!m_anticipo.Hash(reg, m_vistas, clave, hash))
            return;
        // Read again only for a likely match or a finding: rare.
        const auto referencia = [&reg] { return Recortado(Campo_(reg.bytes(), R03::Referencia)); };
        const auto igual = [&](qsizetype posicion) {
            const QByteArrayView ref = referencia();
            const Fuente &de = DeLinea(posicion);
            return Recortado(Campo_(de.lineas().at(posicion - de.inicio), R03::Referencia)) == ref;
        };
        const Fuente &f = reg.fuente();
        const qsizetype primera = m_vistas.Anotar(hash, f.inicio + reg.indice(), igual);
        if (primera < 0)
            return;
        const Fuente &de = DeLinea(primera);
        const QString linea = NumeroDeLinea(primera - de.inicio);
        const QString donde = de.numero == f.numero ? QStringLiteral("línea %1").arg(linea)
                                                    : QStringLiteral("%1:%2").arg(de.fuente->fichero, linea);
        inf.Anotar(reg, R03::Referencia,
                   QStringLiteral("referencia del adeudo %1 repetida (ya en la %2)")
                       .arg(Mostrar(referencia()), donde));
    }

private:
    // The source that holds the line at this position over all the sources.
    const Fuente &DeLinea(qsizetype posicion) const
    {
        const auto sigue = std::upper_bound(m_fuentes.cbegin(), m_fuentes.cend(), posicion,
                                            [](qsizetype p, const Fuente *f) { return p < f->inicio; });
        return **(sigue - 1);
    }

    Vistos m_vistas;
    Anticipo m_anticipo;
    std::vector<const Fuente *> m_fuentes;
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
