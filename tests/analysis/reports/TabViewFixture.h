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

#include "analysis/model/IProjectShell.h"
#include "analysis/reports/tableview/CTabView.h"
#include "analysis/reports/IMainFrame.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/framework/CCmdUI.h"
#include "platform/grid/CUGEdit.h"
#include "tests/analysis/model/VantoraDocFixture.h"

namespace vt::viewtest {

class FakeMainFrame : public IMainFrame {
public:
    void CheckMenuItem(UINT nID, bool bChecked) override { m_checks[nID] = bChecked; }
    void RecalcAllDocuments(int nHint) override { m_recalcs.append(nHint); }
    QWidget* GetMenuOwner() const override { return nullptr; }

    QMap<UINT, bool> m_checks;
    QList<int> m_recalcs;
};

class FakeShell : public IProjectShell {
public:
    QList<CVantoraDoc*> GetProjects() const override { return {}; }
    void OnFileSave() override {}
    void OnFileSaveAs() override {}
    bool RunFreqRangeDlg(int*, int*, int) override { return false; }
    bool TreeHasFocus() const override { return m_bTreeFocus; }
    bool RouteToTree(UINT, int, CCmdUI*) override { return false; }

    bool m_bTreeFocus = false;
};

// A view whose context menu is recorded instead of run.
class TestTabView : public CTabView {
public:
    struct Item {
        QString text;
        bool enabled;
        bool checked;
    };
    QList<Item> m_menu;
    QPoint m_menuPoint;
    int m_nMenus = 0;

protected:
    void TrackPopupMenu(QMenu* pMenu, QPoint point) override
    {
        ++m_nMenus;
        m_menuPoint = point;
        m_menu.clear();
        for (QAction* a : pMenu->actions())
            m_menu.append({a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled(), a->isChecked()});
    }
};

class TabViewTest : public vt::doctest::DocTest {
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

    // A project of standard 1 with these reverberation measurements, and its view.
    TestTabView& openReverb(const QList<QPowerData>& sets)
    {
        CVantoraDoc& doc = newProject();
        for (const QPowerData& d : sets)
            doc.AddMeasurement(d, false);
        doc.Average(doc.GetList(CVantoraDoc::LIST_REVERB));
        m_doc = &doc;
        doc.m_nViewId = CVantoraDoc::LIST_REVERB;
        auto* view = new TestTabView;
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

    CPowerDataList& reverbList() { return *m_doc->GetList(CVantoraDoc::LIST_REVERB); }
    QPowerData& element(int n) { return reverbList().GetAt(reverbList().FindIndex(n)); }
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
        QWidget* target = m_grid->IsEditing() ? static_cast<QWidget*>(m_grid->GetEditCtrl()) : m_grid;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(target, &release);
    }
    void type(const QString& text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_Period, QString(c));
    }
    void click(int col, long row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QRect rect;
        ASSERT_EQ(m_grid->GetCellRect(col, row, &rect), UG_SUCCESS);
        const QPointF pos = QPointF(rect.center());
        QWidget* vp = m_grid->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(vp, &release);
    }

    FakeMainFrame m_mainFrame;
    FakeShell m_shell;
    std::unique_ptr<QWidget> m_frame;
    CVantoraDoc* m_doc = nullptr;
    TestTabView* m_view = nullptr;
    CTabGrid* m_grid = nullptr;

private:
    IMainFrame* m_prevFrame = nullptr;
    IProjectShell* m_prevShell = nullptr;
};

} // namespace vt::viewtest
