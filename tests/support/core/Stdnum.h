#pragma once
// Debian's python3-stdnum as an outside oracle for identifiers: a python3 script run
// once over many lines of input, one answer a line.
#include <QByteArray>
#include <QList>
#include <QString>

namespace Fixtura {
// A python3 that imports stdnum, or the empty text when there is none.
QString PythonConStdnum();

// The script's standard output, split into lines; the test fails (and the list is
// empty) when it cannot run or exits with an error.
QList<QByteArray> PreguntarStdnum(const char *guion, const QByteArray &entrada);
} // namespace Fixtura
