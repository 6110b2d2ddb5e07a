/*
 * Turns a standard code into its calculation steps and runs them on a CCalc. A constant table has
 * one row per code with a slot for each kind of step, and a slot left out holds a null member
 * pointer. Steps collects the filled slots in a fixed order, and Run calls them between BeginRun
 * and EndRun. The order matters because steps pass results on through members of CCalc: the sound
 * power reads the K1 and K2 left there before it.
 */
#include "analysis/model/calc/CStandardDispatch.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/ValueLimits.h"

// Builds the text and the member pointer from the same token, so the two cannot drift apart.
#define STEP(name) CCalcStep{#name, &CCalc::name}

bool CStandardDispatch::IsKnownStandard(StandardCode::Code nStandard) { return ValueLimits::IsStandard(nStandard); }

namespace {

// The steps of one standard code, each in its place; a standard runs the steps it has in
// this order, and has none of the others.
struct StandardSteps {
    StandardCode::Code nCode;
    CCalcStep k1 = {};    // the background-noise correction K1
    CCalcStep k1Rss = {}; // K1 of the reference-source measurements
    CCalcStep k2 = {};    // the environmental correction K2
    CCalcStep di = {};    // the directivity index
    CCalcStep lw = {};    // the sound power
};

constexpr StandardSteps kSteps[] = {
    {.nCode = StandardCode::Iso3744_1994, .k1 = STEP(CalcK1_3744), .k2 = STEP(CalcK2_3744), .di = STEP(CalcDI_3744), .lw = STEP(CalcLW_3744)},
    {.nCode = StandardCode::Iso3744_2010, .k1 = STEP(CalcK1_3744), .k2 = STEP(CalcK2_3744), .di = STEP(CalcDI_3744), .lw = STEP(CalcLW_3744)},
    {.nCode = StandardCode::Iso3746_1995, .k1 = STEP(CalcK1_3746), .k2 = STEP(CalcK2_3746), .lw = STEP(CalcLW_3746)},
    {.nCode = StandardCode::Iso3746_2010, .k1 = STEP(CalcK1_3746), .k2 = STEP(CalcK2_3746), .lw = STEP(CalcLW_3746)},
    {.nCode = StandardCode::Iso3741_2010, .k1 = STEP(CalcK1_3741), .k1Rss = STEP(CalcK1Rss_3741), .lw = STEP(CalcLW_3741)},
    {.nCode = StandardCode::Iso3745, .k1 = STEP(CalcK1_3745), .di = STEP(CalcDI_3745), .lw = STEP(CalcLW_3745)},
    {.nCode = StandardCode::Iso3743_1_2010, .k1 = STEP(CalcK1_3743_1), .k1Rss = STEP(CalcK1Rss_3743_1), .lw = STEP(CalcLW_3743_1)},
    {.nCode = StandardCode::Iso3743_1_1994, .k1 = STEP(CalcK1_3743_1_1994), .k1Rss = STEP(CalcK1Rss_3743_1_1994), .lw = STEP(CalcLW_3743_1)},
    {.nCode = StandardCode::Iso3747_2000, .k1 = STEP(CalcK1_3747), .k1Rss = STEP(CalcK1Rss_3747), .lw = STEP(CalcLW_3747_2000)},
    {.nCode = StandardCode::Iso3747_2010, .k1 = STEP(CalcK1_3747), .k1Rss = STEP(CalcK1Rss_3747), .lw = STEP(CalcLW_3747_2010)},
    {.nCode = StandardCode::Multiplot}, // a comparison of measurements: no calculation
};

const StandardSteps* rowOf(StandardCode::Code nStandard)
{
    for (const StandardSteps& row : kSteps)
        if (row.nCode == nStandard)
            return &row;
    return nullptr;
}

} // namespace

// Iso3746_2010 gives CalcK1_3746, CalcK2_3746 and CalcLW_3746. An unknown code has no row and
// gives an empty list, just like Multiplot, so Run tests the code itself first.
QList<CCalcStep> CStandardDispatch::Steps(StandardCode::Code nStandard)
{
    QList<CCalcStep> steps;
    if (const StandardSteps* row = rowOf(nStandard))
        for (const CCalcStep& step : {row->k1, row->k1Rss, row->k2, row->di, row->lw})
            if (step.m_pfnStep)
                steps.append(step);
    return steps;
}

bool CStandardDispatch::HasDirectivity(StandardCode::Code nStandard)
{
    const StandardSteps* row = rowOf(nStandard);
    return row && row->di.m_pfnStep;
}

int CStandardDispatch::Run(CCalc& calc, StandardCode::Code nStandard)
{
    // An unknown code leaves calc untouched; Multiplot passes, runs no step and returns 0.
    if (!IsKnownStandard(nStandard))
        return -1;
    const QList<CCalcStep> steps = Steps(nStandard);
    calc.BeginRun();
    // A step that returns -1 must not stop the run: CalcK1Rss_3741 does so for the direct method,
    // and CalcLW_3741 still has to follow.
    for (const CCalcStep& step : steps)
        (calc.*step.m_pfnStep)();
    calc.EndRun();
    return int(steps.size());
}
