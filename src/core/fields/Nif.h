#pragma once
// Two conversions of typed codes, both changing their text in place:
// LetraNif completes a tax number typed as digits and "?" with its control letter;
// ExpandirCodigo widens a short eight-digit code where "." (or ",") stands for the
// run of zeros that fills it.
#include <QString>

// "12345678?" becomes "12345678Z". A text that does not end in "?", or ends in "(?",
// stays as it is; without a positive number only the "?" goes.
void LetraNif(QString &texto);

// "430.15" and "43015" become "43000015", "57215" becomes "57200015", "7" becomes
// "70000000". A code that cannot fit in eight characters (more than eight without a
// separator, or the separator after the ninth) is left unchanged.
void ExpandirCodigo(QString &texto);
