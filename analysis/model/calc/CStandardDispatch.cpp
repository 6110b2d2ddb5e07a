#include "analysis/model/calc/CStandardDispatch.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/ValueLimits.h"

#define STEP(name) CCalcStep{#name, &CCalc::name}

bool CStandardDispatch::IsKnownStandard(int nStandard) { return ValueLimits::IsStandard(nStandard); }

namespace {

using StandardCode::K1Rule;

// The K1 steps of a rule: K1, then the reference source's where the rule has one.
QList<CCalcStep> k1Steps(K1Rule rule)
{
    switch (rule) {
    case K1Rule::Iso3744: return {STEP(CalcK1_3744)};
    case K1Rule::Iso3746: return {STEP(CalcK1_3746)};
    case K1Rule::Iso3741: return {STEP(CalcK1_3741), STEP(CalcK1Rss_3741)};
    case K1Rule::Iso3745: return {STEP(CalcK1_3745)};
    case K1Rule::Iso3743_1: return {STEP(CalcK1_3743_1), STEP(CalcK1Rss_3743_1)};
    case K1Rule::Iso3743_1_1994: return {STEP(CalcK1_3743_1_1994), STEP(CalcK1Rss_3743_1_1994)};
    case K1Rule::Iso3747: return {STEP(CalcK1_3747), STEP(CalcK1Rss_3747)};
    case K1Rule::None: break;
    }
    return {};
}

constexpr bool rssStep(K1Rule rule)
{
    return rule == K1Rule::Iso3741 || rule == K1Rule::Iso3743_1 || rule == K1Rule::Iso3743_1_1994
        || rule == K1Rule::Iso3747;
}

// A standard whose table row has a reference source's K1 runs a rule that computes it.
constexpr bool rulesMatchTable()
{
    for (const StandardCode::Traits& t : StandardCode::kTraits)
        if (rssStep(t.k1) != t.bK1Rss)
            return false;
    return true;
}
static_assert(rulesMatchTable());

// The steps after K1: K2, the directivity and the sound power.
QList<CCalcStep> powerSteps(int nStandard)
{
    switch (nStandard) {
    case StandardCode::Iso3744_1994:
    case StandardCode::Iso3744_2010: return {STEP(CalcK2_3744), STEP(CalcDI_3744), STEP(CalcLW_3744)};
    case StandardCode::Iso3746_1995:
    case StandardCode::Iso3746_2010: return {STEP(CalcK2_3746), STEP(CalcLW_3746)};
    case StandardCode::Iso3741_2010: return {STEP(CalcLW_3741)};
    case StandardCode::Iso3745: return {STEP(CalcDI_3745), STEP(CalcLW_3745)};
    case StandardCode::Iso3743_1_2010:
    case StandardCode::Iso3743_1_1994: return {STEP(CalcLW_3743_1)};
    case StandardCode::Iso3747_2000: return {STEP(CalcLW_3747_2000)};
    case StandardCode::Iso3747_2010: return {STEP(CalcLW_3747_2010)};
    default: // Multiplot: no calculation
        return {};
    }
}

} // namespace

QList<CCalcStep> CStandardDispatch::Steps(int nStandard)
{
    return k1Steps(StandardCode::K1RuleOf(nStandard)) + powerSteps(nStandard);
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
