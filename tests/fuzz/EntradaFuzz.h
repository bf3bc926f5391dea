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

// An amount field read as the format's rule says, written apart from the program's
// own reading: blanks skipped, digits up to the first other character (a sign is one
// of those: an amount is never negative), no digits counts as 0.
inline long long ImporteLeido(const QByteArray &campo)
{
    long long v = 0;
    for (const char c : campo) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        if (v > 99999999999999LL)
            break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// True when every character of the field is a digit: a total is never written otherwise.
inline bool SoloCifras(const QByteArray &campo)
{
    if (campo.isEmpty())
        return false;
    for (const char c : campo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The files with some debits' amounts (89-99) made signed, blank or lettered, chosen
// by the input's last byte: the totals must count them as the rule reads them.
inline QByteArrayList ConImportesRaros(QByteArrayList ficheros, unsigned char selector)
{
    static const char *const raros[] = {"-0000004500", "+0000005000", "           ", "68902A67778",
                                        "   00012 34", "ABCDEFGHIJK", "00000012.50", "1-2        "};
    if ((selector & 0x80) == 0)
        return ficheros;
    int cuenta = 0;
    for (QByteArray &f : ficheros) {
        qsizetype inicio = 0;
        while (inicio < f.size()) {
            qsizetype fin = inicio;
            while (fin < f.size() && f[fin] != '\r' && f[fin] != '\n')
                ++fin;
            if (fin - inicio >= 99 && f.mid(inicio, 2) == "03" && ((selector >> (cuenta++ % 7)) & 1))
                f.replace(inicio + 88, 11, raros[(selector + cuenta) % 8]);
            inicio = fin + 1;
        }
    }
    return ficheros;
}
