#pragma once
// Result views over projects built and recalculated in the test: the view created in a
// frame of its own as the program creates it, and what a cell of the form shows.
#include <QRegularExpression>
#include <QWidget>

#include <memory>
#include <ostream>
#include <vector>

#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultView.h"
#include "platform/grid/CUGCell.h"
#include "tests/analysis/reports/MeasuredProjects.h"
#include "tests/analysis/GridCells.h"
#include "tests/common/TestSupport.h"

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vt::resulttest {

using vt::gridtest::Cell;
using vt::gridtest::IsMarkup;
using vt::gridtest::ResultLine;
using vt::gridtest::ResultText;
using vt::gridtest::Shown;

// Markup snippets as the form writes them.
inline const QString kK1 = QStringLiteral("K<:F,Arial,12,400><:S,-1>1<:F,Arial,13,400>");
inline const QString kK2 = QStringLiteral("K<:F,Arial,12,400><:S,-1>2<:F,Arial,13,400>");
inline const QString kK1Rss = QStringLiteral("K<:F,Arial,12,400><:S,-1>1(RSS)<:F,Arial,13,400>");

// Band table of the forms: headings in row 9, units in row 10, the first band in row 11;
// field columns from column 2.
constexpr long kHeadingRow = 9;
constexpr long kUnitRow = 10;
inline long BandRow(int band, int lower) { return 11 + band - lower; }
inline long SumRow(int lower, int upper) { return 12 + upper - lower; }

class ResultTabTest : public vt::reporttest::MeasuredProjectTest {
protected:
    void SetUp() override
    {
        MeasuredProjectTest::SetUp();
        m_locale = std::make_unique<vt::test::LocaleGuard>(vt::test::pointLocale());
        m_app.m_settings.m_nPopupWindow = 0;
    }
    void TearDown() override
    {
        m_frames.clear();
        MeasuredProjectTest::TearDown();
        m_locale.reset();
    }

    // A project with the texts the wizard writes.
    CVantoraDoc& titled(CVantoraDoc& doc) override
    {
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_sReportTitle = QStringLiteral("Sound power levels according to ISO");
        ri.m_sMethodTitle = QStringLiteral("Method line");
        ri.m_sSymbol = QStringLiteral("L");
        ri.m_sSymbolIndex = QStringLiteral("W");
        ri.m_sNoOfRep = QStringLiteral("No. of test report:");
        ri.m_sAuxField = QStringLiteral("R-17");
        ri.m_sRemarks = QStringLiteral("Remarks:");
        return doc;
    }

    // Opens a result view of the project in a frame of its own, as the program does:
    // the current view id, creation, the initial update.
    template <typename View = CResultView>
    View& openView(CVantoraDoc& doc, UINT nViewId = CVantoraDoc::VIEW_RESULT)
    {
        doc.m_nViewId = nViewId;
        auto frame = std::make_unique<QWidget>();
        frame->resize(760, 1100);
        auto* view = new View; // owned by its frame
        doc.AddView(view);
        EXPECT_EQ(view->Create(frame.get()), 0);
        view->resize(frame->size());
        view->OnInitialUpdate();
        m_frames.push_back(std::move(frame));
        return *view;
    }

    static CResultTabGrid& table(CResultView& view) { return *view.GetResultTable(); }

    // Refreshes the views as a recalculation does, without recalculating.
    static void refresh(CVantoraDoc& doc, int nHint = 0) { doc.UpdateAllViews(nullptr, nHint); }

    std::vector<std::unique_ptr<QWidget>> m_frames;
    std::unique_ptr<vt::test::LocaleGuard> m_locale;
};

} // namespace vt::resulttest
