/*
 * Picks the report form that belongs to a standard and creates it with the given parent.
 */
#include "analysis/reports/testreport/CReportGridFactory.h"

#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGrid_3741.h"
#include "analysis/reports/testreport/CReportGrid_3743_1.h"
#include "analysis/reports/testreport/CReportGrid_3744.h"
#include "analysis/reports/testreport/CReportGrid_3745.h"
#include "analysis/reports/testreport/CReportGrid_3747.h"

CReportGrid* CReportGridFactory::Create(StandardCode::Code nStandard, QWidget* parent)
{
    switch (nStandard) {
    case StandardCode::Multiplot: return new CMultiplotReportGrid(parent);
    case StandardCode::Iso3741_2010: return new CReportGrid_3741(parent);
    case StandardCode::Iso3745: return new CReportGrid_3745(parent);
    // Both codes lead to one form; an edition that needs a layout of its own needs its own case.
    case StandardCode::Iso3743_1_2010:
    case StandardCode::Iso3743_1_1994: return new CReportGrid_3743_1(parent);
    case StandardCode::Iso3747_2000:
    case StandardCode::Iso3747_2010: return new CReportGrid_3747(parent);
    // Codes without a case, also ones added later, end up with the 3744 form, so the result is
    // never null.
    default: return new CReportGrid_3744(parent);
    }
}
