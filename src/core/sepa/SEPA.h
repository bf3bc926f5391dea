#pragma once
// Services on SEPA values: the IBAN as people write it, the check of its two control
// digits (ISO 7064 MOD 97-10), and the reduction of a text to the characters SEPA
// files accept. Plain text in, plain text out; no state.
#include <QString>
#include <QStringView>

namespace SEPA {
// The characters a SEPA text field may hold.
inline constexpr auto CaracteresSEPA =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?:().,'+ ";

// Groups of four separated by single blanks; with sinPrefijo false, "IBAN " in front.
// An empty or all-blank iban gives the empty text.
QString IbanTexto(const QString &iban, bool sinPrefijo);

// True when the check digits are right. Letters count only in capitals.
bool IbanValido(const QString &iban);

// The digits that stand for one character in the check: a digit itself, a capital
// letter 10 to 35, anything else "9".
QString IbanDigitos(QChar caracter);

// Remainder (0 to 96) of the decimal number a digit text of any length writes.
int Modulo97(QStringView cifras);

// Character by character: a Latin letter outside the SEPA set becomes its base
// letter (á à â ä → a, É → E, ñ → n, ç → c, ß → s, æ → a); any other character
// outside the set becomes "0". The length does not change.
QString TextoSEPA(const QString &texto);

// A name, address or concept as a SEPA message carries it: a Latin letter outside
// the set becomes its base letter, "&" becomes "Y", any other character outside the
// set a blank; never a digit, so no text reads as a different number. The length
// does not change.
QString TextoReducido(const QString &texto);

// The plain letter a Latin letter is written on; any other character as it is.
QChar LetraBase(QChar letra);
} // namespace SEPA
