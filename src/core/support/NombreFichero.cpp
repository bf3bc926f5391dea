/*
 * Converts file names between the disk's bytes and QString without loss, and does the file lookups
 * that depend on this. Names from readdir or argv come in through Decodificar, and each system
 * call that takes a name gets it through Codificar, so the two must stay exact inverses for names
 * read from the disk. The path functions work on the text alone, apart from the working folder
 * that Absoluto puts before a relative name.
 */
#include "NombreFichero.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NombreFichero {
namespace {
constexpr char16_t Sustituto = 0xDC00;

bool Continuacion(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at p (at most n bytes), 0 when there is none.
// Overlong forms, surrogates and values past U+10FFFF are not valid.
int Secuencia(const unsigned char *p, qsizetype n, char32_t &valor)
{
    const unsigned char c = p[0];
    int largo;
    char32_t minimo;
    if (c < 0x80) {
        valor = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        largo = 2, minimo = 0x80, valor = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        largo = 3, minimo = 0x800, valor = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        largo = 4, minimo = 0x10000, valor = c & 0x07;
    } else {
        return 0;
    }
    if (n < largo)
        return 0;
    for (int i = 1; i < largo; ++i) {
        if (!Continuacion(p[i]))
            return 0;
        valor = (valor << 6) | (p[i] & 0x3F);
    }
    // Each rejected form would break the way back to the same bytes. C0 AF would give 0x2F, a "/"
    // that encodes as one byte, and ED B3 B1 would give U+DCF1, which Codificar turns into the
    // single byte F1.
    if (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF))
        return 0;
    return largo;
}

// Writes the shortest form for the value, the only one that Secuencia accepts. Surrogates must be
// dealt with by the caller, since they are not checked here.
void AnadirUtf8(QByteArray &d, char32_t v)
{
    if (v < 0x80) {
        d.append(char(v));
    } else if (v < 0x800) {
        d.append(char(0xC0 | (v >> 6)));
        d.append(char(0x80 | (v & 0x3F)));
    } else if (v < 0x10000) {
        d.append(char(0xE0 | (v >> 12)));
        d.append(char(0x80 | ((v >> 6) & 0x3F)));
        d.append(char(0x80 | (v & 0x3F)));
    } else {
        d.append(char(0xF0 | (v >> 18)));
        d.append(char(0x80 | ((v >> 12) & 0x3F)));
        d.append(char(0x80 | ((v >> 6) & 0x3F)));
        d.append(char(0x80 | (v & 0x3F)));
    }
}
} // namespace

QString Decodificar(const QByteArray &bytes)
{
    QString r;
    r.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t v = 0;
        const int largo = Secuencia(p + i, n - i, v);
        if (largo == 0) {
            // Only one byte is consumed, so a valid sequence right after it is still recognised:
            // in "Mu", F1, "oz" the "o" does not continue F1 and is decoded as itself.
            r.append(QChar(char16_t(Sustituto + p[i])));
            ++i;
            continue;
        }
        if (v < 0x10000) {
            r.append(QChar(char16_t(v)));
        } else {
            r.append(QChar(QChar::highSurrogate(v)));
            r.append(QChar(QChar::lowSurrogate(v)));
        }
        i += largo;
    }
    return r;
}

QByteArray Codificar(const QString &nombre)
{
    QByteArray d;
    d.reserve(nombre.size());
    const qsizetype n = nombre.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = nombre.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(nombre.at(i + 1).unicode())) {
            AnadirUtf8(d, QChar::surrogateToUcs4(c, nombre.at(i + 1).unicode()));
            ++i;
        } else if (c >= Sustituto + 0x80 && c <= Sustituto + 0xFF) {
            d.append(char(c - Sustituto));
        } else if (QChar::isSurrogate(c)) {
            AnadirUtf8(d, 0xFFFD); // no byte stands for it; nothing decodes to it either
        } else {
            AnadirUtf8(d, c);
        }
    }
    return d;
}

QString Absoluto(const QString &nombre)
{
    QString ruta = nombre;
    if (!ruta.startsWith(u'/')) {
        QByteArray actual(4096, Qt::Uninitialized);
        while (!::getcwd(actual.data(), size_t(actual.size())) && errno == ERANGE)
            actual.resize(actual.size() * 2);
        actual.truncate(qsizetype(std::strlen(actual.constData())));
        ruta = Decodificar(actual) + u'/' + ruta;
    }
    QStringList partes;
    for (const QString &p : ruta.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u".")
            continue;
        if (p == u"..") {
            // At the root there is nothing to remove, so "/../a" gives "/a". As this works on
            // text, "/x/enlace/../a" gives "/x/a" even when "enlace" is a symbolic link to another
            // folder.
            if (!partes.isEmpty())
                partes.removeLast();
            continue;
        }
        partes.append(p);
    }
    return u'/' + partes.join(u'/');
}

QString Base(const QString &nombre)
{
    return nombre.mid(nombre.lastIndexOf(u'/') + 1);
}

QString Carpeta(const QString &nombre)
{
    const qsizetype barra = nombre.lastIndexOf(u'/');
    if (barra < 0)
        return QStringLiteral(".");
    // For "/a" the text before the slash is empty, which would no longer mean the root.
    return barra == 0 ? QStringLiteral("/") : nombre.left(barra);
}

bool Existe(const QString &nombre)
{
    struct stat s;
    // stat follows symbolic links, so a link whose target is gone counts as not existing.
    return !nombre.isEmpty() && ::stat(Codificar(nombre).constData(), &s) == 0;
}

bool EsCarpeta(const QString &nombre)
{
    struct stat s;
    return !nombre.isEmpty() && ::stat(Codificar(nombre).constData(), &s) == 0 && S_ISDIR(s.st_mode);
}

std::optional<Identidad> IdentidadDe(const QString &nombre)
{
    struct stat s;
    if (nombre.isEmpty() || ::stat(Codificar(nombre).constData(), &s) != 0)
        return std::nullopt;
    return Identidad{quint64(s.st_dev), quint64(s.st_ino)};
}

int AbrirDescriptor(const QString &nombre, int banderas, int modo)
{
    if (nombre.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    const QByteArray n = Codificar(nombre);
    int fd;
    do
        fd = ::open(n.constData(), banderas | O_CLOEXEC, modo);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool AbrirLectura(QFile &f, const QString &nombre, QIODevice::OpenMode extra)
{
    const int fd = AbrirDescriptor(nombre, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat s;
    // Opening a folder read-only succeeds on Linux, so the kind is checked afterwards, on the
    // descriptor itself rather than by a second lookup of the name.
    if (::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EISDIR;
        return false;
    }
    // Once this succeeds, f owns the descriptor and closes it; until then it has to be closed
    // here.
    if (!f.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    return true;
}

QStringList Ficheros(const QString &carpeta)
{
    QStringList r;
    DIR *d = ::opendir(Codificar(carpeta).constData());
    if (!d)
        return r;
    const QString prefijo = carpeta.endsWith(u'/') ? carpeta : carpeta + u'/';
    while (const dirent *e = ::readdir(d)) {
        // This also leaves out the entries "." and "..".
        if (e->d_name[0] == '.')
            continue;
        const QString n = Decodificar(QByteArray(e->d_name));
        struct stat s;
        if (::stat(Codificar(prefijo + n).constData(), &s) == 0 && S_ISREG(s.st_mode))
            r.append(n);
    }
    ::closedir(d);
    std::sort(r.begin(), r.end(), [](const QString &a, const QString &b) {
        // Names that differ only in letter case tie here, and their bytes then settle the order,
        // so the list does not depend on the order readdir gave.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : Codificar(a) < Codificar(b);
    });
    return r;
}

QStringList Argumentos(int argc, char **argv)
{
    QStringList r;
    for (int i = 1; i < argc; ++i)
        r.append(Decodificar(QByteArray(argv[i])));
    return r;
}
} // namespace NombreFichero
