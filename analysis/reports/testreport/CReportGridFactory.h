#pragma once
// The test report class of a standard code: 4 ISO 3741, 5 ISO 3745, 6 and 7 ISO 3743-1,
// 8 and 9 ISO 3747, 20 the comparison of measurements, every other code ISO 3744.
#include "analysis/model/document/ProjectCodes.h"

class CReportGrid;
class QWidget;

class CReportGridFactory {
public:
    // A new report of that standard (owned by the caller, or by parent).
    static CReportGrid* Create(StandardCode::Code nStandard, QWidget* parent = nullptr);
};
