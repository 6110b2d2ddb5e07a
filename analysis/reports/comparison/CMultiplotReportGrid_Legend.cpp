// The legend of the comparison report, its picture and the form's Copy.
#include "analysis/reports/comparison/CMultiplotReportGrid.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/comparison/CMultiplotLinePicture.h"
#include "platform/chart/CChartPalette.h"

namespace {
constexpr int kLineLength = 70;
constexpr int kTextX = 100;
constexpr int kRowStep = 20;

QImage RenderSvg(const QByteArray& svg)
{
    // An SVG that cannot be read, for instance because Qt's SVG image plugin is absent, gives a
    // null image.
    QImage image;
    image.loadFromData(svg, "SVG");
    return image;
}
} // namespace

const CPowerDataList* CMultiplotReportGrid::Curves() const
{
    const CVantoraDoc* doc = GetDocument();
    // Callers have to check for nullptr, which they treat as a legend without curves.
    return doc ? doc->GetList(CVantoraDoc::LIST_MULTIPLOT) : nullptr;
}

int CMultiplotReportGrid::LineType() const
{
    const CVantoraDoc* doc = GetDocument();
    return doc ? doc->m_nLineType : 0;
}

// Works in two passes: every row is first set back to an empty title and the blank sample, then
// the curves fill the rows from the top. A project that went from five curves to three thus shows
// nothing old in rows 17 and 19.
void CMultiplotReportGrid::FillLegend()
{
    m_aLegend.clear();
    for (int k = 0; k < kLegendRows; ++k)
        m_aLegend.append(CMultiplotLinePicture::BlankPicture());
    // Entry 10, after the ten row samples, stays blank and is the picture the reset loop puts into
    // each row.
    m_aLegend.append(CMultiplotLinePicture::BlankPicture());

    for (int k = 0; k < kLegendRows; ++k) {
        const long row = LegendRow(k);
        QuickSetText(kLegendTitleCol, row, QString());
        CUGCell cell;
        // The cell is read, changed and written back so that its other properties survive.
        GetCell(kLegendPicCol, row, &cell);
        cell.SetBitmap(m_aLegend[kLegendRows]);
        SetCell(kLegendPicCol, row, &cell);
    }
    const CPowerDataList* curves = Curves();
    if (!curves)
        return;
    const bool pattern = LineType() != 0;
    int k = 0;
    for (const QPowerData& data : *curves) {
        // Curves after the tenth get no row.
        if (k >= kLegendRows)
            break;
        const long row = LegendRow(k);
        JoinCells(kLegendPicCol, row, kLegendPicEndCol, row);
        JoinCells(kLegendTitleCol, row, kLegendTitleEndCol, row);
        QuickSetText(kLegendTitleCol, row, data.m_Spectrum.GetTitle());
        QuickSetAlignment(kLegendTitleCol, row, UG_ALIGNLEFT | UG_ALIGNVCENTER);
        // Style, width and colour indexes outside their tables need no check here: the picture
        // functions fall back to index 0, and the colour to black.
        const QImage sample = pattern ? CMultiplotLinePicture::PatternPicture(data.m_nLineStyle)
                                      : CMultiplotLinePicture::ThicknessPicture(data.m_nLineWidth);
        m_aLegend[k] = CMultiplotLinePicture::Colored(sample, CMultiplotLinePicture::Color(data.m_nLineColor));
        CUGCell cell;
        GetCell(kLegendPicCol, row, &cell);
        cell.SetBitmap(m_aLegend[k]);
        SetCell(kLegendPicCol, row, &cell);
        ++k;
    }
}

// Measures the titles first, since the size of the SVG must be known before painting starts, then
// draws the rows. Both passes stop after the same n curves, at most ten.
QByteArray CMultiplotReportGrid::LegendPicture() const
{
    const CPowerDataList* curves = Curves();
    const int n = curves ? int(std::min<qsizetype>(curves->GetCount(), kLegendRows)) : 0;
    const bool pattern = LineType() != 0;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setWeight(QFont::Weight(500));
    const QFontMetrics metrics(font);
    int width = kTextX;
    if (curves) {
        int k = 0;
        // The space in front of the title is measured because it is drawn as well.
        for (const QPowerData& data : *curves)
            if (k++ < n)
                width = std::max(width, kTextX + metrics.horizontalAdvance(QLatin1Char(' ') + data.m_Spectrum.GetTitle()));
    }
    // From y = -10, so that the first line and title are whole; to the white bottom line.
    const QRect box(0, -kRowStep / 2, width + 4, std::max(kRowStep, kRowStep * n));

    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(box.size());
    generator.setViewBox(box);
    QPainter painter(&generator);
    painter.fillRect(box, Qt::white);
    painter.setFont(font);
    int k = 0;
    if (curves) {
        for (const QPowerData& data : *curves) {
            if (k >= n)
                break;
            const int y = kRowStep * k;
            QPen pen(CMultiplotLinePicture::Color(data.m_nLineColor));
            // Flat ends keep a thick line within x = 0 to 70; square ones would add half the pen
            // width on each side.
            pen.setCapStyle(Qt::FlatCap);
            // As the graph draws the curve: 1 + the width index, or 1 with the pattern.
            pen.setWidthF(pattern ? 1.0 : CChartPalette::LineWidth(data.m_nLineWidth));
            pen.setStyle(pattern ? CChartPalette::LineStyle(data.m_nLineStyle) : Qt::SolidLine);
            painter.setPen(pen);
            painter.drawLine(0, y, kLineLength, y);
            painter.setPen(Qt::black);
            // drawText expects the baseline. Adding the ascent to y - 6 puts the top of the text 6
            // above the line, which roughly centres the 13 pixel font on it.
            painter.drawText(QPoint(kTextX, y - 6 + metrics.ascent()), QLatin1Char(' ') + data.m_Spectrum.GetTitle());
            ++k;
        }
    }
    painter.setPen(QPen(Qt::white, 0));
    painter.drawLine(0, kRowStep * n - kRowStep / 2, kLineLength, kRowStep * n - kRowStep / 2);
    // The generator completes the SVG when painting ends, so svg may not be used before this call.
    painter.end();
    return svg;
}

int CMultiplotReportGrid::CreateLegendMetafile()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return 0;
    const QByteArray svg = LegendPicture();
    // Offers the same legend in two formats, so a program that cannot read SVG can paste the
    // image. The clipboard takes ownership of the object in setMimeData, so it is not deleted
    // here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setImageData(RenderSvg(svg));
    clipboard->setMimeData(data);
    return 0;
}

int CMultiplotReportGrid::Copy()
{
    int col = GetCurrentCol();
    long row = GetCurrentRow();
    // The current cell can lie anywhere in a joined field, while the tests below compare start
    // cells. For levels, column 30 in row 40 becomes column 11 in row 32 and copies the graph.
    GetModel().GetJoinStartCell(&col, &row);
    if (col == kPlotCol && row == GetPlotRow())
        return CopyPicture();
    if (IsEditableField(col, row))
        return CopySelected() == UG_SUCCESS ? 0 : 1;
    return CreateLegendMetafile();
}
