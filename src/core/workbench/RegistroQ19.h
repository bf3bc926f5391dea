#pragma once
// The Cuaderno 19.14 record layout, written once: start (1-based) and length of every
// field the program reads or writes, and the small record helpers every part shares.
#include "support/Cp1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>

namespace Q19 {
struct Campo {
    qsizetype inicio; // 1-based, as the layout tables count
    qsizetype largo;
};

inline constexpr qsizetype LargoRegistro = 600;
inline constexpr auto MarcaEdicion = "19143";

inline constexpr Campo Tipo{1, 2};
inline constexpr Campo Edicion{3, 5};
inline constexpr Campo CodigoDato{8, 3};

// "01" presenter header
namespace R01 {
inline constexpr Campo IdPresentador{11, 35};
inline constexpr Campo NombrePresentador{46, 70};
inline constexpr Campo FechaCreacion{116, 8};
inline constexpr Campo IdFichero{124, 35};
inline constexpr Campo Entidad{159, 4};
inline constexpr Campo Oficina{163, 4};
} // namespace R01

// "02" creditor header
namespace R02 {
inline constexpr Campo IdAcreedor{11, 35};
inline constexpr Campo FechaCobro{46, 8};
inline constexpr Campo NombreAcreedor{54, 70};
inline constexpr Campo Direccion1{124, 50};
inline constexpr Campo Direccion2{174, 50};
inline constexpr Campo Direccion3{224, 40};
inline constexpr Campo Pais{264, 2};
inline constexpr Campo CuentaAcreedor{266, 34};
} // namespace R02

// "03" individual debit
namespace R03 {
inline constexpr Campo Referencia{11, 35};
inline constexpr Campo RefMandato{46, 35};
inline constexpr Campo TipoSecuencia{81, 4};
inline constexpr Campo Categoria{85, 4};
inline constexpr Campo Importe{89, 11};
inline constexpr Campo FechaFirma{100, 8};
inline constexpr Campo Bic{108, 11};
inline constexpr Campo NombreDeudor{119, 70};
inline constexpr Campo Direccion1{189, 50};
inline constexpr Campo Direccion2{239, 50};
inline constexpr Campo Direccion3{289, 40};
inline constexpr Campo Pais{329, 2};
inline constexpr Campo TipoId{331, 1};
inline constexpr Campo IdDeudor{332, 36};
inline constexpr Campo IdDeudor2{368, 35};
inline constexpr Campo TipoCuenta{403, 1};
inline constexpr Campo CuentaDeudor{404, 34};
inline constexpr Campo Proposito{438, 4};
inline constexpr Campo Concepto{442, 140};
inline constexpr Campo Libre{582, 19};
} // namespace R03

// "04" total per creditor and collection date
namespace R04 {
inline constexpr Campo IdAcreedor{3, 35};
inline constexpr Campo FechaCobro{38, 8};
inline constexpr Campo Importe{46, 17};
inline constexpr Campo Adeudos{63, 8};
inline constexpr Campo Registros{71, 10};
} // namespace R04

// "05" total per creditor
namespace R05 {
inline constexpr Campo IdAcreedor{3, 35};
inline constexpr Campo Importe{38, 17};
inline constexpr Campo Adeudos{55, 8};
inline constexpr Campo Registros{63, 10};
} // namespace R05

// "99" general total
namespace R99 {
inline constexpr Campo Importe{3, 17};
inline constexpr Campo Adeudos{20, 8};
inline constexpr Campo Registros{28, 10};
} // namespace R99

// A record is held as its Windows-1252 bytes, one byte a character, without line end.

// Bytes of a field; shorter when the record ends inside it.
inline QByteArrayView Ver(const QByteArray &registro, Campo c)
{
    const qsizetype desde = std::clamp<qsizetype>(c.inicio - 1, 0, registro.size());
    return QByteArrayView(registro).sliced(desde, std::min(c.largo, registro.size() - desde));
}
// The same decoded, for showing a field or comparing it as text.
inline QString Leer(const QByteArray &registro, Campo c)
{
    return Cp1252::Decodificar(Ver(registro, c));
}
inline QByteArrayView TipoDe(const QByteArray &registro)
{
    return QByteArrayView(registro).first(std::min<qsizetype>(2, registro.size()));
}

// Writes bytes over a field in place: at most the field's length, never past the end
// of the record, so the record's length never changes. Empty bytes change nothing.
inline void Escribir(QByteArray &registro, Campo c, QByteArrayView bytes)
{
    const qsizetype desde = c.inicio - 1;
    qsizetype n = std::min(bytes.size(), c.largo);
    n = std::min(n, registro.size() - desde);
    if (n > 0)
        std::memcpy(registro.data() + desde, bytes.data(), size_t(n));
}
// The same for text, encoded to Windows-1252 ("?" for what the code page lacks).
inline void Escribir(QByteArray &registro, Campo c, QStringView texto)
{
    Escribir(registro, c, QByteArrayView(Cp1252::Codificar(texto.left(c.largo))));
}

// The last w digits of w zeros followed by the digits of n.
QByteArray Ceros(qint64 n, qsizetype w);

// Whether the record holds these characters from a 0-based position. Compared one
// by one: the tests run on every line of a 100,000-line list after each change.
inline bool Tiene(const QByteArray &r, qsizetype desde, const char *texto)
{
    for (qsizetype i = 0; texto[i]; ++i)
        if (desde + i >= r.size() || r[desde + i] != texto[i])
            return false;
    return true;
}
inline bool EsTipo(const QByteArray &r, const char *tipo)
{
    return Tiene(r, 0, tipo);
}

// The three tests of a debit record.
inline bool EsTipo03(const QByteArray &r)
{
    return EsTipo(r, "03");
}
inline bool EsAdeudoContable(const QByteArray &r) // counted in the totals' sums
{
    return EsTipo03(r) && Tiene(r, 7, "003");
}
// Insertion and listing look at characters 7-9 ("300"); the data code must also be
// "003", or a "004" record (whose 7-9 read "300" too) would be listed and copied
// while the totals leave it out, and the listing's total would not match the file's.
inline bool EsAdeudoListable(const QByteArray &r)
{
    return EsTipo03(r) && Tiene(r, 6, "3003");
}

// Characters 7-8 "/" 5-6 "/" 1-4 of a YYYYMMDD text, unchecked.
QString FechaDMA(const QString &aaaammdd);

// The record made exactly 600 bytes long: padded with blanks or cut.
QByteArray A600(const QByteArray &registro);
} // namespace Q19
