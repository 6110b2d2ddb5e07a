// The commands of the comparison view, their states, printing and the context menu.
#include "analysis/reports/comparison/CMultiplotTabView.h"

#include <QMenu>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/CPageSetup.h"
#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "analysis/reports/printing/CPageSetupCommand.h"
#include "analysis/reports/printing/CPrintRunMultiplotTabView.h"
#include "analysis/reports/CViewOptionCommands.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

// Runs in the constructor, before Create has made the table, so the handlers and state queries
// test m_pGrid when they are called.
void CMultiplotTabView::MapCommands()
{
    MapCommand(ID_ADD_MEASUREMENT, [this] { OnAddMeasurement(); });
    MapCommand(ID_DELETE_MEASUREMENT, [this] { OnDeleteMeasurement(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapPrintCommands(*this, false);

    // This query can change state: HasMeasSelection ends a selection that the table no longer
    // shows.
    MapUpdate(ID_DELETE_MEASUREMENT, [this](CCmdUI* ui) { ui->Enable(m_pGrid && m_pGrid->HasMeasSelection()); });
    // Enabled regardless of the selection; Paste itself decides from the text and the current cell
    // what it accepts.
    for (UINT id : {ID_EDIT_COPY, ID_EDIT_PASTE})
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
    // Nine measurements make 11 columns with the band column and the narrow last one, so a tenth
    // can be added; at 12 columns the command is disabled.
    MapUpdate(ID_ADD_MEASUREMENT,
              [this](CCmdUI* ui) { ui->Enable(m_pGrid && m_pGrid->GetNumberCols() <= kMaxColsForAdd); });
    // A comparison has no background correction, shifted reference curve, 0.1 dB
    // rating or frequency-range set-up.
    for (UINT id : {ID_BGN_CORRECTION, ID_SHIFTED_REF_CURVE, ID_EXACT_RATING, CVantoraDoc::CMD_FREQ_RANGE})
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(false); });
}

void CMultiplotTabView::OnAddMeasurement()
{
    if (!m_pGrid)
        return;
    // AddMeasurement itself returns without adding once the list holds ten measurements.
    m_pGrid->AddMeasurement(LoadString(AFX_IDS_UNTITLED), true, true);
    m_pGrid->RedrawAll();
}

// No question is asked here, since the table checks the selection and asks for confirmation
// itself.
void CMultiplotTabView::OnDeleteMeasurement()
{
    if (m_pGrid)
        m_pGrid->DeleteMeasurement();
}

void CMultiplotTabView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->Paste();
}

void CMultiplotTabView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->Copy();
}

std::unique_ptr<CPrintRun> CMultiplotTabView::MakePrintRun()
{
    if (!m_pGrid)
        return nullptr;
    // The run receives the frame title as OnUpdate last set it, project name included.
    return std::make_unique<CPrintRunMultiplotTabView>(*m_pGrid, Frame()->windowTitle(), this);
}

void CMultiplotTabView::PageSetup()
{
    // The two false arguments say that no legend box is offered and that this view does not handle
    // the legend switch.
    if (m_pGrid)
        CPageSetupCommand::Run(m_pGrid.get(), CPageSetup::recMeasTab, false, false, this);
}

std::unique_ptr<QMenu> CMultiplotTabView::BuildContextMenu()
{
    return ViewCommands::BuildMenu(this, this, ViewCommands::TableMenuItems(true));
}

void CMultiplotTabView::OnContextMenu(QWidget*, QPoint point) { ShowContextMenu(point); }
