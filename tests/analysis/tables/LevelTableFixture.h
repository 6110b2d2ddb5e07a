#pragma once
// A level or octave table on a project built in the test, held by the recording host
// of TableFixture.h, with the keyboard and mouse that drive it.
#include "TableFixture.h"

#include "analysis/tables/measurements/CLevelTabGrid.h"
#include "analysis/tables/measurements/COctLevelTabGrid.h"
#include "analysis/tables/measurements/COctReverbTabGrid.h"
#include "tests/analysis/GridInput.h"

namespace vt::tabletest {

class LevelTableTest : public HostedTableTest<CTabGrid> {
protected:
    // A project (1/3 octave or octave) whose list holds the data sets, and the table of
    // that list.
    template <class TGrid>
    TGrid& table(int nList, const QList<QPowerData>& sets, int nFilter = 0, int lower = -1, int upper = -1)
    {
        CVantoraDoc& doc = newProject(1, nFilter);
        if (lower >= 0)
            doc.m_ReportInfo.m_nLowerFreq = lower;
        if (upper >= 0)
            doc.m_ReportInfo.m_nUpperFreq = upper;
        for (const QPowerData& d : sets)
            EXPECT_EQ(doc.AddMeasurement(d, false), 0);
        return hostTable<TGrid>(doc, nList, 1400);
    }
    CLevelTabGrid& levelTable(const QList<QPowerData>& sets, int lower = -1, int upper = -1)
    {
        return table<CLevelTabGrid>(CVantoraDoc::LIST_SURFACE, sets, 0, lower, upper);
    }
    COctLevelTabGrid& octLevelTable(const QList<QPowerData>& sets, int lower = -1, int upper = -1)
    {
        return table<COctLevelTabGrid>(CVantoraDoc::LIST_SURFACE, sets, 1, lower, upper);
    }

    // Surface measurements (mode 7) on the project's band scale.
    static QPowerData surface(double dLevel, const QMap<int, double>& bands = {}, int nFilter = 0)
    {
        return vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, dLevel, bands, nFilter);
    }

    CPowerDataList& list() { return *m_doc->GetList(m_host->m_nList); }
    QPowerData& element(int n) { return list().GetAt(list().FindIndex(n)); }
    // A write-back the table made, with its manual flag.
    QList<RecordingHost::Value>& values() { return m_host->m_values; }

    QString editText() const { return m_grid->GetEditCtrl()->GetWindowText(); }

};

} // namespace vt::tabletest
