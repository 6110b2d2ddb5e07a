/*
 * Loads a stored page set-up into a form, runs the dialog on it and, on OK, passes the margins to
 * the table and writes the record back.
 */
#include "analysis/reports/printing/CPageSetupCommand.h"

#include "analysis/reports/printing/CPageSetupDlg.h"
#include "analysis/reports/printing/CPageSetupStore.h"
#include "platform/grid/CUGCtrl.h"

bool CPageSetupCommand::Run(CUGCtrl* pGrid, int nRecord, bool bOfferLegend, bool bHandlesLegend, QWidget* pParent)
{
    const CPageSetup record = CPageSetupStore::Get(nRecord);
    CPageSetupForm form;
    form.Load(record, bOfferLegend, bHandlesLegend);
    if (!CPageSetupDlg::Run(form, pParent))
        return false;
    // The table is optional; without one the record is still stored.
    if (pGrid) {
        pGrid->PrintSetOption(UG_PRINT_LEFTMARGIN, form.m_values.m_nLeftMargin);
        pGrid->PrintSetOption(UG_PRINT_TOPMARGIN, form.m_values.m_nTopMargin);
    }
    CPageSetupStore::Set(nRecord, form.Store(record, bHandlesLegend));
    return true;
}
