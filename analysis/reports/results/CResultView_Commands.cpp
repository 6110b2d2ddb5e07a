// The commands of the result view, their states and the context menu.
#include <QMenu>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultView.h"
#include "analysis/reports/CViewOptionCommands.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdUI.h"

// Binds the view's command ids to its methods and carries the commands out. Copy and paste act on
// the table, while the three calculation options go through ToggleOption to the helpers in
// ViewCommands. The binding is done in the constructor, before a table exists, so the handlers
// look the table up when they are called and do nothing without one.
void CResultView::MapCommands()
{
    MapCommand(ID_BGN_CORRECTION, [this] { OnBgnCorrection(); });
    MapCommand(ID_SHIFTED_REF_CURVE, [this] { OnShiftedRefCurve(); });
    MapCommand(ID_EXACT_RATING, [this] { OnExactRating(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { UpdateEditPaste(ui); });
    // The three options share one handler that ignores which item asked and has the option items
    // checked together.
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING})
        MapUpdate(id, [this](CCmdUI*) { UpdateOptionToggles(); });
    MapPrintCommands(*this, true);
}

void CResultView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->CopySelected();
}

void CResultView::OnEditPaste()
{
    // Paste works only in a result table; there, Paste itself turns down a cell that is not
    // editable.
    if (CResultTabGrid* table = GetResultTable())
        table->Paste();
}

void CResultView::UpdateEditPaste(CCmdUI* pCmdUI) const
{
    const CResultTabGrid* table = GetResultTable();
    // The same test that Paste makes, so the command is enabled just where the text would be
    // accepted. Without a result table it is disabled.
    pCmdUI->Enable(table && table->IsEditableField(table->GetCurrentCol(), table->GetCurrentRow()));
}

void CResultView::UpdateOptionToggles()
{
    ViewCommands::CheckOptionMenuItems(false);
}

void CResultView::ToggleOption(bool CAppSettings::*pSetting, UINT nID)
{
    // The pointer to member names the setting to flip, so one path serves all three options.
    ViewCommands::ToggleOption(pSetting, nID, GetDocument());
}

void CResultView::OnBgnCorrection() { ToggleOption(&CAppSettings::m_bBgnCorrection, ID_BGN_CORRECTION); }
void CResultView::OnShiftedRefCurve() { ToggleOption(&CAppSettings::m_bShiftedRefCurve, ID_SHIFTED_REF_CURVE); }
void CResultView::OnExactRating() { ToggleOption(&CAppSettings::m_bExactRating, ID_EXACT_RATING); }

// ---- context menu --------------------------------------------------------------

std::unique_ptr<QMenu> CResultView::BuildContextMenu()
{
    const IAppContext* app = GetAppContext();
    // Without an application context the flag passed is false, and the settings are not read.
    return ViewCommands::BuildMenu(this, this, ViewCommands::ReportMenuItems(), ID_BGN_CORRECTION,
                                   app && app->GetSettings().m_bBgnCorrection);
}

void CResultView::OnContextMenu(QPoint point) { ShowContextMenu(point); }
