#pragma once
// The spectrum graph of a test report view: sets its chart up, fills it after every
// recalculation with the project's sound power spectrum (or, in a comparison project,
// the compared measurements as curves) and a value scale, writes it as a picture for
// the report's picture cell, and draws the axes, labels and titles into it.
//
// Every graph writes a picture file of its own in the data folder, so that two open
// reports never show each other's graph; the view hands GetGraphFile() to its grid.
#include <QRect>
#include <QString>

#include "analysis/reports/testreport/CChartGraph.h"
#include "platform/chart/IChartOwner.h"

class CChartCanvas;
class CVantoraDoc;

class CReportGraph : public IChartOwner {
public:
    static constexpr unsigned kChartId = 1003;
    static constexpr double kLevelSpan = 60.0; // dB of the automatic level axis
    static constexpr int kBarColor = 9;

    // The picture goes to sDataDir + "/vantoragraph-<process>-<number>.svg".
    explicit CReportGraph(const QString& sDataDir);
    // Removes the picture when no picture cell has taken it.
    ~CReportGraph() override;
    CReportGraph(const CReportGraph&) = delete;
    CReportGraph& operator=(const CReportGraph&) = delete;

    // The chart, of the size of rect (the report's graph cell); false when it cannot be
    // made, and the graph then writes no picture.
    bool Create(const QRect& rect);
    CChartGraph& Graph() { return m_Graph; }
    const QString& GetGraphFile() const { return m_sGraphFile; }
    // Another picture path; the graph then leaves that file alone at its end.
    void SetGraphFile(const QString& sPath);

    // Once per view, before the first refresh.
    void SetupTestReport(const CVantoraDoc& doc);
    void SetupComparison(const CVantoraDoc& doc);
    // Data, scale and picture. false when the picture was not written: without a
    // chart, or after a failed write, which is shown as an error box (the error text
    // in GetLastError()) and leaves no picture behind.
    bool RefreshTestReport(const CVantoraDoc& doc);
    bool RefreshComparison(const CVantoraDoc& doc);
    const QString& GetLastError() const { return m_sLastError; }

    // Draws the axes, labels and titles while the chart draws.
    void OnDrawAnnotation(CChart& chart) override;

private:
    // What the annotation shows, taken from the project at set-up and at every refresh.
    struct SInfo {
        bool bComparison = false;
        int nFilter = 0;
        int nLower = 0;
        int nCount = 0;
        int nGraphType = 0;
        QString sSymbol;
        QString sSymbolIndex;
        QString sAxisTitle;
        QString sGraphTitle;
        int Upper() const { return nLower + nCount - 1; }
    };
    static SInfo infoOf(const CVantoraDoc& doc);

    void setupCommon(bool bComparison);
    void setBarColors();
    // The level scale from 60 dB up, 60 dB high, for the highest value.
    void setLevelScale(double dMax);
    // Stores the value at point (nSet, nPoint) and returns what the chart holds.
    double putValue(int nSet, int nPoint, double dValue);
    bool writePicture();

    void annotateTestReport(CChartCanvas& canvas);
    void annotateComparison(CChartCanvas& canvas);
    void drawBandDivisions(CChartCanvas& canvas, bool bBars);
    void drawFrequencyTitle(CChartCanvas& canvas);
    double metric(int index);

    CChartGraph m_Graph;
    QString m_sGraphFile;
    bool m_bOwnFile = true; // the path is this graph's own
    QString m_sLastError;
    SInfo m_info;
};
