/*
 * Forwards plain function calls on a chart handle to the chart object, guarding against null
 * handles.
 */
#include "platform/chart/ChartApi.h"

#include "platform/chart/IChartOwner.h"

HCHART ChartCreate(int, unsigned nStyle, const QRect* pRect, unsigned nId)
{
    // release() hands ownership to the caller, who must pass the handle to ChartDestroy.
    return pRect ? CChart::Create(*pRect, nStyle, nId).release() : nullptr;
}

// Deleting a null handle does nothing.
void ChartDestroy(HCHART hChart) { delete hChart; }

int ChartSetOwner(HCHART hChart, IChartOwner* pOwner, int)
{
    if (!hChart)
        return -1;
    hChart->SetOwner(pOwner);
    return 0;
}

void ChartMove(HCHART hChart, const QRect& rect)
{
    if (hChart)
        hChart->SetGeometry(rect);
}

CChartCanvas* ChartCanvas(HCHART hChart) { return hChart ? hChart->Canvas() : nullptr; }
