/*
 * Passes geometry, focus, window state and commands between a view, its one grid and the widget
 * that frames it. The grid is fetched through ViewGrid at each use and tested for nullptr, so a
 * view without a grid still handles its events. Window calls go to Frame, and a context menu event
 * runs through ShowContextMenu, BuildContextMenu and TrackPopupMenu.
 */
#include "analysis/reports/CGridView.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QResizeEvent>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/IProjectShell.h"
#include "analysis/reports/CSubWindowActivation.h"
#include "analysis/reports/CViewOptionCommands.h"
#include "platform/grid/CUGCtrl.h"

CGridView::CGridView(QWidget* parent) : QWidget(parent) {}

bool CGridView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (IProjectShell* shell = GetProjectShell(); shell && shell->TreeHasFocus())
        return false;
    return CView::OnCmdMsg(nID, nCode, pCmdUI);
}

CVantoraDoc* CGridView::GetDocument() const { return dynamic_cast<CVantoraDoc*>(CView::GetDocument()); }

UINT CGridView::GetControlId() const
{
    const CUGCtrl* grid = ViewGrid();
    return grid ? grid->GetDlgCtrlID() : 0;
}

QWidget* CGridView::Frame() const
{
    // A view without a parent is its own frame, hence the const_cast. The result is never nullptr,
    // and the callers rely on that.
    return parentWidget() ? parentWidget() : const_cast<CGridView*>(this);
}

bool CGridView::IsFrameVisible() const { return Frame()->isVisible(); }
bool CGridView::IsFrameMinimized() const { return Frame()->isMinimized(); }

void CGridView::BringFrameToTop()
{
    // Only a window inside an MDI area needs ActivateSubWindow; any other frame is raised and
    // activated directly.
    if (auto* window = qobject_cast<QMdiSubWindow*>(Frame()); window && window->mdiArea()) {
        ActivateSubWindow(window);
        return;
    }
    Frame()->raise();
    Frame()->activateWindow();
}

void CGridView::RestoreFrame() { Frame()->showNormal(); }
void CGridView::HideFrame() { Frame()->hide(); }
void CGridView::ShowFrameMinimized() { Frame()->showMinimized(); }

void CGridView::ShowContextMenu(QPoint point)
{
    // The menu dies with this pointer, so TrackPopupMenu must not return before the menu has
    // closed.
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    TrackPopupMenu(menu.get(), ViewCommands::MenuPoint(point));
}

void CGridView::TrackPopupMenu(QMenu* pMenu, QPoint point) { pMenu->exec(point); }

void CGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (CUGCtrl* grid = ViewGrid()) {
        grid->setGeometry(0, 0, event->size().width(), event->size().height());
        grid->update();
    }
}

void CGridView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (CUGCtrl* grid = ViewGrid())
        grid->viewport()->repaint();
}

void CGridView::contextMenuEvent(QContextMenuEvent* event)
{
    ShowContextMenu(event->globalPos());
    event->accept();
}
