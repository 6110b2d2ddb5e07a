/*
 * Puts the report form into its print state for a job and back into edit mode afterwards.
 */
#include "analysis/reports/printing/CPrintRunReportView.h"

#include "analysis/reports/testreport/CReportGrid.h"

CPrintRunReportView::CPrintRunReportView(CReportGrid& report, const QString& sWindowTitle, QWidget* pParent)
    : CPrintRun(report, CPageSetup::recResult, QPageLayout::Portrait, 500, sWindowTitle, pParent), m_report(report)
{
}

void CPrintRunReportView::OnBeginPrinting()
{
    // Set before PrintJob counts the pages; unlike edit mode it is not switched back.
    m_report.PrintSetOption(UG_PRINT_FITTOPAGE, 1);
    m_report.SetEditMode(false);
}

void CPrintRunReportView::OnEndPrinting() { m_report.SetEditMode(true); }
