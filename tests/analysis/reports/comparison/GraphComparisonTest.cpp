// The comparison graph: one curve per compared measurement with its correction added,
// its curve settings, and the scales of a level or reverberation-time graph.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "analysis/reports/testreport/CReportGraph.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/platform/chart/ChartSvgReader.h"

namespace {

using vt::charttest::readSvg;

// Builds a comparison document with third-octave bands 20 to 40 and a CReportGraph that writes
// into a temporary folder, then checks the chart's properties and the SVG file it leaves. A test
// adds curves to the document's list, calls RefreshComparison and reads the result from Graph()
// and GetGraphFile(). The graph must be created and set up for the document before the first
// refresh. Settings changed in the document reach the chart at the next refresh, so the tests
// change a field, refresh and look again.
class GraphComparison : public vt::doctest::DocTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because m_app and m_docs, used below, are inherited.
        DocTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The graph gets the same folder further down, so what it writes is removed together with
        // m_dir.
        m_app.m_sDataDir = m_dir.path();
        auto doc = std::make_unique<CVantoraDoc>();
        CReportInfo& ri = doc->m_ReportInfo;
        ri.m_nStandard = CVantoraDoc::STANDARD_MULTIPLOT;
        ri.m_nFilter = BandScale::ThirdOctave;
        // Both limits are included: 20 to 40 makes 21 bands, the number of points the first test
        // expects.
        ri.m_nLowerFreq = 20;
        ri.m_nUpperFreq = 40;
        ri.m_sMethodTitle = QStringLiteral("Pump P-12, three speeds");
        ri.m_sQuantity = QStringLiteral("Sound pressure level");
        m_docs.push_back(std::move(doc));
        m_graph = std::make_unique<CReportGraph>(m_dir.path());
        ASSERT_TRUE(m_graph->Create(QRect(250, 391, 450, 493)));
        m_graph->SetupComparison(doc_());
    }
    CVantoraDoc& doc_() { return *m_docs.front(); }

    // A curve of one value in every band, with a correction and its curve settings.
    void addCurve(double dValue, double dCorrection, int nColor, int nWidth, int nStyle, int nType = 0)
    {
        QPowerData d;
        d.m_Spectrum.SetType(nType);
        d.m_CorrSpectrum.SetType(nType);
        // Bands 13 to 43 reach beyond the document's 20 to 40 on both sides, so a refresh has to
        // cut 31 lines down to 21 points.
        for (int b = 13; b <= 43; ++b) {
            d.m_Spectrum.InsertSpecLine(b, dValue, 1, QSpectrum::MS_MEASURED);
            // Without a correction the second spectrum stays empty, which tests that a refresh
            // copes with missing correction lines.
            if (dCorrection != 0.0)
                d.m_CorrSpectrum.InsertSpecLine(b, dCorrection, 1, 0);
        }
        d.m_nLineColor = nColor;
        d.m_nLineWidth = nWidth;
        d.m_nLineStyle = nStyle;
        // Added straight to the list, so the curve keeps the settings given here. The position in
        // the list is also the index of the curve in the chart's data.
        doc_().GetList(CVantoraDoc::LIST_MULTIPLOT)->AddTail(d);
    }
    QPair<double, double> axis()
    {
        return {m_graph->Graph().m_YAxisMin[0].GetDouble(), m_graph->Graph().m_YAxisMax[0].GetDouble()};
    }

    // Declared before m_graph and so destroyed after it: the folder outlives the graph that writes
    // into it.
    QTemporaryDir m_dir;
    std::unique_ptr<CReportGraph> m_graph;
};

} // namespace

TEST_F(GraphComparison, CurvesAreTheMeasurementsWithTheirCorrectionAndSettings)
{
    addCurve(60.0, 3.5, 12, 2, 1);
    addCurve(45.0, 0.0, 2, 4, 3);
    ASSERT_TRUE(m_graph->RefreshComparison(doc_())) << m_graph->GetLastError().toStdString();
    CChartGraph& g = m_graph->Graph();
    EXPECT_EQ(g.m_NumSets.GetInt(), 2);
    EXPECT_EQ(g.m_NumPoints.GetInt(), 21);
    for (int i = 0; i < 21; ++i) {
        // 60.0 plus the correction of 3.5. All these values are exact in binary, so they can be
        // compared without a tolerance.
        EXPECT_EQ(g.m_Data[0][i].GetDouble(), 63.5);
        EXPECT_EQ(g.m_Data[1][i].GetDouble(), 45.0);
    }
    // The measurements keep their own levels, however often the graph is refreshed.
    ASSERT_TRUE(m_graph->RefreshComparison(doc_()));
    EXPECT_EQ(g.m_Data[0][0].GetDouble(), 63.5);
    // If the correction were added to the stored spectrum, this would read more than 60.0 and the
    // second refresh would plot 67.0.
    EXPECT_EQ(doc_().GetList(CVantoraDoc::LIST_MULTIPLOT)->GetHead().m_Spectrum.GetSpecLine(20), 60.0);
    // The highest point, 63.5, is rounded up to 70, and the bottom lies 60 below that.
    EXPECT_EQ(axis(), qMakePair(10.0, 70.0));

    EXPECT_EQ(g.m_ColorData[0].GetInt(), 12);
    EXPECT_EQ(g.m_ColorData[1].GetInt(), 2);
    EXPECT_EQ(g.m_LineWidthOn.GetInt(), 1); // line type 0: told apart by width
    EXPECT_EQ(g.m_LinePatternOn.GetInt(), 0);
    // The same attribute holds the width index 4 here and the pattern index 3 after the line type
    // changes; the curve was given different numbers to tell them apart.
    EXPECT_EQ(g.m_LineAttr[1].GetInt(), 4);
    doc_().m_nLineType = 1;
    ASSERT_TRUE(m_graph->RefreshComparison(doc_()));
    EXPECT_EQ(g.m_LineWidthOn.GetInt(), 0);
    EXPECT_EQ(g.m_LinePatternOn.GetInt(), 1);
    EXPECT_EQ(g.m_LineAttr[1].GetInt(), 3);

    const auto svg = readSvg(m_graph->GetGraphFile());
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.polylines, 2);
    EXPECT_TRUE(svg.blueRects.isEmpty());
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Pump P-12, three speeds")));
    // The document holds the quantity alone; the unit is added by the graph.
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Sound pressure level, dB")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Frequency, f, Hz")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("125")));
}

TEST_F(GraphComparison, ScaleFollowsTheSettingsAndTheData)
{
    // With a fixed scale the bottom is max minus range: 75 less 45 gives 30, and the numbers stop
    // at 70 because they stay on the tens. The fixed case with 95.0 shows that data above the top
    // does not move it. Automatic times round 3.4 up to 4, but 0.8 still gets a top of 2.
    const struct {
        const char* name;
        bool autoScale;
        int graphType;
        double value; // every band; NaN: no curve
        double max;
        double range;
        double bottom;
        double top;
        QStringList numbers; // level numbers in the picture, in order
    } cases[] = {
        {"levels, automatic", true, 0, 71.3, 0, 0, 20, 80, {"20", "30", "40", "50", "60", "70", "80"}},
        {"levels, fixed", false, 0, 95.0, 70, 60, 10, 70, {"10", "20", "30", "40", "50", "60", "70"}},
        {"levels, fixed, 45 dB", false, 0, 50.0, 75, 45, 30, 75, {"30", "40", "50", "60", "70"}},
        {"reverberation, automatic", true, 1, 3.4, 0, 0, 0, 4, {"0.0", "1.0", "2.0", "3.0", "4.0"}},
        {"reverberation, short", true, 1, 0.8, 0, 0, 0, 2, {"0.0", "1.0", "2.0"}},
        {"empty list", true, 0, std::nan(""), 0, 0, 0, 60, {"0", "10", "20", "30", "40", "50", "60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one document and one graph, so the curve of the case before has to go
        // first.
        doc_().GetList(CVantoraDoc::LIST_MULTIPLOT)->RemoveAll();
        doc_().m_bAutoScale = c.autoScale;
        doc_().m_nGraphType = c.graphType;
        doc_().m_dMax = c.max;
        doc_().m_dRange = c.range;
        // NaN is unequal even to itself, so the marker needs isnan and not a comparison.
        if (!std::isnan(c.value))
            addCurve(c.value, 0.0, 4, 0, 0, c.graphType);
        ASSERT_TRUE(m_graph->RefreshComparison(doc_()));
        EXPECT_EQ(axis(), qMakePair(c.bottom, c.top));

        const auto svg = readSvg(m_graph->GetGraphFile());
        // Band labels are numbers too and must be left out. None of them equals a level or time
        // expected in the table, so no scale number is lost.
        const QStringList labels = {"125", "250", "500", "1000", "2000", "4000", "8000"};
        QStringList numbers;
        for (const QString& t : svg.texts) {
            bool ok = false;
            t.toDouble(&ok);
            if (ok && !labels.contains(t))
                numbers.append(t);
        }
        EXPECT_EQ(numbers, c.numbers);
        const QString unit = c.graphType == 0 ? QStringLiteral(", dB") : QStringLiteral(", s");
        EXPECT_TRUE(svg.texts.contains(QStringLiteral("Sound pressure level") + unit));
        if (std::isnan(c.value)) {
            EXPECT_EQ(m_graph->Graph().m_NumSets.GetInt(), 0);
            // With no curve the points hold NO_VALUE, so data of the preceding case cannot linger,
            // and the scale falls back to 0 to 60.
            EXPECT_EQ(m_graph->Graph().m_Data[0][5].GetDouble(), NO_VALUE);
            EXPECT_EQ(svg.polylines, 0);
        }
    }
}
