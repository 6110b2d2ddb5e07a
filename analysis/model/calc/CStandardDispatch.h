#pragma once
// The calculation steps of each standard code, in the order they run. Codes 0 and 1
// share their steps, as do 2 and 3; the steps tell the editions apart themselves.
// Code 20 (multiplot) has no steps.
#include <QList>

#include "analysis/model/document/ProjectCodes.h"

class CCalc;

struct CCalcStep {
    const char* m_pszName;      // the CCalc member, "CalcK1_3744" ...
    int (CCalc::*m_pfnStep)();
};

class CStandardDispatch {
public:
    // True for 0 to 9 and 20.
    static bool IsKnownStandard(StandardCode::Code nStandard);
    // The steps of the code; empty for 20 and for an unknown code.
    static QList<CCalcStep> Steps(StandardCode::Code nStandard);
    // The code computes a directivity index (its DI table).
    static bool HasDirectivity(StandardCode::Code nStandard);
    // Runs the steps of the code on calc, one after the other; their results are not
    // used. Returns the number of steps run, -1 for an unknown code.
    static int Run(CCalc& calc, StandardCode::Code nStandard);
};
