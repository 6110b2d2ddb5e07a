#pragma once
// Windows-1252, the 8-bit code page of every text stored in archives.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
// True when every character of text is in the code page; *out then holds its bytes.
bool encodeExactly(const QString& text, QByteArray* out);
// The same on buffers: n characters into n bytes at out, n bytes into a text.
bool encodeExactly(const QChar* text, qsizetype n, unsigned char* out);
QString decode(const char* bytes, qsizetype n);
} // namespace Cp1252
