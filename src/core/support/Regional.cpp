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
    const QString n = nombre.trimmed();
    for (int i = 0; i < 12; ++i) {
        if (n.compare(QString::fromUtf16(Cortos[i]), Qt::CaseInsensitive) == 0 ||
            n.compare(QString::fromUtf16(Largos[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}
} // namespace Regional
