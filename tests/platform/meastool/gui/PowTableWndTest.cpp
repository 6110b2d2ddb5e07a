// The data-set window: accept gives 1, discard 0, display settings changed there stay in
// the data set either way; a tab and a table per activated channel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "platform/meastool/CMeasToolWindows.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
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
        EXPECT_EQ(data.ShowPowTable(true, nullptr), accept ? 1 : 0);
        EXPECT_EQ(data.GetDisplayInfo().m_nCursor, 25) << accept;
        EXPECT_EQ(data.GetDisplayInfo().m_nFullScale1, 100) << accept;
        EXPECT_EQ(data.GetDisplayInfo().m_nRange1, 50) << accept;
        // Channel 2's graph settings were not touched.
        EXPECT_EQ(data.GetDisplayInfo().m_nFullScale2, CDispInfo().m_nFullScale2);
    }
    // Without the accept question there is only Close, and the window counts as seen.
    QMeasCtrlData data = levelData(1);
    mt::onModal([](QWidget* w) {
        EXPECT_EQ(mt::child<QPushButton>(w, "accept"), nullptr);
        press(w, "close");
    });
    EXPECT_EQ(data.ShowPowTable(false, nullptr), 1);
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

} // namespace
