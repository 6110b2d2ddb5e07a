#include "platform/grid/CUGCellType.h"

#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGFontTable.h"
#include "platform/grid/CUGGridModel.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace {
// What a number cell shows in place of a number too wide for it, as spreadsheets do.
const QString kNumberMark = QStringLiteral("###");
constexpr double kLeastScreenPoints = 6.0;

// A number: a number cell, or a text of digits with a sign, a decimal separator and
// an exponent.
bool ShowsNumber(const CUGCell& cell, const QString& text)
{
    if (cell.GetDataType() == UGCELLDATA_NUMBER)
        return true;
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+[.,]?\\d*|[.,]\\d+)([eE][-+]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

// Whether the painter draws into pixels (a widget, an image) rather than for a printer
// or a preview, whose engines write each change of pen and brush into the page.
bool OnPixels(const QPainter& dc)
{
    const QPaintEngine* engine = dc.paintEngine();
    return !engine || engine->type() == QPaintEngine::Raster;
}

// Whether shaped text drawn at topLeft keeps a point clear of the edges of rect, and
// has nothing that reaches beyond its glyphs (lines, right-to-left order).
bool CanWait(const QPainter& dc, const CUGFontTable::Shaped& shaped, const QPointF& topLeft, const QRect& rect)
{
    for (const QGlyphRun& run : shaped.runs)
        if (run.flags() != QGlyphRun::GlyphRunFlags())
            return false;
    const QPaintDevice* device = dc.device();
    if (!device)
        return false;
    const double dx = device->logicalDpiX() / 72.0;
    const double dy = device->logicalDpiY() / 72.0;
    const QRectF ink = CUGFontTable::Ink(shaped).translated(topLeft);
    const QRectF room = QRectF(rect).adjusted(dx, dy, -dx, -dy);
    return !ink.isEmpty() && room.contains(ink);
}
} // namespace

void CUGCellType::FillRect(QPainter* dc, const QRect& rect, const QColor& color)
{
    if (OnPixels(*dc)) {
        dc->fillRect(rect, color);
        return;
    }
    // What QPainter::fillRect does on these engines, less putting back the pen and the
    // brush, which makes the engine write them again at the next fill.
    if (dc->pen().style() != Qt::NoPen)
        dc->setPen(Qt::NoPen);
    const QBrush& brush = dc->brush();
    if (brush.style() != Qt::SolidPattern || brush.color() != color || !brush.transform().isIdentity()) {
        // The brushes of a table's few colours are made once, not at every change.
        thread_local QBrush made[4];
        thread_local unsigned next = 0;
        const QBrush* use = nullptr;
        for (const QBrush& b : made)
            if (b.style() == Qt::SolidPattern && b.color() == color)
                use = &b;
        if (!use) {
            made[next] = QBrush(color);
            use = &made[next];
            next = (next + 1) % 4;
        }
        dc->setBrush(*use);
    }
    dc->drawRect(rect);
}

QString CUGCellType::GetName() const { return QStringLiteral("Normal"); }

QString CUGCellType::GetUGID() const { return QStringLiteral("{1667B3A0-5E3B-4C4B-9C4E-1B8B0E6A0001}"); }

QString CUGCellType::GetNoteText(CUGCell*) const { return QString(); }

void CUGCellType::SetDrawState(double scale, bool printing, CUGTextQueue* queue)
{
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    m_bPrinting = printing;
    m_pTextQueue = queue;
}

void CUGTextQueue::Add(const QPointF& at, const QColor& color, const QList<QGlyphRun>& runs)
{
    m_items.push_back(Item{at, color, runs});
}

namespace {
// Qt's PDF engine places glyphs at positions of 1/64 unit and writes each one's place
// as its step from the glyph before (the first from the text's origin) in nine
// significant digits, cut off after them. Whether a step of n/64 units is written
// exactly.
bool WrittenExactly(qint64 n64)
{
    const qint64 whole = (n64 < 0 ? -n64 : n64) / 64;
    const qint64 frac = (n64 < 0 ? -n64 : n64) % 64;
    qint64 cut = 1;
    for (qint64 w = whole; w > 0; w /= 10)
        cut *= 10;
    // The engine keeps frac/64 as nine decimals and drops one for each whole digit.
    return cut <= 1000000000 && (frac * 15625000) % cut == 0;
}

qint64 Fixed(double v) { return qint64(qRound64(v * 64)); }

// One text of the queue as the engine is given it: the glyphs of one font at their
// places on the page.
struct Piece {
    const QGlyphRun* run;
    QPointF at;
};

// Whether the glyphs of a piece, drawn on from a glyph at (x, y) in the same text, land
// exactly where they land drawn as a text of their own: they stand on the same line as
// it, and every step the engine writes on the way is exact, as is their own first place.
bool JoinsExactly(const Piece& piece, qint64 x, qint64 y)
{
    const QList<QPointF> positions = piece.run->positions();
    if (positions.isEmpty())
        return false;
    const qint64 x0 = Fixed(piece.at.x() + positions.first().x());
    if (!WrittenExactly(x0) || !WrittenExactly(x0 - x))
        return false;
    qint64 last = x;
    for (const QPointF& p : positions) {
        const qint64 gx = Fixed(piece.at.x() + p.x());
        if (Fixed(piece.at.y() + p.y()) != y || !WrittenExactly(gx - last))
            return false;
        last = gx;
    }
    return true;
}

// Fonts whose glyphs the engine places as they are given: upright, and not drawn
// bolder than the font is.
bool PlacedAsGiven(const QRawFont& font) { return font.style() == QFont::StyleNormal && font.weight() <= QFont::Normal; }
} // namespace

void CUGTextQueue::Draw(QPainter* dc)
{
    // Texts of one colour and font that follow each other on a line are drawn as one, which
    // the engine writes as one text; each of their glyphs lands where it did on its own.
    std::vector<Piece> pieces;
    for (size_t i = 0; i < m_items.size();) {
        const QColor& color = m_items[i].color;
        pieces.clear();
        for (; i < m_items.size() && m_items[i].color == color; ++i)
            for (const QGlyphRun& run : std::as_const(m_items[i].runs))
                pieces.push_back(Piece{&run, m_items[i].at});
        dc->setPen(color);
        if (dc->brush().style() != Qt::NoBrush)
            dc->setBrush(Qt::NoBrush);
        for (size_t p = 0; p < pieces.size();) {
            const QGlyphRun& first = *pieces[p].run;
            size_t end = p + 1;
            const QList<QPointF> firstPositions = first.positions();
            const qint64 y = firstPositions.isEmpty() ? 0 : Fixed(pieces[p].at.y() + firstPositions.first().y());
            // The first text is drawn as before; those after it land on its glyphs' places.
            if (PlacedAsGiven(first.rawFont()) && JoinsExactly(pieces[p], 0, y)) {
                qint64 x = Fixed(pieces[p].at.x() + firstPositions.last().x());
                while (end < pieces.size() && pieces[end].run->rawFont() == first.rawFont() &&
                       JoinsExactly(pieces[end], x, y)) {
                    x = Fixed(pieces[end].at.x() + pieces[end].run->positions().last().x());
                    ++end;
                }
            }
            if (end == p + 1) {
                dc->drawGlyphRun(pieces[p].at, first);
                ++p;
                continue;
            }
            QList<quint32> glyphs;
            QList<QPointF> positions;
            for (size_t k = p; k < end; ++k) {
                glyphs += pieces[k].run->glyphIndexes();
                for (const QPointF& at : pieces[k].run->positions())
                    positions.append(pieces[k].at + at);
            }
            QGlyphRun joined;
            joined.setRawFont(first.rawFont());
            joined.setGlyphIndexes(glyphs);
            joined.setPositions(positions);
            dc->drawGlyphRun(QPointF(0, 0), joined);
            p = end;
        }
    }
    m_items.clear();
}

int CUGCellType::Scaled(int n) const { return std::max(1, int(std::lround(n * m_dScaleFactor))); }

CUGCellType::NumberFit CUGCellType::FitNumber(CUGCell* cell, const QString& text, double width, double dpi) const
{
    const int fontIndex = GetCellFontIndex(cell);
    const int height = GetCellFont(cell).GetHeight();
    const CUGFontTable& fonts = m_ctrl->GetFontTable();
    const int full = CUGFont::PixelSize(height, m_dScaleFactor);
    const int least = m_bPrinting ? 1 : std::max(1, int(std::lround(kLeastScreenPoints * dpi / 72.0)));
    const double fullWidth = fonts.Shape(fontIndex, m_dScaleFactor, text).width;
    // Widths grow about as the pixel size: start from that estimate and go down.
    int size = std::min(full - 1, fullWidth > 0 ? int(full * width / fullWidth) : full - 1);
    for (; size >= least; --size) {
        const double scale = CUGFont::ScaleForPixelSize(height, size);
        if (fonts.Shape(fontIndex, scale, text).width <= width)
            return {scale, false};
    }
    return {CUGFont::ScaleForPixelSize(height, least), !m_bPrinting};
}

QRect CUGCellType::TextArea(const QRect& rect, CUGCell* cell) const
{
    const short border = cell->IsPropertySet(UGCELL_BORDERSTYLE_SET) ? cell->GetBorder() : 0;
    const int line = Scaled(1);
    const int margin = Scaled(3);
    return rect.adjusted(((border & UG_BDR_LTHIN) ? line : 0) + margin, 0,
                         -((border & UG_BDR_RTHIN) ? line : 0) - margin, 0);
}

QString CUGCellType::GetHiddenNumber(CUGCell* cell, const QRect& rect, double dpi) const
{
    if (!cell || !m_ctrl || m_bPrinting)
        return QString();
    if (cell->IsPropertySet(UGCELL_CELLTYPEEX_SET) && (cell->GetCellTypeEx() & UGCT_NORMALMULTILINE))
        return QString();
    const QString text = cell->GetText();
    if (text.isEmpty() || text.contains(QChar('\n')) || !ShowsNumber(*cell, text))
        return QString();
    const int width = TextArea(rect, cell).width();
    if (m_ctrl->GetFontTable().Shape(GetCellFontIndex(cell), m_dScaleFactor, text).width <= width)
        return QString();
    return FitNumber(cell, text, width, dpi).mark ? text : QString();
}

int CUGCellType::GetCellFontIndex(CUGCell* cell) const
{
    if (cell && cell->IsPropertySet(UGCELL_FONT_SET) && m_ctrl && m_ctrl->GetFont(cell->GetFont()))
        return cell->GetFont();
    return m_ctrl ? m_ctrl->GetDefFont() : -1;
}

CUGFont CUGCellType::GetCellFont(CUGCell* cell) const
{
    const CUGFont* font = m_ctrl ? m_ctrl->GetFont(GetCellFontIndex(cell)) : nullptr;
    return font ? *font : CUGFont(QStringLiteral("Arial"), 15, 400);
}

void CUGCellType::GetColors(CUGCell* cell, int selected, int current, QColor* text, QColor* back) const
{
    const bool highlight =
        selected || (current && m_ctrl && (m_ctrl->GetCurrentCellMode() & UG_CELLMODE_HIGHLIGHT));
    *text = highlight ? cell->GetHTextColor() : cell->GetTextColor();
    *back = highlight ? cell->GetHBackColor() : cell->GetBackColor();
}

void CUGCellType::OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    QRect inner;
    DrawBorder(dc, rect, &inner, cell);
    QColor text, back;
    GetColors(cell, selected, current, &text, &back);
    DrawBackground(dc, &inner, back);
    if (cell->IsPropertySet(UGCELL_BITMAP_SET))
        inner.setLeft(inner.left() + DrawBitmap(dc, cell->GetBitmap(), &inner, back));
    DrawText(dc, &inner, cell, text);
}

void CUGCellType::GetBestSize(QPainter* dc, QSize* size, CUGCell* cell)
{
    if (!size || !cell)
        return;
    const QFontMetricsF& fm = m_ctrl ? m_ctrl->GetFontTable().GetMetrics(GetCellFontIndex(cell), m_dScaleFactor)
                                     : QFontMetricsF(dc ? dc->font() : QFont());
    size->setWidth(int(std::ceil(fm.horizontalAdvance(cell->GetText()))) + 2 * Scaled(3));
    size->setHeight(int(std::ceil(fm.height())) + Scaled(2));
}

void CUGCellType::DrawBorder(QPainter* dc, QRect* rect, QRect* rectOut, CUGCell* cell)
{
    QRect r = *rect;
    const short border = cell->IsPropertySet(UGCELL_BORDERSTYLE_SET) ? cell->GetBorder() : 0;
    if (border) {
        const int w = Scaled(1);
        const QColor& color = cell->GetBorderColor();
        if (border & UG_BDR_LTHIN) {
            FillRect(dc, QRect(rect->left(), rect->top(), w, rect->height()), color);
            r.setLeft(r.left() + w);
        }
        if (border & UG_BDR_TTHIN) {
            FillRect(dc, QRect(rect->left(), rect->top(), rect->width(), w), color);
            r.setTop(r.top() + w);
        }
        if (border & UG_BDR_RTHIN) {
            FillRect(dc, QRect(rect->right() + 1 - w, rect->top(), w, rect->height()), color);
            r.setRight(r.right() - w);
        }
        if (border & UG_BDR_BTHIN) {
            FillRect(dc, QRect(rect->left(), rect->bottom() + 1 - w, rect->width(), w), color);
            r.setBottom(r.bottom() - w);
        }
    }
    if (rectOut)
        *rectOut = r;
}

void CUGCellType::DrawBackground(QPainter* dc, QRect* rect, const QColor& backColor)
{
    if (rect->isValid())
        FillRect(dc, *rect, backColor);
    dc->setBackgroundMode(Qt::TransparentMode);
}

int CUGCellType::DrawBitmap(QPainter* dc, const QImage& bitmap, QRect* rect, const QColor& backColor)
{
    if (bitmap.isNull() || rect->width() <= 0 || rect->height() <= 0)
        return 0;
    QSize size(int(bitmap.width() * m_dScaleFactor), int(bitmap.height() * m_dScaleFactor));
    if (size.height() > rect->height())
        size = bitmap.size().scaled(size.width(), rect->height(), Qt::KeepAspectRatio);
    const QRect target(rect->left() + Scaled(1), rect->top() + (rect->height() - size.height()) / 2, size.width(),
                       size.height());
    dc->save();
    dc->setClipRect(*rect, Qt::IntersectClip);
    dc->drawImage(target, bitmap);
    dc->restore();
    Q_UNUSED(backColor);
    return size.width() + Scaled(2);
}

void CUGCellType::DrawText(QPainter* dc, QRect* rect, CUGCell* cell, const QColor& textColor)
{
    QString text = cell->GetText();
    if (text.isEmpty() || rect->width() <= 0 || rect->height() <= 0 || !m_ctrl)
        return;
    const int fontIndex = GetCellFontIndex(cell);
    const CUGFont* desc = m_ctrl->GetFont(fontIndex);
    if (desc && desc->IsSymbol())
        text = CUGFont::SymbolToUnicode(text);
    const CUGFontTable& fonts = m_ctrl->GetFontTable();
    const short align = cell->IsPropertySet(UGCELL_ALIGNMENT_SET) ? cell->GetAlignment() : 0;
    const int margin = Scaled(3);
    const QRect area = rect->adjusted(margin, 0, -margin, 0);
    double scale = m_dScaleFactor;

    if (cell->IsPropertySet(UGCELL_CELLTYPEEX_SET) && (cell->GetCellTypeEx() & UGCT_NORMALMULTILINE)) {
        int flags = Qt::TextWordWrap;
        flags |= (align & UG_ALIGNCENTER) ? Qt::AlignHCenter : (align & UG_ALIGNRIGHT) ? Qt::AlignRight : Qt::AlignLeft;
        flags |= (align & UG_ALIGNVCENTER) ? Qt::AlignVCenter : (align & UG_ALIGNBOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
        dc->save();
        dc->setClipRect(*rect, Qt::IntersectClip);
        dc->setPen(textColor);
        dc->setFont(fonts.GetQFont(fontIndex, m_dScaleFactor));
        dc->drawText(area.adjusted(0, Scaled(1), 0, -Scaled(1)), flags, text);
        dc->restore();
        return;
    }

    if (text.contains(QChar('\n')) || text.contains(QChar('\r')))
        text.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
    // A number too wide for its cell would lose its first digits to the clip and show
    // another number: it is drawn smaller, and on screen below 6 pt as "###".
    const CUGFontTable::Shaped* fitted = &fonts.Shape(fontIndex, scale, text);
    if (fitted->width > area.width() && ShowsNumber(*cell, text)) {
        const QPaintDevice* device = dc->device();
        const NumberFit fit = FitNumber(cell, text, area.width(), device ? device->logicalDpiY() : 96.0);
        scale = fit.scale;
        if (fit.mark)
            text = kNumberMark;
        fitted = &fonts.Shape(fontIndex, scale, text);
    }
    const QFontMetricsF& fm = fonts.GetMetrics(fontIndex, scale);
    const CUGFontTable::Shaped& shaped = *fitted;
    const double width = shaped.width;
    const double height = fm.height();
    double x = area.left();
    if (align & UG_ALIGNCENTER)
        x = area.left() + (area.width() - width) / 2.0;
    else if (align & UG_ALIGNRIGHT)
        x = area.left() + area.width() - width;
    double y = rect->top() + Scaled(1);
    if (align & UG_ALIGNVCENTER)
        y = rect->top() + (rect->height() - height) / 2.0;
    else if (align & UG_ALIGNBOTTOM)
        y = rect->bottom() + 1 - height - Scaled(1);
    const QPointF topLeft(std::round(x), std::round(y));
    const bool inside =
        x >= rect->left() && x + width <= rect->right() + 1 && y >= rect->top() && y + height <= rect->bottom() + 1;
    if (inside && m_pTextQueue && !OnPixels(*dc) && CanWait(*dc, shaped, topLeft, *rect)) {
        m_pTextQueue->Add(topLeft, textColor, shaped.runs);
        return;
    }
    dc->setPen(textColor);
    // Text has no use for the brush the fills left, which a printer's engine would
    // otherwise write again with the pen.
    if (!OnPixels(*dc) && dc->brush().style() != Qt::NoBrush)
        dc->setBrush(Qt::NoBrush);
    if (!inside) {
        dc->save();
        dc->setClipRect(*rect, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : shaped.runs)
        dc->drawGlyphRun(topLeft, run);
    if (!inside)
        dc->restore();
}
