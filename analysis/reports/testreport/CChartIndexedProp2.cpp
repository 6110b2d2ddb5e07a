/*
 * Fixes the first index and returns a one-index property for the second.
 */
#include "analysis/reports/testreport/CChartIndexedProp2.h"

#include <algorithm>

CChartIndexedProp CChartIndexedProp2::operator[](std::uint32_t nFirst)
{
    m_nFirst = nFirst & 0xFFFFu;
    m_nCount1 = std::max(m_nCount1, m_nFirst + 1);
    CChartIndexedProp second;
    // Copies the base part with its index count of 2, so index() still delivers both indices.
    static_cast<CChartProp&>(second) = *this;
    second.SetCount(m_nCount2);
    return second;
}
