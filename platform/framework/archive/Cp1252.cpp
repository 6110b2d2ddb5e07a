#include "platform/framework/archive/Cp1252.h"

#include <array>

namespace {
// 0x80..0x9F; 0 where the code page leaves a byte undefined (kept as the C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

namespace Cp1252 {

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

namespace {
char16_t charOf(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : char16_t(b);
}
} // namespace

QString decode(const char* bytes, qsizetype n)
{
    QString out(n, Qt::Uninitialized);
    QChar* to = out.data();
    // Texts are mostly ASCII, whose bytes are their characters.
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        to[i] = QChar(b < 0x80 ? char16_t(b) : charOf(bytes[i]));
    }
    return out;
}

bool decodesTo(const char* bytes, qsizetype n, QStringView text)
{
    if (text.size() != n)
        return false;
    const QChar* chars = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (chars[i].unicode() != (b < 0x80 ? char16_t(b) : charOf(bytes[i])))
            return false;
    }
    return true;
}

namespace {
// The byte of u; false when the code page has none.
bool byteOf(char16_t u, char* b)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        *b = static_cast<char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
            *b = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}
} // namespace

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char b = '?';
        byteOf(ch.unicode(), &b);
        out.append(b);
    }
    return out;
}

bool encodeExactly(const QChar* text, qsizetype n, unsigned char* out)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        // ASCII and Latin-1 beyond 0xA0 are their own bytes.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out[i] = static_cast<unsigned char>(u);
            continue;
        }
        char b;
        if (!byteOf(u, &b))
            return false;
        out[i] = static_cast<unsigned char>(b);
    }
    return true;
}

} // namespace Cp1252
