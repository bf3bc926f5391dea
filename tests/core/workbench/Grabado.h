#pragma once
// What a recording surface was asked to draw, one line a call with every field, so that
// two ways of printing the same listing can be compared call for call.
#include "listing/SuperficieGrabadora.h"

#include <QString>
#include <QStringList>

inline QString Describir(const SuperficieGrabadora::Llamada &l)
{
    return QStringLiteral("%1 p%2 (%3,%4)-(%5,%6) [%7] %8 %9 %10%11%12")
        .arg(int(l.tipo))
        .arg(l.pagina)
        .arg(l.x1, 0, 'g', 17)
        .arg(l.y1, 0, 'g', 17)
        .arg(l.x2, 0, 'g', 17)
        .arg(l.y2, 0, 'g', 17)
        .arg(l.texto)
        .arg(l.color, 6, 16)
        .arg(l.fuente)
        .arg(l.tamano, 0, 'g', 17)
        .arg(l.negrita ? QStringLiteral(" negrita") : QString())
        .arg(l.cursiva ? QStringLiteral(" cursiva") : QString());
}

inline QStringList Grabado(const SuperficieGrabadora &s)
{
    QStringList l;
    for (const auto &c : s.Llamadas())
        l << Describir(c);
    return l;
}
