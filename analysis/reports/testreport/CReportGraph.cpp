/*
 * Sets up a chart as bars or curves and writes it to an SVG file. Create comes first, because the
 * properties address no chart before it; a Setup call then copies the project's data into m_info
 * and configures the chart from it. Values go in through putValue, and writePicture applies, draws
 * and writes. Whether the file is removed at the end depends on m_bOwnFile.
 */
#include "analysis/reports/testreport/CReportGraph.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/testreport/CReportGraphStrings.h"
#include "platform/chart/ChartProps.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/BandTable.h"

namespace {

// Only ever counts up, so no file name is used twice within a process. The first graph of process
// 4120 gets vantoragraph-4120-1.svg; the process ID keeps running programs apart.
std::atomic<int> s_nGraphs{0};

constexpr unsigned kStyle = 0x50000000; // child, visible

} // namespace

CReportGraph::CReportGraph(const QString& sDataDir)
{
    CReportGraphStrings::Register();
    m_sGraphFile = QStringLiteral("%1/vantoragraph-%2-%3.svg")
                       .arg(sDataDir)
                       .arg(QCoreApplication::applicationPid())
                       .arg(++s_nGraphs);
}

CReportGraph::~CReportGraph()
{
    if (m_bOwnFile)
        QFile::remove(m_sGraphFile);
}

// Giving up ownership affects the destructor only: writePicture still deletes the file at this
// path after a failed write.
void CReportGraph::SetGraphFile(const QString& sPath)
{
    m_sGraphFile = sPath;
    m_bOwnFile = false;
}

bool CReportGraph::Create(const QRect& rect) { return m_Graph.Create(0, kStyle, rect, this, kChartId); }

CReportGraph::SInfo CReportGraph::infoOf(const CVantoraDoc& doc)
{
    const CReportInfo& ri = doc.m_ReportInfo;
    SInfo info;
    info.bComparison = doc.IsMultiplot();
    info.nFilter = BandScale::FilterOf(ri.m_nFilter);
    // A band range beyond the scale is cut to it; an empty one shows no band.
    const int lower = std::max(ri.m_nLowerFreq, 0);
    // With 21 bands, a range of 3 to 30 becomes 3 to 20 and nCount is 18. A range of 5 to 2 gives
    // nCount 0.
    const int upper = std::min(ri.m_nUpperFreq, BandTable::NumOfBands(info.nFilter) - 1);
    info.nLower = lower;
    info.nCount = upper >= lower ? upper - lower + 1 : 0;
    info.nGraphType = doc.m_nGraphType;
    info.sSymbol = ri.m_sSymbol;
    info.sSymbolIndex = ri.m_sSymbolIndex;
    info.sAxisTitle = ri.m_sQuantity;
    info.sGraphTitle = ri.m_sMethodTitle;
    return info;
}

// Reads m_info.nCount for the bars, so m_info must be filled before the call.
void CReportGraph::setupCommon(bool bComparison)
{
    CChartGraph& g = m_Graph;
    g.m_Prop579.SetInt(0);
    g.m_Prop564.SetInt(0);
    g.m_Prop547.SetInt(0);
    g.m_Prop574.SetInt(0);
    g.m_Prop566.SetInt(1);
    g.m_Prop639.SetInt(1);
    g.m_Prop621.SetInt(0);
    g.m_Prop530.SetInt(bComparison ? ChartProp::GT_LINE : ChartProp::GT_BAR);
    g.m_Prop528.SetInt(bComparison ? 4 : 2);
    if (!bComparison)
        g.m_Prop644.SetInt(20);
    g.m_Prop552.SetInt(0);
    g.m_Prop901[0].SetInt(15);
    g.m_Prop659.SetInt(2);
    g.m_Prop656.SetDouble(-998.0);
    g.m_Prop531.SetInt(1);
    g.m_Prop906[0].SetInt(90);
    g.m_Prop906[1].SetInt(20);
    g.m_Prop906[4].SetInt(90);
    g.m_Prop906[2].SetInt(20);
    if (bComparison)
        g.m_GraphTitle.SetString("  ");
    g.m_Prop607.SetInt(1);
    if (bComparison) {
        g.m_Prop536.SetString("  ");
        // A comparison starts without curves or points; the test report starts with one set and
        // one point per band shown.
        g.m_NumSets.SetInt(0);
        g.m_NumPoints.SetInt(0);
    } else {
        g.m_NumSets.SetInt(1);
        g.m_NumPoints.SetInt(m_info.nCount);
        // Must follow the point count, which setBarColors reads back from the chart.
        setBarColors();
    }
    g.m_Prop645.SetInt(1);
    g.m_Prop918[0].SetInt(1);
    g.m_Prop919[0].SetInt(2);
    g.m_YAxisMax[0].SetDouble(kLevelSpan);
    // Taken from the maximum the chart reports, so the axis spans 60 even if the chart holds
    // another maximum than the one written; with 60 it starts at 0.
    g.m_YAxisMin[0].SetDouble(g.m_YAxisMax[0].GetDouble() - kLevelSpan);
    g.m_Prop535.SetInt(0);
    // Comes last, after all the properties are written.
    g.m_Action.SetInt(ChartProp::ACT_APPLY);
}

void CReportGraph::SetupTestReport(const CVantoraDoc& doc)
{
    m_info = infoOf(doc);
    setupCommon(false);
}

void CReportGraph::SetupComparison(const CVantoraDoc& doc)
{
    m_info = infoOf(doc);
    setupCommon(true);
}

void CReportGraph::setBarColors()
{
    const int n = m_Graph.m_NumPoints.GetInt();
    for (int i = 0; i < n; ++i)
        m_Graph.m_ColorData[i].SetInt(kBarColor);
}

double CReportGraph::putValue(int nSet, int nPoint, double dValue)
{
    // m_Data[nSet][nPoint] yields a temporary copy, so the read chooses both indices again.
    m_Graph.m_Data[nSet][nPoint].SetDouble(dValue);
    return m_Graph.m_Data[nSet][nPoint].GetDouble();
}

bool CReportGraph::writePicture()
{
    m_Graph.m_Action.SetInt(ChartProp::ACT_APPLY);
    m_Graph.m_OutputFile.SetString(m_sGraphFile);
    m_Graph.m_Action.SetInt(ChartProp::ACT_DRAW);
    // Tested before the folder is made and before writing; no error box appears on this path.
    if (!m_Graph.GetHandle()) {
        m_sLastError = QStringLiteral("The graph has no chart.");
        return false; // its creation was reported already
    }
    // Creates missing parent folders as well and does no harm when the folder exists.
    QDir().mkpath(QFileInfo(m_sGraphFile).absolutePath());
    m_Graph.m_Action.SetInt(ChartProp::ACT_WRITE);
    // Read straight after the write: an empty text means success and also clears the error of an
    // earlier attempt.
    m_sLastError = m_Graph.m_OutputError.GetString();
    if (m_sLastError.isEmpty())
        return true;
    // An older picture would show a graph that no longer holds.
    QFile::remove(m_sGraphFile);
    CPromptService::MessageBox(m_sLastError, QString(), MB_OK | MB_ICONERROR);
    return false;
}
