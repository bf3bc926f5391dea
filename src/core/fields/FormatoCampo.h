#pragma once
// The two forms of a tagged field's value, chosen by the tag's type letter:
//
//   type  edit form (while typing)          display form (field without focus)
//   N n   1234.5 (point, no grouping)       1.234,50 (D decimals, Spanish notation)
//   C     430.15                             43000015 (short code expanded)
//   D     42                                 00042 / "   42" / "42   " by A and L
//   F     15/03/2024                         15 mar 2024
//   f     15/03/2024                         15 marzo
//   H     9:5                                09:05
//   X     12345678?                          12345678Z
//   I     ES9121000418450200051332           ES91 2100 0418 4502 0005 1332
//   M and any other letter: the value unchanged.
//
// Dates are completed from the run's reference date (Fechas.h); a value that gives
// no valid date displays as the empty text.
#include <QString>

// Display form of `valor` for a field tagged `tag`.
QString FormatearCampo(const QString &valor, const QString &tag);

// Edit form of `valor` (normally a display form) for a field tagged `tag`. A number
// or date that cannot be read comes back unchanged, so an edit form passed in by
// mistake survives ("1234.50" is not taken for 123.450 grouped).
QString DesformatearCampo(const QString &valor, const QString &tag);
