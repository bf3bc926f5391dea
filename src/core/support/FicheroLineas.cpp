/*
 * Turns a file, or a text with separators, into a list of decoded lines or items.
 */
#include "FicheroLineas.h"

#include "support/Cp1252.h"
#include "support/LectorLineas.h"

std::optional<QStringList> LeerFicheroLineas(const QString &fichero, qsizetype maximo)
{
    const auto bytes = LeerLineasFichero(fichero);
    if (!bytes)
        return std::nullopt;
    qsizetype n = bytes->size();
    // A maximum below 1 means no limit.
    if (maximo >= 1)
        n = std::min(n, maximo);
    QStringList lineas;
    lineas.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        lineas.append(Cp1252::Decodificar(bytes->at(i)));
    return lineas;
}

QStringList ElementosLista(const QString &origen)
{
    // Lines of the named file are taken whole, not split at separators; an unreadable file gives
    // an empty list.
    if (origen.startsWith(u'@'))
        return LeerFicheroLineas(origen.mid(1)).value_or(QStringList());

    // ";" wins when both occur: "a;b<<c" gives "a" and "b<<c".
    const QString separador = origen.contains(u';')    ? QStringLiteral(";")
                              : origen.contains(u"<<") ? QStringLiteral("<<")
                                                       : QStringLiteral(";");
    QStringList items;
    QString resto = origen;
    // The body runs once even for an empty text, which gives one empty item. "a;;b" keeps its
    // empty middle item, but "a;" gives only "a".
    do {
        const qsizetype p = resto.indexOf(separador);
        if (p < 0) {
            items.append(resto);
            resto.clear();
        } else {
            items.append(resto.left(p));
            resto.remove(0, p + separador.size());
        }
    } while (!resto.isEmpty());
    return items;
}
