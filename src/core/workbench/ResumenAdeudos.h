#pragma once
// The count and total a clerk keeps in view under the remittance: how many debits and
// what they add up to, per collection date when there are several, and, while a
// filter is on, how many of them are shown ("3 de 50 adeudos").
//
// The whole remittance is counted once per change; a filter's rows are then counted
// by themselves, so a character typed into the filter costs what it shows, not a
// walk of every line.
#include <QByteArrayList>
#include <QString>
#include <vector>

namespace Q19 {
struct CuentaAdeudos {
    qsizetype adeudos = 0;
    qint64 importe = 0; // cents
};

struct ResumenAdeudos {
    CuentaAdeudos todos;
    CuentaAdeudos vistos; // those of a filter's rows
    bool filtrado = false;
    struct PorFecha {
        QByteArray fecha; // YYYYMMDD of the debits' creditor header
        CuentaAdeudos todos, vistos;
    };
    std::vector<PorFecha> fechas; // in the order they first appear
    struct Cabecera {
        qsizetype linea; // of a 02
        size_t fecha;    // its entry in fechas
    };
    std::vector<Cabecera> cabeceras;
};

// Debits are the counted ones of the totals; each takes the collection date of the
// 02 above it.
ResumenAdeudos ResumirAdeudos(const QByteArrayList &lineas);
// The shown ones among them: `filas`, sorted line numbers, are the lines a filter
// shows; nullptr: no filter.
void ResumirVistos(ResumenAdeudos &r, const QByteArrayList &lineas, const std::vector<qsizetype> *filas);
// Both at once.
ResumenAdeudos ResumirAdeudos(const QByteArrayList &lineas, const std::vector<qsizetype> *filas);

// "50 adeudos · 57.440,72 €", with the filter "3 de 50 adeudos · 135,00 €".
QString TextoResumen(const ResumenAdeudos &r);
// "15/01/2027: 47 · 55.020,10 €" for each date, only when there are several; with a
// filter, of the shown debits.
QStringList TextosPorFecha(const ResumenAdeudos &r);
// What was written, for the line that says so: "Guardado /home/ana/junta.Q19:
// 9 adeudos, 433,00 €". que: "Guardado", "Listado guardado"…; fichero as shown.
QString TextoEscrito(const QString &que, const QString &fichero, const CuentaAdeudos &c);
} // namespace Q19
