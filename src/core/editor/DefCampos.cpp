/*
 * Turns lines of the settings file into field definitions, then uses them to cut a record into
 * texts and to lay edited texts back over it. ClaveRegistro gives the section that LeerDefRegistro
 * reads line by line through LeerDefinicion; ComponerRegistro later fits each text with
 * AjustarCampo before writing it. Nothing is kept between calls, and texts are matched to fields
 * by index, so both lists must share one order. Starts are 1-based in a definition and lose one
 * when they index a string.
 */
#include "DefCampos.h"

#include "sepa/SEPA.h"
#include "listing/TextoNumero.h"
#include "support/Cp1252.h"
#include "support/IniFiles.h"
#include "workbench/RegistroQ19.h"

#include <cmath>

namespace Editor {
namespace {
// A whole number written as a plain number (blanks around allowed, decimals
// rounded); nothing for any other text.
std::optional<qsizetype> LeerEntero(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > 1e9)
        return std::nullopt;
    return static_cast<qsizetype>(std::llround(v));
}

// Text over a field in place, never past the end of the record.
void EscribirTexto(QString &registro, qsizetype desde, qsizetype largo, const QString &texto)
{
    // A start beyond the end makes n zero or negative, and the loop then writes nothing.
    const qsizetype n = std::min({texto.size(), largo, registro.size() - desde});
    for (qsizetype i = 0; i < n; ++i)
        registro[desde + i] = texto[i];
}
} // namespace

QString ClaveRegistro(const QString &registro, int numeroCuaderno)
{
    const QString tipo = registro.left(2);
    if (tipo != u"03")
        return tipo;
    if (numeroCuaderno == 19)
        return tipo + registro.mid(7, 3);
    if (numeroCuaderno == 34)
        return tipo + registro.mid(10, 3);
    return tipo;
}

QStringList PartirDefinicion(const QString &linea)
{
    // Ten added separators give at least eleven pieces even for an empty line, so the resize only
    // ever cuts and every column index is valid.
    QStringList c = QString(linea + QStringLiteral(";;;;;;;;;;")).split(u';');
    c.resize(ColumnasDefinicion);
    return c;
}

Clase ClaseDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t == u"FECHA")
        return Clase::Fecha;
    if (t == u"EUROS")
        return Clase::Euros;
    if (t == u"IBAN")
        return Clase::Iban;
    if (t == u"NUMERO")
        return Clase::Numero;
    return Clase::Ninguna;
}

QString TextoDeClase(Clase clase)
{
    switch (clase) {
    case Clase::Fecha:
        return QStringLiteral("FECHA");
    case Clase::Euros:
        return QStringLiteral("EUROS");
    case Clase::Iban:
        return QStringLiteral("IBAN");
    case Clase::Numero:
        return QStringLiteral("NUMERO");
    case Clase::Ninguna:
        break;
    }
    return QString();
}

std::optional<DefCampo> LeerDefinicion(int numero, const QString &linea)
{
    const QStringList c = PartirDefinicion(linea);
    const auto largo = LeerEntero(c[1]);
    const auto inicio = LeerEntero(c[2]);
    // Length 0 passes: such a field reads as empty text and writes nothing back.
    if (!largo || !inicio || *largo < 0 || *inicio < 1)
        return std::nullopt;

    DefCampo d;
    d.numero = numero;
    d.linea = linea;
    d.etiqueta = c[0];
    d.textoLargo = c[1];
    d.textoInicio = c[2];
    d.largo = *largo;
    d.inicio = *inicio;
    d.editable = c[3].trimmed() != u"N";
    d.tipoDato = c[4].trimmed();
    d.ajuste = c[5].trimmed();
    d.opcional = c[6].trimmed() == u"OP";
    d.clase = ClaseDeTexto(c[7]);
    d.ayuda = c[9];
    return d;
}

DefRegistro LeerDefRegistro(const QString &fichero, const QString &clave)
{
    return LeerDefRegistro(QStringList{fichero}, clave);
}

DefRegistro LeerDefRegistro(const QStringList &fichero, const QString &clave)
{
    DefRegistro r;
    r.clave = clave;
    r.titulo = IniFiles::ReadINI(fichero, clave, QStringLiteral("Titulo"), QString());
    // The count is read as the user wrote it ("12 campos" is 12), whole part only.
    const qint64 campos =
        TextoNumero::LeerNumero(IniFiles::ReadINI(fichero, clave, QStringLiteral("Campos"), QString()))
            .Diezmilesimas() /
        10000;
    const qsizetype n = std::clamp<qsizetype>(campos, 0, MaxCampos);
    for (int i = 1; i <= n; ++i) {
        const QString linea = IniFiles::ReadINI(fichero, clave, QString::number(i), QString());
        // A line that is left out does not renumber the rest: without key 2, the field of key 3
        // sits at index 1 but keeps numero 3.
        if (auto d = LeerDefinicion(i, linea))
            r.campos.append(*d);
    }
    return r;
}

QString RegistroVisible(const QByteArray &linea)
{
    return Cp1252::Decodificar(Q19::A600(linea));
}

QString TextoCampo(const QString &registro, const DefCampo &def)
{
    const QString r = registro.leftJustified(Q19::LargoRegistro, u' ', true);
    return r.mid(def.inicio - 1, def.largo);
}

QString TagCampo(const DefCampo &def)
{
    QString tipo;
    if (def.tipoDato == u"A")
        tipo = QStringLiteral("M");
    else if (def.tipoDato == u"N")
        tipo = QStringLiteral("D");
    return QStringLiteral("L(%1) A(%2) T(%3)").arg(def.largo).arg(def.ajuste, tipo);
}

QString AjustarCampo(const QString &texto, const DefCampo &def)
{
    const qsizetype n = def.largo;
    // Padding by n before cutting to n serves short and long texts alike. With length 5, "42"
    // becomes "00042" under "C"; "1234567" keeps "12345" under "I" but "34567" under "D" and "C".
    if (def.ajuste == u"I")
        return QString(texto + QString(n, u' ')).left(n);
    if (def.ajuste == u"D")
        return QString(QString(n, u' ') + texto).right(n);
    if (def.ajuste == u"C")
        return QString(QString(n, u'0') + texto).right(n);
    return texto;
}

QByteArray ComponerRegistro(const QByteArray &original, const DefRegistro &def, const QStringList &textos)
{
    // A line over the record length is decoded whole, since A600 would cut off its tail.
    QString r = Cp1252::Decodificar(original.size() > Q19::LargoRegistro ? original : Q19::A600(original));
    // Fields beyond the texts given stay as loaded.
    const qsizetype n = std::min(def.campos.size(), textos.size());
    for (qsizetype i = 0; i < n; ++i) {
        const DefCampo &d = def.campos[i];
        // Where fields overlap, the later definition's text ends on top.
        EscribirTexto(r, d.inicio - 1, d.largo, AjustarCampo(textos[i], d));
    }
    // The reduction covers the whole record, not just the fields written above.
    return Cp1252::Codificar(SEPA::TextoSEPA(r));
}
} // namespace Editor
