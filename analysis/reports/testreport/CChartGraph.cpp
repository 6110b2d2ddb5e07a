/*
 * Ties one chart handle to a set of typed property members. The constructor binds each member to
 * the address of the handle and to the chart functions for one key; Create fills the handle later,
 * and the members then address the new chart without being bound again. Creating, moving, drawing
 * text and destroying all work on that same handle.
 */
#include "analysis/reports/testreport/CChartGraph.h"

#include "platform/chart/CChartCanvas.h"
#include "platform/chart/ChartApi.h"
#include "platform/chart/ChartProps.h"

namespace P = ChartProp;

namespace {

// The key is a template argument, so each instance is a plain function of its own and the property
// needs to store no key.
template <int Key>
void bind(CChartProp& prop, HCHART* phChart)
{
    prop.Bind(phChart, &ChartGet<Key>, &ChartSet<Key>);
}

template <int Key>
void bind1(CChartProp& prop, HCHART* phChart)
{
    prop.Bind1(phChart, &ChartGet<Key>, &ChartSet<Key>);
}

} // namespace

CChartGraph::CChartGraph()
{
    // The address is bound, not the value, which is still null here. It also explains why the
    // class cannot be copied: copied members would keep pointing at the handle of the source.
    HCHART* h = &m_hChart;
    bind1<P::Background>(m_Prop901, h);
    bind1<P::ColorData>(m_ColorData, h);
    bind<518>(m_Prop518, h);
    bind<P::Action>(m_Action, h);
    bind1<906>(m_Prop906, h);
    m_Data.Bind2(h, &ChartGet<P::Data>, &ChartSet<P::Data>);
    bind<P::GraphStyle>(m_Prop528, h);
    bind<P::GraphTitle>(m_GraphTitle, h);
    bind<P::GraphType>(m_Prop530, h);
    bind<531>(m_Prop531, h);
    bind<564>(m_Prop564, h);
    bind<P::OutputFile>(m_OutputFile, h);
    bind<535>(m_Prop535, h);
    bind<536>(m_Prop536, h);
    bind<607>(m_Prop607, h);
    bind<P::NumPoints>(m_NumPoints, h);
    bind<P::NumSets>(m_NumSets, h);
    bind<P::TextColor>(m_Prop575, h);
    bind1<P::LineAttr>(m_LineAttr, h);
    bind<P::LinePatternOn>(m_LinePatternOn, h);
    bind<621>(m_Prop621, h);
    bind<547>(m_Prop547, h);
    bind<639>(m_Prop639, h);
    // Without a setter, a write calls nothing and just returns its argument. m_OutputError below
    // is bound in the same way.
    m_PlotMetrics.Bind1(h, &ChartGet<P::PlotMetrics>, nullptr);
    bind<574>(m_Prop574, h);
    bind<P::Annotate>(m_Prop566, h);
    bind<P::LineWidthOn>(m_LineWidthOn, h);
    bind<552>(m_Prop552, h);
    bind<579>(m_Prop579, h);
    bind1<P::YAxisMax>(m_YAxisMax, h);
    bind1<P::YAxisMin>(m_YAxisMin, h);
    bind1<918>(m_Prop918, h);
    bind1<919>(m_Prop919, h);
    bind<P::BarGap>(m_Prop644, h);
    bind<645>(m_Prop645, h);
    bind<P::MissingValue>(m_Prop656, h);
    bind<659>(m_Prop659, h);
    m_OutputError.Bind(h, &ChartGet<P::OutputError>, nullptr);
}

CChartGraph::~CChartGraph() { ChartDestroy(m_hChart); }

bool CChartGraph::Create(int nReserved, unsigned nStyle, const QRect& rect, IChartOwner* pParent, unsigned nId)
{
    // The old chart must go first, because the next line overwrites the only handle to it.
    ChartDestroy(m_hChart);
    m_hChart = ChartCreate(nReserved, nStyle, &rect, nId);
    ChartSetOwner(m_hChart, pParent, 0);
    return m_hChart != nullptr;
}

bool CChartGraph::DrawText(int x, int y, int a, int b, int c, const QString& text)
{
    CChartCanvas* canvas = Canvas();
    if (!canvas)
        return false;
    canvas->SetTextColor(m_Prop575.GetInt(), m_nTextContext);
    // The canvas reports success as 0, which becomes true here.
    return canvas->DrawText(double(x), double(y), a, b, c, text) == 0;
}

void CChartGraph::MoveWindow(const QRect& rect) { ChartMove(m_hChart, rect); }

CChartCanvas* CChartGraph::Canvas() const { return ChartCanvas(m_hChart); }
