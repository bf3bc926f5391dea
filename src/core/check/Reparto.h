#pragma once
// The lines of one source handed out in batches to several workers that each go
// through every line in order (each with its share of the rules). The reader fills a
// batch while the workers are at the earlier ones; a few batches are in play at
// a time, so memory stays flat whatever the size of the file.
#include <QByteArrayView>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

namespace Q19 {
class Reparto {
public:
    static constexpr size_t LineasLote = 2048;

    // Lines as (start, length) in bytes, whose room is kept from batch to batch.
    struct Lote {
        std::vector<char> bytes;
        size_t usados = 0;
        std::vector<std::pair<size_t, size_t>> lineas;
        size_t Lineas() const { return lineas.size(); }
        QByteArrayView Linea(size_t k) const
        {
            return QByteArrayView(bytes.data() + lineas[k].first, qsizetype(lineas[k].second));
        }
        // Room for n more bytes after those in use.
        char *Sitio(size_t n)
        {
            if (bytes.size() < usados + n)
                bytes.resize(std::max(usados + n, bytes.size() * 2));
            return bytes.data() + usados;
        }
        void Anadir(QByteArrayView v)
        {
            if (!v.isEmpty())
                std::memcpy(Sitio(size_t(v.size())), v.data(), size_t(v.size()));
            lineas.emplace_back(usados, size_t(v.size()));
            usados += size_t(v.size());
        }
    };

    explicit Reparto(size_t trabajadores) : m_hechos(trabajadores, 0) {}

    // The reader's: the batch to fill next, once every worker has left it.
    Lote &Libre()
    {
        std::unique_lock l(m_mutex);
        m_libre.wait(l, [&] {
            for (size_t h : m_hechos)
                if (h + Lotes <= m_publicados)
                    return false;
            return true;
        });
        Lote &lote = m_lotes[m_publicados % Lotes];
        lote.usados = 0;
        lote.lineas.clear();
        return lote;
    }
    void Publicar()
    {
        if (m_aMano)
            m_aMano(m_lotes[m_publicados % Lotes]);
        {
            std::lock_guard l(m_mutex);
            ++m_publicados;
        }
        m_publicado.notify_all();
    }
    // No more batches; the workers end once through those published.
    void Cerrar()
    {
        {
            std::lock_guard l(m_mutex);
            m_cerrado = true;
        }
        m_publicado.notify_all();
    }

    // A worker that could not be started: the reader does its part of each batch itself
    // (aMano) before handing the batch on, and nobody waits for it.
    void Retirar(size_t trabajador, std::function<void(const Lote &)> aMano)
    {
        std::lock_guard l(m_mutex);
        m_hechos[trabajador] = std::numeric_limits<size_t>::max() / 2;
        m_aMano = std::move(aMano);
    }

    // A worker's: its next batch, or nullptr at the end.
    const Lote *Siguiente(size_t trabajador)
    {
        std::unique_lock l(m_mutex);
        const size_t k = m_hechos[trabajador];
        m_publicado.wait(l, [&] { return m_publicados > k || m_cerrado; });
        return m_publicados > k ? &m_lotes[k % Lotes] : nullptr;
    }
    void Hecho(size_t trabajador)
    {
        {
            std::lock_guard l(m_mutex);
            ++m_hechos[trabajador];
        }
        m_libre.notify_one(); // the reader is the only one waiting for a free batch
    }

private:
    static constexpr size_t Lotes = 4;
    Lote m_lotes[Lotes];
    std::mutex m_mutex;
    std::condition_variable m_publicado; // the workers wait on it
    std::condition_variable m_libre;     // the reader waits on it
    size_t m_publicados = 0;
    bool m_cerrado = false;
    std::vector<size_t> m_hechos; // batches each worker is through
    std::function<void(const Lote &)> m_aMano;
};
} // namespace Q19
