#pragma once
// The chart interface as handles and functions: create and destroy a chart, give it an
// owner, move it, and one getter and one setter function per property key, so that a
// wrapper can keep them as plain function addresses. A null handle is accepted
// everywhere: getters then give an invalid QVariant and nothing else happens.
#include <QRect>
#include <QString>

#include "platform/chart/CChart.h"
#include "platform/chart/ChartTypes.h"

class CChartCanvas;
class IChartOwner;

// A new chart (the caller owns it; ChartDestroy frees it), or nullptr when the chart
// cannot be made for that rectangle.
HCHART ChartCreate(int nReserved, unsigned nStyle, const QRect* pRect, unsigned nId);
void ChartDestroy(HCHART hChart);
// The owner that draws the annotation; returns 0, -1 without a chart.
int ChartSetOwner(HCHART hChart, IChartOwner* pOwner, int nReserved);
void ChartMove(HCHART hChart, const QRect& rect);
// The drawing calls of the annotation while the chart draws, else nullptr.
CChartCanvas* ChartCanvas(HCHART hChart);

template <int Key>
QVariant ChartGet(HCHART hChart, const CChartIndex& index)
{
    return hChart ? hChart->GetProperty(Key, index) : QVariant();
}

template <int Key>
void ChartSet(HCHART hChart, const CChartIndex& index, const QVariant& value)
{
    if (hChart)
        hChart->SetProperty(Key, index, value);
}
