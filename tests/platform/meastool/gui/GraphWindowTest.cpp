// The graph windows of the measurement library: what they draw of the spectra given,
// and the windows themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "platform/chart/CChart.h"
#include "platform/chart/ChartProps.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QPowerData.h"
#include "platform/meastool/gui/CGraphContent.h"
#include "platform/meastool/gui/CGraphWindow.h"
#include "platform/meastool/gui/CGraphWindows.h"

namespace {

// Gives every band from first to last the same level, so the axis limits expected in the tests can
// be worked out from one number. Bands outside that range stay without a value.
QSpectrum flat(double level, int first, int last, int filter = QSpectrum::FILTER_THIRD,
               int type = QSpectrum::TYPE_LEVEL)
{
    QSpectrum s(type, filter);
    for (int b = first; b <= last; ++b)
        s.InsertSpecLine(b, level, 1, QSpectrum::MS_MEASURED);
    s.SetTitle(QStringLiteral("S %1").arg(level));
    return s;
}

TEST(GraphContentTest, BandsAndAxisFollowTheSpectraAndTheRange)
{
    // The range 20 to 40 includes both ends, hence 21 bands, while -3 to 99 is cut to the octave
    // scale's 0 to 14, hence 15. Level axes end on tens beyond the data: 60 alone gives 50 to 80
    // only once 72 joins it, and 50 to 70 otherwise. Without any value the axis falls back to 0 to
    // 100 dB.
    const struct Case {
        const char* what;
        int lower, upper;
        QList<QSpectrum> spectra;
        int bands, firstBand;
        double axisMin, axisMax;
        QString unit;
        bool values;
    } cases[] = {
        {"levels", 20, 40, {flat(60.0, 13, 43), flat(72.0, 13, 43)}, 21, 20, 50.0, 80.0, "dB", true},
        {"a reversed range is turned round", 40, 20, {flat(60.0, 13, 43)}, 21, 20, 50.0, 70.0, "dB", true},
        {"cut to the scale", -3, 99, {flat(60.0, 5, 14, 1)}, 15, 0, 50.0, 70.0, "dB", true},
        {"reverberation times in seconds", 20, 40, {flat(1.7, 13, 43, 0, 1)}, 21, 20, 0.0, 2.0, "s", true},
        {"no value at all", 20, 40, {QSpectrum()}, 21, 20, 0.0, 100.0, "dB", false},
        {"no spectrum", 20, 40, {}, 21, 20, 0.0, 100.0, "dB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CGraphContent g = CGraphContent::Make(c.lower, c.upper, c.spectra);
        ASSERT_EQ(g.BandCount(), c.bands);
        EXPECT_EQ(g.m_nLower, c.firstBand);
        // The label is looked up with the filter the content settled on, so the octave case is
        // compared with octave labels.
        EXPECT_EQ(g.m_bandLabels.first(), BandTable::Label(c.firstBand, g.m_nFilter));
        EXPECT_DOUBLE_EQ(g.m_dAxisMin, c.axisMin);
        EXPECT_DOUBLE_EQ(g.m_dAxisMax, c.axisMax);
        EXPECT_EQ(g.Unit(), c.unit);
        EXPECT_EQ(g.HasValues(), c.values);
        // A spectrum without values still gets its curve, so curves and spectra keep the same
        // positions.
        EXPECT_EQ(g.m_curves.size(), c.spectra.size());
    }
}

TEST(GraphContentTest, MissingBandsStayMissingAndOtherScalesHaveNoValues)
{
    QSpectrum gap = flat(60.0, 20, 40);
    gap.InsertSpecLine(25, -999.0, 0, QSpectrum::MS_NOVALUE);
    // -600 is not the NO_VALUE constant but lies below the limit, so it must be turned into
    // NO_VALUE. With the axis starting at band 20, bands 25 and 26 are values 5 and 6 of the
    // curve.
    gap.InsertSpecLine(26, -600.0, 0, QSpectrum::MS_NOVALUE);
    const QSpectrum octave = flat(80.0, 5, 14, 1);
    const CGraphContent g = CGraphContent::Make(20, 40, {gap, octave});
    ASSERT_EQ(g.m_curves.size(), 2);
    EXPECT_DOUBLE_EQ(g.m_curves[0].m_values[0], 60.0);
    EXPECT_DOUBLE_EQ(g.m_curves[0].m_values[5], NO_VALUE);
    EXPECT_DOUBLE_EQ(g.m_curves[0].m_values[6], NO_VALUE) << "below -499.5 counts as none";
    for (double v : g.m_curves[1].m_values)
        EXPECT_DOUBLE_EQ(v, NO_VALUE) << "an octave spectrum on the 1/3-octave axis";
    // Had the octave spectrum's 80 dB counted, the top could not have stayed at 70.
    EXPECT_DOUBLE_EQ(g.m_dAxisMax, 70.0) << "the axis is not stretched by what is not drawn";
}

// The steps expected are the smallest of the series 1, 2, 5 and their tens that give at most ten
// divisions. A span of 80 would need 16 steps of 5, so it takes 10 and has 8 divisions; a span of
// 2.5 takes 0.5 and has 5. Equal ends are widened by a single step of 0.1, and a decimal is shown
// only for steps below 1.
TEST(GraphContentTest, AFixedAxisTakesAStepOfFiveToTenDivisions)
{
    const struct Case {
        double bottom, top;
        double min, max, step;
        int decimals;
    } cases[] = {
        {40.0, 120.0, 40.0, 120.0, 10.0, 0},
        {70.0, 120.0, 70.0, 120.0, 5.0, 0},
        {119.0, 120.0, 119.0, 120.0, 0.1, 1},
        {-50.0, 150.0, -50.0, 150.0, 20.0, 0},
        {12.0, 4.0, 4.0, 12.0, 1.0, 0}, // reversed
        {0.5, 3.0, 0.5, 3.0, 0.5, 1},
        {60.0, 60.0, 60.0, 60.1, 0.1, 1}, // no span
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bottom << " .. " << c.top);
        CGraphContent g = CGraphContent::Make(20, 30, {flat(60.0, 13, 43)});
        g.FixAxis(c.bottom, c.top);
        EXPECT_DOUBLE_EQ(g.m_dAxisMin, c.min);
        EXPECT_DOUBLE_EQ(g.m_dAxisMax, c.max);
        EXPECT_DOUBLE_EQ(g.m_dAxisStep, c.step);
        EXPECT_EQ(g.m_nDecimals, c.decimals);
    }
}

TEST(GraphWindowTest, EachCallOpensAWindowOfItsOwnThatTheUserCloses)
{
    CGraphWindows windows;
    QPowerData data;
    data.m_Spectrum = flat(65.0, 13, 43);
    data.ShowGraph(QStringLiteral("not installed"), 20, 40, true);
    EXPECT_TRUE(windows.OpenWindows().isEmpty()) << "the library shows nothing without its windows";

    // The hook is global, so the previous windows are put back right after the calls, before this
    // local object goes away. The windows already opened stay with the object and are checked
    // afterwards.
    IGraphWindows* before = SetGraphWindows(&windows);
    data.ShowGraph(QStringLiteral("Project1 - Surface data"), 20, 40, true);
    // Called on the object itself, not through the hook, with two spectra, so that the chart type
    // can be compared with that of the single data set.
    windows.ShowSpectra(QStringLiteral("Project1 - Surface data"), 20, 40, {flat(60.0, 13, 43), flat(70.0, 13, 43)});
    SetGraphWindows(before);
    ASSERT_EQ(windows.OpenWindows().size(), 2);
    CGraphWindow* single = windows.OpenWindows().first();
    EXPECT_EQ(single->windowTitle(), QStringLiteral("Project1 - Surface data"));
    EXPECT_TRUE(single->isVisible());
    EXPECT_FALSE(single->isModal());
    ASSERT_NE(single->Chart(), nullptr);
    EXPECT_EQ(single->Chart()->GraphType(), ChartProp::GT_BAR) << "one data set: bars";
    EXPECT_EQ(windows.OpenWindows().last()->Chart()->GraphType(), ChartProp::GT_LINE) << "a list: lines";

    // The picture holds the curve: some pixels are neither white nor black.
    const QImage image = single->RenderImage();
    ASSERT_FALSE(image.isNull());
    bool coloured = false;
    for (int y = 0; y < image.height() && !coloured; y += 3)
        for (int x = 0; x < image.width() && !coloured; x += 3) {
            const QColor c = image.pixelColor(x, y);
            // White, black and grey all have saturation 0, so only a coloured pixel can pass.
            // Every third pixel in each direction is sampled, and both loops stop at the first
            // hit.
            coloured = c.saturation() > 100;
        }
    EXPECT_TRUE(coloured);

    single->close();
    // Lets events posted by the closing run before the windows are counted.
    QApplication::processEvents();
    EXPECT_EQ(windows.OpenWindows().size(), 1);
    windows.CloseAll();
    // No events are processed in between, so CloseAll must have emptied the list by the time it
    // returns.
    EXPECT_TRUE(windows.OpenWindows().isEmpty());
}

} // namespace
