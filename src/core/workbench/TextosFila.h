#pragma once
// What the table of the remittance shows of one record: a row per line, the columns a
// clerk reads (kind, reference, name, IBAN, amount, date, sequence, mandate, concept)
// cut out of the record by the field constants and written in the regional forms.
// The window's table model asks here for each visible cell and keeps no copy.
#include "Estructura.h"

#include <QByteArray>
#include <QString>

namespace Q19 {
enum class Columna {
    Linea,
    Tipo,
    Referencia,
    Nombre,
    Iban,
    Importe,
    Fecha,
    Secuencia,
    Mandato,
    Concepto,
    Registro // the whole 600-character line, for the record view
};
inline constexpr int NumeroColumnas = int(Columna::Registro) + 1;

QString TituloColumna(Columna c);
// The kind of a row is the place of its line in the shape of a remittance:
// "Presentador", "Acreedor", "Adeudo", "Total fecha", "Total acreedor", "Total general";
// a record of another type shows its type code.
QString TextoClase(ClaseLinea clase, const QByteArray &registro);
inline bool EsCabeceraOTotal(ClaseLinea c)
{
    return c != ClaseLinea::Adeudo && c != ClaseLinea::Desconocida;
}
// Columns whose texts are numbers, aligned on the right.
inline bool EsColumnaNumerica(Columna c)
{
    return c == Columna::Linea || c == Columna::Importe;
}

// The text of one cell; fila is the 0-based line number.
QString TextoFila(const QByteArray &registro, qsizetype fila, Columna c);

// Cents as the clerk reads them: "1.234,56".
QString TextoCentimos(qint64 centimos);
// A YYYYMMDD field as dd/mm/aaaa; a field that is no date comes back trimmed.
QString TextoFecha(QByteArrayView aaaammdd);
} // namespace Q19
