#pragma once
// The measurement-table and result views of projects built here, printed into PDF files
// (PdfFixture.h).
#include <memory>

#include "PdfFixture.h"
#include "ResultTabTest.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/tables/CTabGrid.h"

namespace vt::printtest {

class PrintTest : public vt::resulttest::ResultTabTest, public PrintSeams {
protected:
    // A project of standard 1 whose list holds n measurements of 60, 61 ... dB.
    CVantoraDoc& levelProject(int n, int nListId = CVantoraDoc::LIST_SURFACE, int nFilter = 0)
    {
        using vt::surfacetest::Flat;
        CVantoraDoc& doc = project(1, nFilter);
        for (int i = 0; i < n; ++i)
            add(doc, nListId, nFilter == 0 ? Flat(60 + i) : Flat(60 + i, 5, 14, {}, 1));
        doc.Recalc(0);
        return doc;
    }

    // The measurement-table view of a list in a frame of its own, as the program opens it.
    CTabView& openTable(CVantoraDoc& doc, int nListId = CVantoraDoc::LIST_SURFACE)
    {
        doc.m_nViewId = UINT(nListId);
        auto frame = std::make_unique<QWidget>();
        frame->resize(1200, 900);
        auto* view = new CTabView; // owned by its frame
        doc.AddView(view);
        EXPECT_EQ(view->Create(frame.get()), 0);
        view->resize(frame->size());
        view->OnInitialUpdate();
        m_frames.push_back(std::move(frame));
        return *view;
    }

    // Texts of a record whose header and footer name the view and the page.
    void setTexts(int nRecord, const QString& left, const QString& center, const QString& right,
                  const QString& footer = QString())
    {
        CPageSetup& t = record(nRecord);
        t.m_sHeaderLeft = left;
        t.m_sHeaderCenter = center;
        t.m_sHeaderRight = right;
        t.m_sFooterCenter = footer;
    }
    void setLegend(int nRecord, bool bOn) { record(nRecord).m_bPrintLegend = bOn; }
};

} // namespace vt::printtest
