/*
 * Writes amounts in cents with Spanish separators and turns month numbers into names and back. The
 * month functions share two tables in calendar order, where entry i is month i + 1, so both must
 * keep twelve entries in the same order.
 */
#include "Regional.h"

#include <array>

namespace Regional {
namespace {
constexpr std::array<const char16_t *, 12> Cortos{u"ene", u"feb", u"mar", u"abr", u"may", u"jun",
                                                  u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};
constexpr std::array<const char16_t *, 12> Largos{u"enero",      u"febrero", u"marzo",     u"abril",
                                                  u"mayo",       u"junio",   u"julio",     u"agosto",
                                                  u"septiembre", u"octubre", u"noviembre", u"diciembre"};
} // namespace

QString ImporteCentimos(qint64 centimos)
{
    // Unsigned magnitude: the most negative value has no positive counterpart.
    const quint64 magnitud = centimos < 0 ? 0 - quint64(centimos) : quint64(centimos);
    const QString entero = QString::number(magnitud / 100);
    QString r;
    for (qsizetype i = 0; i < entero.size(); ++i) {
        // A mark goes in where the digits left are a multiple of three: 124456 cents give "1244",
        // and at i = 1 three remain, hence "1.244". Without i > 0, "244" would become ".244".
        if (i > 0 && (entero.size() - i) % 3 == 0)
            r += SeparadorMiles;
        r += entero[i];
    }
    r += SeparadorDecimal;
    // Padded to two digits, so 5 cents read "0,05" and not "0,5".
    r += QStringLiteral("%1").arg(magnitud % 100, 2, 10, QLatin1Char('0'));
    return centimos < 0 ? u'-' + r : r;
}

QString MesCorto(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(Cortos[mes - 1]) : QString();
}

QString MesLargo(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(Largos[mes - 1]) : QString();
}

int BuscarMes(const QString &nombre)
{
    // Only outer blanks are dropped; the whole name must match, so "sept" gives 0.
    const QString n = nombre.trimmed();
    for (int i = 0; i < 12; ++i) {
        if (n.compare(QString::fromUtf16(Cortos[i]), Qt::CaseInsensitive) == 0 ||
            n.compare(QString::fromUtf16(Largos[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}
} // namespace Regional
