#include "analysis/reports/testreport/CReportGridFactory.h"

#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGrid_3741.h"
#include "analysis/reports/testreport/CReportGrid_3743_1.h"
#include "analysis/reports/testreport/CReportGrid_3744.h"
#include "analysis/reports/testreport/CReportGrid_3745.h"
#include "analysis/reports/testreport/CReportGrid_3747.h"

CReportGrid* CReportGridFactory::Create(int nStandard, QWidget* parent)
{
    switch (nStandard) {
    case 20: return new CMultiplotReportGrid(parent);
    case 4: return new CReportGrid_3741(parent);
    case 5: return new CReportGrid_3745(parent);
    case 6:
    case 7: return new CReportGrid_3743_1(parent);
    case 8:
    case 9: return new CReportGrid_3747(parent);
    default: return new CReportGrid_3744(parent);
    }
}
