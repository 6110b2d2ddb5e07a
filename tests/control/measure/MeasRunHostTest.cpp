// What the running dialog takes from its host and gives back: the display settings of
// the measured kind (main graph, second graph, page) and the equipment lines before the
// run, the user's edits of an accepted data set after it, the data set and the save. Once
// against a stand-in host, once through Mirelda's frame and application.
#include <gtest/gtest.h>

#include "control/measure/CFrameMeasDevices.h"
#include "control/measure/IMeasRunHost.h"
#include "tests/control/MeasRunFixture.h"

using namespace mirelda;

namespace {

using Display = IMeasRunHost::Display;

// The frame's set-ups and reader; everything else its own, with the calls in order.
class StandInHost : public IMeasRunHost {
public:
    // Keeps a reference only, so the frame has to outlive the host.
    explicit StandInHost(CMainFrame& frame) : m_frame(frame) {}

    QWidget* Window() const override { return &window; }
    CMeasSetup& MeasSetup() const override { return m_frame.MeasSetup(); }
    CMuxSetup& MuxSetup() const override { return m_frame.MuxSetup(); }
    CReadInstrument* Reader() const override { return m_frame.Reader(); }
    QStringList Equipment() const override { return equipment; }
    // Only the calls that give something back are logged, not the getters, so the list shows the
    // order of results however often the dialog asks for a setting.
    void SetEquipment(const QStringList& lines) override
    {
        equipment = lines;
        calls.append(QStringLiteral("equipment"));
    }
    Display GetDisplay(bool bLevel) const override { return bLevel ? level : reverb; }
    // The conditional yields the member itself, not a copy, so one assignment replaces the display
    // of the kind asked for and leaves the other alone.
    void SetDisplay(bool bLevel, const Display& display) override
    {
        (bLevel ? level : reverb) = display;
        calls.append(bLevel ? QStringLiteral("display level") : QStringLiteral("display reverb"));
    }
    // The edits are made in the window that shows the data set, so the dialog has to be told to
    // show it.
    bool ShowsDialogs() const override { return true; }
    bool AutoSaves() const override { return true; }
    void AddDataSet(const QMeasCtrlData& data) override
    {
        added.append(data);
        calls.append(QStringLiteral("add"));
    }
    void SaveDocument() override { calls.append(QStringLiteral("save")); }
    // A fixed band; what the dialog sets is dropped and not logged, so cursor moves cannot disturb
    // the expected list of calls.
    int CursorBand() const override { return 30; }
    void SetCursorBand(int) override {}

    // Mutable because Window() is const and yet hands out a pointer through which the window can
    // be changed.
    mutable QWidget window;
    QStringList equipment{QStringLiteral("Microphone A")};
    // Main graph, second graph and page. The first numbers run from 21 to 24 over both kinds, so a
    // swap of graphs or of kinds cannot pass as equal.
    Display level{{21, 110, 70, 40, 40}, {22, 100, 60, 30, 30}, 1};
    Display reverb{{23, 5, 3, 5, 3}, {24, 90, 50, 20, 20}, 2};
    QStringList calls;
    QList<QMeasCtrlData> added;

private:
    CMainFrame& m_frame;
};

bool sameDisplay(const Display& a, const Display& b)
{
    return a.info == b.info && a.second == b.second && a.nPage == b.nPage;
}

// The second graph of a data set: the difference graph of levels, Lt of reverberation.
CDispInfo secondOf(const QMeasCtrlData& data, bool bLevel)
{
    return bLevel ? data.GetDispInfoDiffGraph() : data.GetDispInfoLtGraph();
}

struct KindCase {
    const char* name;
    bool bLevel;
};

// The fixture is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MeasRunHostTest : public ct::MeasRunFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below change the set-up of the document that the fixture
        // provides.
        ct::MeasRunFixture::SetUp();
        if (!GetParam().bLevel) {
            doc()->m_pMeasSetup->SetMeasurementMode(CMeasSetup::MODE_REVERB);
            doc()->m_pMeasSetup->SetCalcPrimary(QStringLiteral("T20"));
            doc()->m_pMeasSetup->SetCalcSecondary(QStringLiteral("T30"));
        }
    }
    // The window shows the data set as it came (into offered) and accepts it with the
    // user's edits.
    void acceptWithEdits(QList<QMeasCtrlData>* offered)
    {
        // Captured by value below, since the callback runs during the measurement, after this
        // method has returned. The list behind offered has to live until then.
        const bool level = GetParam().bLevel;
        windows->onTable = [this, offered, level](QMeasCtrlData& data) {
            // The copy is taken before the edits, so the list holds what the dialog offered and
            // not what the user made of it.
            offered->append(data);
            data.SetActivePage(edited.nPage);
            data.SetDisplayInfo(edited.info);
            (data.*(level ? &QMeasCtrlData::SetDispInfoDiffGraph : &QMeasCtrlData::SetDispInfoLtGraph))(edited.second);
            data.SetEquipmentArray({QStringLiteral("Microphone B")});
        };
        // 1 accepts the data set; with 0 it would be discarded and the edits would go nowhere.
        windows->tableResult = 1;
    }
    void expectOffered(const QMeasCtrlData& data, const Display& display, const QStringList& equipment) const
    {
        const bool level = GetParam().bLevel;
        EXPECT_EQ(data.GetDisplayInfo(), display.info);
        EXPECT_EQ(secondOf(data, level), display.second);
        EXPECT_EQ(data.GetActivePage(), display.nPage);
        EXPECT_EQ(data.GetEquipmentArray(), equipment);
    }

    // Differs from every preset of both kinds, down to page 3 against 1 and 2, so a setting that
    // was not copied back cannot look like an edited one.
    const Display edited{{31, 111, 71, 41, 41}, {32, 101, 61, 31, 31}, 3};
};

TEST_P(MeasRunHostTest, StandInHostGivesTheSettingsAndTakesTheAcceptedDataSet)
{
    const bool level = GetParam().bLevel;
    StandInHost host(*frame());
    // Copies from before the run, to show afterwards that the other kind and the application were
    // left alone.
    const Display other = level ? host.reverb : host.level;
    const CDispInfo appLevel = app->GetDispLev();
    const QStringList appEquipment = app->GetEquipment();
    QList<QMeasCtrlData> offered;
    acceptWithEdits(&offered);
    CFrameMeasDevices devices(*frame());
    // Declared after the host, so it is destroyed first. The host's window is its parent and would
    // otherwise delete a dialog that lives on the stack.
    CMeasRunningDlg dialog(host, devices, std::make_unique<ct::StepTimers>(timers));
    EXPECT_EQ(dialog.parentWidget(), &host.window);
    EXPECT_EQ(dialog.RunModal(), IDOK);

    ASSERT_EQ(offered.size(), 1);
    // The presets are written out again because the host's own display already holds the edits by
    // now.
    expectOffered(offered[0], level ? Display{{21, 110, 70, 40, 40}, {22, 100, 60, 30, 30}, 1}
                                    : Display{{23, 5, 3, 5, 3}, {24, 90, 50, 20, 20}, 2},
                  {"Microphone A"});
    // The settings go back before the data set is added, and the save comes last, so that what is
    // saved includes the new data set.
    EXPECT_EQ(host.calls, QStringList({level ? "display level" : "display reverb", "equipment", "add", "save"}));
    EXPECT_TRUE(sameDisplay(level ? host.level : host.reverb, edited));
    EXPECT_TRUE(sameDisplay(level ? host.reverb : host.level, other));
    EXPECT_EQ(host.equipment, QStringList({"Microphone B"}));
    ASSERT_EQ(host.added.size(), 1);
    EXPECT_EQ(host.added[0].GetActivePage(), edited.nPage);
    // Nothing reached the frame's document or the application's settings.
    EXPECT_EQ(doc()->GetCount(), 0);
    EXPECT_EQ(app->GetDispLev(), appLevel);
    EXPECT_EQ(app->GetEquipment(), appEquipment);
}

TEST_P(MeasRunHostTest, ThroughTheFrameTheApplicationsSettingsOfTheKindTakeTheEdits)
{
    const bool level = GetParam().bLevel;
    // The application's settings of both kinds, each value of its own.
    app->SetDispLev({21, 110, 70, 40, 40});
    app->SetDispDiff({22, 100, 60, 30, 30});
    app->SetRecentPageLevel(1);
    app->SetDispRev({23, 5, 3, 5, 3});
    app->SetDispLt({24, 90, 50, 20, 20});
    app->SetRecentPageReverb(2);
    app->SetEquipment({QStringLiteral("Microphone A")});
    // Without this window the callback would not run, and offered would stay empty.
    app->SetDisplayDialog(true);
    // Reads the application anew at each call and returns values, so a result taken before the run
    // is a snapshot to compare with later.
    const auto appDisplay = [this](bool bLevel) {
        return bLevel ? Display{app->GetDispLev(), app->GetDispDiff(), app->GetRecentPageLevel()}
                      : Display{app->GetDispRev(), app->GetDispLt(), app->GetRecentPageReverb()};
    };
    const Display before = appDisplay(level);
    const Display other = appDisplay(!level);
    QList<QMeasCtrlData> offered;
    acceptWithEdits(&offered);

    EXPECT_EQ(start(), IDOK);
    ASSERT_EQ(offered.size(), 1);
    expectOffered(offered[0], before, {"Microphone A"});
    EXPECT_TRUE(sameDisplay(appDisplay(level), edited));
    EXPECT_TRUE(sameDisplay(appDisplay(!level), other));
    EXPECT_EQ(app->GetEquipment(), QStringList({"Microphone B"}));
    // Slot 0 is dereferenced below, so the count has to hold first.
    ASSERT_EQ(doc()->GetCount(), 1);
    EXPECT_EQ(doc()->GetSlot(0)->GetDisplayInfo(), edited.info);
    // The stored data set carries the edits itself, besides the application's settings for the
    // next one.
    EXPECT_EQ(secondOf(*doc()->GetSlot(0), level), edited.second);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeasRunHostTest,
                         ::testing::Values(KindCase{"Level", true}, KindCase{"Reverberation", false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

} // namespace
