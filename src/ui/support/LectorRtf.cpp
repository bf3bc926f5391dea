/*
 * Reads RTF bytes into a QTextDocument in one forward pass. Lector::Leer saves and restores the
 * group state at braces, hands backslashes to LeerControl and turns other bytes into characters.
 * Characters of one look gather in pendiente until VolcarTexto inserts them as a single run;
 * Parrafo flushes that run, gives the block its layout and opens the next. Words it does not know
 * show nothing, and damaged input yields whatever text could be read, not an error.
 */
#include "LectorRtf.h"

#include "support/Cp1252.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace LectorRtf {
namespace {

// What becomes of characters in the current group: Texto shows them, TablaColores looks for the
// semicolon that ends each entry, Omitir drops them.
enum class Destino { Texto, TablaColores, Omitir };

// Character look: what a run of text shares.
struct Aspecto {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    bool oculto = false; // \v: hidden text, as topic ids behind a link
    int medioPuntos = 0; // \fs, in half points; 0 = the viewer's size
    int color = 0;       // \cf, index into the colour table; 0 = default
    int fondo = 0;       // \highlight or \cb
    // Lets Caracter tell whether a character may join the pending run.
    bool operator==(const Aspecto &) const = default;
};

// Paragraph look, reset by \pard.
struct FormatoParrafo {
    Qt::Alignment alineacion = Qt::AlignLeft;
    int izquierda = 0; // \li, twips
    int primera = 0;   // \fi, first-line indent in twips
    bool operator==(const FormatoParrafo &) const = default;
};

// State saved and restored by every group.
struct Estado {
    Aspecto aspecto;
    FormatoParrafo parrafo;
    int saltoUnicode = 1; // \uc: fallback characters after each \u
    // Part of the group state, so the closing brace that ends a skipped destination also brings
    // back the destination around it.
    Destino destino = Destino::Texto;
};

// Destinations whose content is never shown.
const QSet<QByteArray> &DestinosOmitidos()
{
    // Built on the first call and shared afterwards. Lookups are exact and case-sensitive.
    static const QSet<QByteArray> d = {"fonttbl",
                                       "stylesheet",
                                       "info",
                                       "pict",
                                       "object",
                                       "header",
                                       "headerl",
                                       "headerr",
                                       "headerf",
                                       "footer",
                                       "footerl",
                                       "footerr",
                                       "footerf",
                                       "footnote",
                                       "fldinst",
                                       "filetbl",
                                       "listtable",
                                       "listoverridetable",
                                       "revtbl",
                                       "rsidtbl",
                                       "generator",
                                       "themedata",
                                       "colorschememapping",
                                       "latentstyles",
                                       "datastore",
                                       "xmlnstbl",
                                       "pgdsctbl",
                                       "private",
                                       "userprops",
                                       "docvar",
                                       "bkmkstart",
                                       "bkmkend",
                                       "nonshppict",
                                       "comment",
                                       "author",
                                       "title",
                                       "subject",
                                       "operator",
                                       "keywords",
                                       "doccomm",
                                       "creatim",
                                       "revtim",
                                       "printim",
                                       "buptim",
                                       "datafield",
                                       "xe",
                                       "tc",
                                       "ftnsep",
                                       "ftnsepc",
                                       "ftncn",
                                       "aftnsep",
                                       "aftnsepc",
                                       "aftncn",
                                       "template",
                                       "mmathPr",
                                       "wgrffmtfilter",
                                       "passwordhash",
                                       "objdata",
                                       "shpinst"};
    return d;
}

// Control words that stand for one character.
const QHash<QByteArray, QChar> &Simbolos()
{
    static const QHash<QByteArray, QChar> s = {{"tab", u'\t'},
                                               {"emdash", QChar(0x2014)},
                                               {"endash", QChar(0x2013)},
                                               {"bullet", QChar(0x2022)},
                                               {"lquote", QChar(0x2018)},
                                               {"rquote", QChar(0x2019)},
                                               {"ldblquote", QChar(0x201C)},
                                               {"rdblquote", QChar(0x201D)},
                                               {"emspace", QChar(0x2003)},
                                               {"enspace", QChar(0x2002)},
                                               {"qmspace", QChar(0x2005)}};
    return s;
}

// Keeps a control word's number within reach of an int.
constexpr int ParametroMaximo = 1'000'000'000;
constexpr int MedioPuntosMaximo = 3276; // the largest size the format allows
constexpr int SangriaMaxima = 14400;    // ten inches, in twips
// Limit on saved group states; deeper groups are only counted.
constexpr std::size_t ProfundidadMaxima = 1000;

// Returns -1 for anything but a hex digit, the same value LeerSimbolo uses for the end of the
// data.
int Hexadecimal(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Tests ASCII letters by hand because isalpha depends on the locale and is undefined for negative
// char values.
bool EsLetra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Lector {
public:
    // Both arguments are kept by reference and must outlive the reader.
    Lector(QTextDocument &documento, const QByteArray &rtf) : doc(documento), datos(rtf), cursor(&documento)
    {
    }

    void Leer()
    {
        doc.clear();
        // Undo records would cost more than the text itself on a big file.
        const bool deshacer = doc.isUndoRedoEnabled();
        doc.setUndoRedoEnabled(false);
        // Starts afresh at the beginning of the emptied document.
        cursor = QTextCursor(&doc);
        // One edit block around the whole load lets the document lay itself out once at the end,
        // not after every run.
        cursor.beginEditBlock();
        while (pos < datos.size()) {
            const char c = datos[pos++];
            switch (c) {
            case '{':
                saltoPendiente = 0;
                // Groups nested beyond any real file's depth share their parent's
                // state, so a damaged file cannot make the reader eat memory.
                if (pila.size() < ProfundidadMaxima)
                    pila.push_back(estado);
                else
                    ++gruposDeMas;
                break;
            case '}':
                saltoPendiente = 0;
                // An unbalanced closing brace is dropped; the text goes on.
                if (gruposDeMas > 0) {
                    // The uncounted states belong to outer groups, so the innermost extra groups
                    // close first: after 1002 opening braces, two closing ones only lower the
                    // count and the third pops a state.
                    --gruposDeMas;
                } else if (!pila.empty()) {
                    // Pending text need not be flushed here, because Caracter compares looks when
                    // the next character arrives.
                    estado = pila.back();
                    pila.pop_back();
                }
                break;
            case '\\':
                LeerControl();
                break;
            case '\r':
            case '\n':
                // Bare line breaks in the file are not text; paragraphs come from control words.
                // They do not use up a fallback character either.
                break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed.
                Caracter(Cp1252::Caracter(static_cast<unsigned char>(c)));
                break;
            }
        }
        // Text after the last \par is still pending and its block has no layout yet, so both are
        // settled here, inside the edit block.
        VolcarTexto();
        AplicarParrafo();
        cursor.endEditBlock();
        doc.setUndoRedoEnabled(deshacer);
        // Tab stops as the file sets them (twips, at 15 to the pixel).
        QTextOption opcion = doc.defaultTextOption();
        // The default of 720 twips gives 48 pixels.
        opcion.setTabStopDistance(tabulacion / 15.0);
        doc.setDefaultTextOption(opcion);
    }

private:
    // Entered with pos just past the backslash. Reads either one non-letter symbol or a word with
    // an optional number and one closing blank: for "\fs24 Hola" it calls Palabra with "fs" and
    // 24, and pos is left at the H. A backslash at the very end of the data is dropped.
    void LeerControl()
    {
        if (pos >= datos.size())
            return;
        const char c = datos[pos];
        if (!EsLetra(c)) {
            ++pos;
            LeerSimbolo(c);
            return;
        }
        const qsizetype inicio = pos;
        // A word stops after 32 letters; further letters are read as text.
        while (pos < datos.size() && EsLetra(datos[pos]) && pos - inicio < 32)
            ++pos;
        const QByteArray palabra = datos.mid(inicio, pos - inicio);
        bool conParametro = false;
        bool negativo = false;
        long long valor = 0;
        // A minus is a sign only when a digit follows; otherwise it stays in the input and is
        // shown as text.
        if (pos < datos.size() && datos[pos] == '-' && pos + 1 < datos.size() && datos[pos + 1] >= '0' &&
            datos[pos + 1] <= '9') {
            negativo = true;
            ++pos;
        }
        while (pos < datos.size() && datos[pos] >= '0' && datos[pos] <= '9') {
            conParametro = true;
            // Limiting the value at each digit, not at the end, keeps it from overflowing however
            // long the number is.
            valor = std::min<long long>(valor * 10 + (datos[pos] - '0'), ParametroMaximo);
            ++pos;
        }
        if (pos < datos.size() && datos[pos] == ' ')
            ++pos; // the blank that ends a control word belongs to it
        const int parametro = int(negativo ? -valor : valor);
        Palabra(palabra, conParametro, parametro);
    }

    void LeerSimbolo(char c)
    {
        switch (c) {
        case '\'': {
            // Two hex digits; a cut-off or broken escape is dropped.
            const int alto = pos < datos.size() ? Hexadecimal(datos[pos]) : -1;
            const int bajo = pos + 1 < datos.size() ? Hexadecimal(datos[pos + 1]) : -1;
            if (alto < 0)
                return;
            // Only the valid first digit is consumed. The byte after it may be a brace or a
            // backslash and must be read again in its own role.
            if (bajo < 0) {
                ++pos;
                return;
            }
            pos += 2;
            // For \'e9 this is 14 * 16 + 9 = 233, which is é in code page 1252.
            Caracter(Cp1252::Caracter(static_cast<unsigned char>(alto * 16 + bajo)));
            return;
        }
        case '\\':
        case '{':
        case '}':
            Caracter(QChar(c));
            return;
        case '~':
            // No-break space; the next case is the no-break hyphen.
            Caracter(QChar(0x00A0));
            return;
        case '_':
            Caracter(QChar(0x2011));
            return;
        case '*':
            // Skips the rest of the group. Of the words that may follow, only \colortbl still
            // changes the destination.
            estado.destino = Destino::Omitir;
            return;
        case '\r':
        case '\n':
            // A backslash before a line break means the same as \par.
            Parrafo();
            return;
        default:
            // "\-" (optional hyphen), "\:" and the like show nothing, but still count
            // as a fallback character after "\u".
            Saltar();
            return;
        }
    }

    // The order of the checks matters. Skipped destinations, \bin and \colortbl are handled
    // whatever the current destination is, since binary data inside a skipped picture must be
    // jumped over too. After that, a colour table takes just its three components and a skipped
    // group ignores the word, so the long chain below acts on shown text alone.
    void Palabra(const QByteArray &p, bool conParametro, int n)
    {
        if (DestinosOmitidos().contains(p)) {
            estado.destino = Destino::Omitir;
            return;
        }
        // The limits keep pos from moving backwards on a negative length or past the end of the
        // data on one that is too large.
        if (p == "bin") {
            // Raw binary data: skip it whole, braces inside included.
            pos = std::min<qsizetype>(datos.size(), pos + std::max(0, n));
            return;
        }
        if (p == "colortbl") {
            estado.destino = Destino::TablaColores;
            // -1 means "not given", which tells an empty entry from an explicit black.
            colorRojo = colorVerde = colorAzul = -1;
            return;
        }
        if (estado.destino == Destino::TablaColores) {
            if (p == "red")
                colorRojo = std::clamp(n, 0, 255);
            else if (p == "green")
                colorVerde = std::clamp(n, 0, 255);
            else if (p == "blue")
                colorAzul = std::clamp(n, 0, 255);
            return;
        }
        if (estado.destino == Destino::Omitir)
            return;

        // A switch word is on when bare or with a nonzero number: \b and \b1 start bold, \b0 ends
        // it.
        const bool activo = !conParametro || n != 0;
        // A word without a number arrives with n = 0, so a bare \fs goes back to the viewer's size
        // and a bare \cf to the default colour. A word that matches nothing in the chain still
        // counts as one fallback character.
        Aspecto &a = estado.aspecto;
        // A table shows as one line per row, its cells apart by tabs.
        if (p == "par" || p == "sect" || p == "page" || p == "row")
            Parrafo();
        else if (p == "cell")
            Caracter(u'\t');
        else if (p == "line")
            Caracter(QChar::LineSeparator);
        else if (p == "u")
            Unicode(n);
        else if (p == "uc")
            estado.saltoUnicode = std::clamp(n, 0, 16);
        else if (p == "b")
            a.negrita = activo;
        else if (p == "i")
            a.cursiva = activo;
        else if (p == "ul" || p == "uld" || p == "uldb" || p == "ulw" || p == "uldash" || p == "ulth")
            a.subrayado = activo;
        else if (p == "ulnone")
            a.subrayado = false;
        else if (p == "strike")
            a.tachado = activo;
        else if (p == "v")
            a.oculto = activo;
        else if (p == "fs")
            a.medioPuntos = std::clamp(n, 0, MedioPuntosMaximo);
        else if (p == "cf")
            a.color = std::max(0, n);
        else if (p == "highlight" || p == "cb")
            a.fondo = std::max(0, n);
        else if (p == "plain")
            a = Aspecto();
        else if (p == "deftab" && n > 0)
            tabulacion = std::min(n, 14400);
        else if (p == "pard")
            estado.parrafo = FormatoParrafo();
        else if (p == "ql")
            estado.parrafo.alineacion = Qt::AlignLeft;
        else if (p == "qc")
            estado.parrafo.alineacion = Qt::AlignHCenter;
        else if (p == "qr")
            estado.parrafo.alineacion = Qt::AlignRight;
        else if (p == "qj")
            estado.parrafo.alineacion = Qt::AlignJustify;
        else if (p == "li")
            estado.parrafo.izquierda = std::clamp(n, 0, SangriaMaxima);
        else if (p == "fi")
            estado.parrafo.primera = std::clamp(n, -SangriaMaxima, SangriaMaxima);
        else if (const auto s = Simbolos().constFind(p); s != Simbolos().constEnd())
            Caracter(*s);
        else
            Saltar();
    }

    void Unicode(int n)
    {
        // Negative values stand for the upper half of the 16-bit range.
        const int codigo = n < 0 ? n + 65536 : n;
        if (codigo >= 0 && codigo <= 0xFFFF)
            Caracter(QChar(char16_t(codigo)), true);
        saltoPendiente = estado.saltoUnicode;
    }

    // One fallback character after "\u" is used up.
    bool Saltar()
    {
        // Returns true when the caller's character was a fallback and must not be shown.
        if (saltoPendiente <= 0)
            return false;
        --saltoPendiente;
        return true;
    }

    // Every character, whether plain, escaped or named by a word, comes through here. Fallbacks
    // are dropped first, then the destination decides.
    void Caracter(QChar ch, bool unicode = false)
    {
        if (!unicode && Saltar())
            return;
        if (estado.destino == Destino::TablaColores) {
            if (ch == u';') {
                // An entry without components is stored as an invalid colour so that it still
                // takes an index: in "\colortbl;\red255\green0\blue0;" the empty entry is 0 and
                // red is 1. If only some components were given, the others count as 0.
                tablaColores.push_back(
                    colorRojo < 0 && colorVerde < 0 && colorAzul < 0
                        ? QColor()
                        : QColor(std::max(0, colorRojo), std::max(0, colorVerde), std::max(0, colorAzul)));
                colorRojo = colorVerde = colorAzul = -1;
            }
            return;
        }
        if (estado.destino != Destino::Texto || estado.aspecto.oculto)
            return;
        // The pending run must be inserted with its own look before a character of another look is
        // added.
        if (!pendiente.isEmpty() && !(aspectoPendiente == estado.aspecto))
            VolcarTexto();
        if (pendiente.isEmpty())
            aspectoPendiente = estado.aspecto;
        pendiente.append(ch);
        // Leer needs this for the last paragraph, when closing braces may already have restored an
        // older layout.
        parrafoActual = estado.parrafo;
    }

    void Parrafo()
    {
        if (Saltar() || estado.destino != Destino::Texto)
            return;
        VolcarTexto();
        parrafoActual = estado.parrafo;
        AplicarParrafo();
        cursor.insertBlock();
    }

    void AplicarParrafo()
    {
        // A new block inherits the look of the one before; most need no change.
        if (parrafoActual == parrafoAplicado)
            return;
        // Starting from the block's own format keeps the properties not set here.
        QTextBlockFormat f = cursor.blockFormat();
        f.setAlignment(parrafoActual.alineacion);
        // \li720 gives a margin of 48 pixels; with \fi-360 the first line starts 24 pixels to the
        // left of it.
        f.setLeftMargin(parrafoActual.izquierda / 15.0);
        f.setTextIndent(parrafoActual.primera / 15.0);
        cursor.setBlockFormat(f);
        parrafoAplicado = parrafoActual;
    }

    // Index 0 and indexes beyond the table give an invalid colour, which VolcarTexto leaves out so
    // that the default shows.
    QColor Color(int indice) const
    {
        return indice > 0 && std::size_t(indice) < tablaColores.size() ? tablaColores[std::size_t(indice)]
                                                                       : QColor();
    }

    // Colours are looked up when the run is inserted, not when \cf is read, so the table has to be
    // complete by then.
    void VolcarTexto()
    {
        if (pendiente.isEmpty())
            return;
        const Aspecto &a = aspectoPendiente;
        QTextCharFormat f;
        f.setFontWeight(a.negrita ? QFont::Bold : QFont::Normal);
        f.setFontItalic(a.cursiva);
        f.setFontUnderline(a.subrayado);
        f.setFontStrikeOut(a.tachado);
        // Half points allow sizes such as \fs21, which is 10.5 points.
        if (a.medioPuntos > 0)
            f.setFontPointSize(a.medioPuntos / 2.0);
        if (const QColor c = Color(a.color); c.isValid())
            f.setForeground(c);
        if (const QColor c = Color(a.fondo); c.isValid())
            f.setBackground(c);
        cursor.insertText(pendiente, f);
        pendiente.clear();
    }

    QTextDocument &doc;
    const QByteArray &datos;
    QTextCursor cursor;
    qsizetype pos = 0;
    Estado estado;
    std::vector<Estado> pila;
    qsizetype gruposDeMas = 0;
    int saltoPendiente = 0;
    std::vector<QColor> tablaColores;
    int colorRojo = -1, colorVerde = -1, colorAzul = -1;
    QString pendiente;
    Aspecto aspectoPendiente;
    FormatoParrafo parrafoActual;
    FormatoParrafo parrafoAplicado; // the look the cursor's block has now
    int tabulacion = 720;           // \deftab, twips
};

} // namespace

// Whitespace before the signature is tolerated; a text that mentions it further in does not count
// as RTF.
bool EsRtf(const QByteArray &datos)
{
    return datos.trimmed().startsWith("{\\rtf");
}

// Replaces whatever the document held. The temporary reader lives until the end of the statement,
// so its references stay valid throughout.
void Cargar(QTextDocument &documento, const QByteArray &rtf)
{
    Lector(documento, rtf).Leer();
}

} // namespace LectorRtf
