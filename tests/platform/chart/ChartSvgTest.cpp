// The SVG picture read back as XML: one rectangle per drawn bar at its height, one
// polyline per unbroken run of a curve, the texts of the annotation as text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/chart/CChartCanvas.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/chart/ChartSvgReader.h"
#include "tests/platform/chart/ChartTestSupport.h"

using namespace vt::charttest;

// Renders charts to files and compares what readSvg finds in them with the chart's own Metrics.
// Chart units count upwards from the bottom while SVG rows count downwards, so a vertical position
// is converted with kHeight minus the value. Rectangles and texts come back in document order,
// which lets the tests match them by position. The last test covers paths that cannot be written
// and looks at the message and at the folder afterwards.
TEST(ChartSvg, BarsAreRectanglesOfTheirLevel)
{
    // -999 lies below the missing value of -998 that makeChart sets, so two of the six bands get
    // no rectangle.
    const QList<double> levels = {30.0, -999.0, 45.0, 12.5, -999.0, 60.0};
    auto chart = makeChart({levels});
    const QString path = vt::test::artifactDir() + QStringLiteral("/chart_bars.svg");
    chart->SetProperty(ChartProp::OutputFile, none(), path);
    chart->SetProperty(ChartProp::Action, none(), ChartProp::ACT_WRITE);
    ASSERT_TRUE(chart->OutputError().isEmpty()) << chart->OutputError().toStdString();

    const SvgContent svg = readSvg(path);
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    ASSERT_EQ(svg.blueRects.size(), 4);
    const CChartMetrics m = chart->Metrics();
    // Maps the k-th rectangle to its band: rectangle 1 belongs to band 2, with level 45 and its
    // centre 2.5 steps from the left edge.
    const QList<int> drawn = {0, 2, 3, 5};
    for (int k = 0; k < drawn.size(); ++k) {
        const int i = drawn[k];
        const QRectF r = svg.blueRects[k];
        // Level times Unit is the full height only because the axis made by makeChart starts at 0.
        EXPECT_NEAR(r.height(), levels[i] * m.Unit(), 1e-3) << "band " << i;
        EXPECT_NEAR(r.bottom(), kHeight - m.Bottom(), 1e-3);
        EXPECT_NEAR(r.center().x(), m.Left() + (i + 0.5) * m.Step(), 1e-3);
    }
}

TEST(ChartSvg, CurvesAndTextsAreThere)
{
    auto chart = makeChart({{40, 41, -999, 43, 44}, {20, 21, 22, 23, 24}}, ChartProp::GT_LINE);
    LambdaOwner owner([](CChart& c) {
        CChartCanvas* canvas = c.Canvas();
        canvas->SetFontFace(2, QStringLiteral("Arial"));
        // The empty middle label must leave no text element, so 125 is followed directly by 250 in
        // the list below.
        canvas->DrawLabels(50, 40, 30, 60, 8, 3, 3, 0x12, 0,
                           {QStringLiteral("125"), QString(), QStringLiteral("250")});
        canvas->DrawScale(60, 60, 40, 40, 8, 0.0, 1.0, 1, 3, 3, 0x14, 0);
    });
    chart->SetOwner(&owner);
    // The owner is called only while Annotate is set; without it the labels and scale numbers
    // would be absent.
    chart->SetProperty(ChartProp::Annotate, none(), 1);
    chart->SetProperty(ChartProp::GraphTitle, none(), QStringLiteral("Comparison"));
    const QString path = vt::test::artifactDir() + QStringLiteral("/chart_lines.svg");
    ASSERT_TRUE(chart->Write(path, nullptr));

    const SvgContent svg = readSvg(path);
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_TRUE(svg.blueRects.isEmpty());
    // Set 0 in two runs (points 0-1, 3-4), set 1 in one.
    EXPECT_EQ(svg.polylines, 3);
    // The order matters as well: the title is set as a property and comes after everything the
    // owner draws.
    EXPECT_EQ(svg.texts, (QStringList{QStringLiteral("125"), QStringLiteral("250"), QStringLiteral("0.0"),
                                      QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("Comparison")}));
}

// Written through the file writer: a failure names the file and its cause, and a folder
// in the picture's place stays as it was, with nothing left beside it.
TEST(ChartSvg, AFailedWriteNamesTheFileAndItsCause)
{
    auto chart = makeChart({{30.0, 45.0}});
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/chart.svg"));
    QString error;
    EXPECT_FALSE(chart->Write(missing, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The graph could not be written to ") + missing + QStringLiteral(": ")))
        << error.toStdString();
    // The right side is the length of the message without a cause, so a longer one proves that
    // some reason follows the colon.
    EXPECT_GT(error.size(), QStringLiteral("The graph could not be written to : ").size() + missing.size());

    const QString folder = dir.filePath(QStringLiteral("chart.png"));
    // The subfolder keeps the target from being empty, so replacing or removing it would be
    // noticed.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/kept")));
    EXPECT_FALSE(chart->Write(folder, &error));
    // The string still held the first failure's message, which names another path; finding this
    // folder shows that it was overwritten.
    EXPECT_TRUE(error.contains(folder)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/kept")));
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would show
    // up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("chart.png")}));
}
