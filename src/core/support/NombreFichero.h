#pragma once
// File names as the file system holds them: bytes. A name is decoded from UTF-8 and
// every byte that is no part of valid UTF-8 becomes a lone surrogate U+DC80-U+DCFF,
// which encoding turns back into that byte. So any name read from the disk or the
// command line goes back to the disk unchanged, even one in Latin-1 ("Mu\xf1oz.Q19").
// Qt's own QFile::encodeName/decodeName replace such bytes and cannot be used here.
//
// Files are opened through POSIX descriptors with the exact bytes, then handed to a
// QFile when Qt's reading helps.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace NombreFichero {
QString Decodificar(const QByteArray &bytes);
QByteArray Codificar(const QString &nombre);

// The absolute, cleaned name ("." and ".." and doubled "/" resolved as text), as the
// file list builds it; a relative name is taken from the working folder.
QString Absoluto(const QString &nombre);

// The last component; empty for a name that ends in "/".
QString Base(const QString &nombre);
// Everything before the last component, without the final "/" (".": none given).
QString Carpeta(const QString &nombre);

bool Existe(const QString &nombre);
bool EsCarpeta(const QString &nombre);

// The identity of the file a name stands for: device and inode, so a symbolic link,
// a hard link and "./a" beside "a" are one file and "A" and "a" two where the file
// system tells letter case apart. Nothing when the name cannot be looked up.
struct Identidad {
    quint64 dispositivo = 0;
    quint64 inodo = 0;
    bool operator==(const Identidad &) const = default;
};
std::optional<Identidad> IdentidadDe(const QString &nombre);

// open(2) of the exact name, retried on EINTR, close-on-exec. -1 with errno set.
int AbrirDescriptor(const QString &nombre, int banderas, int modo = 0666);

// Opens f for reading on the exact name. False with errno set when it cannot be
// opened or names a folder (EISDIR).
bool AbrirLectura(QFile &f, const QString &nombre, QIODevice::OpenMode extra = {});

// The files of a folder (symbolic links to files too; hidden ones left out), their
// names decoded losslessly, letter case ignored in the order. QDir would give a name
// that is not UTF-8 changed, and it could not be opened afterwards.
QStringList Ficheros(const QString &carpeta);

// Takes the program's arguments as they came, without a round trip through the
// locale (argv[1..]).
QStringList Argumentos(int argc, char **argv);
} // namespace NombreFichero
