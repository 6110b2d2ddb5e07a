#pragma once
// Windows-1252, the 8-bit code page of every text stored in archives.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
} // namespace Cp1252
