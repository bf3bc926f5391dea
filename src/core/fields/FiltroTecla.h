#pragma once
// What a typed character does in a tagged field, decided without a display.
//
// The field's window hands every character key to the filter together with the
// field's tag, text, caret and selection. The answer says which character goes into
// the field (0: none), whether the focus moves on to the next control afterwards,
// and whether the field takes its default value (the "+" key). The window carries
// it out: the character first, then the move of the focus.
//
// Character codes: 8 Backspace and 13 Enter are the only control characters with a
// rule of their own. Other control characters (the clipboard shortcuts among them)
// are swallowed in the types N n C D F H and pass in the others.
#include <QString>

struct EstadoCampo {
    QString tag;
    QString texto;          // the text before this key
    qsizetype selStart = 0; // caret, counted from 0
    qsizetype selLength = 0;
};

struct Pulsacion {
    char16_t codigo = 0;          // the character that goes in; 0 swallows the key
    bool pasarFoco = false;       // move to the next control once the key is handled
    bool valorPorDefecto = false; // put the "+" entry of the tag into the field
};

inline constexpr char16_t TeclaRetroceso = 8;
inline constexpr char16_t TeclaIntro = 13;
inline constexpr char16_t TeclaMas = u'+';

Pulsacion FiltrarTecla(const EstadoCampo &campo, char16_t codigo);
