// The commands of the result view, their states and the context menu.
#include <QCursor>
#include <QMenu>

#include "analysis/model/CVantoraDoc.h"
#include "analysis/model/IAppContext.h"
#include "analysis/reports/CActionCmdUI.h"
#include "analysis/reports/CResultTabGrid.h"
#include "analysis/reports/CResultView.h"
#include "analysis/reports/IMainFrame.h"
#include "analysis/reports/ViewCommands.h"

void CResultView::MapCommands()
{
    MapCommand(ID_BGN_CORRECTION, [this] { OnBgnCorrection(); });
    MapCommand(ID_SHIFTED_REF_CURVE, [this] { OnShiftedRefCurve(); });
    MapCommand(ID_EXACT_RATING, [this] { OnExactRating(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { UpdateEditPaste(ui); });
    // The three options share one updater. It ignores the CCmdUI it is given and marks the items
    // in the main frame's menu itself.
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING})
        MapUpdate(id, [this](CCmdUI*) { UpdateOptionToggles(); });
    MapPrintCommands();
}

void CResultView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->CopySelected();
}

void CResultView::OnEditPaste()
{
    // Goes to the result table, not to m_pGrid, because its Paste also commits the pasted remarks
    // to the document.
    if (CResultTabGrid* table = GetResultTable())
        table->Paste();
}

void CResultView::UpdateEditPaste(CCmdUI* pCmdUI) const
{
    const CResultTabGrid* table = GetResultTable();
    // The same test that CResultTabGrid::Paste makes first, so the command is enabled only where
    // Paste would accept the current cell.
    pCmdUI->Enable(table && table->IsEditableField(table->GetCurrentCol(), table->GetCurrentRow()));
}

void CResultView::UpdateOptionToggles()
{
    IMainFrame* frame = GetMainFrame();
    const IAppContext* app = GetAppContext();
    // The marks are set through the frame and their values come from the application; if either is
    // absent, the marks stay as they are.
    if (!frame || !app)
        return;
    const CAppSettings& s = app->GetSettings();
    frame->CheckMenuItem(ID_EXACT_RATING, s.m_bExactRating);
    frame->CheckMenuItem(ID_SHIFTED_REF_CURVE, s.m_bShiftedRefCurve);
    frame->CheckMenuItem(ID_BGN_CORRECTION, s.m_bBgnCorrection);
    frame->CheckMenuItem(ID_VIEW_CORRECTION_COLUMN, s.m_bShowColCorrection);
    frame->CheckMenuItem(ID_VIEW_AVERAGES_COLUMN, s.m_bShowColNumOfAvg);
    frame->CheckMenuItem(ID_VIEW_STATUS_COLUMN, s.m_bShowColSatus);
}

// pSetting is a pointer to member, so one routine serves all three handlers below. nID must be the
// menu item of the same option, or the wrong item gets the mark.
void CResultView::ToggleOption(bool CAppSettings::*pSetting, UINT nID)
{
    IAppContext* app = GetAppContext();
    if (!app)
        return;
    bool& bSetting = app->GetSettings().*pSetting;
    // Flipped in the live settings before the recalculation, so that code reading the option
    // during it sees the new value.
    bSetting = !bSetting;
    if (IMainFrame* frame = GetMainFrame()) {
        frame->CheckMenuItem(nID, bSetting);
        // The option belongs to the application, not to one document, so all documents are
        // recalculated. Only without a main frame is it just this view's document.
        frame->RecalcAllDocuments(CVantoraDoc::HINT_OPTIONS);
    } else if (CVantoraDoc* doc = GetDocument()) {
        doc->Recalc(CVantoraDoc::HINT_OPTIONS);
    }
}

void CResultView::OnBgnCorrection() { ToggleOption(&CAppSettings::m_bBgnCorrection, ID_BGN_CORRECTION); }
void CResultView::OnShiftedRefCurve() { ToggleOption(&CAppSettings::m_bShiftedRefCurve, ID_SHIFTED_REF_CURVE); }
void CResultView::OnExactRating() { ToggleOption(&CAppSettings::m_bExactRating, ID_EXACT_RATING); }

// ---- context menu --------------------------------------------------------------

std::unique_ptr<QMenu> CResultView::BuildContextMenu()
{
    // An id of 0 makes a separator; its text is not read.
    struct Item {
        UINT id;
        const char* text;
    };
    // Menu 176, "Report Context Menu".
    static const Item items[] = {
        {ID_EDIT_COPY, "&Copy\tCtrl+C"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
        {ID_FILE_PRINT, "P&rint...\tCtrl+P"},
        {ID_FILE_MULTIPLE_PRINT, "&Multiple Print..."},
        {ID_FILE_PAGE_SETUP, "Page Set&up..."},
        {CVantoraDoc::CMD_FILE_EXPORT, "&Export..."},
        {CVantoraDoc::CMD_FILE_EXPORT_ALL, "Export A&ll..."},
        {0, nullptr},
        {ID_BGN_CORRECTION, "&Background noise correction"},
    };
    IMainFrame* frame = GetMainFrame();
    const IAppContext* app = GetAppContext();
    // The menu's parent is the frame's menu owner or else this view, but the returned pointer owns
    // it. The caller must destroy the menu before that parent goes, or it would be deleted twice.
    auto menu = std::make_unique<QMenu>(frame && frame->GetMenuOwner() ? frame->GetMenuOwner() : this);
    for (const Item& item : items) {
        if (!item.id) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setData(item.id);
        CActionCmdUI state(item.id, action);
        state.DoUpdate(this, true);
        // The mark is set here because UpdateOptionToggles only marks the main frame's menu and
        // leaves this action alone.
        if (item.id == ID_BGN_CORRECTION) {
            action->setCheckable(true);
            action->setChecked(app && app->GetSettings().m_bBgnCorrection);
        }
        const UINT id = item.id;
        // The id is captured by value, as the action is triggered long after this pass of the
        // loop. With this view as context object the connection ends when the view is destroyed.
        QObject::connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    }
    return menu;
}

void CResultView::OnContextMenu(QPoint point)
{
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    // CResultTabGrid::OnMenuStart posts its event with (0, 0) to mean the cursor position, so that
    // point is replaced before the menu runs.
    if (point == QPoint(0, 0))
        point = QCursor::pos();
    TrackPopupMenu(menu.get(), point);
}

// exec returns only when the menu has closed, which keeps the caller's unique_ptr alive for the
// whole run.
void CResultView::TrackPopupMenu(QMenu* pMenu, QPoint point) { pMenu->exec(point); }
