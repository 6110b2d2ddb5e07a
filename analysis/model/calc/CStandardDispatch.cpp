#include "analysis/model/calc/CStandardDispatch.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/ValueLimits.h"

#define STEP(name) CCalcStep{#name, &CCalc::name}

bool CStandardDispatch::IsKnownStandard(int nStandard) { return ValueLimits::IsStandard(nStandard); }

QList<CCalcStep> CStandardDispatch::Steps(int nStandard)
{
    switch (nStandard) {
    case 0: // ISO 3744:1994
    case 1: // ISO 3744:2010
        return {STEP(CalcK1_3744), STEP(CalcK2_3744), STEP(CalcDI_3744), STEP(CalcLW_3744)};
    case 2: // ISO 3746:1995
    case 3: // ISO 3746:2010
        return {STEP(CalcK1_3746), STEP(CalcK2_3746), STEP(CalcLW_3746)};
    case 4: // ISO 3741:2010
        return {STEP(CalcK1_3741), STEP(CalcK1Rss_3741), STEP(CalcLW_3741)};
    case 5: // ISO 3745
        return {STEP(CalcK1_3745), STEP(CalcDI_3745), STEP(CalcLW_3745)};
    case 6: // ISO 3743-1:2010
        return {STEP(CalcK1_3743_1), STEP(CalcK1Rss_3743_1), STEP(CalcLW_3743_1)};
    case 7: // ISO 3743-1:1994
        return {STEP(CalcK1_3743_1_1994), STEP(CalcK1Rss_3743_1_1994), STEP(CalcLW_3743_1)};
    case 8: // ISO 3747:2000
        return {STEP(CalcK1_3747), STEP(CalcK1Rss_3747), STEP(CalcLW_3747_2000)};
    case 9: // ISO 3747:2010
        return {STEP(CalcK1_3747), STEP(CalcK1Rss_3747), STEP(CalcLW_3747_2010)};
    default: // 20: no calculation
        return {};
    }
}

int CStandardDispatch::Run(CCalc& calc, int nStandard)
{
    if (!IsKnownStandard(nStandard))
        return -1;
    const QList<CCalcStep> steps = Steps(nStandard);
    calc.BeginRun();
    for (const CCalcStep& step : steps)
        (calc.*step.m_pfnStep)();
    calc.EndRun();
    return int(steps.size());
}
