#pragma once
// The print run of a test report: the whole form on one portrait job, shrunk onto the
// page, its editable fields white while it prints; the results' page set-up gives the
// header and footer.
#include "analysis/reports/printing/CPrintRun.h"

class CReportGrid;

class CPrintRunReportView : public CPrintRun {
public:
    CPrintRunReportView(CReportGrid& report, const QString& sWindowTitle, QWidget* pParent);

protected:
    void OnBeginPrinting() override;
    void OnEndPrinting() override;

private:
    CReportGrid& m_report;
};
