/*
 * Turns a face, height and weight into a Qt font and maps Symbol-face characters to Unicode.
 * UnscaledPixels reduces both height conventions to an em size, which PixelSize scales and
 * ScaleForPixelSize inverts. ToQFont substitutes Arial for Symbol, so such text must go through
 * SymbolToUnicode before it is drawn.
 */
#include "platform/grid/CUGFont.h"

#include <QtGlobal>
#include <cmath>

namespace {

// Arial's character cell is 1.117 em (ascent 1854 + descent 434 of 2048 units);
// the grids use Arial and its metric twin Liberation Sans only.
constexpr double kCellPerEm = 2288.0 / 2048.0;
constexpr int kMaxPixelSize = 4000;

// Symbol-font positions of the Greek letters and the few signs the texts use.
constexpr char16_t kUpper[26] = {
    0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
constexpr char16_t kLower[26] = {
    0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};

} // namespace

CUGFont::CUGFont(const QString& face, int height, int weight) : m_face(face), m_height(height), m_weight(weight) {}

namespace {
double UnscaledPixels(int height)
{
    // Zero counts as a cell height of 12, about 10.74 pixels, which also keeps ScaleForPixelSize
    // from dividing by zero.
    if (height == 0)
        return 12 / kCellPerEm;
    return height > 0 ? height / kCellPerEm : -double(height);
}
} // namespace

int CUGFont::PixelSize(int height, double scale)
{
    // Rounding follows scaling: height 15 is 13.43 pixels, giving 13 at scale 1 but 27 at scale 2.
    // The lower bound matters because Qt rejects a pixel size of 0.
    return qBound(1, int(std::lround(UnscaledPixels(height) * scale)), kMaxPixelSize);
}

double CUGFont::ScaleForPixelSize(int height, int pixelSize) { return pixelSize / UnscaledPixels(height); }

QFont CUGFont::ToQFont(double scale) const
{
    const QString face = (m_face.isEmpty() || IsSymbol()) ? QStringLiteral("Arial") : m_face;
    QFont font(face);
    font.setPixelSize(PixelSize(m_height, scale));
    // A weight of zero or less means normal, 400; the bounds are the range Qt accepts.
    font.setWeight(QFont::Weight(qBound(1, m_weight > 0 ? m_weight : 400, 1000)));
    font.setKerning(false);
    return font;
}

bool CUGFont::IsSymbol() const { return m_face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0; }

QChar CUGFont::SymbolToUnicode(QChar c)
{
    const ushort u = c.unicode();
    // The tables are ordered by Latin letter, so 'G' takes entry 6, the capital gamma.
    if (u >= 'A' && u <= 'Z')
        return QChar(kUpper[u - 'A']);
    if (u >= 'a' && u <= 'z')
        return QChar(kLower[u - 'a']);
    switch (u) {
    case 0xB0: return QChar(0x00B0); // degree
    case 0xB1: return QChar(0x00B1); // plus-minus
    case 0xB3: return QChar(0x2265); // greater or equal
    case 0xA3: return QChar(0x2264); // less or equal
    case 0xB4: return QChar(0x00D7); // multiplication
    case 0xB8: return QChar(0x00F7); // division
    case 0xBB: return QChar(0x2248); // almost equal
    case 0xD6: return QChar(0x221A); // square root
    default: return c;
    }
}

// Each character maps to exactly one, so length and positions stay the same.
QString CUGFont::SymbolToUnicode(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = SymbolToUnicode(c);
    return out;
}

bool CUGFont::operator==(const CUGFont& other) const
{
    // Heights are compared as given: 0 and 12 are different fonts here although they draw at the
    // same size.
    return m_height == other.m_height && m_weight == other.m_weight &&
           m_face.compare(other.m_face, Qt::CaseInsensitive) == 0;
}
