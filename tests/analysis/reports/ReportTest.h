#pragma once
// Test reports over projects built and recalculated in the test: the form created as
// the report view creates it, refreshed by a stand-in view at every update of the
// project, and what its cells show.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportGridFactory.h"
#include "platform/framework/docview/CView.h"
#include "platform/grid/CUGCell.h"
#include "tests/analysis/reports/MeasuredProjects.h"
#include "tests/analysis/GridCells.h"
#include "tests/common/TestSupport.h"

namespace vt::reporttest {

using vt::gridtest::Cell;
using vt::gridtest::IsMarkup;
using vt::gridtest::ResultLine;
using vt::gridtest::ResultText;
using vt::gridtest::Shown;

// The joined range that holds (col, row), as "c0,r0-c1,r1"; "c,r" for a lone cell.
inline QString JoinOf(const CUGCtrl& grid, int col, long row)
{
    int c0 = col, c1 = col;
    long r0 = row, r1 = row;
    if (grid.GetJoinRange(&c0, &r0, &c1, &r1) != UG_SUCCESS)
        return QStringLiteral("%1,%2").arg(col).arg(row);
    return QStringLiteral("%1,%2-%3,%4").arg(c0).arg(r0).arg(c1).arg(r1);
}

inline short Border(const CUGCtrl& grid, int col, long row) { return Cell(grid, col, row).GetBorder(); }
inline bool ReadOnly(const CUGCtrl& grid, int col, long row) { return Cell(grid, col, row).GetReadOnly() != 0; }
inline QColor Back(const CUGCtrl& grid, int col, long row) { return Cell(grid, col, row).GetBackColor(); }

inline const QColor kGrey(220, 220, 220);
inline const QColor kWhite(255, 255, 255);

inline const QString kK1Warning =
    QStringLiteral("K<:F,Arial,12,400><:S,-1>1<:F,Arial,13,400> too high. Standard is not applicable");
inline const QString kK2Warning =
    QStringLiteral("K<:F,Arial,12,400><:S,-1>2<:F,Arial,13,400> too high. Standard is not applicable");
inline const QString kPosWarning = QStringLiteral("Additional microphone positions shall be used");
inline const QString kFootnote1 =
    QStringLiteral("<:F,Arial,8,400> 1<:S,1>: <:F,Arial,13,500>Background noise too high");
inline const QString kFootnote2 =
    QStringLiteral("<:F,Arial,8,400> 2<:S,1>: <:F,Arial,13,500>Insufficient measurement points");
// The start of the footnote of the first value that bands lack, numbered after the
// footnotes above it.
inline QString GapNote(int nMark) { return QStringLiteral("<:F,Arial,8,400> %1<:S,1>: ").arg(nMark); }

// Refreshes its form at every update of the project, as the report view does.
class ReportViewStub : public CView {
public:
    explicit ReportViewStub(CReportGrid* grid) : m_grid(grid) {}
    void OnUpdate(CView*, qintptr, CObject*) override
    {
        ++m_nUpdates;
        m_grid->Refresh();
    }
    CReportGrid* m_grid;
    int m_nUpdates = 0;
};

class ReportTest : public MeasuredProjectTest {
protected:
    void SetUp() override
    {
        MeasuredProjectTest::SetUp();
        m_app.m_settings.m_nPopupWindow = 0;
        m_app.m_sDataDir = m_dataDir.path();
    }
    void TearDown() override
    {
        m_views.clear();
        m_frames.clear();
        QCoreApplication::processEvents();
        MeasuredProjectTest::TearDown();
    }

    // A project with the texts the wizard writes.
    CVantoraDoc& titled(CVantoraDoc& doc) override
    {
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_sReportTitle = QStringLiteral("Sound power levels according to ISO 3744:2010");
        ri.m_sMethodTitle = QStringLiteral("Engineering method");
        ri.m_sSymbol = QStringLiteral("L");
        ri.m_sSymbolIndex = QStringLiteral("W");
        ri.m_sClient = QStringLiteral("ACME Pumps");
        ri.m_sTestDate = QStringLiteral("2024-03-01");
        ri.m_sAuxField = QStringLiteral("R-17");
        ri.m_sSignature = QStringLiteral("J. Doe");
        ri.m_sDate = QStringLiteral("2024-03-04");
        ri.m_sObjectText = QStringLiteral("Pump P-200");
        return doc;
    }

    // The report of the project's standard, created as the view creates it and refreshed
    // by a view of the project at every update.
    template <typename Grid = CReportGrid>
    Grid& open(CVantoraDoc& doc)
    {
        auto frame = std::make_unique<QWidget>();
        frame->resize(760, 1100);
        CReportGrid* grid = CReportGridFactory::Create(doc.m_ReportInfo.m_nStandard, frame.get());
        grid->SetDocument(&doc);
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 740, 1080), frame.get(), 102);
        auto view = std::make_unique<ReportViewStub>(grid);
        doc.AddView(view.get());
        grid->Refresh();
        m_frames.push_back(std::move(frame));
        m_views.push_back(std::move(view));
        auto* typed = dynamic_cast<Grid*>(grid);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    ReportViewStub& viewOf(const CReportGrid& grid)
    {
        for (auto& v : m_views)
            if (v->m_grid == &grid)
                return *v;
        return *m_views.front();
    }

    // Ends an edit of (col, row) with text, as Enter in the in-place editor does.
    static void type(CReportGrid& grid, int col, long row, const QString& text)
    {
        grid.GotoCell(col, row);
        ASSERT_EQ(grid.StartEdit(), UG_SUCCESS) << "cell " << col << "," << row << " is read-only";
        grid.EditCtrlFinished(text, 0, 0, 0, 0);
    }
    // Types into (col, row) and moves the current cell away, as a click elsewhere does.
    static void typeAndLeave(CReportGrid& grid, int col, long row, const QString& text)
    {
        type(grid, col, row, text);
        grid.GotoCell(0, 0);
    }

    QTemporaryDir m_dataDir;
    std::vector<std::unique_ptr<ReportViewStub>> m_views;
    std::vector<std::unique_ptr<QWidget>> m_frames;
};

} // namespace vt::reporttest
