#pragma once
// A chart property with two indices: property[first][second].
#include "analysis/reports/testreport/CChartIndexedProp.h"

class CChartIndexedProp2 : public CChartProp {
public:
    // Keeps the low 16 bits of nFirst and returns a copy on which [second] chooses the
    // second index.
    CChartIndexedProp operator[](std::uint32_t nFirst);

    std::uint32_t GetFirstCount() const { return m_nCount1; }
    std::uint32_t GetSecondCount() const { return m_nCount2; }

private:
    std::uint32_t m_nCount1 = 0;
    std::uint32_t m_nCount2 = 0;
};
