#pragma once
// A chart property with one index: property[i]. The count is the highest index used
// plus one.
#include "analysis/reports/testreport/CChartProp.h"

class CChartIndexedProp : public CChartProp {
public:
    // Keeps the low 16 bits of nIndex and returns a copy that addresses that index.
    CChartProp operator[](std::uint32_t nIndex);

    std::uint32_t GetCount() const { return m_nCount; }
    void SetCount(std::uint32_t nCount) { m_nCount = nCount; }

private:
    std::uint32_t m_nCount = 0;
};
