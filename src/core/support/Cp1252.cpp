#include "Cp1252.h"

#include <array>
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
} // namespace

QChar Caracter(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? QChar(Alto[b - 0x80]) : QChar(b);
}

QString Decodificar(const QByteArray &bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = Caracter(static_cast<unsigned char>(bytes[i]));
    return s;
}

QByteArray Codificar(const QString &texto)
{
    QByteArray out(texto.size(), Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[i] = char(c);
        } else {
            const auto it = inverso().find(c);
            d[i] = it != inverso().end() ? it->second : '?';
        }
    }
    return out;
}
} // namespace Cp1252
