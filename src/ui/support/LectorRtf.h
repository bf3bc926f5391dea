#pragma once
// A small reader for the rich-text (RTF) help files. It understands the part of the
// format that help texts use: groups, paragraphs and line breaks, bold, italic,
// underline, strike-out, font size, the colour table with text and highlight colours,
// hidden text (left out), paragraph alignment, "\'xx" escapes in Windows-1252 and "\u" escapes (their
// fallback characters skipped). Font tables, style sheets, document information,
// pictures and every "{\*...}" destination are skipped.
//
// Anything unknown is ignored rather than refused, so a damaged file (unbalanced
// braces, a cut-off escape) still shows the text it holds. The reader never fetches
// anything: an RTF text cannot make it open a file or an address.
#include <QByteArray>

class QTextDocument;

namespace LectorRtf {
// True when the bytes start like an RTF text ("{\rtf", leading blanks allowed).
bool EsRtf(const QByteArray &datos);

// Replaces the document's content by the text and styles of the RTF bytes.
void Cargar(QTextDocument &documento, const QByteArray &rtf);
} // namespace LectorRtf
