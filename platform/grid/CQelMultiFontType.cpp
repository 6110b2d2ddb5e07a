/*
 * Draws and measures cell text whose inline tags change the font, the colour and the height on the
 * line. OnDraw and GetBestSize walk the text alike: BeginWalk selects the cell's font, ApplyTag
 * handles each tag found, and the rest is taken one unit at a time in the painter's current font.
 * Both walks change m_current and m_lfSaved, so each has to start with BeginWalk. The two loops
 * must treat tags and symbols the same way, or centred and right-aligned text is placed by a wrong
 * width.
 */
#include "platform/grid/CQelMultiFontType.h"

#include "platform/grid/CQelMarkupTag.h"
#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGGridModel.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
// The next drawable unit of the text: one character, or a surrogate pair.
QString UnitAt(const QString& text, qsizetype i)
{
    // Half a pair has no glyph or width of its own, so the pair stays together; a lone surrogate
    // still counts as one unit, which keeps the walk advancing.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return text.mid(i, 2);
    return text.mid(i, 1);
}
} // namespace

CQelMultiFontType::CQelMultiFontType() { m_bCanOverLap = false; }

QString CQelMultiFontType::GetName() const { return QStringLiteral("Quellmark Multi-Font"); }

QString CQelMultiFontType::GetUGID() const { return QStringLiteral("{67913C3C-B2FC-4E32-9EC7-1FC6AE94227A}"); }

// Expects a height that is already scaled, hence the 1.0 below. m_current has to match the
// painter's font, because S tags and the symbol test read it.
void CQelMultiFontType::SelectFont(QPainter* dc, const CUGFont& font)
{
    m_current = font;
    m_pFont = font;
    dc->setFont(font.ToQFont(1.0));
}

void CQelMultiFontType::BeginWalk(QPainter* dc, CUGCell* cell)
{
    const CUGFont base = GetCellFont(cell);
    // The scale goes into the height here. m_pFont is left alone, so GetTagFont still reports the
    // last tag's font and not the cell's.
    m_current = CUGFont(base.GetFaceName(), int(base.GetHeight() * m_dScaleFactor), base.GetWeight());
    dc->setFont(m_current.ToQFont(1.0));
    // "S,0" without an earlier lowering or raising tag in this text returns to the
    // cell's font: what one cell draws never depends on the cells drawn before it.
    m_lfSaved = m_current;
}

// Measures the font the painter holds now, rounded up to whole units, so a tag must be applied
// before its height is asked for.
int CQelMultiFontType::TextHeight(QPainter* dc) const
{
    return int(std::ceil(QFontMetricsF(dc->font()).height()));
}

// Starts no walk, so "S,0" returns to whatever font the last walk or S tag saved.
int CQelMultiFontType::ParseTag(QPainter* dc, QString& body) { return ApplyTag(dc, body).result; }

CQelMultiFontType::Applied CQelMultiFontType::ApplyTag(QPainter* dc, const QString& body)
{
    const CQelMarkupTag tag = CQelMarkupTag::Parse(body);
    const QChar letter = tag.GetLetter();
    if (letter == QChar('F')) {
        // "<:F,Arial,10>" at a scale of 1.5 gives height 15 and, with no third field, weight 400.
        int height = tag.GetIntField(2, 12);
        if (IsPrinting() || m_dScaleFactor != 1.0)
            height = int(height * m_dScaleFactor);
        SelectFont(dc, CUGFont(tag.GetField(1), height, tag.GetIntField(3, 400)));
        return {0, letter, 0};
    }
    if (letter == QChar('C')) {
        // Only the low byte counts: 256 becomes 0 and -1 becomes 255. Missing parts are 255, so a
        // bare "<:C>" selects white.
        const int r = tag.GetIntField(1, 255) & 0xFF;
        const int g = tag.GetIntField(2, 255) & 0xFF;
        const int b = tag.GetIntField(3, 255) & 0xFF;
        dc->setPen(QColor(r, g, b));
        return {0, letter, 0};
    }
    if (letter == QChar('S')) {
        const int n = tag.GetIntField(1, 0);
        if (n != 0) {
            // There is one saved font and no stack: a second lowering or raising tag overwrites it
            // with the font then current.
            m_lfSaved = m_current;
            CUGFont font = m_current;
            // Only printing shrinks the font, for example from height 20 to 18; on screen the
            // characters keep their size.
            if (IsPrinting())
                font = CUGFont(font.GetFaceName(), int(font.GetHeight() * 0.9), font.GetWeight());
            SelectFont(dc, font);
        } else {
            SelectFont(dc, m_lfSaved);
        }
        return {0, letter, n};
    }
    return {1, letter, 0};
}

void CQelMultiFontType::OnDraw(QPainter* dc, QRect* rect, int, long, CUGCell* cell, int selected, int current)
{
    dc->save();
    const QString text = cell->IsPropertySet(UGCELL_TEXT_SET) ? cell->GetText() : QString();
    QRect r;
    DrawBorder(dc, rect, &r, cell);
    QColor textColor, backColor;
    GetColors(cell, selected, current, &textColor, &backColor);
    dc->setPen(textColor);
    DrawBackground(dc, &r, backColor);
    if (cell->IsPropertySet(UGCELL_BITMAP_SET))
        r.setLeft(r.left() + DrawBitmap(dc, cell->GetBitmap(), &r, backColor));
    // Both ways out must restore the painter, to balance the save at the top.
    if (text.isEmpty() || r.width() <= 0 || r.height() <= 0) {
        dc->restore();
        return;
    }

    const short align = cell->IsPropertySet(UGCELL_ALIGNMENT_SET) ? cell->GetAlignment() : 0;
    QSize best;
    // Measuring runs a walk of its own and changes the font members, so it has to come before
    // BeginWalk. Left-aligned text does not need the width.
    if (align & (UG_ALIGNCENTER | UG_ALIGNRIGHT))
        GetBestSize(dc, &best, cell);
    BeginWalk(dc, cell);
    // On engines that do not draw into pixels, filling the background leaves the painter without a
    // pen, so the text colour is set again.
    dc->setPen(textColor);
    double x = r.left() + Scaled(3);
    if (align & UG_ALIGNCENTER)
        x = r.left() + (r.width() - best.width()) / 2;
    else if (align & UG_ALIGNRIGHT)
        x = r.left() + r.width() - best.width() - Scaled(3);
    const int top = r.top();
    // One past the last row, unlike QRect::bottom().
    const int bottom = r.top() + r.height();
    // Top of a line of height h. With top 10, a cell height of 20, h 14 and scale 1, it is 13
    // centred, 15 at the bottom and 11 otherwise.
    auto lineY = [&](int h) {
        if (align & UG_ALIGNVCENTER)
            return top + (r.height() - h) / 2;
        if (align & UG_ALIGNBOTTOM)
            return bottom - h - Scaled(1);
        return top + Scaled(1);
    };
    int lastHeight = TextHeight(dc);
    int y = lineY(lastHeight);

    dc->setClipRect(r, Qt::IntersectClip);
    qsizetype i = 0;
    while (i < text.size()) {
        QString body;
        qsizetype next = 0;
        if (CQelMarkupTag::Find(text, i, &body, &next)) {
            const Applied tag = ApplyTag(dc, body);
            const int h = TextHeight(dc);
            // Lowered and raised text is placed from the cell's bottom, whatever the alignment.
            // With bottom 100, both heights 20 and scale 1, y is 82 when lowered and 74 when
            // raised. lastHeight must still be the height before this tag, so it is updated
            // afterwards. Any other tag puts y back on the aligned line.
            if (tag.letter == QChar('S') && tag.n == -1)
                y = bottom + h / 10 - h;
            else if (tag.letter == QChar('S') && tag.n == 1)
                y = bottom - lastHeight - Scaled(1) - h / 4;
            else
                y = lineY(h);
            lastHeight = h;
            i = next;
            continue;
        }
        QString unit = UnitAt(text, i);
        i += unit.size();
        if (m_current.IsSymbol())
            unit = CUGFont::SymbolToUnicode(unit);
        const QFontMetricsF fm(dc->font());
        // drawText takes the baseline, hence the ascent. Only the drawn position is rounded; x
        // keeps its fraction, so rounding errors do not add up along the text.
        dc->drawText(QPointF(std::round(x), y + fm.ascent()), unit);
        x += fm.horizontalAdvance(unit);
        lastHeight = int(std::ceil(fm.height()));
    }
    dc->restore();
}

void CQelMultiFontType::GetBestSize(QPainter* dc, QSize* size, CUGCell* cell)
{
    if (!dc || !size || !cell)
        return;
    dc->save();
    const QString text = cell->IsPropertySet(UGCELL_TEXT_SET) ? cell->GetText() : QString();
    int bitmapPart = 0;
    // The width the bitmap has at height 7, plus 6: a 32 by 16 image counts 20. The height test
    // also avoids dividing by zero for a null image.
    if (cell->IsPropertySet(UGCELL_BITMAP_SET) && cell->GetBitmap().height() > 0)
        bitmapPart = cell->GetBitmap().width() * 7 / cell->GetBitmap().height() + 6;
    BeginWalk(dc, cell);
    double sum = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        QString body;
        qsizetype next = 0;
        if (CQelMarkupTag::Find(text, i, &body, &next)) {
            ApplyTag(dc, body);
            i = next;
            continue;
        }
        QString unit = UnitAt(text, i);
        i += unit.size();
        if (m_current.IsSymbol())
            unit = CUGFont::SymbolToUnicode(unit);
        sum += QFontMetricsF(dc->font()).horizontalAdvance(unit);
    }
    // The sum is rounded up once at the end, not per character, so long texts do not come out too
    // wide.
    size->setWidth(bitmapPart + int(std::ceil(sum)) + Scaled(6));
    size->setHeight(2);
    dc->restore();
}
