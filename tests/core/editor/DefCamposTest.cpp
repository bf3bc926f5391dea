// Field definitions of the record editor: keys, definition lines, cutting and the
// rebuild of a record, and the definitions the program ships in Mervo.INI.
#include "Registros.h"
#include "editor/DefCampos.h"
#include "support/Cp1252.h"
#include "support/IniFiles.h"
#include "workbench/RegistroQ19.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Editor;

namespace {
// The rebuild on a record held as text, as the tests write their records.
QString Componer(const QString &original, const DefRegistro &def, const QStringList &textos)
{
    // The rebuild works on Cp1252 bytes. That set uses one byte per character, so a position in
    // the text is the same position in the record.
    return Cp1252::Decodificar(ComponerRegistro(Cp1252::Codificar(original), def, textos));
}

// A 600-character record whose character at position p (1-based) is a letter
// cycling through A..Z, so that any shift or loss shows.
QString RegistroMarcado(const QString &tipo)
{
    QString r(600, u' ');
    // Position 1 gets A, position 11 gets K and position 27 starts again at A. The type goes in
    // after the loop, which would otherwise overwrite it.
    for (int i = 0; i < 600; ++i)
        r[i] = QChar(u'A' + i % 26);
    Fixtura::EscribirTexto(r, Q19::Tipo, tipo);
    return r;
}

// An INI file that lives as long as the object: the folder is deleted with it, so a test must keep
// the object in a variable while it reads from ruta.
class AjustesTemporales {
public:
    explicit AjustesTemporales(const QString &texto)
    {
        ruta = dir.filePath(QStringLiteral("Mervo.INI"));
        // Local to the constructor, so the file is closed and complete before anyone reads it.
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.write(Cp1252::Codificar(texto));
    }
    QTemporaryDir dir;
    QString ruta;
};

// Reads a line that the test expects to be good, always as number 1. A refused line marks the test
// as failed but still yields a default field, so the remaining checks run without touching an
// empty optional.
DefCampo Def(const QString &linea)
{
    auto d = LeerDefinicion(1, linea);
    EXPECT_TRUE(d.has_value()) << linea.toStdString();
    return d.value_or(DefCampo{});
}
} // namespace

TEST(ClaveRegistro, TipoYSubclavePorCuaderno)
{
    // One record carries two candidate subkeys, 003 as its data code and XYZ at 11-13, so the key
    // shows which one each cuaderno picks: 03003 for 19, 03XYZ for 34, and the bare type for 16.
    QString r03 = RegistroMarcado(QStringLiteral("03"));
    Fixtura::EscribirTexto(r03, Q19::Edicion, u"19143");
    Fixtura::EscribirTexto(r03, Q19::CodigoDato, u"003");
    Fixtura::EscribirTexto(r03, {11, 3}, u"XYZ");
    // Has a data code as well, yet its key stays 01: a subkey is not added to this type.
    QString r01 = RegistroMarcado(QStringLiteral("01"));
    Fixtura::EscribirTexto(r01, Q19::CodigoDato, u"001");
    const struct {
        QString registro;
        int cuaderno;
        QString clave;
    } casos[] = {
        {r03, 19, QStringLiteral("03003")},
        {r03, 34, QStringLiteral("03XYZ")},
        {r03, 16, QStringLiteral("03")},
        {r01, 19, QStringLiteral("01")},
        {r01, 34, QStringLiteral("01")},
        {QStringLiteral("03191"), 19, QStringLiteral("03")}, // cut before the data code
        {QStringLiteral("99"), 19, QStringLiteral("99")},
        {QString(), 19, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ClaveRegistro(c.registro, c.cuaderno), c.clave)
            << c.registro.left(13).toStdString() << " / " << c.cuaderno;
}

TEST(LeerDefinicion, CampoDeImporteEditable)
{
    // The length comes before the start in a definition: 11 characters from position 20, that is
    // 20 to 30.
    const DefCampo d = Def(QStringLiteral("Total;11;20;S;N;C;;EUROS"));
    EXPECT_EQ(d.etiqueta, u"Total");
    EXPECT_EQ(d.largo, 11);
    EXPECT_EQ(d.inicio, 20);
    EXPECT_TRUE(d.editable);
    EXPECT_FALSE(d.opcional);
    EXPECT_EQ(d.clase, Clase::Euros);
    // The T part follows the data type column: N gives D here, A gives M in the next test, and an
    // unknown letter leaves it empty.
    EXPECT_EQ(TagCampo(d), u"L(11) A(C) T(D)");
    EXPECT_EQ(d.ayuda, QString()); // fewer than ten columns: the rest is empty
}

TEST(LeerDefinicion, CampoLibreBloqueadoSinValorLegible)
{
    const DefCampo d = Def(QStringLiteral("Libre;50;551;N;A;I"));
    EXPECT_FALSE(d.editable);
    EXPECT_EQ(d.clase, Clase::Ninguna);
    EXPECT_EQ(TagCampo(d), u"L(50) A(I) T(M)");
    // Start and length are also kept as the text of their columns, beside the numbers.
    EXPECT_EQ(d.textoInicio, u"551");
    EXPECT_EQ(d.textoLargo, u"50");
}

TEST(LeerDefinicion, ColumnasSobrantesYAyuda)
{
    // Twelve columns: the help is the tenth, and what follows its semicolon is dropped rather than
    // joined to it.
    const DefCampo d = Def(QStringLiteral("Cuenta;34;404;S;A;I;OP;IBAN;x;Ayuda de la cuenta;más;y más"));
    EXPECT_TRUE(d.opcional);
    EXPECT_EQ(d.clase, Clase::Iban);
    EXPECT_EQ(d.ayuda, u"Ayuda de la cuenta");
    // Short and even empty lines are filled up to the full number of columns, so a reader can
    // index any column without checking the size first.
    EXPECT_EQ(PartirDefinicion(QStringLiteral("a;b")).size(), ColumnasDefinicion);
    EXPECT_EQ(PartirDefinicion(QString()).size(), ColumnasDefinicion);
}

TEST(LeerDefinicion, LineasIlegiblesSeSaltan)
{
    // Length and start must both be present and numeric. Positions count from 1, so a start of 0
    // is refused like a negative one.
    const char *malas[] = {"Campo;abc;1", "Campo;5;cero", "Campo;5;0", "Campo;5;-3",   "Campo;;1",
                           "Campo;5;",    "Campo;-1;1",   "",          "Solo etiqueta"};
    for (const char *m : malas)
        EXPECT_FALSE(LeerDefinicion(1, QString::fromLatin1(m)).has_value()) << m;
    // decimals are rounded, blanks around the numbers are allowed
    const auto d = LeerDefinicion(1, QStringLiteral("Campo; 4.4 ; 7.6 ;S;A;I"));
    // Stops the test before the optional is dereferenced.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->largo, 4);
    EXPECT_EQ(d->inicio, 8);
}

// Value types match by exact spelling: lower case or an accent gives none. The line itself is
// still accepted, since Def would fail the test on a refused one.
TEST(LeerDefinicion, TipoDeValorDesconocidoCuentaComoNinguno)
{
    const struct {
        const char *columna;
        Clase clase;
    } casos[] = {{"FECHA", Clase::Fecha},   {"EUROS", Clase::Euros},   {"IBAN", Clase::Iban},
                 {"NUMERO", Clase::Numero}, {"", Clase::Ninguna},      {"fecha", Clase::Ninguna},
                 {"HORA", Clase::Ninguna},  {"NÚMERO", Clase::Ninguna}};
    for (const auto &c : casos) {
        // Decoded as UTF-8 because one of the names has an accented letter, which Latin-1 would
        // turn into two characters.
        const QString linea = QStringLiteral("X;4;1;S;N;C;;%1;;").arg(QString::fromUtf8(c.columna));
        EXPECT_EQ(Def(linea).clase, c.clase) << c.columna;
    }
}

TEST(TagCampo, ClaseDesconocidaDaTextoLibreDeSuLongitud)
{
    EXPECT_EQ(TagCampo(Def(QStringLiteral("X;8;1;S;Z;C"))), u"L(8) A(C) T()");
}

TEST(AjustarCampo, ReglasDeAlineacion)
{
    const struct {
        const char *ajuste;
        qsizetype largo;
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"C", 8, "1234", "00001234"}, {"C", 4, "123456", "3456"}, {"D", 6, "ab", "    ab"},
        {"D", 3, "abcdef", "def"},    {"I", 6, "ab", "ab    "},   {"I", 3, "abcdef", "abc"},
        {"I", 4, "", "    "},         {"X", 4, "ab", "ab"}, // neither padded nor cut
        {"", 4, "abcdef", "abcdef"},
    };
    for (const auto &c : casos) {
        // Built by hand with just the length and the alignment, the two values these cases vary.
        DefCampo d;
        d.largo = c.largo;
        d.ajuste = QString::fromLatin1(c.ajuste);
        EXPECT_EQ(AjustarCampo(QString::fromLatin1(c.texto), d), QString::fromLatin1(c.esperado))
            << c.ajuste << " " << c.largo << " '" << c.texto << "'";
    }
}

namespace {
// Two fields that cover 1-10, then 11-600 left to the record.
DefRegistro DosCampos()
{
    // The texts passed to the rebuild go in the order of these fields: the first covers 1-2 and is
    // filled with zeros, the second covers 3-10 and is filled with blanks on the right.
    DefRegistro r;
    r.clave = QStringLiteral("03003");
    r.campos = {Def(QStringLiteral("Tipo;2;1;N;N;C")), Def(QStringLiteral("Texto;8;3;S;A;I"))};
    return r;
}
} // namespace

TEST(ComponerRegistro, CamposEnSuSitioYRestoIntacto)
{
    const QString original = RegistroMarcado(QStringLiteral("03"));
    // The digit 3 comes out as 03 through the C alignment, and HOLA gets four blanks to fill its
    // eight places.
    const QString nuevo = Componer(original, DosCampos(), {QStringLiteral("3"), QStringLiteral("HOLA")});
    ASSERT_EQ(nuevo.size(), 600);
    EXPECT_EQ(nuevo.left(10), u"03HOLA    ");
    EXPECT_EQ(nuevo.mid(10), original.mid(10)); // not covered by any definition
}

TEST(ComponerRegistro, LineaCortaYLineaLarga)
{
    const DefRegistro def = DosCampos();
    // Sixteen characters: the text field replaces ABCDEFGH at 3-10, IJKLMN at 11-16 survives, and
    // 584 blanks complete the 600.
    const QString corta = QStringLiteral("03ABCDEFGHIJKLMN");
    const QString r1 = Componer(corta, def, {QStringLiteral("03"), QStringLiteral("X")});
    EXPECT_EQ(r1.size(), 600);
    EXPECT_EQ(r1.left(16), u"03X       IJKLMN");
    EXPECT_EQ(r1.mid(16), QString(584, u' '));

    // 604 characters: the four past the record length must come back at the end.
    const QString larga = RegistroMarcado(QStringLiteral("03")) + QStringLiteral("COLA");
    const QString r2 = Componer(larga, def, {QStringLiteral("03"), QStringLiteral("X")});
    EXPECT_EQ(r2.size(), larga.size()); // nothing past 600 is lost either
    EXPECT_TRUE(r2.endsWith(u"COLA"));
}

TEST(ComponerRegistro, CampoSinAlineacionNoTocaSusVecinos)
{
    DefRegistro def;
    // Adjacent fields, at 3-6 and 7-10, so one character too many in the first would damage the
    // second.
    def.campos = {Def(QStringLiteral("Raro;4;3;S;N;X")), Def(QStringLiteral("Otro;4;7;S;A;I"))};
    const QString original = RegistroMarcado(QStringLiteral("03"));
    // the digits field with an unknown alignment shows an empty text when left
    const QString r = Componer(original, def, {QString(), QStringLiteral("ABCD")});
    EXPECT_EQ(r.size(), 600);
    EXPECT_EQ(r.mid(2, 4), original.mid(2, 4));
    EXPECT_EQ(r.mid(6, 4), u"ABCD");
    // Nor does it cut a long text, so the rebuild itself has to stop at the field's length: 1234
    // goes in, 56 is dropped and ABCD keeps its place.
    const QString largo = Componer(original, def, {QStringLiteral("123456"), QStringLiteral("ABCD")});
    EXPECT_EQ(largo.mid(2, 8), u"1234ABCD");
}

TEST(ComponerRegistro, TodoElRegistroPasaAlJuegoSEPA)
{
    QString original = RegistroMarcado(QStringLiteral("03"));
    // Positions 300-309, far from the two defined fields, which end at 10. In the zero-based text
    // of the result they start at index 299.
    Fixtura::EscribirTexto(original, {300, 10}, u"CAÑA JOSÉ ");
    const QString r = Componer(original, DosCampos(), {QStringLiteral("03"), QStringLiteral("MUÑOZ Á")});
    EXPECT_EQ(r.mid(2, 8), u"MUNOZ A ");
    EXPECT_EQ(r.mid(299, 10), u"CANA JOSE "); // also outside the edited fields
    // Each accented letter is replaced by exactly one plain letter, so no later position moves.
    EXPECT_EQ(r.size(), 600);
}

TEST(LeerDefRegistro, SeccionesDelFichero)
{
    QString texto = QStringLiteral("[03003]\nTitulo=Adeudo\nCampos=3\n1=Tipo;2;1;N;N;C\n2=Malo;x;3\n"
                                   "3=Resto;598;3;S;A;I;;;;Resto del registro\n[Grande]\nCampos=30\n");
    for (int i = 1; i <= 30; ++i)
        texto += QStringLiteral("%1=C%1;1;%1;S;A;I\n").arg(i);
    texto += QStringLiteral("[Partes]\nCampos=2.9\n1=A;1;1\n2=B;1;2\n3=C;1;3\n"
                            "[Palabras]\nCampos= 2 campos\n1=A;1;1\n2=B;1;2\n3=C;1;3\n");
    // Must stay in scope to the end of the test, as each reading below opens the file again.
    const AjustesTemporales ini(texto);

    const DefRegistro r = LeerDefRegistro(ini.ruta, QStringLiteral("03003"));
    EXPECT_EQ(r.titulo, u"Adeudo");
    ASSERT_EQ(r.campos.size(), 2);
    EXPECT_EQ(r.campos[0].numero, 1);
    EXPECT_EQ(r.campos[1].numero, 3); // the row of a skipped line stays empty
    EXPECT_EQ(r.campos[1].ayuda, u"Resto del registro");
    EXPECT_TRUE(r.Editable());

    const DefRegistro g = LeerDefRegistro(ini.ruta, QStringLiteral("Grande"));
    // All 30 lines are readable, so the limit alone cuts the list. The last label, C23, shows that
    // the first ones are kept.
    ASSERT_EQ(g.campos.size(), MaxCampos);
    EXPECT_EQ(g.campos.back().etiqueta, u"C23");

    // "Campos" counts its whole part, read like any number the user writes.
    EXPECT_EQ(LeerDefRegistro(ini.ruta, QStringLiteral("Partes")).campos.size(), 2);
    // The number is taken from the front, past the blank, and the word after it is ignored.
    EXPECT_EQ(LeerDefRegistro(ini.ruta, QStringLiteral("Palabras")).campos.size(), 2);

    // A section that is not in the file gives an empty definition that cannot be edited, not an
    // error.
    const DefRegistro falta = LeerDefRegistro(ini.ruta, QStringLiteral("04"));
    EXPECT_TRUE(falta.titulo.isEmpty());
    EXPECT_FALSE(falta.Editable());
}

// The definitions shipped beside the program must describe the record layouts.
class DefinicionesServidas : public ::testing::Test {
protected:
    // Read straight from the source tree, through a path set at build time, so the checks apply to
    // the shipped file itself and not to a copy.
    const QString ini = QStringLiteral(UNIRQ19_SOURCE_DIR "/examples/Mervo.INI");

    DefRegistro Leer(const char *clave) { return LeerDefRegistro(ini, QString::fromLatin1(clave)); }
    // Finds the field with exactly this start and length; one that merely overlaps does not count.
    // The pointer goes into r.campos, so the definition must be held in a variable for as long as
    // the result is used. Null when there is no match.
    static const DefCampo *Cubre(const DefRegistro &r, Q19::Campo c)
    {
        for (const DefCampo &d : r.campos)
            if (d.inicio == c.inicio && d.largo == c.largo)
                return &d;
        return nullptr;
    }
};

TEST_F(DefinicionesServidas, CadaSeccionCubreDel1Al600)
{
    for (const char *clave : {"01", "02", "03003", "04", "05", "99"}) {
        SCOPED_TRACE(clave);
        const DefRegistro r = Leer(clave);
        EXPECT_FALSE(r.titulo.isEmpty());
        const int declarados =
            IniFiles::ReadINI(ini, QString::fromLatin1(clave), QStringLiteral("Campos"), QString()).toInt();
        // A skipped line, or a declared count above the limit, would leave fewer fields than
        // declared.
        EXPECT_EQ(r.campos.size(), declarados); // no line skipped
        EXPECT_LE(r.campos.size(), MaxCampos);
        // The position the next field must start at. After a field of 2 at position 1 it is 3, so
        // a gap and an overlap both show up as a different start.
        qsizetype siguiente = 1;
        for (const DefCampo &d : r.campos) {
            SCOPED_TRACE(d.linea.toStdString());
            EXPECT_EQ(d.inicio, siguiente);
            EXPECT_GT(d.largo, 0);
            siguiente = d.inicio + d.largo;
            EXPECT_FALSE(d.etiqueta.isEmpty());
            EXPECT_FALSE(d.ayuda.isEmpty());
            // a ";" in the help text would cut it at the tenth column
            EXPECT_LE(d.linea.count(u';'), ColumnasDefinicion - 1);
            EXPECT_TRUE(d.tipoDato == u"A" || d.tipoDato == u"N");
            EXPECT_TRUE(d.ajuste == u"I" || d.ajuste == u"C");
            // Dates, amounts and counts need a digits field. An IBAN is exempt because it contains
            // letters.
            EXPECT_TRUE(d.clase == Clase::Ninguna || d.tipoDato == u"N" || d.clase == Clase::Iban);
        }
        // One past the last position: the fields together end exactly at 600.
        EXPECT_EQ(siguiente, 601);
    }
}

TEST_F(DefinicionesServidas, TiposYCamposDeLosTotales)
{
    // Totals and counts of the 04, 05 and 99 records are locked, as is the collection date of 04,
    // while the creditor identifier of 04 stays editable. The data of the 01, 02 and 03 records
    // here is editable, except the free area.
    const struct {
        const char *clave;
        Q19::Campo campo;
        Clase clase;
        bool editable;
    } casos[] = {
        {"01", Q19::R01::FechaCreacion, Clase::Fecha, true},
        {"02", Q19::R02::FechaCobro, Clase::Fecha, true},
        {"02", Q19::R02::CuentaAcreedor, Clase::Iban, true},
        {"03003", Q19::R03::Importe, Clase::Euros, true},
        {"03003", Q19::R03::FechaFirma, Clase::Fecha, true},
        {"03003", Q19::R03::CuentaDeudor, Clase::Iban, true},
        {"03003", Q19::R03::NombreDeudor, Clase::Ninguna, true},
        {"03003", Q19::R03::Libre, Clase::Ninguna, false},
        {"04", Q19::R04::FechaCobro, Clase::Fecha, false},
        {"04", Q19::R04::Importe, Clase::Euros, false},
        {"04", Q19::R04::Adeudos, Clase::Numero, false},
        {"04", Q19::R04::Registros, Clase::Numero, false},
        {"04", Q19::R04::IdAcreedor, Clase::Ninguna, true},
        {"05", Q19::R05::Importe, Clase::Euros, false},
        {"05", Q19::R05::Adeudos, Clase::Numero, false},
        {"05", Q19::R05::Registros, Clase::Numero, false},
        {"99", Q19::R99::Importe, Clase::Euros, false},
        {"99", Q19::R99::Adeudos, Clase::Numero, false},
        {"99", Q19::R99::Registros, Clase::Numero, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " @" + std::to_string(c.campo.inicio));
        // Held in a local because d points into it.
        const DefRegistro r = Leer(c.clave);
        const DefCampo *d = Cubre(r, c.campo);
        // Fatal, since the checks below dereference d; the trace then tells which record and
        // position had no definition.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->clase, c.clase);
        EXPECT_EQ(d->editable, c.editable);
    }
}

TEST_F(DefinicionesServidas, AcentosDelFicheroYComunesIntactos)
{
    const DefRegistro r = Leer("01");
    // Guards the index 5 below, the sixth field.
    ASSERT_GE(r.campos.size(), 6);
    // The accent comes through only if the file's bytes are decoded in the character set they were
    // written in.
    EXPECT_EQ(r.campos[5].etiqueta, u"Fecha creación");
    EXPECT_EQ(IniFiles::ReadINI(ini, QStringLiteral("Comunes"), QStringLiteral("ExtensionQ19"), QString()),
              u"*.Q19;*.xml");
    // the record type, edition mark and data code of a debit are shown, never edited
    const DefRegistro a = Leer("03003");
    for (Q19::Campo c : {Q19::Tipo, Q19::Edicion, Q19::CodigoDato}) {
        const DefCampo *d = Cubre(a, c);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->editable) << c.inicio;
    }
}
