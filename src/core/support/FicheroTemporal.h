#pragma once
// Temporary files for what does not fit in memory: made with no name from the start
// (anonymous, or removed as soon as it is made), so it goes with its descriptor, or
// with the process however that ends, and nothing is left in the folder.
#include <QString>

namespace FicheroTemporal {
// The folder such files go to. Qt gives an empty one for a TMPDIR that does not
// exist, which would put them in "/": the folder asked for is kept, so a failure
// names it.
QString Carpeta();
// A new file there, open for reading and writing. The prefix names it only on a file
// system without anonymous files, for the moment it exists. -1 with errno set.
int Abrir(const QString &prefijo);
// All n bytes written at the end; 0, or the system's error code.
int Escribir(int fd, const char *datos, qsizetype n);
// Up to n bytes from `desde`, stopping short only at the end of the file: the count
// read, or -1 with errno set.
qsizetype LeerEn(int fd, char *datos, qsizetype n, qint64 desde);
} // namespace FicheroTemporal
