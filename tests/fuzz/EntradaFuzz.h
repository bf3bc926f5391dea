#pragma once
// The input of the targets that read several files: up to four, separated by a line
// "|||"; a lone "|" stays inside one, and a fourth "|||" line is part of the last file.
#include <QByteArray>
#include <QByteArrayList>

inline QByteArrayList FicherosDeEntrada(const QByteArray &entrada)
{
    QByteArrayList ficheros;
    QByteArray actual;
    for (qsizetype i = 0; i < entrada.size();) {
        if (entrada.mid(i, 4) == "|||\n" && ficheros.size() < 3) {
            ficheros.append(actual);
            actual.clear();
            i += 4;
        } else {
            actual.append(entrada[i++]);
        }
    }
    ficheros.append(actual);
    return ficheros;
}
