#pragma once
// Handle, index and accessor types of the chart interface: every property is read and
// written through a getter and a setter that take the chart handle and the index.
#include <QVariant>

#include <cstdint>

class CChart;
using HCHART = CChart*;

// The indices of one property access: none, one (i) or two (i, j).
struct CChartIndex {
    int nCount = 0;
    std::uint32_t i = 0;
    std::uint32_t j = 0;
};

using ChartGetter = QVariant (*)(HCHART hChart, const CChartIndex& index);
using ChartSetter = void (*)(HCHART hChart, const CChartIndex& index, const QVariant& value);
