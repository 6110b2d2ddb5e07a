#pragma once
// A measurement-table view in a test window on a project built in the test, with a
// main frame and a shell that record what the view asks of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

#include "analysis/model/document/IProjectShell.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/reports/IMainFrame.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/grid/CUGEdit.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/analysis/reports/ViewDoubles.h"
#include "tests/analysis/GridInput.h"

namespace vt::viewtest {

using TestTabView = MenuRecorder<CTabView>;

// A table view of a project in a test window, with the recording main frame and shell
// installed, and the keyboard and mouse that drive its grid.
template <class TView, class TGrid>
class GridViewTest : public vt::doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_prevFrame = SetMainFrame(&m_mainFrame);
        m_prevShell = SetProjectShell(&m_shell);
        m_frame = std::make_unique<QWidget>();
        m_frame->resize(1200, 1000);
    }
    void TearDown() override
    {
        m_frame.reset(); // the view, before its project
        SetProjectShell(m_prevShell);
        SetMainFrame(m_prevFrame);
        DocTest::TearDown();
    }

    // The project's view of nViewId, created and updated as the program opens it.
    TView& openView(CVantoraDoc& doc, UINT nViewId)
    {
        m_doc = &doc;
        doc.m_nViewId = nViewId;
        auto* view = new TView;
        doc.AddView(view);
        EXPECT_EQ(view->Create(m_frame.get()), 0);
        view->resize(m_frame->size());
        m_frame->show();
        view->OnInitialUpdate();
        m_view = view;
        m_grid = view->GetGrid();
        m_grid->setFocus();
        QApplication::processEvents();
        return *view;
    }

    QString text(int col, long row) const { return m_grid->QuickGetText(col, row); }

    // Enabled and checked state of a command as the view's update leaves it.
    CCmdUI state(UINT nID)
    {
        CCmdUI ui(nID);
        ui.DoUpdate(m_view, true);
        return ui;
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

    FakeMainFrame m_mainFrame;
    FakeShell m_shell;
    std::unique_ptr<QWidget> m_frame;
    CVantoraDoc* m_doc = nullptr;
    TView* m_view = nullptr;
    TGrid* m_grid = nullptr;

private:
    IMainFrame* m_prevFrame = nullptr;
    IProjectShell* m_prevShell = nullptr;
};

class TabViewTest : public GridViewTest<TestTabView, CTabGrid> {
protected:
    // A project of standard 1 with these reverberation measurements, and its view.
    TestTabView& openReverb(const QList<QPowerData>& sets)
    {
        CVantoraDoc& doc = newProject();
        for (const QPowerData& d : sets)
            doc.AddMeasurement(d, false);
        doc.Average(doc.GetList(CVantoraDoc::LIST_REVERB));
        return openView(doc, CVantoraDoc::LIST_REVERB);
    }

    CPowerDataList& reverbList() { return *m_doc->GetList(CVantoraDoc::LIST_REVERB); }
    QPowerData& element(int n) { return reverbList().GetAt(reverbList().FindIndex(n)); }
};

} // namespace vt::viewtest
