#pragma once
// Windows-1252, the code page of remittance and settings files, with one character
// per byte. The five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D) map to
// the C1 control of the same value, so that every one of the 256 bytes survives a
// read and a write unchanged.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Cp1252 {
QString Decodificar(QByteArrayView bytes);
// A character outside the code page is written as "?".
QByteArray Codificar(QStringView texto);
// The same into a buffer of at least texto.size() bytes.
void CodificarEn(QStringView texto, char *destino);
QChar Caracter(unsigned char byte);
} // namespace Cp1252
