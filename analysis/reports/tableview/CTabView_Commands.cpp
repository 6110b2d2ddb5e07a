// The commands of the measurement-table view, their states and the context menu.
#include "analysis/reports/tableview/CTabView.h"

#include <QMenu>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/CViewOptionCommands.h"
#include "analysis/reports/IMainFrame.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/tables/CTabGrid.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

namespace {
// The application's settings, or nullptr when there is no application context. UpdateOptionToggles
// then shows every option as off, and SwitchColumns does nothing.
CAppSettings* Settings()
{
    IAppContext* app = GetAppContext();
    return app ? &app->GetSettings() : nullptr;
}

// Sets a check mark in the main frame's menu and does nothing without a main frame. The update
// handlers call it in addition to CCmdUI::SetCheck.
void CheckMainMenu(UINT nID, bool bChecked)
{
    if (IMainFrame* frame = GetMainFrame())
        frame->CheckMenuItem(nID, bChecked);
}
} // namespace

// The handlers read m_pGrid when they run, not when they are mapped, so a grid made after this
// call is still found.
void CTabView::MapCommands()
{
    MapCommand(ID_BGN_CORRECTION, [this] { OnBgnCorrection(); });
    MapCommand(ID_SHIFTED_REF_CURVE, [this] { OnShiftedRefCurve(); });
    MapCommand(ID_EXACT_RATING, [this] { OnExactRating(); });
    MapCommand(ID_ADD_MEASUREMENT, [this] { OnAddMeasurement(); });
    MapCommand(ID_DELETE_MEASUREMENT, [this] { OnDeleteMeasurement(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_PROPERTIES, [this] { OnProperties(); });
    MapCommand(ID_VIEW_CORRECTION_COLUMN, [this] { OnViewCorrectionColumn(); });
    MapCommand(ID_VIEW_AVERAGES_COLUMN, [this] { OnViewAveragesColumn(); });
    MapCommand(ID_VIEW_STATUS_COLUMN, [this] { OnViewStatusColumn(); });
    MapCommand(ID_INCLUDE_MEASUREMENT, [this] { OnIncludeMeasurement(); });
    MapCommand(ID_EXCLUDE_MEASUREMENT, [this] { OnExcludeMeasurement(); });

    // One update handler serves all three toggles and tells them apart by the ID in the CCmdUI.
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING})
        MapUpdate(id, [this](CCmdUI* ui) { UpdateOptionToggles(ui); });
    // Greyed without a grid. Otherwise SyncGroupSelection runs at every update of these three
    // items, and its result decides whether they are enabled.
    for (UINT id : {ID_DELETE_MEASUREMENT, ID_INCLUDE_MEASUREMENT, ID_EXCLUDE_MEASUREMENT})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_pGrid && m_pGrid->SyncGroupSelection()); });
    // Enabled even while there is no grid; OnEditCopy and OnEditPaste then simply do nothing.
    for (UINT id : {ID_EDIT_COPY, ID_EDIT_PASTE})
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
    // Also with several groups selected: the graph then shows the data set of the
    // current column, as with one.
    MapUpdate(ID_PROPERTIES, [](CCmdUI* ui) { ui->Enable(true); });
    MapUpdate(ID_VIEW_CORRECTION_COLUMN, [this](CCmdUI* ui) { UpdateColumnSwitch(ui, CTabGrid::COL_CORRECTION); });
    MapUpdate(ID_VIEW_AVERAGES_COLUMN, [this](CCmdUI* ui) { UpdateColumnSwitch(ui, CTabGrid::COL_AVERAGES); });
    MapUpdate(ID_VIEW_STATUS_COLUMN, [this](CCmdUI* ui) { UpdateColumnSwitch(ui, CTabGrid::COL_STATUS); });
    MapPrintCommands(*this, true);
}

// ---- calculation options -----------------------------------------------------------

void CTabView::ToggleOption(bool CAppSettings::*pSetting, UINT nID)
{
    ViewCommands::ToggleOption(pSetting, nID, GetDocument());
}

// The three options differ only in the settings member and the command ID, so each handler passes
// this pair to the shared toggle.
void CTabView::OnBgnCorrection() { ToggleOption(&CAppSettings::m_bBgnCorrection, ID_BGN_CORRECTION); }
void CTabView::OnShiftedRefCurve() { ToggleOption(&CAppSettings::m_bShiftedRefCurve, ID_SHIFTED_REF_CURVE); }
void CTabView::OnExactRating() { ToggleOption(&CAppSettings::m_bExactRating, ID_EXACT_RATING); }

// Every call refreshes the main-menu marks of all three options, whichever item asked, and then
// sets the mark of the asking item. Without settings all three count as off.
void CTabView::UpdateOptionToggles(CCmdUI* pCmdUI)
{
    const CAppSettings* s = Settings();
    const bool exact = s && s->m_bExactRating;
    const bool shifted = s && s->m_bShiftedRefCurve;
    const bool bgn = s && s->m_bBgnCorrection;
    CheckMainMenu(ID_EXACT_RATING, exact);
    CheckMainMenu(ID_SHIFTED_REF_CURVE, shifted);
    CheckMainMenu(ID_BGN_CORRECTION, bgn);
    // The last branch takes every ID that is not one of the first two, so an option added to the
    // mapping loop needs a branch of its own here or it would show the state of the background
    // correction.
    pCmdUI->SetCheck(pCmdUI->m_nID == ID_EXACT_RATING ? exact : pCmdUI->m_nID == ID_SHIFTED_REF_CURVE ? shifted : bgn);
}

// ---- measurements --------------------------------------------------------------------

void CTabView::OnAddMeasurement()
{
    if (!m_pGrid)
        return;
    m_pGrid->AddMeasurement(LoadString(AFX_IDS_UNTITLED), true, false);
    m_pGrid->RedrawAll();
}

void CTabView::OnDeleteMeasurement()
{
    if (m_pGrid)
        m_pGrid->DeleteMeasurement();
}

void CTabView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->Paste();
}

void CTabView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->Copy();
}

void CTabView::OnProperties()
{
    if (m_pGrid)
        m_pGrid->ShowGraph();
}

// Including and excluding go through the same grid call and differ only in the status passed.
void CTabView::OnIncludeMeasurement()
{
    if (m_pGrid)
        m_pGrid->IncludeMeasurement(QSpectrum::STATUS_INCLUDED);
}

void CTabView::OnExcludeMeasurement()
{
    if (m_pGrid)
        m_pGrid->IncludeMeasurement(QSpectrum::STATUS_EXCLUDED);
}

// ---- column switches -----------------------------------------------------------------

void CTabView::SwitchColumns(int nKind, bool CAppSettings::*pSetting, UINT nID)
{
    // Both are needed: the grid tells the present state and the settings keep the new one. With
    // either missing nothing changes, the menu mark included.
    CAppSettings* settings = Settings();
    if (!m_pGrid || !settings)
        return;
    // A missing column (no measurement yet) counts as hidden.
    const bool show = m_pGrid->GetColWidth(nKind) == 0;
    // The width the column has now, not the stored setting, decides the direction: width 0 gives
    // show = true, width 80 gives show = false. The menu mark and the setting take the same value,
    // so they agree after each switch.
    CheckMainMenu(nID, show);
    settings->*pSetting = show;
    m_pGrid->ShowColumns(nKind, !show);
}

void CTabView::OnViewCorrectionColumn()
{
    // The reverberation groups have no correction column.
    if (!IsReverb())
        SwitchColumns(CTabGrid::COL_CORRECTION, &CAppSettings::m_bShowColCorrection, ID_VIEW_CORRECTION_COLUMN);
}

void CTabView::OnViewAveragesColumn()
{
    SwitchColumns(CTabGrid::COL_AVERAGES, &CAppSettings::m_bShowColNumOfAvg, ID_VIEW_AVERAGES_COLUMN);
}

void CTabView::OnViewStatusColumn()
{
    SwitchColumns(CTabGrid::COL_STATUS, &CAppSettings::m_bShowColSatus, ID_VIEW_STATUS_COLUMN);
}

void CTabView::UpdateColumnSwitch(CCmdUI* pCmdUI, int nKind)
{
    // The same two cases in which the column commands do nothing: no grid, or the correction
    // column in a reverberation view. The item is then unchecked and greyed.
    const bool none = !m_pGrid || (nKind == CTabGrid::COL_CORRECTION && IsReverb());
    // Testing none first keeps GetColWidth from being called through a null grid. The width is the
    // same measure SwitchColumns uses, so the mark shows the state that the command would flip.
    const bool checked = !none && m_pGrid->GetColWidth(nKind) != 0;
    CheckMainMenu(pCmdUI->m_nID, checked);
    pCmdUI->SetCheck(checked ? 1 : 0);
    pCmdUI->Enable(!none);
}

// ---- context menu --------------------------------------------------------------------

std::unique_ptr<QMenu> CTabView::BuildContextMenu()
{
    return ViewCommands::BuildMenu(this, this, ViewCommands::TableMenuItems(false));
}

// The widget is not used; the point is passed on as it came.
void CTabView::OnContextMenu(QWidget*, QPoint point) { ShowContextMenu(point); }
