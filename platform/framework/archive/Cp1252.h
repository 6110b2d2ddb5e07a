#pragma once
// Windows-1252, the 8-bit code page of every text stored in archives.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
// True when every one of the n characters is in the code page; out then holds their
// n bytes.
bool encodeExactly(const QChar* text, qsizetype n, unsigned char* out);
QString decode(const char* bytes, qsizetype n);
// Whether the n bytes decode to text.
bool decodesTo(const char* bytes, qsizetype n, QStringView text);
} // namespace Cp1252
