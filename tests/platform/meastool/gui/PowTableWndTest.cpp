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
    auto* button = mt::child<QPushButton>(w, name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

TEST(PowTableWndTest, AcceptGivesOneDiscardZeroAndTheDisplayStays)
{
    CMeasToolWindows::CScopedForm form(std::make_shared<CMeasToolWidgetWindows>());
    for (const bool accept : {true, false}) {
        QMeasCtrlData data = levelData(1);
        mt::onModal([accept](QWidget* w) {
            mt::child<QSpinBox>(w, "fullScale")->setValue(100);
            mt::child<QSpinBox>(w, "range")->setValue(50);
            auto* cursor = mt::child<QComboBox>(w, "cursor");
            cursor->setCurrentIndex(cursor->findData(25));
            press(w, accept ? "accept" : "discard");
        });
        EXPECT_EQ(data.ShowPowTable(false, nullptr), accept ? 1 : 0);
        EXPECT_EQ(data.GetDisplayInfo().m_nCursor, 25) << accept;
        EXPECT_EQ(data.GetDisplayInfo().m_nFullScale1, 100) << accept;
        EXPECT_EQ(data.GetDisplayInfo().m_nRange1, 50) << accept;
        // Channel 2's graph settings were not touched.
        EXPECT_EQ(data.GetDisplayInfo().m_nFullScale2, CDispInfo().m_nFullScale2);
    }
    // The viewer has only Close, and the window counts as seen.
    QMeasCtrlData data = levelData(1);
    mt::onModal([](QWidget* w) {
        EXPECT_EQ(mt::child<QPushButton>(w, "accept"), nullptr);
        EXPECT_EQ(mt::child<QPushButton>(w, "discard"), nullptr);
        press(w, "close");
    });
    EXPECT_EQ(data.ShowPowTable(true, nullptr), 1);
}

TEST(PowTableWndTest, OneTabAndTableForEachActivatedChannel)
{
    vt::test::LocaleGuard locale(vt::test::commaLocale());
    const QMeasCtrlData both = levelData(0);
    CPowTableWnd window(both, true);
    ASSERT_EQ(window.Tabs()->count(), 2);
    QTableWidget* two = window.Table(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->rowCount(), 11);
    EXPECT_EQ(two->item(0, 0)->text(), "100,0"); // band labels follow the separator too
    EXPECT_EQ(two->item(0, 1)->text(), "64,0"); // 60 + 2.0 + 2, the user's separator
    EXPECT_EQ(two->item(10, 2)->text(), "70,3");
    const QMeasCtrlData second = levelData(2);
    CPowTableWnd only(second, false);
    EXPECT_EQ(only.Tabs()->count(), 1);
    EXPECT_EQ(only.Table(1), nullptr);
    EXPECT_NE(only.Table(2), nullptr);

    // The page shown and the second graph's scale go back into the data set.
    QMeasCtrlData data = both;
    CPowTableWnd shown(data, true);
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
    EXPECT_DOUBLE_EQ(c1.m_curves[0].m_values[5], 63.5) << "band 25 of channel 1";
    EXPECT_EQ(c1.m_curves[1].m_sTitle, "Max");
    ASSERT_NE(one->Chart(), nullptr);
    EXPECT_EQ(one->Chart()->GraphType(), ChartProp::GT_BAR);
    EXPECT_EQ(one->Chart()->LineSets(), 1) << "Leq as bars, Max as the line over them";

    // The picture holds the bars, the line and the cursor.
    one->resize(460, 260);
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

    // Reverberation times in seconds on a scale given in tenths of a second.
    CMeasSetup s = data.GetMeasSetup();
    s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    s.SetActivateChannel(1);
    QMeasCtrlData reverb;
    reverb.SetMeasSetup(s);
    QSpectrum t(QSpectrum::TYPE_REVERB);
    for (int b = 20; b <= 30; ++b)
        t.InsertData(b, 1.6);
    reverb.SetSpecPrim(t, 1);
    reverb.SetDispInfoLtGraph({.m_nFullScale1 = 30, .m_nRange1 = 25});
    CPowTableWnd times(reverb, false);
    const CGraphContent& r = times.Graph(1)->Content();
    EXPECT_EQ(r.Unit(), "s");
    EXPECT_DOUBLE_EQ(r.m_dAxisMin, 0.5);
    EXPECT_DOUBLE_EQ(r.m_dAxisMax, 3.0);
    EXPECT_DOUBLE_EQ(r.m_curves[0].m_values[0], 1.6);
}

} // namespace
