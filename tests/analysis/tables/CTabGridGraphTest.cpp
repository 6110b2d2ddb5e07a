// View > Properties: the graph of the current measurement or of the whole list.
#include "LevelTableFixture.h"

#include "platform/meastool/IGraphWindows.h"
#include "platform/meastool/QSpectrum.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// Records what the tables ask the graph windows to show, so that ShowGraph can be checked without
// a window. A table calls ShowPowerData for one data set or ShowSpectra for a list, and both
// append to m_shown, which is never cleared, so a test reads its calls by index in the order made.
class FakeGraph : public IGraphWindows {
public:
    struct Shown {
        QString title;
        int lower, upper;
        QStringList titles; // of the spectra shown
        bool measurement;
    };
    // Installs itself and keeps the former receiver for the destructor to put back. As a fixture
    // member it is in force for one test.
    FakeGraph() : m_prev(SetGraphWindows(this)) {}
    ~FakeGraph() override { SetGraphWindows(m_prev); }

    void ShowPowerData(const QPowerData& data, const QString& title, int lower, int upper, bool bMeasurement) override
    {
        m_shown.append({title, lower, upper, {data.m_Spectrum.GetTitle()}, bMeasurement});
    }
    void ShowSpectra(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra) override
    {
        QStringList titles;
        for (const QSpectrum& s : spectra)
            titles.append(s.GetTitle());
        // This call carries no measurement flag, so true is a fixed entry; checking the flag tells
        // something only after ShowPowerData.
        m_shown.append({title, lower, upper, titles, true});
    }

    QList<Shown> m_shown;

private:
    IGraphWindows* m_prev = nullptr;
};

class TabGridGraphTest : public LevelTableTest {
protected:
    FakeGraph m_graph;
};

} // namespace

TEST_F(TabGridGraphTest, WholeListWithoutAGroupSelectionAndOneMeasurementWithIt)
{
    levelTable({surface(60.0), surface(70.0)}, 20, 40);
    const QString title = QStringLiteral("Project%1 - Surface data").arg(m_doc->m_nProjectNo);
    // A click on a value cell selects no group, so the graph gets the whole list, average
    // included.
    click(2, 19);
    m_grid->ShowGraph();
    ASSERT_EQ(m_graph.m_shown.size(), 1);
    EXPECT_EQ(m_graph.m_shown[0].title, title);
    EXPECT_EQ(m_graph.m_shown[0].titles, QStringList({"Average", "M 60", "M 70"}));
    EXPECT_EQ(m_graph.m_shown[0].lower, 20);
    EXPECT_EQ(m_graph.m_shown[0].upper, 40);

    // Row -1 is the heading: clicking it selects the group of column 9, the second measurement,
    // and the graph narrows to that one.
    click(9, -1);
    m_grid->ShowGraph();
    ASSERT_EQ(m_graph.m_shown.size(), 2);
    EXPECT_EQ(m_graph.m_shown[1].titles, QStringList({"M 70"}));
    EXPECT_TRUE(m_graph.m_shown[1].measurement);
}

TEST_F(TabGridGraphTest, OctaveTablesShowTheCurrentColumnsDataSet)
{
    table<COctLevelTabGrid>(CVantoraDoc::LIST_WORKSTATION,
                            {levelSet(CMeasSetup::MODE_WORKSTATION, 60.0, {}, QSpectrum::FILTER_OCTAVE)}, 1);
    // No group is selected here; the column of the current cell decides. Column 1 belongs to the
    // average, which is not flagged as a measurement, and column 5 to M 60.
    click(1, 7);
    m_grid->ShowGraph();
    click(5, 7);
    m_grid->ShowGraph();
    ASSERT_EQ(m_graph.m_shown.size(), 2);
    EXPECT_EQ(m_graph.m_shown[0].title, QStringLiteral("Project%1 - Workstation").arg(m_doc->m_nProjectNo));
    EXPECT_EQ(m_graph.m_shown[0].titles, QStringList({"Average"}));
    EXPECT_FALSE(m_graph.m_shown[0].measurement);
    EXPECT_EQ(m_graph.m_shown[1].titles, QStringList({"M 60"}));
    EXPECT_TRUE(m_graph.m_shown[1].measurement);
    // The test sets no band limits, so 5 and 14 are the octave project's own range.
    EXPECT_EQ(m_graph.m_shown[1].lower, 5);
    EXPECT_EQ(m_graph.m_shown[1].upper, 14);
}
