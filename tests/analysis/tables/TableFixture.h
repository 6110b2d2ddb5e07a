#pragma once
// A measurement table on a project built in the test, held by a host that records
// what the table writes back, and the mouse and keyboard that drive it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

#include "analysis/tables/measurements/CReverbTabGrid.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGEdit.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/analysis/GridInput.h"

namespace vt::tabletest {

// The table's parent: the project list by the table's id, and a record of the writes.
class RecordingHost : public QWidget, public ITabGridHost {
public:
    struct Value {
        int col;
        double value;
        int band;
        bool manual;
        bool recalc;
    };

    CVantoraDoc* GetDocument() const override { return m_pDoc; }
    CPowerDataList* GetList() const override { return m_pDoc ? m_pDoc->GetList(m_nList) : nullptr; }
    void SetMeasValue(int nCol, double dValue, int nBand, bool bManual, bool bRecalc) override
    {
        m_values.append({nCol, dValue, nBand, bManual, bRecalc});
    }
    void SetMeasTitle(int nCol, const QString& sTitle) override { m_titles.append({nCol, sTitle}); }
    void SetMeasStatus(int nCol, BYTE nStatus) override { m_statuses.append({nCol, int(nStatus)}); }

    CVantoraDoc* m_pDoc = nullptr;
    int m_nList = CVantoraDoc::LIST_REVERB;
    QList<Value> m_values;
    QList<QPair<int, QString>> m_titles;
    QList<QPair<int, int>> m_statuses;
};

// A table of one list of a project built in the test, on a recording host, built as the
// view builds it, and the keyboard and mouse that drive it.
template <class TGrid>
class HostedTableTest : public vt::doctest::DocTest {
protected:
    void TearDown() override
    {
        m_host.reset();
        DocTest::TearDown();
    }

    // The table of list nList of the project, whose measurements are averaged first.
    template <class TTable = TGrid>
    TTable& hostTable(CVantoraDoc& doc, int nList, int nWidth)
    {
        doc.Average(doc.GetList(nList));
        m_doc = &doc;
        m_host = std::make_unique<RecordingHost>();
        m_host->m_pDoc = &doc;
        m_host->m_nList = nList;
        m_host->resize(nWidth, 1000);
        auto* grid = new TTable;
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, nWidth, 1000), m_host.get(), UINT(nList));
        m_host->show();
        build(*grid);
        m_grid = grid;
        grid->setFocus();
        QApplication::processEvents();
        return *grid;
    }

    // The groups of the list, as the view rebuilds them.
    static void build(CTabGrid& grid)
    {
        CPowerDataList* list = dynamic_cast<ITabGridHost*>(grid.parentWidget())->GetList();
        const int w = grid.GetGroupWidth();
        grid.ClearGroups();
        for (qsizetype g = 0; g + 1 < list->GetCount(); ++g) {
            grid.SetNumberCols(CTabGrid::FIXED_COLS + w * int(g + 1) + 1, 0);
            grid.AddMeasurementColumns(list->GetAt(list->FindIndex(g + 1)).m_Spectrum.GetTitle());
        }
        grid.SetNumberCols(CTabGrid::FIXED_COLS + w * grid.m_nGroups + 1, 0);
        grid.UpdateLastNavCol();
        grid.FillTable(list);
    }

    void key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        vt::gridtest::Key(*m_grid, qtKey, text, mods);
    }
    void type(const QString& text) { vt::gridtest::Type(*m_grid, text); }
    void click(int col, long row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        vt::gridtest::Click(*m_grid, col, row, mods);
    }
    QString text(int col, long row) const { return m_grid->QuickGetText(col, row); }

    CVantoraDoc* m_doc = nullptr;
    std::unique_ptr<RecordingHost> m_host;
    TGrid* m_grid = nullptr;
};

class TableTest : public HostedTableTest<CReverbTabGrid> {
protected:
    // A project of standard 1 whose reverberation list holds the given data sets, and
    // its table.
    CReverbTabGrid& reverbTable(const QList<QPowerData>& sets, int lower = 20, int upper = 40)
    {
        CVantoraDoc& doc = newProject();
        doc.m_ReportInfo.m_nLowerFreq = lower;
        doc.m_ReportInfo.m_nUpperFreq = upper;
        for (const QPowerData& d : sets)
            doc.AddMeasurement(d, false);
        return hostTable(doc, CVantoraDoc::LIST_REVERB, 1200);
    }
};

} // namespace vt::tabletest
