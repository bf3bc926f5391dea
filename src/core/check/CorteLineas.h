#pragma once
// Cutting bytes read from a remittance file into lines, as the reader of remittances
// does: CR, CR LF or LF ends a line. Shared by the readers that go through a file
// block by block.
#include <QByteArrayView>
#include <cstring>

namespace Q19 {
// The whole lines of p[desde, n) in turn to porLinea, as views into p; gives where
// the unfinished line at the end starts. lfPendiente carries a CR that ended the bytes
// before: an LF right after it belongs to it.
template <typename F>
qsizetype CortarLineas(const char *p, qsizetype desde, qsizetype n, bool &lfPendiente, F &&porLinea)
{
    qsizetype inicio = desde;
    if (lfPendiente && inicio < n) {
        lfPendiente = false;
        if (p[inicio] == '\n')
            ++inicio;
    }
    // Lines end in LF nearly always: one search for it, then a look for a CR within
    // the line just found.
    while (inicio < n) {
        const void *lf = std::memchr(p + inicio, '\n', size_t(n - inicio));
        const qsizetype hasta = lf ? static_cast<const char *>(lf) - p : n;
        const void *cr = std::memchr(p + inicio, '\r', size_t(hasta - inicio));
        if (cr) {
            const qsizetype fin = static_cast<const char *>(cr) - p;
            porLinea(QByteArrayView(p + inicio, fin - inicio));
            inicio = fin + 1;
            if (inicio == n)
                lfPendiente = true; // its LF, if any, starts the next bytes
            else if (p[inicio] == '\n')
                ++inicio;
            continue;
        }
        if (!lf)
            break;
        porLinea(QByteArrayView(p + inicio, hasta - inicio));
        inicio = hasta + 1;
    }
    return inicio;
}
} // namespace Q19
