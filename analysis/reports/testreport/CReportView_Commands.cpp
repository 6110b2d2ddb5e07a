// The commands of the test report view, their states, printing and the context menu.
#include <QMenu>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/appcontext/CPageSetup.h"
#include "analysis/reports/printing/CPageSetupCommand.h"
#include "analysis/reports/printing/CPrintRunReportView.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/reports/CViewOptionCommands.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdUI.h"

// Ties command ids to the methods that run them and to the methods that set the state of their
// menu items. The lambdas hold this, so the map must not be used after the view is gone.
void CReportView::MapCommands()
{
    MapCommand(ID_SHIFTED_REF_CURVE, [this] { OnShiftedRefCurve(); });
    MapCommand(ID_EXACT_RATING, [this] { OnExactRating(); });
    MapCommand(ID_BGN_CORRECTION, [this] { OnBgnCorrection(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapPrintCommands(*this, true);
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { UpdateEditPaste(ui); });
    // The three options share one state method, because the same test enables or disables them
    // all.
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING})
        MapUpdate(id, [this](CCmdUI* ui) { UpdateOptionToggles(ui); });
}

void CReportView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->Copy();
}

void CReportView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->Paste();
}

void CReportView::UpdateEditPaste(CCmdUI* pCmdUI) const
{
    // Without a grid the && stops before the cell is asked, and the item is disabled.
    pCmdUI->Enable(m_pGrid && m_pGrid->IsEditableField(m_pGrid->GetCurrentCol(), m_pGrid->GetCurrentRow()));
}

// A null pCmdUI is accepted: the check marks are then brought up to date and no item is enabled or
// disabled.
void CReportView::UpdateOptionToggles(CCmdUI* pCmdUI)
{
    const bool bComparison = IsComparison();
    ViewCommands::CheckOptionMenuItems(bComparison);
    // The calculation options have no meaning for a comparison of measurements.
    if (pCmdUI)
        pCmdUI->Enable(!bComparison);
}

void CReportView::ToggleOption(bool CAppSettings::*pSetting, UINT nID)
{
    // Repeats the test of UpdateOptionToggles, so a command that arrives for a comparison by
    // another way than the menu changes no setting either.
    if (IsComparison())
        return;
    ViewCommands::ToggleOption(pSetting, nID, GetDocument());
}

void CReportView::OnBgnCorrection() { ToggleOption(&CAppSettings::m_bBgnCorrection, ID_BGN_CORRECTION); }
void CReportView::OnShiftedRefCurve() { ToggleOption(&CAppSettings::m_bShiftedRefCurve, ID_SHIFTED_REF_CURVE); }
void CReportView::OnExactRating() { ToggleOption(&CAppSettings::m_bExactRating, ID_EXACT_RATING); }

// Returns null while there is no grid, so the caller has to test the result. With a grid the view
// must sit in a frame, whose window title goes to the print run.
std::unique_ptr<CPrintRun> CReportView::MakePrintRun()
{
    if (!m_pGrid)
        return nullptr;
    return std::make_unique<CPrintRunReportView>(*m_pGrid, Frame()->windowTitle(), this);
}

void CReportView::PageSetup()
{
    if (m_pGrid)
        CPageSetupCommand::Run(m_pGrid, CPageSetup::recResult, false, false, this);
}

// ---- context menu --------------------------------------------------------------

std::unique_ptr<QMenu> CReportView::BuildContextMenu()
{
    const IAppContext* app = GetAppContext();
    // The flag passed with ID_BGN_CORRECTION is true when there is a context, its setting is on
    // and the view shows no comparison. Testing app first keeps GetSettings from being called on
    // null.
    return ViewCommands::BuildMenu(this, this, ViewCommands::ReportMenuItems(), ID_BGN_CORRECTION,
                                   app && app->GetSettings().m_bBgnCorrection && !IsComparison());
}

void CReportView::OnContextMenu(QPoint point) { ShowContextMenu(point); }
