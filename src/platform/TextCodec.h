#pragma once

#include <QByteArray>
#include <QString>

namespace zepu::platform {

// Texts are stored as UTF-8 but measured and limited in code-page-932 bytes, as the Windows
// program did: a double-byte character counts 2, a character that CP932 lacks becomes one "?".
namespace TextCodec {

// Characters that Linux input methods produce where Windows produces another code point
// (wave dash, minus sign, double vertical line, em dash ...) are first mapped to the Windows one.
QString toWindowsRepertoire(const QString& text);

// The text as CP932 can hold it: mapped as above, every character CP932 lacks replaced by "?".
QString toCp932Repertoire(const QString& text);

QByteArray encode(const QString& text);  // CP932 bytes, "?" for what CP932 lacks
QString decode(const QByteArray& bytes); // CP932 bytes to Unicode

// Length in CP932 bytes (after the mapping above).
int byteLength(const QString& text);

// Trims blanks and control characters at both ends; the ideographic space U+3000 stays.
QString trimmed(const QString& text);

// Cuts the text to at most `bytes` CP932 bytes, never inside a double-byte character: what a text
// column of that width holds, byte for byte as the Windows program stored it.
QString cutToWidth(const QString& text, int bytes);

// Cuts a text to be printed to at most `bytes` CP932 bytes as cutToWidth, but keeps a half-width kana
// with the voiced or semi-voiced mark after it (ｸﾞ, ﾌﾟ), cutting before the pair, so that a cut
// never prints another word; a text cut just after a 「、」 ends before it, the names it separated
// printing no dangling separator.
QString cutToPrintedWidth(const QString& text, int bytes);

// What goes into a text column of `bytes` width: trimmed, in the CP932 repertoire, cut to width.
QString fitColumn(const QString& text, int bytes);

// Full-width letters, digits and kana to half-width.
QString toHalfWidth(const QString& text);

// Decodes a file's bytes: UTF-8 (with or without BOM) when valid, CP932 otherwise.
QString decodeFile(const QByteArray& bytes);

} // namespace TextCodec
} // namespace zepu::platform
