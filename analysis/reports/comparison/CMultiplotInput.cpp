/*
 * Selects the cell rules by graph type; the decimals come from those same rules, so both agree.
 */
#include "analysis/reports/comparison/CMultiplotInput.h"

#include "analysis/tables/CValueCellRules.h"

const CValueCellRules& CMultiplotInput::Rules(int nGraphType)
{
    return IsReverb(nGraphType) ? CValueCellRules::ReverbTime() : CValueCellRules::ComparedLevel();
}

int CMultiplotInput::Decimals(int nGraphType) { return Rules(nGraphType).Decimals(); }
