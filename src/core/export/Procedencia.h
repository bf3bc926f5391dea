#pragma once
// Where each line of a merged remittance came from, so that a finding on it can name
// the file the user gave and that file's line, not the merge nobody has seen. The
// merge copies headers and debits as they are and leaves out repeated headers and
// old totals: each merged line is found again, in order, among the lines of the files.
#include "check/Comprobar.h"

#include <QByteArrayList>
#include <QList>
#include <QStringList>

namespace Q19 {
struct Procedencia {
    qsizetype fuente = -1; // index among the files; -1 for a line the merge made (totals)
    qsizetype linea = 0;   // 1-based line in that file
};

QList<Procedencia> Procedencias(const QByteArrayList &unidas, const QList<QByteArrayList> &fuentes);

// The findings moved onto the files' names and lines. A finding on a line the merge
// made, or on the whole remittance, names the file of the line before it (the first
// file for line 0), with no line.
void Reubicar(QList<Hallazgo> &hallazgos, const QList<Procedencia> &procedencias, const QStringList &nombres);
} // namespace Q19
