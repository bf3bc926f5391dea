/*
 * Matches file names against wildcard masks and turns a file type text into dialog filters. A
 * pattern is first cut into masks by Mascaras, then a name is tried on each mask until one fits; a
 * pattern without masks matches nothing. Nothing here touches the disk.
 */
#include "FiltroFicheros.h"

#include <QDir>

namespace FiltroFicheros {
namespace {
// Iterative wildcard match with one backtrack point: linear enough for the long
// folder listings, and no regular expression to build per name.
bool coincideMascara(QStringView nombre, QStringView mascara)
{
    qsizetype n = 0, m = 0, estrella = -1, desde = 0;
    while (n < nombre.size()) {
        if (m < mascara.size() && mascara[m] == u'*') {
            estrella = m++;
            desde = n;
        } else if (m < mascara.size() &&
                   (mascara[m] == u'?' || mascara[m].toCaseFolded() == nombre[n].toCaseFolded())) {
            ++m;
            ++n;
        } else if (estrella >= 0) {
            // On a mismatch the last star takes one more character and the mask restarts just
            // after it. "abab" against "*ab" fits "ab" at 0, has name left over, fails at 1, then
            // fits at 2 and ends both together.
            m = estrella + 1;
            n = ++desde;
        } else {
            return false;
        }
    }
    while (m < mascara.size() && mascara[m] == u'*')
        ++m;
    return m == mascara.size();
}
} // namespace

QStringList Mascaras(const QString &patron)
{
    QStringList mascaras;
    for (const QString &parte : patron.split(u';')) {
        const QString m = parte.trimmed();
        if (!m.isEmpty())
            mascaras.append(m);
    }
    return mascaras;
}

bool Coincide(const QString &nombre, const QString &patron)
{
    return Coincide(nombre, Mascaras(patron));
}

bool Coincide(const QString &nombre, const QStringList &mascaras)
{
    for (const QString &m : mascaras) {
        // The matcher alone would demand a dot in the name, so "*.*" is let through before it.
        if (m == u"*.*" || coincideMascara(nombre, m))
            return true;
    }
    return false;
}

QList<Filtro> Filtros(const QString &tipo)
{
    QList<Filtro> filtros;
    if (tipo.startsWith(u'|')) {
        const QStringList partes = tipo.mid(1).split(u'|');
        // The closing "|" leaves an empty last part without a partner, and the i + 1 test drops
        // it: "|Desc|*.a|" gives three parts and one filter.
        for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
            if (partes[i].isEmpty() && partes[i + 1].isEmpty())
                continue;
            filtros.append({partes[i], partes[i + 1]});
        }
    } else if (tipo.startsWith(u'@')) {
        const QString resto = tipo.mid(1);
        filtros.append({QStringLiteral("Ficheros (") + resto + u')', resto});
    } else {
        filtros.append(
            {QStringLiteral("Ficheros (*.") + tipo.toLower() + u')', QStringLiteral("*.") + tipo.toUpper()});
    }
    return filtros;
}

QString CarpetaInicial(const QString &carpeta)
{
    return carpeta.trimmed().isEmpty() ? QDir::rootPath() : carpeta;
}
} // namespace FiltroFicheros
