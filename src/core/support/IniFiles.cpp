/*
 * Looks settings up in INI text, reading the file afresh on each lookup and keeping no parsed
 * copy. LeerAjuste asks the user's file and then the shared one, and each goes through the
 * single-file ReadINI, which scans line by line until the key turns up. The only state kept is the
 * path of the shared file, found on first use or set beforehand with PonerRutaAjustes.
 */
#include "IniFiles.h"
#include "Aviso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "Cp1252.h"
#include "NombreFichero.h"

#include <algorithm>
#include <dirent.h>

namespace IniFiles {
namespace {
QString &rutaGlobal()
{
    static QString ruta;
    return ruta;
}

// Drops one pair of quotes only when both ends carry the same one; a lone quote character, being
// shorter than two, stays as it is.
QString quitarComillas(QString v)
{
    if (v.size() >= 2) {
        const QChar a = v.front();
        if ((a == u'"' || a == u'\'') && v.back() == a)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}
} // namespace

QString ReadINI(const QString &fichero, const QString &seccion, const QString &clave,
                const QString &porDefecto)
{
    // An empty name is reported and then gives the default, while a file that cannot be opened
    // gives the default without a word.
    if (fichero.isEmpty())
        Aviso::Avisar(QStringLiteral("ReadINI no recibió nombre de fichero a leer"));

    QFile f;
    if (fichero.isEmpty() || !NombreFichero::AbrirLectura(f, fichero))
        return porDefecto;
    const QByteArray datos = f.readAll();
    f.close();

    const QString texto = Cp1252::Decodificar(datos);
    bool enSeccion = false;
    qsizetype inicio = 0;
    // CR and LF each end a line, so CR LF yields an extra empty line that is skipped below. A last
    // line without a line end is still read, because fin then stops at the end of the text.
    while (inicio <= texto.size()) {
        qsizetype fin = inicio;
        while (fin < texto.size() && texto[fin] != u'\n' && texto[fin] != u'\r')
            ++fin;
        const QString linea = texto.mid(inicio, fin - inicio).trimmed();
        inicio = fin + 1;
        if (linea.isEmpty())
            continue;
        if (linea.startsWith(u'[')) {
            const qsizetype cierre = linea.indexOf(u']');
            // The position of "]" counts from the start of the line: in "[Red]" it is 4, so 3
            // characters are taken. Without "]" the length -1 takes the rest of the line.
            const QString nombre = linea.mid(1, cierre < 0 ? -1 : cierre - 1).trimmed();
            enSeccion = nombre.compare(seccion, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion || linea.startsWith(u';'))
            continue;
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0)
            continue;
        if (linea.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) != 0)
            continue;
        // Blanks go before the quotes do, so blanks inside the quotes survive. The limit is
        // applied last and does not count the quotes.
        QString valor = quitarComillas(linea.mid(igual + 1).trimmed());
        valor.truncate(LargoMaximoValor);
        return valor.isEmpty() ? porDefecto : valor;
    }
    return porDefecto;
}

QString ReadINI(const QStringList &ficheros, const QString &seccion, const QString &clave,
                const QString &porDefecto)
{
    for (const QString &f : ficheros) {
        // The empty default makes a missing file, a missing key and an empty value look alike, and
        // all of them pass the search on to the next file.
        const QString v = ReadINI(f, seccion, clave, QString());
        if (!v.isEmpty())
            return v;
    }
    return porDefecto;
}

QString BuscarAjustes(const QString &carpeta)
{
    const QString nombre = QStringLiteral("Mervo.INI");
    const QString exacto = carpeta + u'/' + nombre;
    if (NombreFichero::Existe(exacto) && !NombreFichero::EsCarpeta(exacto))
        return exacto;
    // Read by bytes: QDir would skip or change a neighbour whose name is not UTF-8.
    QStringList parecidos;
    if (DIR *d = ::opendir(NombreFichero::Codificar(carpeta).constData())) {
        while (const dirent *e = ::readdir(d)) {
            const QString n = NombreFichero::Decodificar(QByteArray(e->d_name));
            if (n.compare(nombre, Qt::CaseInsensitive) == 0 && !NombreFichero::EsCarpeta(carpeta + u'/' + n))
                parecidos.append(n);
        }
        ::closedir(d);
    }
    // readdir promises no order, so sorting makes the choice repeatable: "MERVO.INI" comes before
    // "mervo.ini", as the byte of "M" is lower.
    std::sort(parecidos.begin(), parecidos.end(), [](const QString &a, const QString &b) {
        return NombreFichero::Codificar(a) < NombreFichero::Codificar(b);
    });
    return parecidos.isEmpty() ? exacto : carpeta + u'/' + parecidos.first();
}

QString RutaAjustes()
{
    // The search runs once and its result is kept, so a file added later under another spelling
    // goes unnoticed. Setting an empty path makes the next call search again.
    if (rutaGlobal().isEmpty())
        rutaGlobal() = BuscarAjustes(QCoreApplication::applicationDirPath());
    return rutaGlobal();
}

void PonerRutaAjustes(const QString &ruta) { rutaGlobal() = ruta; }

QString CarpetaUsuario()
{
    // Read on every call: the environment decides, and tests point it elsewhere.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("unirq19"));
}

QString RutaAjustesUsuario() { return QDir(CarpetaUsuario()).filePath(QStringLiteral("Mervo.INI")); }

QStringList FicherosAjustes() { return {RutaAjustesUsuario(), RutaAjustes()}; }

QString LeerAjuste(const QString &seccion, const QString &clave, const QString &porDefecto)
{
    return ReadINI(FicherosAjustes(), seccion, clave, porDefecto);
}
} // namespace IniFiles
