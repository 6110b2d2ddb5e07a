// The data-set window: accept gives 1, discard 0, display settings changed there stay in
// the data set either way; a tab and a table per activated channel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "platform/chart/CChart.h"
#include "platform/chart/ChartProps.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
#include "platform/meastool/gui/CGraphView.h"
#include "platform/meastool/gui/CPowTableWnd.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/meastool/gui/ModalDriver.h"

namespace {

// Builds a level set-up with bands 20 to 30 and spectra for both channels, whichever is active, so
// that the tabs a window shows depend on the activated channel and not on the data present. Leq
// differs by band and channel: band 25 of channel 1 holds 60 + 2.5 + 1 = 63.5. An active channel
// of 0 stands for both.
QMeasCtrlData levelData(int activeChannel)
{
    CMeasSetup s;
    s.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    s.SetInstrumentType(9, 1);
    s.SetInstrumentType(9, 2);
    s.SetActivateChannel(activeChannel);
    s.SetLowerFreq(20);
    s.SetUpperFreq(30);
    QMeasCtrlData d;
    d.SetMeasSetup(s);
    d.SetTitle(QStringLiteral("Untitled Level Surface #01"));
    for (int ch = 1; ch <= 2; ++ch) {
        QSpectrum leq;
        QSpectrum max;
        // Dividing by 10.0 keeps the tenths, so neighbouring bands differ by 0.1; Max is the same
        // 70.25 everywhere.
        for (int b = 20; b <= 30; ++b) {
            leq.InsertData(b, 60.0 + b / 10.0 + ch);
            max.InsertData(b, 70.25);
        }
        d.SetSpecLeq(leq, ch);
        d.SetSpecMax(max, ch);
    }
    return d;
}

void press(QWidget* w, const char* name)
{
    // A fatal assertion ends this helper alone and not the calling test. A missing button would
    // then leave a modal window open, so its name goes into the message.
    auto* button = mt::child<QPushButton>(w, name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

TEST(PowTableWndTest, AcceptGivesOneDiscardZeroAndTheDisplayStays)
{
    CMeasToolWindows::CScopedForm form(std::make_shared<CMeasToolWidgetWindows>());
    for (const bool accept : {true, false}) {
        QMeasCtrlData data = levelData(1);
        // Armed before ShowPowTable, because that call does not return until the window is closed.
        // The timer fires inside the window's own event loop and retries every 5 ms while no modal
        // window is visible.
        mt::onModal([accept](QWidget* w) {
            mt::child<QSpinBox>(w, "fullScale")->setValue(100);
            mt::child<QSpinBox>(w, "range")->setValue(50);
            auto* cursor = mt::child<QComboBox>(w, "cursor");
            // The combo box is searched by the band number stored with the entry, since the
            // position in the list is a different number.
            cursor->setCurrentIndex(cursor->findData(25));
            press(w, accept ? "accept" : "discard");
        });
        EXPECT_EQ(data.ShowPowTable(false, nullptr), accept ? 1 : 0);
        EXPECT_EQ(data.GetDisplayInfo().m_nCursor, 25) << accept;
        EXPECT_EQ(data.GetDisplayInfo().m_nFullScale1, 100) << accept;
        // The data set never had its display info set, so the second channel is compared with a
        // default-constructed CDispInfo rather than with fixed numbers.
        EXPECT_EQ(data.GetDisplayInfo().m_nRange1, 50) << accept;
        // Channel 2's graph settings were not touched.
        EXPECT_EQ(data.GetDisplayInfo().m_nFullScale2, CDispInfo().m_nFullScale2);
    }
    // The viewer has only Close, and the window counts as seen.
    QMeasCtrlData data = levelData(1);
    // The press comes last in the action, as the checks need the window while it is still open.
    mt::onModal([](QWidget* w) {
        EXPECT_EQ(mt::child<QPushButton>(w, "accept"), nullptr);
        EXPECT_EQ(mt::child<QPushButton>(w, "discard"), nullptr);
        press(w, "close");
    });
    // Closing the viewer gives the same 1 as accepting does in the editable window.
    EXPECT_EQ(data.ShowPowTable(true, nullptr), 1);
}

TEST(PowTableWndTest, OneTabAndTableForEachActivatedChannel)
{
    // The comma locale is in force before the window is built, because the cell texts expected
    // below carry its decimal separator.
    vt::test::LocaleGuard locale(vt::test::commaLocale());
    const QMeasCtrlData both = levelData(0);
    CPowTableWnd window(both, true);
    ASSERT_EQ(window.Tabs()->count(), 2);
    QTableWidget* two = window.Table(2);
    ASSERT_NE(two, nullptr);
    // Bands 20 to 30 inclusive make 11 rows; row 0 is band 20 and row 10 is band 30.
    EXPECT_EQ(two->rowCount(), 11);
    EXPECT_EQ(two->item(0, 0)->text(), "100,0"); // band labels follow the separator too
    EXPECT_EQ(two->item(0, 1)->text(), "64,0"); // 60 + 2.0 + 2, the user's separator
    // Column 2 holds Max: 70.25 is shown with one decimal, and the half is rounded up.
    EXPECT_EQ(two->item(10, 2)->text(), "70,3");
    // This data set also holds a spectrum for channel 1, yet with channel 2 alone activated there
    // is one tab. Table takes the channel number and not the tab position, so Table(1) is null and
    // Table(2) is not.
    const QMeasCtrlData second = levelData(2);
    CPowTableWnd only(second, false);
    EXPECT_EQ(only.Tabs()->count(), 1);
    EXPECT_EQ(only.Table(1), nullptr);
    EXPECT_NE(only.Table(2), nullptr);

    // The page shown and the second graph's scale go back into the data set.
    QMeasCtrlData data = both;
    CPowTableWnd shown(data, true);
    // The page is switched before the scale is set, because the spin boxes act on the graph of the
    // page shown. In the opposite order the 90 would land in channel 1's full scale.
    shown.Tabs()->setCurrentIndex(1);
    mt::child<QSpinBox>(&shown, "fullScale")->setValue(90);
    shown.ApplyDisplay(data);
    EXPECT_EQ(data.GetActivePage(), 1);
    EXPECT_EQ(data.GetDisplayInfo().m_nFullScale2, 90);
    EXPECT_EQ(data.GetDisplayInfo().m_nFullScale1, CDispInfo().m_nFullScale1);
}

// Pixels of the picture in which one colour channel stands out: 0 red, 1 green, 2 blue.
int pixelsOf(const QImage& image, int channel)
{
    // A pixel counts when its channel exceeds both others by more than 60, so greys, black and
    // white drop out, and so do pale tints. For blue, (0, 0, 200) counts, while (150, 150, 200)
    // does not, as 200 is below 210.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor q = image.pixelColor(x, y);
            const int v[] = {q.red(), q.green(), q.blue()};
            n += v[channel] > v[(channel + 1) % 3] + 60 && v[channel] > v[(channel + 2) % 3] + 60;
        }
    return n;
}

TEST(PowTableWndTest, GraphsShowTheChannelsScaleAndTheCursor)
{
    QMeasCtrlData data = levelData(0);
    // The axis runs from full scale minus range up to full scale: 100 - 50 gives 50 to 100 for
    // channel 1, and 95 - 35 gives 60 to 95 for channel 2. Different numbers per channel show that
    // neither graph takes the other's.
    data.SetDisplayInfo({.m_nCursor = 25, .m_nFullScale1 = 100, .m_nRange1 = 50, .m_nFullScale2 = 95, .m_nRange2 = 35});
    CPowTableWnd window(data, true);
    CGraphView* one = window.Graph(1);
    CGraphView* two = window.Graph(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    const CGraphContent& c1 = one->Content();
    EXPECT_EQ(c1.BandCount(), 11) << "the set-up's bands 20..30";
    EXPECT_EQ(c1.m_nLower, 20);
    EXPECT_DOUBLE_EQ(c1.m_dAxisMin, 50.0);
    EXPECT_DOUBLE_EQ(c1.m_dAxisMax, 100.0);
    EXPECT_DOUBLE_EQ(two->Content().m_dAxisMin, 60.0);
    EXPECT_DOUBLE_EQ(two->Content().m_dAxisMax, 95.0);
    EXPECT_EQ(c1.m_nCursor, 25);
    ASSERT_EQ(c1.m_curves.size(), 2);
    EXPECT_EQ(c1.m_curves[0].m_sTitle, "Leq");
    // Values are indexed from the lowest band, so index 5 is band 20 + 5.
    EXPECT_DOUBLE_EQ(c1.m_curves[0].m_values[5], 63.5) << "band 25 of channel 1";
    EXPECT_EQ(c1.m_curves[1].m_sTitle, "Max");
    ASSERT_NE(one->Chart(), nullptr);
    EXPECT_EQ(one->Chart()->GraphType(), ChartProp::GT_BAR);
    EXPECT_EQ(one->Chart()->LineSets(), 1) << "Leq as bars, Max as the line over them";

    // The picture holds the bars, the line and the cursor.
    one->resize(460, 260);
    // The size is fixed beforehand because the pixel counts expected below depend on it.
    const QImage image = one->RenderImage();
    image.save(vt::test::artifactDir() + QStringLiteral("/pow_table_graph.png"));
    EXPECT_GT(pixelsOf(image, 2), 1000) << "bars";
    EXPECT_GT(pixelsOf(image, 0), 100) << "line";
    EXPECT_GT(pixelsOf(image, 1), 50) << "cursor";

    // The range and the cursor changed in the window redraw the graph shown and both cursors.
    mt::child<QSpinBox>(&window, "range")->setValue(20);
    auto* cursor = mt::child<QComboBox>(&window, "cursor");
    cursor->setCurrentIndex(cursor->findData(28));
    EXPECT_DOUBLE_EQ(one->Content().m_dAxisMin, 80.0);
    EXPECT_DOUBLE_EQ(two->Content().m_dAxisMin, 60.0);
    EXPECT_EQ(one->Content().m_nCursor, 28);
    EXPECT_EQ(two->Content().m_nCursor, 28);
}

// A reverberation data set is drawn from its own display info, in seconds; what the user
// changes goes back there, and the level-time display stays as it came.
TEST(PowTableWndTest, AReverberationDataSetIsDrawnInSecondsFromItsOwnDisplay)
{
    // Takes over instruments, active channel and bands from the level set-up, so that the mode is
    // what differs.
    CMeasSetup s = levelData(1).GetMeasSetup();
    s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    QMeasCtrlData reverb;
    reverb.SetMeasSetup(s);
    // The times rise from 1.2 s at band 20 to 1.3 s at band 30. They are stored as the primary
    // spectrum, where the level data use Leq and Max.
    QSpectrum t(QSpectrum::TYPE_REVERB);
    for (int b = 20; b <= 30; ++b)
        t.InsertData(b, 1.2 + (b - 20) * 0.01);
    reverb.SetSpecPrim(t, 1);
    // The level-time values differ from the reverberation ones set below, apart from the cursor,
    // so a mix-up of the two display infos would show.
    const CDispInfo lt{.m_nCursor = 30, .m_nFullScale1 = 120, .m_nRange1 = 80, .m_nFullScale2 = 50, .m_nRange2 = 50};
    reverb.SetDispInfoLtGraph(lt);
    const struct {
        int fullScale, range;
        double min, max;
    } cases[] = {{4, 4, 0.0, 4.0}, {3, 2, 1.0, 3.0}};
    // A new window is built for each case after the display info is set. Full scale 3 with range 2
    // gives an axis from 3 - 2 = 1 s to 3 s.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fullScale * 10 + c.range);
        reverb.SetDisplayInfo({.m_nCursor = 30, .m_nFullScale1 = c.fullScale, .m_nRange1 = c.range});
        CPowTableWnd window(reverb, false);
        const CGraphContent& r = window.Graph(1)->Content();
        EXPECT_EQ(r.Unit(), "s");
        EXPECT_DOUBLE_EQ(r.m_dAxisMin, c.min);
        EXPECT_DOUBLE_EQ(r.m_dAxisMax, c.max);
        EXPECT_DOUBLE_EQ(r.m_curves[0].m_values[0], 1.2);
        EXPECT_EQ(mt::child<QSpinBox>(&window, "fullScale")->suffix(), " s");
    }
    // Every time lies on the axis of the defaults, 0 to 4 s.
    reverb.SetDisplayInfo({.m_nCursor = 30, .m_nFullScale1 = 4, .m_nRange1 = 4, .m_nFullScale2 = 4, .m_nRange2 = 4});
    CPowTableWnd window(reverb, false);
    const CGraphContent& r = window.Graph(1)->Content();
    for (int i = 0; i < r.BandCount(); ++i) {
        EXPECT_GT(r.m_curves[0].m_values[i], r.m_dAxisMin) << i;
        EXPECT_LT(r.m_curves[0].m_values[i], r.m_dAxisMax) << i;
    }
    mt::child<QSpinBox>(&window, "fullScale")->setValue(3);
    mt::child<QSpinBox>(&window, "range")->setValue(2);
    EXPECT_DOUBLE_EQ(window.Graph(1)->Content().m_dAxisMin, 1.0);
    // The changes go into a copy, which starts with the level-time display set above and can be
    // compared with it afterwards.
    QMeasCtrlData shown = reverb;
    window.ApplyDisplay(shown);
    // In order: cursor, then full scale and range of channel 1, then those of channel 2. The
    // second pair stays 4 and 4, as the window changed channel 1's page.
    EXPECT_EQ(shown.GetDisplayInfo(), (CDispInfo{30, 3, 2, 4, 4}));
    EXPECT_EQ(shown.GetDispInfoLtGraph(), lt);
}

} // namespace
