#pragma once
// Dates of the tagged fields: today's date, the run's reference date and the
// completion of a partly typed date.
//
// The reference date supplies the month and year the user leaves out. It is set to
// today by the first completion of the run and kept from then on, so a session that
// goes past midnight keeps completing with the day it started on.
//
// Two-digit years follow one window: 00-29 are 2000-2029, 30-99 are 1930-1999.
#include <QDate>
#include <QString>
#include <optional>

// Today as "dd/mm/yyyy".
QString FechaHoy();

// The reference date; a null QDate until the first completion.
QDate FechaReferencia();
// Sets (or, with a null date, clears) the reference date. For tests and for a
// caller that wants a fixed base.
void PonerFechaReferencia(const QDate &fecha);

// The completed date as text, day first ("15/3/2024", "15/03/24"), or the empty text
// when the result is no valid date. Missing month and year come from the reference
// date, which this sets to today when still unset.
QString CompletarFecha(const QString &texto);

// Reads "d/m/y" with one- or two-digit day and month and a year of one to four
// digits (two-digit window above). Blanks around the parts are not accepted.
std::optional<QDate> LeerFechaNumerica(const QString &texto);

// The year a one- or two-digit year stands for.
int AnioCompleto(int anio);
