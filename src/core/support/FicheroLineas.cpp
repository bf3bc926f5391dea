#include "FicheroLineas.h"

#include "workbench/FicheroQ19.h"

std::optional<QStringList> LeerFicheroLineas(const QString &fichero, qsizetype maximo)
{
    if (fichero.isEmpty())
        return std::nullopt;
    auto lineas = Q19::LeerLineas(fichero);
    if (lineas && maximo >= 1 && lineas->size() > maximo)
        lineas->resize(maximo);
    return lineas;
}

QStringList ElementosLista(const QString &origen)
{
    if (origen.startsWith(u'@'))
        return LeerFicheroLineas(origen.mid(1)).value_or(QStringList());

    const QString separador = origen.contains(u';')    ? QStringLiteral(";")
                              : origen.contains(u"<<") ? QStringLiteral("<<")
                                                       : QStringLiteral(";");
    QStringList items;
    QString resto = origen;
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
