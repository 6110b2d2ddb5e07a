#pragma once
// What the views of a project that show one grid over their whole area have in
// common: the project, the grid's control id, the frame (the view's parent widget),
// refusing every command while the workspace tree has the keyboard focus, and running
// the context menu. A view without a list takes no values from its grid.
#include <QPoint>
#include <QWidget>

#include <memory>

#include "analysis/model/document/IViewWindow.h"
#include "analysis/reports/printing/CViewPrinting.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/docview/CView.h"

class CUGCtrl;
class QMenu;

class CGridView : public QWidget, public CView, public IViewWindow, public ITabGridHost, public CViewPrinting {
public:
    explicit CGridView(QWidget* parent = nullptr);

    // CView: refuses every command while the workspace tree has the keyboard focus.
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // ITabGridHost: the project; without a list of its own no values are taken.
    CVantoraDoc* GetDocument() const override;
    CPowerDataList* GetList() const override { return nullptr; }
    void SetMeasValue(int, double, int, bool, bool) override {}
    void SetMeasTitle(int, const QString&) override {}
    void SetMeasStatus(int, BYTE) override {}

    // IViewWindow: the grid's control id (0 without a grid), and the frame.
    UINT GetControlId() const override;
    bool IsFrameVisible() const override;
    bool IsFrameMinimized() const override;
    void BringFrameToTop() override;
    void RestoreFrame() override;
    void HideFrame() override;
    void ShowFrameMinimized() override;

    // The context menu with the commands' states, as it is shown.
    virtual std::unique_ptr<QMenu> BuildContextMenu() = 0;

protected:
    // The grid the view shows; nullptr before it is made and while it goes.
    virtual CUGCtrl* ViewGrid() const { return nullptr; }
    QWidget* Frame() const;
    // Builds the context menu and runs it at a screen point; (0, 0) is the cursor position.
    void ShowContextMenu(QPoint point);
    // Runs the menu at the point.
    virtual void TrackPopupMenu(QMenu* pMenu, QPoint point);

    // The grid covers the view and is redrawn; on focus it is repainted; the context
    // menu opens at the event's screen point.
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
