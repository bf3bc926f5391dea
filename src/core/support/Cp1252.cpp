#include "Cp1252.h"

#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace Cp1252 {
namespace {
// Bytes 80-9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> Alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char16_t, char> &inverso()
{
    static const std::unordered_map<char16_t, char> m = [] {
        std::unordered_map<char16_t, char> r;
        for (int i = 0; i < 32; ++i)
            r.emplace(Alto[i], char(0x80 + i));
        return r;
    }();
    return m;
}

char Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    const auto it = inverso().find(c);
    return it != inverso().end() ? it->second : '?';
}

// Four 16-bit characters, each below 0x100, as four bytes in the low half.
std::uint64_t Estrechar(std::uint64_t v)
{
    v = (v | (v >> 8)) & 0x0000FFFF0000FFFFULL;
    return (v | (v >> 16)) & 0xFFFFFFFFULL;
}
} // namespace

QChar Caracter(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? QChar(Alto[b - 0x80]) : QChar(b);
}

QString Decodificar(QByteArrayView bytes)
{
    // Latin-1 first (Qt's fast widening), then the few bytes 80-9F that differ:
    // remittance files run to tens of megabytes.
    QString s = QString::fromLatin1(bytes);
    const unsigned char *o = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // Eight bytes at a time while none has its top bit set.
        if (i + 8 <= n) {
            std::uint64_t v;
            std::memcpy(&v, o + i, 8);
            if (!(v & 0x8080808080808080ULL)) {
                i += 8;
                continue;
            }
        }
        if ((o[i] & 0xE0) == 0x80)
            s[i] = QChar(Alto[o[i] - 0x80]);
        ++i;
    }
    return s;
}

void CodificarEn(QStringView texto, char *destino)
{
    // Eight ASCII characters at a time, narrowed in two words; a block with anything
    // else goes character by character. Saving a big remittance is mostly this loop.
    const char16_t *o = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t a = qFromLittleEndian<std::uint64_t>(o + i);
        const std::uint64_t b = qFromLittleEndian<std::uint64_t>(o + i + 4);
        if ((a | b) & 0xFF80FF80FF80FF80ULL) {
            for (qsizetype k = i; k < i + 8; ++k)
                destino[k] = Byte(o[k]);
        } else {
            qToLittleEndian(Estrechar(a) | (Estrechar(b) << 32), destino + i);
        }
    }
    for (; i < n; ++i)
        destino[i] = Byte(o[i]);
}

QByteArray Codificar(QStringView texto)
{
    QByteArray out(texto.size(), Qt::Uninitialized);
    CodificarEn(texto, out.data());
    return out;
}
} // namespace Cp1252
