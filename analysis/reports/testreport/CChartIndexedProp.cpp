/*
 * Choosing an index changes the property itself, then returns a base-class copy addressing that
 * index.
 */
#include "analysis/reports/testreport/CChartIndexedProp.h"

#include <algorithm>

CChartProp CChartIndexedProp::operator[](std::uint32_t nIndex)
{
    m_nSecond = nIndex & 0xFFFFu;
    m_nCount = std::max(m_nCount, m_nSecond + 1);
    return *this;
}
