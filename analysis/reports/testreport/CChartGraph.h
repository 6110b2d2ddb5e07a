#pragma once
// The program's handle on one chart: the chart handle, a text context word, and the
// chart's properties as typed members bound to the chart's getter and setter of each.
// Every member is usable from construction on; it addresses a chart once Create has
// stored the handle. Owns the chart it creates.
#include <QRect>
#include <QString>

#include "analysis/reports/testreport/CChartIndexedProp.h"
#include "analysis/reports/testreport/CChartIndexedProp2.h"
#include "analysis/reports/testreport/CChartProp.h"
#include "platform/chart/ChartTypes.h"

class CChartCanvas;
class IChartOwner;

class CChartGraph {
public:
    CChartGraph();
    ~CChartGraph();
    CChartGraph(const CChartGraph&) = delete;
    CChartGraph& operator=(const CChartGraph&) = delete;

    // Creates the chart with the rectangle's size and makes pParent its owner; false
    // when the chart library gives no chart (a chart made before is destroyed first).
    bool Create(int nReserved, unsigned nStyle, const QRect& rect, IChartOwner* pParent, unsigned nId);
    // Draws text at (x, y) in the annotation (the text colour from m_Prop575 first);
    // true when it was drawn, false outside an annotation or without a chart.
    bool DrawText(int x, int y, int a, int b, int c, const QString& text);
    void MoveWindow(const QRect& rect);

    HCHART GetHandle() const { return m_hChart; }
    // The drawing calls while the chart draws the annotation, else nullptr.
    CChartCanvas* Canvas() const;

    HCHART m_hChart = nullptr;
    int m_nTextContext = 0; // handed to the text colour call, never set

    CChartIndexedProp m_Prop901;
    CChartIndexedProp m_ColorData;
    CChartProp m_Prop518;
    CChartProp m_Action;
    CChartIndexedProp m_Prop906;
    CChartIndexedProp2 m_Data;
    CChartProp m_Prop528;
    CChartProp m_GraphTitle;
    CChartProp m_Prop530;
    CChartProp m_Prop531;
    CChartProp m_Prop564;
    CChartProp m_OutputFile;
    CChartProp m_Prop535;
    CChartProp m_Prop536;
    CChartProp m_Prop607;
    CChartProp m_NumPoints;
    CChartProp m_NumSets;
    CChartProp m_Prop575;
    CChartIndexedProp m_LineAttr;
    CChartProp m_LinePatternOn;
    CChartProp m_Prop621;
    CChartProp m_Prop547;
    CChartProp m_Prop639;
    CChartIndexedProp m_PlotMetrics; // read only
    CChartProp m_Prop574;
    CChartProp m_Prop566;
    CChartProp m_LineWidthOn;
    CChartProp m_Prop552;
    CChartProp m_Prop579;
    CChartIndexedProp m_YAxisMax;
    CChartIndexedProp m_YAxisMin;
    CChartIndexedProp m_Prop918;
    CChartIndexedProp m_Prop919;
    CChartProp m_Prop644;
    CChartProp m_Prop645;
    CChartProp m_Prop656;
    CChartProp m_Prop659;
    CChartProp m_OutputError; // read only: why the last write of the picture failed
};
