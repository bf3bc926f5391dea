#pragma once
// The check of a remittance before it goes to the bank: every rule of the table in
// Reglas.h over the lines of one or more files, each finding a value with its file,
// line, field, severity and a short Spanish text. Lines are Windows-1252 bytes as
// read; nothing here changes them.
#include "workbench/RegistroQ19.h" // Q19::Campo

#include <QByteArrayList>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace Q19 {
enum class Gravedad { Error, Aviso };

// A line a finding's text cites ("ya en la línea 13"), kept beside the text so that a
// finding moved onto the lines of other files (Reubicar) can move the citation too.
struct Cita {
    QString fichero;     // the cited line's file, named as Hallazgo::fichero names files
    qsizetype linea = 0; // from 1; 0 when the text cites no line
    qsizetype desde = 0; // where the citation stands in the text, and its length
    qsizetype largo = 0;
};

// A citation as a text words it: "línea 13" in the finding's own file, "A.Q19:8" in another.
QString TextoCita(const QString &fichero, qsizetype linea, bool mismoFichero);

struct Hallazgo {
    QString fichero;     // as typed (q19) or as shown (window); may be empty
    qsizetype linea = 0; // physical line, from 1; 0 for the whole file
    QString tipo;        // record type of that line ("03"); empty when none
    Campo campo{0, 0};   // the field at fault; largo 0 when no single field
    Gravedad gravedad = Gravedad::Error;
    QString texto; // short Spanish text naming the value and what is wrong
    // The field as the record editor names it ("Cuenta deudor"); empty when the
    // finding is about the whole record or file.
    QString nombreCampo;
    Cita cita;
};

// One remittance as read: its name and its lines as Windows-1252 bytes, in file order
// (index i is physical line i + 1; blank lines included).
//
// A big file need not be held: with `recorrer` set, the check asks it for the lines
// one at a time (each view good during its call), once, and a second time only when
// a repeat rule has a suspicion to confirm; false when the file could not be read
// through. `lineas` is then left empty, and `previstas` says about how many lines to
// expect (for sizing tables once).
struct FuenteRemesa {
    FuenteRemesa() = default;
    FuenteRemesa(QString nombre, QByteArrayList todas) : fichero(std::move(nombre)), lineas(std::move(todas))
    {
    }

    QString fichero;
    QByteArrayList lineas;
    std::function<bool(const std::function<void(QByteArrayView)> &porLinea)> recorrer;
    qsizetype previstas = 0;
    // Besides recorrer, for a file read as it is checked: opens it and gives a reader of
    // its bytes (how many read, 0 at the end, -1 on an error); empty when it cannot be
    // opened. The check then reads straight into its own buffers.
    std::function<std::function<qint64(char *, qsizetype)>()> abrir;
};

// Where the check hands each finding as it is made, with its source's position and the
// part of the check that made it (0 when it runs as one): findings that tie on source,
// line and field go by part, then in the order each part made them. Parts may call at
// the same time.
using DestinoHallazgos = std::function<void(qsizetype fuente, qsizetype parte, Hallazgo &&h)>;

// Every finding over the sources: each source checked on its own, the repeated-debit-
// reference rule across all of them. `hoy` is today's date (a parameter, so tests are
// repeatable). Each goes to `destino` as soon as it is made, in no report order: the
// report's order is by source, then line, then field start, findings that tie there
// by part and in the order they came (ColaHallazgos keeps it in bounded memory).
void ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy, const DestinoHallazgos &destino);
// The same findings held, in the report's order.
QList<Hallazgo> ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy);

// "FICHERO:LÍNEA: error: TEXTO" / "FICHERO:LÍNEA: aviso: TEXTO"
QString TextoHallazgo(const Hallazgo &h);
qsizetype ContarErrores(const QList<Hallazgo> &hallazgos);
qsizetype ContarAvisos(const QList<Hallazgo> &hallazgos);

// "3 errores y 1 aviso"; "1 error y 0 avisos".
QString CuentaHallazgos(const QList<Hallazgo> &hallazgos);
QString CuentaHallazgos(qsizetype errores, qsizetype avisos);

// The closing line of a report: "3 errores y 1 aviso en 2 ficheros",
// "Sin errores ni avisos en 1 fichero".
QString ResumenHallazgos(const QList<Hallazgo> &hallazgos, qsizetype ficheros);
QString ResumenHallazgos(qsizetype errores, qsizetype avisos, qsizetype ficheros);

// The same findings with the errors first, each kind in line order (the window's grid).
QList<Hallazgo> ErroresPrimero(QList<Hallazgo> hallazgos);
} // namespace Q19
