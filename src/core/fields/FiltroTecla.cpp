/*
 * Works out what one key does from a snapshot of the field, and changes nothing itself. Backspace,
 * Enter and "+" are answered first; any other character goes through the rules of the field's
 * type, which may keep it, replace it or turn it into 0. The length check comes last, on the
 * converted character, and decides whether the focus moves on.
 */
#include "FiltroTecla.h"

#include "fields/Etiquetas.h"
#include "fields/Nif.h"

namespace {
bool EsDeControl(char16_t c)
{
    return c < 32 || c == 127;
}

// The character in the field's terms, or 0 when the type refuses it.
char16_t ConvertirNumerico(const EstadoCampo &campo, const QString &tipo, const QString &decimales,
                           char16_t c)
{
    const QString &texto = campo.texto;
    if (c == u',')
        c = u'.';
    // The sign fits only at the very start, and only type "N" takes it.
    if (c == u'-' && campo.selStart != 0)
        return 0;
    if (c == u'-' && tipo != u"N")
        return 0;
    // A second point is accepted when the whole text is selected, because the key then replaces
    // the first one.
    if (c == u'.' && texto.contains(u'.') && campo.selLength != texto.size())
        return 0;
    if (!QStringView(u"0123456789.-").contains(QChar(c)))
        return 0;
    const qsizetype d = EnteroDe(decimales);
    // Type "C" takes a point whatever its D says, since the point is part of its short code.
    if (d <= 0 && tipo != u"C") {
        if (c == u'.')
            return 0;
    } else {
        // Decimals full: refused only with the caret past the position right behind
        // the point, so a digit can still be put in front of the others.
        const qsizetype p = texto.indexOf(u'.') + 1;
        // With two decimals and "12.34", p is 3 and two digits follow it: a digit is refused with
        // the caret at 4 or 5 and accepted at 3.
        if (p > 0 && campo.selStart > p && texto.size() - p == d)
            return 0;
    }
    return c;
}

char16_t ConvertirFecha(const EstadoCampo &campo, char16_t c)
{
    if (c == u'-' || c == u'.')
        c = u'/';
    if (!QStringView(u"0123456789/").contains(QChar(c)))
        return 0;
    // Only the shape is kept here, at most two slashes and none at the start. Whether the date
    // exists is settled when it is completed.
    if (c == u'/' && (campo.selStart == 0 || campo.texto.count(u'/') == 2 || campo.texto.endsWith(u'/')))
        return 0;
    return c;
}

char16_t ConvertirHora(const EstadoCampo &campo, char16_t c)
{
    if (c == u'/' || c == u'.')
        c = u':';
    if (!QStringView(u"0123456789:").contains(QChar(c)))
        return 0;
    if (c == u':' && campo.texto.contains(u':'))
        return 0;
    return c;
}

char16_t ConvertirMayusculas(const EstadoCampo &campo, const QString &tipo, char16_t c)
{
    c = QChar(c).toUpper().unicode();
    if (tipo == u"X" && c == u'?') {
        // LetraNif works on a copy with the "?" at its end; the last character of the result goes
        // into the field in place of the typed one.
        QString nif = campo.texto + u'?';
        LetraNif(nif);
        return nif.isEmpty() ? 0 : nif.back().unicode();
    }
    return c;
}
} // namespace

Pulsacion FiltrarTecla(const EstadoCampo &campo, char16_t codigo)
{
    // These three keys return before the tag is read, so they work in a full field too and raise
    // no missing-entry notice.
    if (codigo == TeclaRetroceso)
        return {codigo, false, false};
    if (codigo == TeclaIntro)
        return {0, true, false};
    if (codigo == TeclaMas)
        return {0, true, true};

    const QString tipo = LeerTag(campo.tag, QStringLiteral("T"));
    QString decimales = LeerTag(campo.tag, QStringLiteral("D"));
    // A missing D and an empty one both mean 2, for "N" and "n" alike. FormatoCampo.cpp applies
    // the same rule, and the two must stay in step.
    if (decimales.isEmpty() && tipo.toUpper() == u"N")
        decimales = QStringLiteral("2");
    const qsizetype largo = LeerTagEntero(campo.tag, QStringLiteral("L"));

    char16_t c = codigo;
    if (tipo == u"N" || tipo == u"n" || tipo == u"C")
        c = ConvertirNumerico(campo, tipo, decimales, c);
    else if (tipo == u"D")
        c = QStringView(u"0123456789").contains(QChar(c)) ? c : 0;
    else if (tipo == u"F")
        c = ConvertirFecha(campo, c);
    else if (tipo == u"H")
        c = ConvertirHora(campo, c);
    else if (tipo == u"M" || tipo == u"X" || tipo == u"I")
        c = ConvertirMayusculas(campo, tipo, c);

    Pulsacion r{c, false, false};
    // A control character that passes adds nothing to the text, so it neither fills
    // the field nor moves the focus.
    if (c == 0 || EsDeControl(c))
        return r;
    const qsizetype n = campo.texto.size();
    // The text is the one before this key. With L(10) and 9 characters, the tenth goes in and the
    // focus moves; with 10 already there, the key is swallowed and the focus still moves. A
    // selection skips both cases, as typing over it does not lengthen the text.
    if (n == largo - 1 && campo.selLength == 0) {
        r.pasarFoco = true;
    } else if (n == largo && campo.selLength == 0) {
        r.codigo = 0;
        r.pasarFoco = true;
    }
    return r;
}
