#pragma once
// The owner of a chart draws its annotation (axes, labels, titles) into the chart each
// time the chart draws its graph, while the Annotate property is 1. The drawing calls
// are those of chart.Canvas().
class CChart;

class IChartOwner {
public:
    virtual ~IChartOwner() = default;
    virtual void OnDrawAnnotation(CChart& chart) = 0;
};
