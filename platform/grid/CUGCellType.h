#pragma once
// Base of the grid's cell types, and the normal cell type itself: border,
// background, bitmap and text of one cell. The painter gives each drawing the
// scale (device pixels per grid pixel) and whether it prints.
#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class CUGCell;
class CUGFont;
class CUGGridModel;

// Texts of a region's cells that a painter for a printer or a preview draws after the
// cells, in the order they came: the engine then writes its text state once for them
// rather than around each cell's text. A text waits here only when its glyphs lie a
// point or more inside the rectangle it is drawn in; what is drawn before the queue is
// drawn stays outside that rectangle, so no pixel of a page rendered at 72 dpi or finer
// sees the order change.
class CUGTextQueue {
public:
    void Add(const QPointF& at, const QColor& color, const QList<QGlyphRun>& runs);
    // Draws the texts and empties the queue.
    void Draw(QPainter* dc);

private:
    struct Item {
        QPointF at;
        QColor color;
        QList<QGlyphRun> runs;
    };
    std::vector<Item> m_items;
};

class CUGCellType {
public:
    CUGCellType() = default;
    virtual ~CUGCellType() = default;
    CUGCellType(const CUGCellType&) = delete;
    CUGCellType& operator=(const CUGCellType&) = delete;

    virtual QString GetName() const;
    virtual QString GetUGID() const;
    // Draws one cell (or joined field) into rect; cell holds what it shows.
    virtual void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current);
    virtual void GetBestSize(QPainter* dc, QSize* size, CUGCell* cell);
    // Text the grid shows as a tip over the cell; none for the normal type.
    virtual QString GetNoteText(CUGCell* cell) const;
    // The whole number of a cell drawn at rect that the screen shows as "###" (too
    // wide for the cell even in the smallest font), or nothing.
    QString GetHiddenNumber(CUGCell* cell, const QRect& rect, double dpi) const;

    // Set by the painter before it draws; queue, when given, takes the texts that can
    // wait for the end of the region (see DrawText).
    void SetDrawState(double scale, bool printing, CUGTextQueue* queue = nullptr);
    bool IsPrinting() const { return m_bPrinting; }
    // The grid the type is registered with (AddCellType).
    void SetGrid(const CUGGridModel* grid) { m_ctrl = grid; }
    const CUGGridModel* GetGrid() const { return m_ctrl; }
    bool CanOverLap() const { return m_bCanOverLap; }

    // Device pixels per grid pixel; 1.0 on screen.
    double m_dScaleFactor = 1.0;

    // Fills rect with color as QPainter::fillRect does. On a printer's or a preview's
    // engine it fills with the painter's own brush, which it sets to color only when it
    // is another, so that the fills of one colour in a row write it once; the painter is
    // then left without a pen. Drawing cells leaves the painter's pen and brush as it
    // finds them only on a pixel device; their painter saves and restores it around them.
    static void FillRect(QPainter* dc, const QRect& rect, const QColor& color);

protected:
    // Draws the cell's border lines and gives back the rectangle inside them.
    void DrawBorder(QPainter* dc, QRect* rect, QRect* rectOut, CUGCell* cell);
    void DrawBackground(QPainter* dc, QRect* rect, const QColor& backColor);
    // Draws the bitmap at the left edge, centred vertically; returns the width used.
    int DrawBitmap(QPainter* dc, const QImage& bitmap, QRect* rect, const QColor& backColor);
    // Draws the cell's text inside rect, or queues it (SetDrawState): a cell type draws
    // nothing over rect after it.
    void DrawText(QPainter* dc, QRect* rect, CUGCell* cell, const QColor& textColor);
    // Text and back colour of a cell in its state (selected, current).
    void GetColors(CUGCell* cell, int selected, int current, QColor* text, QColor* back) const;
    // The cell's font (its own or the grid's default), unscaled.
    CUGFont GetCellFont(CUGCell* cell) const;
    int GetCellFontIndex(CUGCell* cell) const;
    // A width of n grid pixels at the drawing scale, at least one device pixel.
    int Scaled(int n) const;
    // A number wider than its cell: the drawing scale at which its font is small enough,
    // or the scale of the smallest screen font (6 pt) with mark set when even that is
    // too wide. A print has no smallest font and never marks.
    struct NumberFit {
        double scale;
        bool mark;
    };
    NumberFit FitNumber(CUGCell* cell, const QString& text, double width, double dpi) const;
    // The rectangle the text of a single-line cell drawn at rect has.
    QRect TextArea(const QRect& rect, CUGCell* cell) const;

    const CUGGridModel* m_ctrl = nullptr;
    bool m_bPrinting = false;
    bool m_bCanOverLap = true;
    CUGTextQueue* m_pTextQueue = nullptr;
};
