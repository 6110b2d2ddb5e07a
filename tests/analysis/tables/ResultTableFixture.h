#pragma once
// Result tables over a project built in the test: a host widget that stands for the
// result view (it hands out the project), grids created as the view creates them,
// and the text a cell shows.
#include <QWidget>

#include <memory>
#include <ostream>

#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGCtrl.h"
#include "tests/analysis/model/SurfaceCalcFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/analysis/GridCells.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vt::tabletest {

class ResultHost : public QWidget, public ITabGridHost {
public:
    explicit ResultHost(CVantoraDoc* doc) : m_pDoc(doc) {}
    CVantoraDoc* GetDocument() const override { return m_pDoc; }
    CPowerDataList* GetList() const override { return nullptr; }
    void SetMeasValue(int, double, int, bool, bool) override {}
    void SetMeasTitle(int, const QString&) override {}
    void SetMeasStatus(int, BYTE) override {}

    CVantoraDoc* m_pDoc;
};

using vt::gridtest::Shown;

inline int CellType(const CUGCtrl& grid, int col, long row)
{
    CUGCell cell;
    grid.GetCellIndirect(col, row, &cell);
    return cell.GetCellType();
}

inline short Border(const CUGCtrl& grid, int col, long row)
{
    CUGCell cell;
    grid.GetCell(col, row, &cell);
    return cell.GetBorder();
}

class ResultTableTest : public vt::surfacetest::SurfaceCalcTest {
protected:
    // Creates the table as the result view does: a child of the view with the view id
    // as control id; the kit runs OnSetup.
    template <typename Grid>
    Grid& Create(CVantoraDoc& doc, unsigned int viewId)
    {
        m_hosts.push_back(std::make_unique<ResultHost>(&doc));
        auto* grid = new Grid(); // owned by the host
        grid->CreateGrid(WS_CHILD, QRect(0, 0, 900, 700), m_hosts.back().get(), viewId);
        return *grid;
    }

    void TearDown() override
    {
        m_hosts.clear();
        vt::surfacetest::SurfaceCalcTest::TearDown();
    }

    std::vector<std::unique_ptr<ResultHost>> m_hosts;
};

} // namespace vt::tabletest
