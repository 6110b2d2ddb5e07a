#pragma once
// One font of a grid's font table, described as the kit takes it: face name,
// height and weight. A positive height is the character cell height in pixels
// (ascent plus descent), a negative one the character (em) height.
#include <QFont>
#include <QString>

class CUGFont {
public:
    CUGFont() = default;
    CUGFont(const QString& face, int height, int weight);

    const QString& GetFaceName() const { return m_face; }
    int GetHeight() const { return m_height; }
    int GetWeight() const { return m_weight; }

    // The Qt font for drawing at the given scale (device pixels per grid pixel).
    QFont ToQFont(double scale = 1.0) const;
    // Qt pixel size of a kit height at a scale; the one place heights are converted.
    static int PixelSize(int height, double scale = 1.0);
    // The scale at which a kit height has the pixel size.
    static double ScaleForPixelSize(int height, int pixelSize);

    // The Symbol face has no glyphs here: its letters are drawn as the Greek
    // letters they stand for, in the default face.
    bool IsSymbol() const;
    static QChar SymbolToUnicode(QChar c);
    static QString SymbolToUnicode(const QString& text);

    bool operator==(const CUGFont& other) const;

private:
    QString m_face;
    int m_height = 12;
    int m_weight = 400;
};
