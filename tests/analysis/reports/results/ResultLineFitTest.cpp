// The headline result (and the expanded uncertainty of ISO 3747:2010 beside it) fits
// its field in the result table and in the test report: the longest text, a three-digit
// level with its unit, measured in the fonts the field draws with, on screen and at the
// scales of print and print preview.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/analysis/reports/ReportTest.h"
#include "tests/analysis/reports/ResultTabTest.h"
#include "analysis/reports/testreport/CReportGridStd.h"
#include "platform/grid/CQelMultiFontType.h"

namespace {

// Screen, then the scales a page takes on printers and in the preview.
constexpr double kScales[] = {1.0, 0.75, 1.25, 1.5, 2.0, 2.5, 3.0, 4.17, 4.72, 6.0};

struct Fit {
    QString text;
    int needed = 0;
    int width = 0;
    QString field;
};

// What the markup text of (col, row) needs against the width of its joined field.
Fit Measure(const CUGCtrl& grid, int col, long row, double scale)
{
    CUGCell cell;
    grid.GetCellIndirect(col, row, &cell);
    Fit fit;
    fit.text = cell.GetText();
    auto* type = dynamic_cast<CQelMultiFontType*>(grid.GetCellType(cell.GetCellType()));
    EXPECT_NE(type, nullptr) << col << "," << row;
    if (!type)
        return fit;
    int c0 = col, c1 = col;
    long r0 = row, r1 = row;
    grid.GetJoinRange(&c0, &r0, &c1, &r1);
    int width = 0;
    for (int c = c0; c <= c1; ++c)
        width += grid.GetColWidth(c);
    fit.width = int(width * scale);
    fit.field = QStringLiteral("columns %1-%2").arg(c0).arg(c1);
    QImage image(8, 8, QImage::Format_ARGB32);
    QPainter painter(&image);
    type->SetDrawState(scale, scale != 1.0);
    QSize best;
    type->GetBestSize(&painter, &best, &cell);
    type->SetDrawState(1.0, false);
    fit.needed = best.width();
    return fit;
}

void ExpectFits(const CUGCtrl& grid, int col, long row, const char* what)
{
    for (double scale : kScales) {
        const Fit fit = Measure(grid, col, row, scale);
        EXPECT_FALSE(fit.text.trimmed().isEmpty()) << what;
        EXPECT_LE(fit.needed, fit.width) << what << " in " << fit.field.toStdString() << " at scale " << scale << ": "
                                      << fit.text.toStdString();
    }
}

constexpr int kStandards[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

class ResultTableLineFit : public vt::resulttest::ResultTabTest {};

TEST_F(ResultTableLineFit, LongestResultAndUncertaintyFitTheirFields)
{
    m_app.m_settings.m_bExactRating = true;
    for (int nStandard : kStandards) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = titled(project(nStandard));
        doc.m_ReportInfo.m_dUncertainty = 10.5;
        CResultTabGrid& t = table(openView(doc));
        doc.m_Calc.m_dLWA = 100.0;
        refresh(doc);
        EXPECT_TRUE(vt::resulttest::Shown(t, 2, 6).endsWith(QStringLiteral("100.0 dB"))
                    || nStandard == 8)
            << vt::resulttest::Shown(t, 2, 6).toStdString();
        ExpectFits(t, CResultTabGrid::kResultCol, CResultTabGrid::kResultRow, "result line");
        // Where the field is wide the line keeps its full height.
        if (nStandard >= 4 && nStandard <= 9) {
            EXPECT_TRUE(vt::resulttest::Shown(t, 2, 6).startsWith(QStringLiteral("<:F,Arial,13,800>")));
        }
        if (nStandard == 9)
            ExpectFits(t, CResultTabGrid::kWarningCol, CResultTabGrid::kResultRow, "uncertainty");
    }
}

// The line under the result line that names what LW(A) lacks fits its field with the
// longest name each standard can give, the free field's narrower field included.
TEST_F(ResultTableLineFit, TheLongestRemarkOnTheResultFitsItsLine)
{
    for (int nStandard : kStandards) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = titled(project(nStandard));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nEnvCorrType = EnvCorrMethod::None;
        ri.m_dTemperature = -20.0;
        ri.m_dBaroPressure = 101.325;
        ri.m_dRoomArea = 240.0;
        ri.m_dVolume = 200.0;
        doc.Recalc(0);
        CResultTabGrid& t = table(openView(doc));
        // ISO 3747 explains U under the result line: the remark stands over it.
        const bool bIso3747 = nStandard == 8 || nStandard == 9;
        const long row = bIso3747 ? CResultTabGrid::kResultRow - 1 : CResultTabGrid::kResultRow + 1;
        EXPECT_TRUE(vt::resulttest::Shown(t, CResultTabGrid::kResultCol, row).contains(QStringLiteral("Missing: ")))
            << vt::resulttest::Shown(t, CResultTabGrid::kResultCol, row).toStdString();
        ExpectFits(t, CResultTabGrid::kResultCol, row, "remark on the result");
    }
}

class ReportLineFit : public vt::reporttest::ReportTest {};

TEST_F(ReportLineFit, LongestResultAndUncertaintyFitTheirFields)
{
    m_app.m_settings.m_bExactRating = true;
    for (int nStandard : kStandards) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = titled(project(nStandard));
        doc.m_ReportInfo.m_dUncertainty = 10.5;
        CReportGrid& g = open(doc);
        doc.m_Calc.m_dLWA = 100.0;
        g.Refresh();
        EXPECT_TRUE(vt::reporttest::Shown(g, 25, 54).endsWith(QStringLiteral("100.0 dB")) || nStandard == 8)
            << vt::reporttest::Shown(g, 25, 54).toStdString();
        ExpectFits(g, CReportGridStd::kResultCol, CReportGridStd::kResultRow, "result line");
        if (nStandard == 9)
            ExpectFits(g, CReportGridStd::kCompanionCol, CReportGridStd::kResultRow, "uncertainty");
    }
}

} // namespace
