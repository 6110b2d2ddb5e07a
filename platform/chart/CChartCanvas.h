#pragma once
// The drawing calls an owner uses for its annotation while the chart draws: frames and
// divisions, arrows, rows of labels, value scales and texts, all in chart units (origin
// bottom-left, y upwards). Texts are drawn in the face and size chosen last, in the text
// colour; the "kind" and reserved arguments are accepted and not used.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

class CChartCanvas {
public:
    // Upper bound of the lines, labels and numbers of one call.
    static constexpr int kMaxCount = 1000;

    // painter draws in picture pixels (y downwards); dHeight is the picture's height.
    CChartCanvas(QPainter& painter, double dHeight);
    ~CChartCanvas();
    CChartCanvas(const CChartCanvas&) = delete;
    CChartCanvas& operator=(const CChartCanvas&) = delete;

    // Lines of a ChartProp::GridKind in the rectangle x, y, w, h (GRID_HORIZONTAL takes
    // the height third and the width fourth).
    void DrawGrid(double x, double y, double w, double h, int nCount, int nKind, int, int);
    // A line from (x1, y1) to (x2, y2) with an arrow head of length dSize at its end.
    void DrawArrow(double x1, double y1, double x2, double y2, double dSize, int, int, int);
    // Text k of texts at (x + k dx, y), k < nCount; texts missing from the list are empty.
    void DrawLabels(double x, double y, double dx, double w, double h, int nCount, int nKind, int nFlags, int,
                    const QStringList& texts);
    // The numbers first + k step at (x, y + k dy), k < nCount, with nDecimals decimals
    // and the user's decimal separator.
    void DrawScale(double x, double y, double dy, double w, double h, double dFirst, double dStep, int nDecimals,
                   int nCount, int nKind, int nFlags, int);
    // Draws text at (x, y) placed by the ChartProp::TextFlag bits; 0 when drawn.
    int DrawText(double x, double y, int nKind, int nFlags, int, const QString& text);
    // Height of a line of text; length of text along its direction.
    double TextHeight(int nKind, int nFlags, const QString& text) const;
    double TextLength(int nKind, int nFlags, const QString& text) const;

    void SetFontFace(int nKind, const QString& sFace);
    void SetFontSize(int nKind, int, int nTenthsPt, int);
    // Colour index of the texts drawn from now on.
    void SetTextColor(int nColorIndex, int);
    // Colour index of the grids and arrows drawn from now on (black at first).
    void SetLineColor(int nColorIndex);
    // The owner's annotation has ended.
    void EndDraw(int);

    static QString FormatNumber(double value, int nDecimals);

private:
    QPointF toDevice(double x, double y) const { return {x, m_dHeight - y}; }
    void line(double x1, double y1, double x2, double y2);
    QFont font() const;

    QPainter& m_painter;
    double m_dHeight;
    QString m_sFace;
    int m_nTenthsPt = 80;
    QColor m_textColor{Qt::black};
    QColor m_lineColor{Qt::black};
};
