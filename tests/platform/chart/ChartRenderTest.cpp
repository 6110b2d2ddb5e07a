// The chart's picture checked by its pixels: bars and curves at the height of their
// value on the axis, missing values left out, texts where their flags put them.
#include <gtest/gtest.h>

#include <QFontInfo>

#include <cmath>

#include "platform/chart/CChartCanvas.h"
#include "platform/chart/CChartFont.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/chart/ChartTestSupport.h"

using namespace vt::charttest;

namespace {

constexpr double kMissing = -999.0;

struct BarCase {
    double value;
    bool drawn;
};

// Device row of an axis value.
int rowOf(const CChartMetrics& m, double value) { return int(std::floor(kHeight - m.YOf(value))); }

} // namespace

TEST(ChartRender, BarsReachTheirLevelAndMissingBandsHaveNone)
{
    // Axis 20 .. 80 dB as after a highest level of 71.3 dB.
    const QList<BarCase> cases = {{35.0, true},  {71.3, true},  {kMissing, false}, {52.5, true},
                                  {20.0, false}, {15.0, false}, {95.0, true},      {-998.0, false}};
    QList<double> values;
    for (const BarCase& c : cases)
        values.append(c.value);
    auto chart = makeChart({values}, ChartProp::GT_BAR, 80.0, 20.0);
    const QImage image = chart->RenderImage();
    image.save(vt::test::artifactDir() + QStringLiteral("/chart_bars.png"));

    const CChartMetrics m = chart->Metrics();
    ASSERT_DOUBLE_EQ(m.Step(), m.Value(CChartMetrics::PLOT_WIDTH) / cases.size());
    const int plotTop = int(std::ceil(kHeight - m.Top()));
    const int plotBottom = int(std::floor(kHeight - m.Bottom()));
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("band %1, %2 dB").arg(i).arg(cases[i].value).toStdString());
        // Beside the band's centre, where no grid line of an annotation would run.
        const int x = int(m.Left() + (i + 0.3) * m.Step());
        if (!cases[i].drawn) {
            for (int y = plotTop; y < plotBottom; ++y)
                ASSERT_FALSE(isBlue(image, QPoint(x, y))) << "row " << y;
            continue;
        }
        const double shown = std::min(cases[i].value, 80.0);
        const int top = rowOf(m, shown);
        EXPECT_TRUE(isBlue(image, QPoint(x, top + 2)));
        EXPECT_TRUE(isBlue(image, QPoint(x, plotBottom - 2)));
        if (shown < 80.0)
            EXPECT_FALSE(isBlue(image, QPoint(x, top - 2)));
        else
            EXPECT_FALSE(isBlue(image, QPoint(x, plotTop - 2))); // cut at the top of the axis
        // The gap between bars: 20 % of a band, half on each side.
        EXPECT_FALSE(isBlue(image, QPoint(int(m.Left() + (i + 0.04) * m.Step()), plotBottom - 2)));
        EXPECT_TRUE(isBlue(image, QPoint(int(m.Left() + (i + 0.16) * m.Step()), plotBottom - 2)));
    }
}

TEST(ChartRender, CurvesPassThroughTheirPointsAndBreakAtMissingOnes)
{
    // Set 0 (colour 12, red) flat at 40 dB with point 2 missing; set 1 (colour 2, green)
    // rising from 10 to 50 dB.
    auto chart = makeChart({{40, 40, kMissing, 40, 40}, {10, 20, 30, 40, 50}}, ChartProp::GT_LINE);
    chart->SetProperty(ChartProp::ColorData, one(0), 12);
    chart->SetProperty(ChartProp::ColorData, one(1), 2);
    chart->SetProperty(ChartProp::LineWidthOn, none(), 1);
    chart->SetProperty(ChartProp::LineAttr, one(0), 2); // 3 pixels
    chart->SetProperty(ChartProp::LineAttr, one(1), 2);
    const QImage image = chart->RenderImage();
    image.save(vt::test::artifactDir() + QStringLiteral("/chart_lines.png"));

    const CChartMetrics m = chart->Metrics();
    EXPECT_EQ(m.Value(CChartMetrics::XDIVISIONS), 4.0); // points on the divisions
    const QColor red(255, 0, 0), green(0, 128, 0);
    const int y40 = int(kHeight - m.YOf(40.0));
    EXPECT_TRUE(isColor(image, QPoint(int(m.Left() + 0.5 * m.Step()), y40), red));
    EXPECT_TRUE(isColor(image, QPoint(int(m.Left() + 3.5 * m.Step()), y40), red));
    // No red between points 1 and 3: the missing point 2 breaks the curve.
    for (double t = 1.2; t < 2.8; t += 0.1)
        EXPECT_FALSE(isColor(image, QPoint(int(m.Left() + t * m.Step()), y40), red)) << t;
    // Halfway between points 1 (20 dB) and 2 (30 dB) the rising curve is at 25 dB.
    EXPECT_TRUE(isColor(image, QPoint(int(m.Left() + 1.5 * m.Step()), int(kHeight - m.YOf(25.0))), green));
}

TEST(ChartRender, LineSetsOfABarGraphRunThroughTheBarCentres)
{
    // Set 0 as bars at 30 dB, set 1 as a red line at 50 dB with point 2 missing.
    auto chart = makeChart({{30, 30, 30, 30}, {50, 50, kMissing, 50}}, ChartProp::GT_BAR);
    chart->SetProperty(ChartProp::LineSets, none(), 1);
    chart->SetProperty(ChartProp::LineColor, one(1), 12);
    chart->SetProperty(ChartProp::LineWidthOn, none(), 1);
    chart->SetProperty(ChartProp::LineAttr, one(1), 2);
    const QImage image = chart->RenderImage();
    image.save(vt::test::artifactDir() + QStringLiteral("/chart_bars_line.png"));

    const CChartMetrics m = chart->Metrics();
    EXPECT_EQ(m.Value(CChartMetrics::XDIVISIONS), 4.0) << "bands, as in any bar graph";
    const QColor red(255, 0, 0);
    const int y30 = int(kHeight - m.YOf(30.0));
    const int y50 = int(kHeight - m.YOf(50.0));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // One bar over the whole slot: the line set takes no room of the bars.
        EXPECT_TRUE(isBlue(image, QPoint(int(m.Left() + (i + 0.2) * m.Step()), y30 + 3)));
        EXPECT_TRUE(isBlue(image, QPoint(int(m.Left() + (i + 0.8) * m.Step()), y30 + 3)));
        EXPECT_FALSE(isBlue(image, QPoint(int(m.Left() + (i + 0.5) * m.Step()), y50)));
    }
    EXPECT_TRUE(isColor(image, QPoint(int(m.Left() + 0.5 * m.Step()), y50), red)) << "at the first bar's centre";
    EXPECT_TRUE(isColor(image, QPoint(int(m.Left() + 1.0 * m.Step()), y50), red));
    EXPECT_FALSE(isColor(image, QPoint(int(m.Left() + 0.3 * m.Step()), y50), red)) << "starts at the centre";
    EXPECT_FALSE(isColor(image, QPoint(int(m.Left() + 2.5 * m.Step()), y50), red)) << "missing point";

    // More line sets than sets: all lines, no bar.
    chart->SetProperty(ChartProp::LineSets, none(), 5);
    EXPECT_EQ(chart->LineSets(), 2);
    const QImage lines = chart->RenderImage();
    EXPECT_FALSE(isBlue(lines, QPoint(int(m.Left() + 0.2 * m.Step()), y30 + 3)));
    // A line graph has no line sets of its own.
    chart->SetProperty(ChartProp::GraphType, none(), ChartProp::GT_LINE);
    EXPECT_EQ(chart->LineSets(), 0);
}

TEST(ChartRender, PicturesAreTheSameOnEveryRenderAndUseLiberationSans)
{
    auto chart = makeChart({{30, 40, 50}});
    LambdaOwner owner([](CChart& c) {
        c.Canvas()->SetFontFace(2, QStringLiteral("Arial"));
        c.Canvas()->DrawText(100, 100, 3, ChartProp::TF_TOP, 0, QStringLiteral("Frequency, f, Hz"));
    });
    chart->SetOwner(&owner);
    chart->SetProperty(ChartProp::Annotate, none(), 1);
    EXPECT_EQ(chart->RenderImage(), chart->RenderImage());
    EXPECT_EQ(chart->RenderSvg(), chart->RenderSvg());
    EXPECT_EQ(owner.m_nCalls, 4);
    EXPECT_EQ(QFontInfo(CChartFont::Font(QStringLiteral("Arial"), 80)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(CChartFont::PixelSize(80), 11);
}

TEST(ChartRender, AnnotationRunsOnlyWhileAskedForAndNotWithinItself)
{
    auto chart = makeChart({{30}});
    int nested = 0;
    LambdaOwner owner([&](CChart& c) {
        EXPECT_NE(c.Canvas(), nullptr);
        QImage inner = c.RenderImage(); // a picture drawn from within the annotation
        ++nested;
    });
    chart->SetOwner(&owner);
    chart->RenderImage();
    EXPECT_EQ(owner.m_nCalls, 0); // Annotate is 0
    chart->SetProperty(ChartProp::Annotate, none(), 1);
    chart->RenderImage();
    EXPECT_EQ(owner.m_nCalls, 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(chart->Canvas(), nullptr);
}

TEST(ChartRender, TextFlagsPlaceTheTextAroundItsAnchor)
{
    struct Case {
        const char* name;
        int flags;
        // Where the text must lie, relative to the anchor, in device pixels (y down),
        // and a strip at its anchored edge that it must reach.
        QRect expected;
        QRect touch;
    };
    const QString text = QStringLiteral("88888");
    const Case cases[] = {
        {"top right", ChartProp::TF_TOP | ChartProp::TF_RIGHT, QRect(QPoint(-40, 0), QPoint(0, 13)),
         QRect(QPoint(-4, 0), QPoint(0, 13))},
        {"top centre", ChartProp::TF_TOP | ChartProp::TF_CENTER, QRect(QPoint(-20, 0), QPoint(20, 13)),
         QRect(QPoint(-2, 0), QPoint(2, 13))},
        {"bottom left", 0, QRect(QPoint(0, -13), QPoint(40, 0)), QRect(QPoint(0, -13), QPoint(4, 0))},
        {"upwards, ending at the anchor", ChartProp::TF_VERTICAL | ChartProp::TF_RIGHT,
         QRect(QPoint(-13, 0), QPoint(0, 40)), QRect(QPoint(-13, 0), QPoint(0, 4))},
    };
    const QPoint anchor(200, 250); // device pixel of chart point (200, 243)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = makeChart({});
        LambdaOwner owner([&](CChart& ch) {
            ch.Canvas()->SetFontSize(2, 0, 80, 0);
            EXPECT_EQ(ch.Canvas()->DrawText(200, kHeight - 250, 3, c.flags, 0, text), 0);
        });
        chart->SetOwner(&owner);
        chart->SetProperty(ChartProp::Annotate, none(), 1);
        const QImage image = chart->RenderImage();
        const QRect inside = c.expected.translated(anchor);
        const int total = darkPixels(image, image.rect());
        EXPECT_GT(total, 50);
        EXPECT_EQ(darkPixels(image, inside.adjusted(-1, -1, 1, 1)), total);
        EXPECT_GT(darkPixels(image, c.touch.translated(anchor)), 0);
    }
}

TEST(ChartRender, ScaleNumbersFollowTheUserDecimalSeparator)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    EXPECT_EQ(CChartCanvas::FormatNumber(1.0, 1), QStringLiteral("1,0"));
    EXPECT_EQ(CChartCanvas::FormatNumber(1000.0, 0), QStringLiteral("1000"));
    EXPECT_EQ(CChartCanvas::FormatNumber(-0.04, 1), QStringLiteral("0,0"));
    EXPECT_EQ(CChartCanvas::FormatNumber(-10.0, 0), QStringLiteral("-10"));
}
