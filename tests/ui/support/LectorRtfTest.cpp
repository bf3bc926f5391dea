// The help files' RTF reader: text, styles and robustness against damaged files.
#include "support/LectorRtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Each call loads into a new document, so one case cannot affect another.
QString Texto(const QByteArray &rtf)
{
    QTextDocument doc;
    LectorRtf::Cargar(doc, rtf);
    // Raw text: the plain-text form would turn a no-break space into a blank.
    return doc.toRawText();
}

// Format of the first character of `trozo` in the document's text.
QTextCharFormat FormatoDe(const QTextDocument &doc, const QString &trozo)
{
    // If the text is missing, the index is -1 and the cursor goes to position 0. The check below
    // is not fatal, so the caller still gets a format, but the test has failed.
    const int i = int(doc.toPlainText().indexOf(trozo));
    EXPECT_GE(i, 0) << "no está el texto " << trozo.toStdString();
    // The cursor wants a non-const document, though nothing is modified through it.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // A cursor reports the format of the character before it, hence the +1. In "Normal Negrita"
    // the word Negrita starts at 7, and position 8 reads its N.
    c.setPosition(i + 1);
    return c.charFormat();
}

TEST(LectorRtf, MuestraNegritaCursivaAcentosYUnicode)
{
    QTextDocument doc;
    LectorRtf::Cargar(doc, R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}
{\colortbl;\red0\green0\blue255;\red200\green0\blue0;}
{\*\generator Un editor 1.0;}{\info{\title Ayuda}{\author Alguien}}
\pard\f0\fs20 Normal {\b Negrita} {\i Cursiva} {\ul Subrayado} Ma\'f1ana est\'e1 \u8364?uro
\par {\cf2\fs32 Rojo grande}\line fin}
)");
    // Paragraphs end in U+2029, line breaks inside one are U+2028.
    EXPECT_EQ(doc.toRawText().toStdString(),
              "Normal Negrita Cursiva Subrayado Mañana está €uro\u2029Rojo grande\u2028fin");
    // One \par makes two blocks, because \line breaks the line without ending the paragraph.
    EXPECT_EQ(doc.blockCount(), 2);

    const QTextCharFormat normal = FormatoDe(doc, QStringLiteral("Normal"));
    EXPECT_NE(normal.fontWeight(), QFont::Bold);
    EXPECT_FALSE(normal.fontItalic());
    // \fs counts half points: 20 gives 10 points here, and 32 gives the 16 points checked below.
    EXPECT_DOUBLE_EQ(normal.fontPointSize(), 10.0);
    EXPECT_EQ(FormatoDe(doc, QStringLiteral("Negrita")).fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatoDe(doc, QStringLiteral("Negrita")).fontItalic());
    EXPECT_TRUE(FormatoDe(doc, QStringLiteral("Cursiva")).fontItalic());
    EXPECT_NE(FormatoDe(doc, QStringLiteral("Cursiva")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatoDe(doc, QStringLiteral("Subrayado")).fontUnderline());
    // Styles end with their group.
    EXPECT_NE(FormatoDe(doc, QStringLiteral("Mañana")).fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatoDe(doc, QStringLiteral("Mañana")).fontUnderline());

    const QTextCharFormat rojo = FormatoDe(doc, QStringLiteral("Rojo"));
    EXPECT_EQ(rojo.foreground().color(), QColor(200, 0, 0));
    EXPECT_DOUBLE_EQ(rojo.fontPointSize(), 16.0);
    // This word follows the closing brace of the red group, so the colour must have gone back to
    // the earlier one.
    EXPECT_FALSE(FormatoDe(doc, QStringLiteral("fin")).foreground().color() == QColor(200, 0, 0));
}

// Damaged files still show their text; nothing here may crash or hang.
TEST(LectorRtf, FicherosDanadosMuestranSuTexto)
{
    // Two cases deserve a trace. After \bin4 and its blank, the four bytes }}{{ are data, so the
    // next brace closes the picture and " b" is text. The 100000 nested braces would exhaust the
    // stack of a reader that recursed once per group, and the text after them must still appear.
    struct Caso {
        const char *nombre;
        QByteArray rtf;
        QString esperado;
    } casos[] = {
        {"falta la llave de cierre", R"({\rtf1 {\b uno} dos {\i tres)", QStringLiteral("uno dos tres")},
        {"llaves de cierre de más", R"({\rtf1 uno}} dos}}})", QStringLiteral("uno dos")},
        {"escape cortado al final", R"({\rtf1 abc\'e)", QStringLiteral("abc")},
        {"escape con cifras malas", R"({\rtf1 a\'zzb})", QStringLiteral("azzb")},
        {"barra al final", "{\\rtf1 abc\\", QStringLiteral("abc")},
        {"número enorme", R"({\rtf1\fs99999999999999999999 x\cf99999999999 y\u99999999999?z})",
         QStringLiteral("xyz")},
        {"datos binarios con llaves", "{\\rtf1 a{\\pict\\bin4 }}{{} b}", QStringLiteral("a b")},
        {"solo llaves", "}}}{{{", QString()},
        {"anidado muy hondo",
         "{\\rtf1 " + QByteArray(100000, '{') + "{\\b hondo}" + QByteArray(100000, '}') + " fuera}",
         QStringLiteral("hondo fuera")},
        {"vacío", QByteArray(), QString()},
    };
    // Non-fatal checks let all the cases run, with the case name telling which one failed.
    for (const Caso &c : casos)
        EXPECT_EQ(Texto(c.rtf).toStdString(), c.esperado.toStdString()) << c.nombre;
}

TEST(LectorRtf, OmiteDestinosYRespetaElSaltoUnicode)
{
    struct Caso {
        const char *nombre;
        QByteArray rtf;
        QString esperado;
    } casos[] = {
        {"tabla de estilos", R"({\rtf1{\stylesheet{\s0 Normal;}}Hola})", QStringLiteral("Hola")},
        {"destino ignorable desconocido", R"({\rtf1{\*\algoNuevo no se ve {\b tampoco}}s\'ed})",
         QString::fromUtf8("sí")},
        {"campo: se ve el resultado, no la orden",
         R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt enlace}}})", QStringLiteral("enlace")},
        {"texto oculto", R"({\rtf1 Vea {\uldb Importar}{\v IMPORTAR_1}, y\v  no\v0  fin})",
         QStringLiteral("Vea Importar, y fin")},
        {"\\uc2 salta dos caracteres", R"({\rtf1\uc2\u233\'65\'27x})", QString::fromUtf8("éx")},
        {"\\uc0 no salta ninguno", R"({\rtf1\uc0\u233 x})", QString::fromUtf8("éx")},
        {"\\u negativo", R"({\rtf1\u-3?})", QString(QChar(0xFFFD))},
        {"el salto no cruza una llave", R"({\rtf1{\u233}x})", QString::fromUtf8("éx")},
        {"símbolos", R"({\rtf1 a\~b\{c\}\\d\emdash e\tab f})", QString::fromUtf8("a\u00A0b{c}\\d\u2014e\tf")},
        {"saltos de línea del fichero no cuentan", "{\\rtf1 uno\r\ndos\\\ntres}",
         QString::fromUtf8("unodos\u2029tres")},
        {"tabla: una línea por fila",
         R"({\rtf1\trowd\cellx1000\cellx2000 A\cell B\cell\row C\cell D\cell\row})",
         QString::fromUtf8("A\tB\t\u2029C\tD\t\u2029")},
        {"Windows-1252 por encima de 0x7F", "{\\rtf1 \\'80 \\'93x\\'94 \xe9}", QString::fromUtf8("€ “x” é")},
    };
    // Compared as UTF-8 strings, which makes a failure print as readable text.
    for (const Caso &c : casos)
        EXPECT_EQ(Texto(c.rtf).toStdString(), c.esperado.toStdString()) << c.nombre;
}

TEST(LectorRtf, AlineacionDeParrafos)
{
    QTextDocument doc;
    LectorRtf::Cargar(
        doc, R"({\rtf1\qc Centro\par\pard Izquierda\par\qr Derecha\par\pard\li720\fi-360 Sangr\'eda})");
    // Three \par give four blocks. The check is fatal because the lines below look blocks up by
    // number.
    ASSERT_EQ(doc.blockCount(), 4);
    // The mask removes the vertical flags, leaving just the horizontal alignment to compare.
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // \pard resets the paragraph, so the centring of the first one does not carry over.
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Twips at 15 to the pixel.
    EXPECT_DOUBLE_EQ(doc.findBlockByNumber(3).blockFormat().leftMargin(), 48.0);
    // -360 / 15 = -24, a first line that hangs to the left of the 720 / 15 = 48 margin.
    EXPECT_DOUBLE_EQ(doc.findBlockByNumber(3).blockFormat().textIndent(), -24.0);
    // The indent was given after the third paragraph had ended, so it must not reach back to it.
    EXPECT_DOUBLE_EQ(doc.findBlockByNumber(2).blockFormat().leftMargin(), 0.0);
}

TEST(LectorRtf, ReconoceLaCabecera)
{
    EXPECT_TRUE(LectorRtf::EsRtf("{\\rtf1\\ansi x}"));
    // Blanks and line ends before the opening brace are tolerated.
    EXPECT_TRUE(LectorRtf::EsRtf("\r\n  {\\rtf1 x}"));
    EXPECT_FALSE(LectorRtf::EsRtf("Texto llano"));
    // A signature cut short does not count as RTF, nor does empty input.
    EXPECT_FALSE(LectorRtf::EsRtf("{\\rt"));
    EXPECT_FALSE(LectorRtf::EsRtf(QByteArray()));
}

} // namespace
