// The view over a project: creation, updates, and values going into the project.
#include "tests/analysis/reports/TabViewFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace tab_view_test {

using namespace vt::doctest;
using namespace vt::viewtest;

namespace {
constexpr int kBand = 30;          // 1 kHz
constexpr long kRow = kBand - 11;  // its table row
} // namespace

TEST_F(TabViewTest, ReverberationListOpensAsItsTable)
{
    TestTabView& view = openReverb({reverbSet(1.5), reverbSet(3.5)});
    EXPECT_EQ(view.GetControlId(), 124u);
    EXPECT_EQ(m_grid->GetDlgCtrlID(), 124u);
    EXPECT_EQ(m_frame->windowTitle(), m_doc->m_sProjectName + " - Reverberation");
    EXPECT_EQ(m_grid->m_nGroups, 2);
    EXPECT_EQ(m_grid->GetNumberCols(), 11);
    EXPECT_EQ(text(4, 0), "T 1.5");
    EXPECT_EQ(text(1, kRow), "2.50");
    EXPECT_EQ(m_grid->geometry(), view.rect()) << "the table covers the view";

    // The project finds the open view by its table's id instead of opening another.
    m_views.m_opened.clear();
    m_doc->ShowView(124, 1, true);
    EXPECT_TRUE(m_views.m_opened.isEmpty());
}

TEST_F(TabViewTest, OnlyTheComparisonListHasNoTableHere)
{
    CVantoraDoc& doc = newProject();
    doc.m_nViewId = 127;
    TestTabView view;
    doc.AddView(&view);
    EXPECT_EQ(view.Create(m_frame.get()), -1);
    EXPECT_EQ(view.GetGrid(), nullptr);
    TestTabView alone;
    EXPECT_EQ(alone.Create(nullptr), -1) << "no project";
}

// Road of one typed time: key filter, commit, SetMeasValue, Recalc(124), refresh.
TEST_F(TabViewTest, TypedTimeIsStoredAsManualInputAndRecalculated)
{
    openReverb({reverbSet(1.5), reverbSet(3.5)});
    m_grid->GotoCell(4, kRow);
    type("2.5");
    key(Qt::Key_Return);

    const QSpectrum& s = element(1).m_Spectrum;
    EXPECT_EQ(s.GetSpecLine(kBand), 2.5);
    EXPECT_EQ(s.GetMeasStatus(kBand), QSpectrum::MS_MANUAL);
    EXPECT_EQ(s.GetAvrCnt(kBand), 1);
    EXPECT_EQ(s.GetSpecLine(kBand + 1), 1.5) << "the other bands stay";
    EXPECT_EQ(reverbList().GetHead().m_Spectrum.GetSpecLine(kBand), 3.0) << "the list was averaged again";
    EXPECT_EQ(text(4, kRow), "2.50");
    EXPECT_EQ(text(5, kRow), "H");
    EXPECT_EQ(text(1, kRow), "3.00");
    EXPECT_TRUE(m_grid->m_arrChanged.isEmpty());
    EXPECT_TRUE(m_doc->IsModified());

    // A typed zero leaves no value: manual input without value.
    m_grid->GotoCell(7, kRow);
    type("0");
    key(Qt::Key_Return);
    EXPECT_EQ(element(2).m_Spectrum.GetSpecLine(kBand), NO_VALUE);
    EXPECT_EQ(element(2).m_Spectrum.GetMeasStatus(kBand), QSpectrum::MS_MANUAL | QSpectrum::MS_NOVALUE);
    EXPECT_EQ(reverbList().GetHead().m_Spectrum.GetSpecLine(kBand), 2.5);
}

TEST_F(TabViewTest, DeleteStoresNoValueWithStatus4)
{
    openReverb({reverbSet(1.5), reverbSet(3.5)});
    click(4, kRow);
    key(Qt::Key_Delete);
    const QSpectrum& s = element(1).m_Spectrum;
    EXPECT_EQ(s.GetSpecLine(kBand), NO_VALUE);
    EXPECT_EQ(s.GetMeasStatus(kBand), QSpectrum::MS_NOVALUE);
    EXPECT_EQ(s.GetAvrCnt(kBand), 0);
    EXPECT_EQ(reverbList().GetHead().m_Spectrum.GetSpecLine(kBand), 3.5);
    EXPECT_EQ(text(4, kRow), "");
    EXPECT_EQ(text(3, kRow), "1");
}

TEST_F(TabViewTest, EscapeKeepsTheMeasuredValue)
{
    openReverb({reverbSet(1.5)});
    m_grid->GotoCell(4, kRow);
    type("7");
    key(Qt::Key_Escape);
    key(Qt::Key_Down);
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(kBand), 1.5);
    EXPECT_EQ(element(1).m_Spectrum.GetMeasStatus(kBand), QSpectrum::MS_MEASURED);
}

TEST_F(TabViewTest, RefreshWithAnotherNumberOfMeasurementsRebuilds)
{
    openReverb({reverbSet(1.5), reverbSet(3.5)});
    // A value noted for group 1 while the list gained a measurement elsewhere.
    m_view->SetMeasValue(4, 2.0, kBand, true, false);
    m_doc->AddMeasurement(reverbSet(4.0), false);
    m_doc->Recalc(124);
    EXPECT_EQ(m_grid->m_nGroups, 3);
    EXPECT_EQ(m_grid->GetNumberCols(), 14);
    EXPECT_EQ(text(10, 0), "T 4");
    EXPECT_EQ(text(10, kRow), "4.00");
    EXPECT_EQ(text(4, kRow), "2.00");
    EXPECT_TRUE(m_grid->m_arrChanged.isEmpty());
}

TEST_F(TabViewTest, UpdatesFollowTheirHint)
{
    openReverb({reverbSet(1.5), reverbSet(3.5)});
    // A mark in a cell of group 2 that only a rebuild removes.
    m_grid->QuickSetText(8, 3, "mark");
    m_frame->setWindowTitle("old");

    for (int hint : {102, 122, 125, 127}) {
        m_doc->Recalc(hint);
        EXPECT_EQ(m_frame->windowTitle(), "old") << hint;
        EXPECT_EQ(text(8, 3), "mark") << hint;
    }
    // Hint 0 with a noted measurement refreshes that group only.
    element(1).m_Spectrum.InsertSpecLine(kBand, 9.0, 1, 1);
    m_grid->m_arrChanged.append(1);
    m_doc->Recalc(0);
    EXPECT_NE(m_frame->windowTitle(), "old");
    EXPECT_EQ(text(8, 3), "mark");
    EXPECT_EQ(text(4, kRow), "9.00");
    // Hint 0 with nothing noted rebuilds.
    m_doc->Recalc(0);
    EXPECT_EQ(text(8, 3), "");
    EXPECT_EQ(m_grid->m_nGroups, 2);
}

TEST_F(TabViewTest, WritesGoOnlyToValueColumnsOfExistingMeasurements)
{
    openReverb({reverbSet(1.5)});
    m_doc->SetModifiedFlag(false);
    m_view->SetMeasValue(5, 2.0, kBand, true, true); // the S column
    m_view->SetMeasValue(7, 2.0, kBand, true, true); // no second measurement
    m_view->SetMeasValue(1, 2.0, kBand, true, true); // the average
    m_view->SetMeasValue(4, 2.0, 44, true, true);    // no such band
    m_view->SetMeasTitle(5, "x");
    m_view->SetMeasStatus(7, 1);
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(kBand), 1.5);
    EXPECT_EQ(element(1).m_Spectrum.GetTitle(), "T 1.5");
    EXPECT_TRUE(m_grid->m_arrChanged.isEmpty());
    EXPECT_FALSE(m_doc->IsModified());

    // A cleared value without recalculation only notes the measurement.
    m_view->SetMeasValue(4, -600.0, kBand, false, false);
    EXPECT_EQ(element(1).m_Spectrum.GetMeasStatus(kBand), QSpectrum::MS_NOVALUE);
    EXPECT_EQ(m_grid->m_arrChanged, QList<int>({1}));
}

// The tree always shows the title the table shows, excluded measurement or not.
TEST_F(TabViewTest, RenamingAnExcludedMeasurementRenamesItsTreeItem)
{
    QPowerData excluded = reverbSet(3.5);
    excluded.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    openReverb({reverbSet(1.5), excluded});
    m_tree.m_calls.clear();
    m_view->SetMeasTitle(7, "Room B");
    EXPECT_EQ(element(2).m_Spectrum.GetTitle(), "Room B");
    EXPECT_EQ(text(7, 0), "Room B");
    ASSERT_EQ(m_tree.m_calls.size(), 1);
    EXPECT_EQ(m_tree.m_calls.first().what, "text");
    EXPECT_EQ(m_tree.m_calls.first().pos, reverbList().FindIndex(2));
    EXPECT_EQ(m_tree.m_calls.first().text, "Room B");
    EXPECT_TRUE(m_grid->m_arrChanged.isEmpty()) << "a title needs no recalculation";
}

TEST_F(TabViewTest, ClosingTheViewStoresATypedValue)
{
    openReverb({reverbSet(1.5)});
    m_grid->GotoCell(4, kRow);
    type("2");
    m_frame.reset();
    EXPECT_EQ(element(1).m_Spectrum.GetSpecLine(kBand), 2.0);
    EXPECT_EQ(element(1).m_Spectrum.GetMeasStatus(kBand), QSpectrum::MS_MANUAL);
}

}  // namespace tab_view_test
