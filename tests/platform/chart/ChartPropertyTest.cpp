// The chart's properties and actions through its handle functions: what it keeps, what
// it bounds, what it refuses, and how it writes its picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include "platform/chart/ChartApi.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/chart/ChartTestSupport.h"

using namespace vt::charttest;
namespace P = ChartProp;

namespace {

// Drives a chart through the handle functions alone, setting a property and then reading it back
// to see what was stored, clamped or ignored. Most tests start from makeChart, which fills the
// data and the axis, and then work on the handle it yields. Writing a picture takes an order of
// calls: OutputFile first, then Action, then OutputError, because setting the action returns
// nothing. The file bytes compared there come from readAll, which gives an empty array when a file
// cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ChartProperties, CreateRefusesRectanglesWithoutAreaOrTooLarge)
{
    const struct {
        QRect rect;
        bool made;
    } cases[] = {
        {QRect(2000, 2000, 450, 493), true}, {QRect(0, 0, 0, 493), false},   {QRect(0, 0, 450, 0), false},
        {QRect(10, 10, -5, 20), false},      {QRect(0, 0, 8192, 1), true},   {QRect(0, 0, 8193, 10), false},
    };
    // Both sides of the size limit are covered: 8192 wide is accepted even at a height of 1, 8193
    // is not.
    for (const auto& c : cases) {
        HCHART h = ChartCreate(0, 0, &c.rect, 1003);
        EXPECT_EQ(h != nullptr, c.made) << c.rect.width() << " x " << c.rect.height();
        if (h) {
            EXPECT_EQ(h->Geometry(), c.rect);
            EXPECT_EQ(h->GetId(), 1003u);
        }
        // Runs for the refused rectangles too, where h is null.
        ChartDestroy(h);
    }
    EXPECT_EQ(ChartCreate(0, 0, nullptr, 1), nullptr);
}

// A getter answers null with an invalid QVariant and ChartSetOwner with -1. The calls without an
// expectation pass simply by returning.
TEST(ChartProperties, NullHandleIsHarmless)
{
    EXPECT_FALSE(ChartGet<P::NumPoints>(nullptr, none()).isValid());
    ChartSet<P::NumPoints>(nullptr, none(), 5);
    EXPECT_EQ(ChartSetOwner(nullptr, nullptr, 0), -1);
    EXPECT_EQ(ChartCanvas(nullptr), nullptr);
    ChartMove(nullptr, QRect(0, 0, 10, 10));
    ChartDestroy(nullptr);
}

TEST(ChartProperties, KeepsValuesByKeyAndIndexAndBoundsCounts)
{
    auto chart = makeChart({{1, 2, 3}});
    HCHART h = chart.get();
    ChartSet<518>(h, none(), 7); // a key the chart does not interpret
    EXPECT_EQ(ChartGet<518>(h, none()).toInt(), 7);
    // The chart has one set, yet a value for set 1 is kept: storing is not limited by NumSets.
    ChartSet<P::Data>(h, two(1, 2), 44.5);
    EXPECT_DOUBLE_EQ(ChartGet<P::Data>(h, two(1, 2)).toDouble(), 44.5);
    EXPECT_DOUBLE_EQ(ChartGet<P::Data>(h, two(0, 2)).toDouble(), 3.0);
    // The mirror image of the index written above, so it shows that set and point are not swapped
    // in the key.
    EXPECT_FALSE(ChartGet<P::Data>(h, two(2, 1)).isValid());
    ChartSet<P::ColorData>(h, one(3), 12);
    EXPECT_EQ(ChartGet<P::ColorData>(h, one(3)).toInt(), 12);
    EXPECT_EQ(chart->ColorIndex(0), 9); // bars without a colour of their own

    // Counts are clamped rather than refused: 100000 ends at kMaxPoints, and -3 at 0.
    ChartSet<P::NumPoints>(h, none(), 100000);
    EXPECT_EQ(ChartGet<P::NumPoints>(h, none()).toInt(), CChart::kMaxPoints);
    ChartSet<P::NumPoints>(h, none(), -3);
    EXPECT_EQ(ChartGet<P::NumPoints>(h, none()).toInt(), 0);
    ChartSet<P::NumSets>(h, none(), 1000);
    EXPECT_EQ(ChartGet<P::NumSets>(h, none()).toInt(), CChart::kMaxSets);

    ChartSet<P::Action>(h, none(), P::ACT_CLEAR);
    EXPECT_FALSE(ChartGet<P::Data>(h, two(1, 2)).isValid());
    // The action stays readable after it has run, and clearing does not reset it.
    EXPECT_EQ(ChartGet<P::Action>(h, none()).toInt(), P::ACT_CLEAR);
}

TEST(ChartProperties, PlotMetricsDescribeThePlotAreaAndAreReadOnly)
{
    auto chart = makeChart({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, P::GT_BAR, 80.0, 20.0);
    HCHART h = chart.get();
    auto metric = [&](int i) { return ChartGet<P::PlotMetrics>(h, one(i)).toDouble(); };
    EXPECT_EQ(metric(0), 10.0);
    EXPECT_EQ(metric(2), 80.0);
    EXPECT_EQ(metric(3), 20.0);
    EXPECT_DOUBLE_EQ(metric(6), CChartMetrics::kLeft * kWidth);
    EXPECT_DOUBLE_EQ(metric(7), CChartMetrics::kBottom * kHeight);
    // Width plus left edge gives the right edge. kRight is a share of the chart's width measured
    // from the right side, hence the 1.0 minus; kTop works the same way for the height.
    EXPECT_DOUBLE_EQ(metric(4) + metric(6), (1.0 - CChartMetrics::kRight) * kWidth);
    EXPECT_DOUBLE_EQ(metric(5) + metric(7), (1.0 - CChartMetrics::kTop) * kHeight);
    // The write is dropped without an error, so the top of the axis still reads 80.
    ChartSet<P::PlotMetrics>(h, one(2), 500.0);
    EXPECT_EQ(metric(2), 80.0);
    // Ten points enclose nine intervals, whereas ten bars need ten bands.
    ChartSet<P::GraphType>(h, none(), P::GT_LINE);
    EXPECT_EQ(metric(0), 9.0); // a curve's points sit on the divisions
    ChartSet<P::NumPoints>(h, none(), 0);
    EXPECT_EQ(metric(0), 1.0); // never 0: the annotation divides by it
}

TEST(ChartProperties, WriteActionWritesThePictureOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto chart = makeChart({{30, 40}});
    HCHART h = chart.get();
    const QString svg = dir.filePath(QStringLiteral("graph.svg"));
    // The upper-case suffix must still lead to a raster picture that QImage can load.
    const QString png = dir.filePath(QStringLiteral("graph.PNG"));

    ChartSet<P::OutputFile>(h, none(), svg);
    ChartSet<P::Action>(h, none(), P::ACT_WRITE);
    EXPECT_TRUE(ChartGet<P::OutputError>(h, none()).toString().isEmpty());
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));

    ChartSet<P::OutputFile>(h, none(), png);
    ChartSet<P::Action>(h, none(), P::ACT_WRITE);
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kWidth, kHeight));

    // A folder that cannot be written: the reason is kept and the old picture stays.
    // As root a mode bit stops nothing, so the folder is then a plain file.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // The copy has to be made before the folder loses its write permission in the next step.
    QFile::copy(svg, locked + QStringLiteral("/graph.svg"));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Creating a probe file shows whether the mode bits have any effect for the current user.
    const bool bModeWorks = !QFile(locked + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
    // The fallback path lies beneath a regular file, where not even root can create an entry.
    const QString target = bModeWorks ? locked + QStringLiteral("/graph.svg") : svg + QStringLiteral("/graph.svg");
    const QByteArray before = readAll(bModeWorks ? target : svg);
    // Changes the first bar from 30 to 55, so a write that got through would leave bytes different
    // from those in before.
    chart->SetProperty(P::Data, two(0, 0), 55.0);
    ChartSet<P::OutputFile>(h, none(), target);
    ChartSet<P::Action>(h, none(), P::ACT_WRITE);
    const QString error = ChartGet<P::OutputError>(h, none()).toString();
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_EQ(readAll(bModeWorks ? target : svg), before);
    // Gives the write permission back so that QTemporaryDir can remove the folder's contents. The
    // checks since it was taken away are EXPECTs, which do not leave the test early, so this line
    // is still reached when one fails.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    ChartSet<P::OutputFile>(h, none(), QString());
    ChartSet<P::Action>(h, none(), P::ACT_WRITE);
    EXPECT_FALSE(ChartGet<P::OutputError>(h, none()).toString().isEmpty());
}
