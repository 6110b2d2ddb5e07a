#include "analysis/model/calc/CStandardDispatch.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/ValueLimits.h"

#define STEP(name) CCalcStep{#name, &CCalc::name}

bool CStandardDispatch::IsKnownStandard(int nStandard) { return ValueLimits::IsStandard(nStandard); }

QList<CCalcStep> CStandardDispatch::Steps(int nStandard)
{
    switch (nStandard) {
    case StandardCode::Iso3744_1994:
    case StandardCode::Iso3744_2010:
        return {STEP(CalcK1_3744), STEP(CalcK2_3744), STEP(CalcDI_3744), STEP(CalcLW_3744)};
    case StandardCode::Iso3746_1995:
    case StandardCode::Iso3746_2010:
        return {STEP(CalcK1_3746), STEP(CalcK2_3746), STEP(CalcLW_3746)};
    case StandardCode::Iso3741_2010:
        return {STEP(CalcK1_3741), STEP(CalcK1Rss_3741), STEP(CalcLW_3741)};
    case StandardCode::Iso3745:
        return {STEP(CalcK1_3745), STEP(CalcDI_3745), STEP(CalcLW_3745)};
    case StandardCode::Iso3743_1_2010:
        return {STEP(CalcK1_3743_1), STEP(CalcK1Rss_3743_1), STEP(CalcLW_3743_1)};
    case StandardCode::Iso3743_1_1994:
        return {STEP(CalcK1_3743_1_1994), STEP(CalcK1Rss_3743_1_1994), STEP(CalcLW_3743_1)};
    case StandardCode::Iso3747_2000:
        return {STEP(CalcK1_3747), STEP(CalcK1Rss_3747), STEP(CalcLW_3747_2000)};
    case StandardCode::Iso3747_2010:
        return {STEP(CalcK1_3747), STEP(CalcK1Rss_3747), STEP(CalcLW_3747_2010)};
    default: // Multiplot: no calculation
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
