/*
 * Keeps a list of distinct fonts and, for each font index and scale, a cached Qt font, its metrics
 * and shaped texts. GetQFont, GetMetrics and Shape all go through Lookup, which builds the entry
 * on first use; Ink adds glyph bounds to a shaped text when asked. An index is a list position and
 * holds until Clear.
 */
#include "platform/grid/CUGFontTable.h"

#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

namespace {
// Shaped texts kept per font and scale; the cache starts again when it is full.
constexpr qsizetype kMaxShaped = 8192;
} // namespace

int CUGFontTable::Add(const CUGFont& font)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font)
            return int(i);
    m_fonts.push_back(font);
    return int(m_fonts.size()) - 1;
}

const CUGFont* CUGFontTable::Get(int index) const
{
    if (index < 0 || index >= int(m_fonts.size()))
        return nullptr;
    return &m_fonts[size_t(index)];
}

const QFont& CUGFontTable::GetQFont(int index, double scale) const { return Lookup(index, scale).font; }

const QFontMetricsF& CUGFontTable::GetMetrics(int index, double scale) const { return Lookup(index, scale).metrics; }

const CUGFontTable::Shaped& CUGFontTable::Shape(int index, double scale, const QString& text) const
{
    Entry& entry = const_cast<Entry&>(Lookup(index, scale));
    const auto it = entry.shaped.constFind(text);
    if (it != entry.shaped.constEnd())
        return *it;
    // This drops every Shaped of the entry, so a reference from an earlier call must not be kept
    // across another Shape.
    if (entry.shaped.size() >= kMaxShaped)
        entry.shaped.clear();
    QTextLayout layout(text, entry.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped;
    if (line.isValid()) {
        shaped.runs = layout.glyphRuns();
        shaped.width = line.naturalTextWidth();
    }
    return *entry.shaped.insert(text, shaped);
}

const QRectF& CUGFontTable::Ink(const Shaped& shaped)
{
    if (!shaped.inkKnown) {
        QRectF ink;
        for (const QGlyphRun& run : shaped.runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i) {
                const QRectF box = font.boundingRect(glyphs[i]);
                // Glyphs without ink, such as spaces, are left out; a text of spaces alone gives
                // an empty rectangle.
                if (!box.isEmpty())
                    ink |= box.translated(positions[i]);
            }
        }
        shaped.ink = ink;
        shaped.inkKnown = true;
    }
    return shaped.ink;
}

void CUGFontTable::Clear()
{
    // The cache holds plain pointers into m_entries, and new fonts will reuse the old indexes, so
    // all three must be emptied together.
    m_fonts.clear();
    m_cache.clear();
    m_entries.clear();
}

const CUGFontTable::Entry& CUGFontTable::Lookup(int index, double scale) const
{
    // All invalid indexes share one fallback entry per scale; as an unsigned value, -1 cannot
    // collide with a real index.
    if (!Get(index))
        index = -1;
    const float s = float(scale);
    quint32 bits;
    std::memcpy(&bits, &s, sizeof bits);
    // Index in the upper half, float bits of the scale in the lower: index 2 at scale 1.0 gives
    // 0x000000023F800000. Scales that round to the same float share an entry.
    const quint64 key = (quint64(quint32(index)) << 32) | bits;
    if (Entry* e = m_cache.value(key))
        return *e;
    const CUGFont desc = index >= 0 ? m_fonts[size_t(index)] : CUGFont(QStringLiteral("Arial"), 15, 400);
    const QFont font = desc.ToQFont(scale);
    // Each entry has its own allocation, so references handed out survive growth of m_entries.
    m_entries.push_back(std::make_unique<Entry>(Entry{font, QFontMetricsF(font), {}}));
    m_cache.insert(key, m_entries.back().get());
    return *m_entries.back();
}
