#pragma once
// The Cuaderno 19.14 record layout, written once: start (1-based) and length of every
// field the program reads or writes, and the small record helpers every part shares.
#include <QString>
#include <QStringView>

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

// Text of a field; shorter when the record ends inside it.
inline QString Leer(const QString &registro, Campo c) { return registro.mid(c.inicio - 1, c.largo); }
inline QStringView Ver(const QString &registro, Campo c)
{
    return QStringView(registro).mid(c.inicio - 1, c.largo);
}
inline QStringView TipoDe(const QString &registro) { return QStringView(registro).left(2); }

// Writes text over a field in place: at most the field's length, never past the end
// of the record, so the record's length never changes. Empty text changes nothing.
inline void Escribir(QString &registro, Campo c, QStringView texto)
{
    const qsizetype desde = c.inicio - 1;
    qsizetype n = std::min(texto.size(), c.largo);
    n = std::min(n, registro.size() - desde);
    for (qsizetype i = 0; i < n; ++i)
        registro[desde + i] = texto[i];
}

// The last w characters of w zeros followed by the digits of n.
QString Ceros(qint64 n, qsizetype w);

// Whether the record holds these characters from a 0-based position. Compared one
// by one: the tests run on every line of a 100,000-line list after each change.
inline bool Tiene(const QString &r, qsizetype desde, const char *texto)
{
    for (qsizetype i = 0; texto[i]; ++i)
        if (desde + i >= r.size() || r[desde + i] != QLatin1Char(texto[i]))
            return false;
    return true;
}
inline bool EsTipo(const QString &r, const char *tipo) { return Tiene(r, 0, tipo); }

// The three tests of a debit record.
inline bool EsTipo03(const QString &r) { return EsTipo(r, "03"); }
inline bool EsAdeudoContable(const QString &r) // counted in the totals' sums
{
    return EsTipo03(r) && Tiene(r, 7, "003");
}
// Insertion and listing look at characters 7-9 ("300"); the data code must also be
// "003", or a "004" record (whose 7-9 read "300" too) would be listed and copied
// while the totals leave it out, and the listing's total would not match the file's.
inline bool EsAdeudoListable(const QString &r)
{
    return EsTipo03(r) && Tiene(r, 6, "3003");
}

// Characters 7-8 "/" 5-6 "/" 1-4 of a YYYYMMDD text, unchecked.
QString FechaDMA(const QString &aaaammdd);

// The record made exactly 600 characters long: padded with blanks or cut.
QString A600(const QString &registro);
} // namespace Q19
