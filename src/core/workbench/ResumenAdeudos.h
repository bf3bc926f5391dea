#pragma once
// The count and total a clerk keeps in view under the remittance: how many debits and
// what they add up to, per collection date when there are several, and, while a
// filter is on, how many of them are shown ("3 de 50 adeudos").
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
    CuentaAdeudos vistos; // those of `filas` when a filter gave them
    bool filtrado = false;
    struct PorFecha {
        QByteArray fecha; // YYYYMMDD of the debit's creditor header
        CuentaAdeudos cuenta;
    };
    std::vector<PorFecha> fechas; // in the order they first appear
};

// Debits are the counted ones of the totals; each takes the collection date of the
// 02 above it. `filas`, sorted line numbers, are the lines a filter shows: the
// per-date counts are then of those.
ResumenAdeudos ResumirAdeudos(const QByteArrayList &lineas, const std::vector<qsizetype> *filas = nullptr);

// "50 adeudos · 57.440,72 €", with the filter "3 de 50 adeudos · 135,00 €".
QString TextoResumen(const ResumenAdeudos &r);
// "15/01/2027: 47 · 55.020,10 €" for each date, only when there are several.
QStringList TextosPorFecha(const ResumenAdeudos &r);
} // namespace Q19
