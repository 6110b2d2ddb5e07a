#pragma once
// The fonts a grid has been given (AddFont), with the Qt fonts and metrics made
// from them per drawing scale kept for reuse.
#include "platform/grid/CUGFont.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <memory>
#include <vector>

class CUGFontTable {
public:
    // Index of the font; adding a font that is already there gives its index again,
    // so a set-up that runs again does not grow the table.
    int Add(const CUGFont& font);
    int GetCount() const { return int(m_fonts.size()); }
    // Null for an index that was never given.
    const CUGFont* Get(int index) const;

    // Qt font and metrics of an entry at a scale; index -1 or unknown: the fallback.
    const QFont& GetQFont(int index, double scale) const;
    const QFontMetricsF& GetMetrics(int index, double scale) const;
    // A single line of text shaped in a font: its glyph runs (positioned from the
    // line's top left) and its width. Shaped texts are kept for the next paint.
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;
        // The box the glyphs' outlines cover, from the same top left; found when a
        // print first asks for it (Ink).
        mutable QRectF ink;
        mutable bool inkKnown = false;
    };
    static const QRectF& Ink(const Shaped& shaped);
    const Shaped& Shape(int index, double scale, const QString& text) const;
    void Clear();

private:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, Shaped> shaped;
    };
    const Entry& Lookup(int index, double scale) const;

    std::vector<CUGFont> m_fonts;
    mutable QHash<quint64, Entry*> m_cache;
    mutable std::vector<std::unique_ptr<Entry>> m_entries;
};
