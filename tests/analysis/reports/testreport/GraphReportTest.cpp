// The spectrum graph of the test report: which project values go into the chart, the
// level scale, the labels, and the picture written into the data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include "analysis/reports/testreport/CReportGraph.h"
#include "analysis/reports/testreport/CReportGraphLabels.h"
#include "platform/chart/CChart.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/chart/ChartSvgReader.h"
#include "tests/platform/chart/ChartTestSupport.h"

namespace {

using vt::charttest::readSvg;

// The report's graph cell, moved out of sight as the view places the chart.
const QRect kGraphRect(2250, 2391, 450, 493);

// Runs the report graph on real documents, with a temporary folder as the application's data
// folder. A test fills a document through project(), passes it to refreshed(), and then inspects
// the chart's properties, the SVG file or the rendered pixels.
class GraphReport : public vt::doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_sDataDir = m_dir.path();
    }

    // A calculated project: sound power 40 + b / 2 dB in band b, other spectra that the
    // graph must not show, and the texts of a new project.
    CVantoraDoc& project(int nStandard, int nFilter = 0, int nLower = 20, int nUpper = 40)
    {
        auto doc = std::make_unique<CVantoraDoc>();
        CReportInfo& ri = doc->m_ReportInfo;
        ri.m_nStandard = StandardCode::FromStored(nStandard);
        ri.m_nFilter = BandScale::FromStored(nFilter);
        ri.m_nLowerFreq = nLower;
        ri.m_nUpperFreq = nUpper;
        ri.m_sSymbol = QStringLiteral("L");
        ri.m_sSymbolIndex = QStringLiteral("W");
        ri.m_sQuantity = QStringLiteral("Sound power levels");
        ri.m_sMethodTitle = QStringLiteral("Method line");
        CCalc& calc = doc->m_Calc;
        // The spectra are made anew so that they carry the scale of nFilter. A spectrum on another
        // scale than the report's is drawn as missing values.
        calc.m_LW = QSpectrum(QSpectrum::TYPE_LEVEL, nFilter);
        calc.m_LWRss = QSpectrum(QSpectrum::TYPE_LEVEL, nFilter);
        calc.m_K1 = QSpectrum(QSpectrum::TYPE_LEVEL, nFilter);
        for (int b = 0; b < BandTable::NumOfBands(nFilter); ++b) {
            calc.m_LW.InsertSpecLine(b, 40.0 + b / 2.0, 1, 0);
            // The decoys lie far from the sound power: on the third-octave scale m_LW ends at 40 +
            // 43 / 2 = 61.5 dB, below this constant 95. A graph that picked the wrong spectrum
            // would fail on its data and its axis.
            calc.m_LWRss.InsertSpecLine(b, 95.0, 1, 0);
            calc.m_K1.InsertSpecLine(b, 1.5, 1, 0);
        }
        // Marks the project as having a result. With NO_VALUE here the graph shows no levels even
        // if m_LW is filled.
        calc.m_dLWA = 70.0;
        // The fixture owns the document through a pointer, so the returned reference stays valid
        // when a later project() call adds another one.
        m_docs.push_back(std::move(doc));
        return *m_docs.back();
    }

    // A graph set up and refreshed as the report view does it.
    std::unique_ptr<CReportGraph> refreshed(const CVantoraDoc& doc)
    {
        auto graph = std::make_unique<CReportGraph>(m_app.StartDataDir());
        // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The order matters: the chart is created first, then set up, then filled
        // and written by the refresh.
        EXPECT_TRUE(graph->Create(kGraphRect));
        graph->SetupTestReport(doc);
        EXPECT_TRUE(graph->RefreshTestReport(doc)) << graph->GetLastError().toStdString();
        return graph;
    }

    // The points the chart holds now, from the lowest band up. A band without a value stays in the
    // list as NO_VALUE, so positions still match bands.
    static QList<double> data(CReportGraph& graph)
    {
        QList<double> values;
        for (int i = 0; i < graph.Graph().m_NumPoints.GetInt(); ++i)
            values.append(graph.Graph().m_Data[0][i].GetDouble());
        return values;
    }
    static QPair<double, double> axis(CReportGraph& graph)
    {
        return {graph.Graph().m_YAxisMin[0].GetDouble(), graph.Graph().m_YAxisMax[0].GetDouble()};
    }

    // The written picture as the picture cell draws it.
    static QImage picture(CReportGraph& graph)
    {
        // The same size as kGraphRect, so one chart unit is one pixel and the chart's metrics can
        // be used as image positions.
        QImage image(450, 493, QImage::Format_ARGB32);
        // A new QImage has undefined content, and the dark and blue pixel checks need a white
        // ground.
        image.fill(Qt::white);
        QSvgRenderer renderer(graph.GetGraphFile());
        EXPECT_TRUE(renderer.isValid());
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }

    // Deletes the folder and the pictures left in it when the fixture goes.
    QTemporaryDir m_dir;
};

// A division line is one pixel wide, or two half-dark ones.
bool darkColumn(const QImage& image, QPoint p)
{
    // Looks at the point and its neighbours on both sides, so rounding the x position to a whole
    // pixel does not miss the line. Half-covered black on white is a grey of about 128, still
    // under the limit of 160. The point must lie at least one pixel inside the image.
    for (int dx = -1; dx <= 1; ++dx)
        if (qGray(image.pixel(p + QPoint(dx, 0))) < 160)
            return true;
    return false;
}

} // namespace

// Covers both band scales and several ranges with the same expectations, first in the chart's data
// and then in the written SVG.
TEST_F(GraphReport, EveryStandardShowsItsSoundPowerSpectrumWithItsTitles)
{
    const struct {
        int standard;
        int filter;
        int lower;
        int upper;
        const char* quantity;
    } cases[] = {
        {0, 0, 20, 40, "Sound power levels"}, {1, 0, 13, 43, "Sound power levels"},
        {2, 1, 5, 14, "Sound power levels"},  {3, 0, 20, 40, "Schallleistungspegel"},
        {4, 0, 14, 40, "Sound power levels"}, {5, 1, 6, 13, "Sound power levels"},
        {6, 0, 20, 40, "Sound power levels"}, {7, 0, 20, 40, "Sound power levels"},
        {8, 1, 5, 14, "Sound power levels"},  {9, 0, 20, 40, "Sound power levels"},
        {13, 0, 20, 40, "Sound power levels"}, // a code without a report of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("standard %1").arg(c.standard).toStdString());
        CVantoraDoc& doc = project(c.standard, c.filter, c.lower, c.upper);
        doc.m_ReportInfo.m_sQuantity = QString::fromUtf8(c.quantity);
        auto graph = refreshed(doc);

        // Both limits belong to the range: 20 to 40 makes 21 points.
        const int n = c.upper - c.lower + 1;
        QList<double> expected;
        for (int b = c.lower; b <= c.upper; ++b)
            expected.append(40.0 + b / 2.0);
        EXPECT_EQ(data(*graph), expected);
        const double highest = expected.last();
        // Up to band 40 the highest level is 60, which gives an axis of 0 to 60. Up to band 43 it
        // is 61.5, which gives 10 to 70. Octave band 14 has 47, and the lower limit of 60 for the
        // top takes effect.
        const double top = std::max(60.0, 10.0 * std::ceil(highest / 10.0));
        EXPECT_EQ(axis(*graph), qMakePair(top - 60.0, top));

        const auto svg = readSvg(graph->GetGraphFile());
        ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
        EXPECT_EQ(svg.blueRects.size(), n);
        EXPECT_TRUE(svg.texts.contains(QStringLiteral("Frequency, f, Hz")));
        EXPECT_TRUE(svg.texts.contains(QStringLiteral(", dB")));
        EXPECT_TRUE(svg.texts.contains(QStringLiteral("W")));
        EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(c.quantity) + QStringLiteral(", L")));
        EXPECT_FALSE(svg.texts.contains(QStringLiteral("Method line"))); // no title over a test report graph
        // Taken from the class under test, so this proves that the labels are drawn, not that they
        // are right. Their wording has a test of its own below.
        const QStringList labels = CReportGraphLabels::Labels(c.filter, c.lower, n);
        for (const QString& label : labels) {
            if (label.isEmpty())
                continue;
            EXPECT_TRUE(svg.texts.contains(label)) << label.toStdString();
        }
        // Seven level numbers in steps of 10 dB from the bottom of the axis.
        for (int k = 0; k < 7; ++k)
            EXPECT_TRUE(svg.texts.contains(QString::number(int(top) - 60 + 10 * k))) << k;
    }
}

TEST_F(GraphReport, LevelAxisSpans60dBUpToTheFirstTenNotBelowTheHighestLevel)
{
    const struct {
        const char* name;
        double highest; // in band 30; NaN: no result at all
        double bottom;
        double top;
    } cases[] = {
        {"71.3 dB", 71.3, 20.0, 80.0},      {"exactly 70 dB", 70.0, 10.0, 70.0},
        {"below 60 dB", 59.9, 0.0, 60.0},   {"very loud", 151.0, 100.0, 160.0},
        {"no result", std::nan(""), 0.0, 60.0},
    };
    // All other bands are put at 30 dB, so band 30 alone decides the top: 71.3 gives ceil(7.13) =
    // 8 and so 80, while 70.0 stays at 70.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVantoraDoc& doc = project(1);
        for (int b = 0; b < BandTable::NumBands13; ++b)
            doc.m_Calc.m_LW.InsertSpecLine(b, 30.0, 1, 0);
        // NaN is unequal even to itself, so the case can be recognised only with isnan. The
        // spectrum keeps its 30 dB here; only the total is taken away, and still all 21 points
        // must be empty.
        if (std::isnan(c.highest))
            doc.m_Calc.m_dLWA = NO_VALUE;
        else
            doc.m_Calc.m_LW.InsertSpecLine(30, c.highest, 1, 0);
        auto graph = refreshed(doc);
        EXPECT_EQ(axis(*graph), qMakePair(c.bottom, c.top));
        if (std::isnan(c.highest)) {
            EXPECT_EQ(data(*graph), QList<double>(21, NO_VALUE));
            EXPECT_TRUE(readSvg(graph->GetGraphFile()).blueRects.isEmpty());
        }
    }
}

TEST_F(GraphReport, MissingBandsAndStaleSpectraDrawNoBars)
{
    // Bands 25 and 26 lie inside the range of 20 to 40. They keep their places among the 21 points
    // but get no bar, which leaves 19.
    CVantoraDoc& doc = project(1);
    doc.m_Calc.m_LW.InsertSpecLine(25, NO_VALUE, 0, QSpectrum::MS_NOVALUE);
    doc.m_Calc.m_LW.InsertSpecLine(26, NO_VALUE, 0, QSpectrum::MS_NOVALUE);
    auto graph = refreshed(doc);
    EXPECT_EQ(data(*graph).count(NO_VALUE), 2);
    EXPECT_EQ(readSvg(graph->GetGraphFile()).blueRects.size(), 19);

    // The band scale was switched and the result is still on the old one.
    doc.m_ReportInfo.m_nFilter = BandScale::Octave;
    // The range moves to the octave scale as well, so 10 points are expected. They must be empty
    // rather than filled from bands 5 to 14 of the third-octave result.
    doc.m_ReportInfo.m_nLowerFreq = 5;
    doc.m_ReportInfo.m_nUpperFreq = 14;
    ASSERT_TRUE(graph->RefreshTestReport(doc));
    EXPECT_EQ(data(*graph), QList<double>(10, NO_VALUE));
}

// The scale has bands 0 to 43, so -5..60 becomes 44 points and 41..50 keeps 41, 42 and 43. A
// reversed range and one wholly below the scale give no points, yet the refresh succeeds and
// writes a readable picture.
TEST_F(GraphReport, BandRangesBeyondTheScaleAreCut)
{
    const struct {
        int lower;
        int upper;
        int points;
    } cases[] = {{-5, 60, 44}, {41, 50, 3}, {30, 29, 0}, {-3, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper);
        CVantoraDoc& doc = project(1, 0, c.lower, c.upper);
        auto graph = refreshed(doc);
        EXPECT_EQ(graph->Graph().m_NumPoints.GetInt(), c.points);
        const auto svg = readSvg(graph->GetGraphFile());
        EXPECT_TRUE(svg.error.isEmpty());
        EXPECT_EQ(svg.blueRects.size(), c.points);
    }
}

// Entry i belongs to band lower + i. On the third-octave scale a band gets a text if its number is
// a multiple of 3: from 20 on, the first is 21 with "125". Octave bands all get one. The other
// entries are empty strings, so the list keeps one entry per band.
TEST_F(GraphReport, LabelsStandUnderEveryThirdBandAndEveryOctave)
{
    const struct {
        int filter;
        int lower;
        int count;
        QStringList labels;
    } cases[] = {
        {0, 20, 21, {"", "125", "", "", "250", "", "", "500", "", "", "1000", "", "", "2000", "", "", "4000", "", "",
                     "8000", ""}},
        {0, 22, 2, {"", ""}},
        {0, 0, 1, {"1"}},
        {0, 42, 2, {"16000", ""}},
        {1, 5, 10, {"31.5", "63", "125", "250", "500", "1000", "2000", "4000", "8000", "16000"}},
        {1, 0, 2, {"1", "2"}},
    };
    // Under a decimal comma, a number formatted by locale would give "31,5" instead of "31.5".
    vt::test::LocaleGuard comma(vt::test::commaLocale()); // fixed texts, whatever the locale
    for (const auto& c : cases)
        EXPECT_EQ(CReportGraphLabels::Labels(c.filter, c.lower, c.count), c.labels) << c.filter << "/" << c.lower;
}

// Compares rendered pixels with positions worked out from the chart's own metrics, because the
// SVG's texts and rectangles alone do not show that bars, divisions and labels stand in the right
// place.
TEST_F(GraphReport, PictureShowsBarsAtTheirLevelAndDivisionsAtTheLabelledBands)
{
    CVantoraDoc& doc = project(1, 0, 20, 40);
    for (int b = 20; b <= 40; ++b)
        doc.m_Calc.m_LW.InsertSpecLine(b, 20.0 + b / 2.0, 1, 0); // 30 .. 40 dB, axis 0 .. 60
    // A labelled band without a value: its bar must be missing while its division line stays.
    doc.m_Calc.m_LW.InsertSpecLine(33, NO_VALUE, 0, QSpectrum::MS_NOVALUE);
    auto graph = refreshed(doc);
    const QImage image = picture(*graph);
    // Kept for looking at; no check reads it.
    image.save(vt::test::artifactDir() + QStringLiteral("/report_graph.png"));

    const CChartMetrics m = graph->Graph().GetHandle()->Metrics();
    // Chart heights grow upwards from the bottom edge and image rows grow downwards, hence 493 -
    // y.
    auto px = [&](double x, double y) { return QPoint(int(x), int(493 - y)); };
    auto blue = [&](QPoint p) { return vt::charttest::isBlue(image, p); };
    for (int b = 20; b <= 40; ++b) {
        SCOPED_TRACE(testing::Message() << "band " << b);
        const double level = b == 33 ? NO_VALUE : 20.0 + b / 2.0;
        // At 0.3 of the step the point is inside the bar but beside the centre, where a division
        // line could hide the blue.
        const double x = m.Left() + (b - 20 + 0.3) * m.Step();
        if (b == 33) {
            // 15 dB is well inside the bar of every other band, so a bar of any usual height would
            // show here.
            EXPECT_FALSE(blue(px(x, m.YOf(15.0))));
        } else {
            // Two pixels under the level must be blue and two above it must not, which pins the
            // top of the bar to its value.
            EXPECT_TRUE(blue(px(x, m.YOf(level) - 2)));
            EXPECT_FALSE(blue(px(x, m.YOf(level) + 2)));
        }
        // Division lines through the centres of the labelled bands 21, 24 ... 39 only,
        // checked above the bars.
        const double centre = m.Left() + (b - 20 + 0.5) * m.Step();
        // The bars end at 40 dB or lower, so at 55 dB a dark pixel comes from a division and not
        // from a bar. A missing line and a surplus one both fail.
        EXPECT_EQ(darkColumn(image, px(centre, m.YOf(55.0))), b % 3 == 0 && b <= 39)
            << "division";
    }
    // The labels under the axis and the numbers beside it are drawn.
    const int labelRow = int(493 - m.Bottom()) + 3;
    // Band 30 is the one labelled 1000; the box below is centred on its division.
    const int x1000 = int(m.Left() + (30 - 20 + 0.5) * m.Step());
    EXPECT_GT(vt::charttest::darkPixels(image, QRect(x1000 - 15, labelRow, 30, 12)), 10);
    EXPECT_EQ(vt::charttest::darkPixels(image, QRect(x1000 + 14, labelRow, 24, 12)), 0); // bands 31, 32
    // The number 30 of the level scale, looked for in a strip just left of the axis.
    EXPECT_GT(vt::charttest::darkPixels(image, QRect(int(m.Left()) - 20, int(493 - m.YOf(30.0)) - 6, 18, 12)), 10);

    // Two bands without a multiple of 3 (22 and 23, 160 and 200 Hz): no divisions,
    // no labels, only the frame.
    CVantoraDoc& narrow = project(1, 0, 22, 23);
    // The levels are 51 and 51.5 dB on an axis of 0 to 60, so the height of 55 dB is again free of
    // bars.
    auto two = refreshed(narrow);
    const QImage image2 = picture(*two);
    const CChartMetrics m2 = two->Graph().GetHandle()->Metrics();
    // Keeps 3 pixels away from the frame, because darkColumn also looks one pixel to each side.
    // Every column between is scanned, so a line at any place would be found.
    for (double x = m2.Left() + 3; x < m2.Right() - 3; x += 1.0)
        ASSERT_FALSE(darkColumn(image2, px(x, m2.YOf(55.0)))) << x;
    EXPECT_EQ(vt::charttest::darkPixels(image2, QRect(int(m2.Left()) + 2, int(493 - m2.Bottom()) + 3,
                                                      int(m2.Right() - m2.Left()) - 4, 12)),
              0);
}

// Both graphs are alive and written before either file is read, so a shared file name would show
// as the wrong bars.
TEST_F(GraphReport, EachGraphWritesItsOwnPictureIntoTheDataFolder)
{
    CVantoraDoc& loud = project(1);
    CVantoraDoc& quiet = project(1);
    for (int b = 0; b < BandTable::NumBands13; ++b)
        quiet.m_Calc.m_LW.InsertSpecLine(b, 20.0, 1, 0);
    auto first = refreshed(loud);
    auto second = refreshed(quiet);
    const QString file1 = first->GetGraphFile(), file2 = second->GetGraphFile();
    EXPECT_NE(file1, file2);
    EXPECT_EQ(QFileInfo(file1).absolutePath(), QDir(m_dir.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(file1).fileName().startsWith(QLatin1String("vantoragraph")));
    EXPECT_TRUE(QFileInfo(file1).fileName().endsWith(QLatin1String(".svg")));
    // Each picture holds its own project's bars.
    const double tallest1 = readSvg(file1).blueRects.last().height();
    const double tallest2 = readSvg(file2).blueRects.last().height();
    EXPECT_GT(tallest1, 2 * tallest2);
    // A picture that no cell took is gone with its graph.
    first.reset();
    EXPECT_FALSE(QFile::exists(file1));
    EXPECT_TRUE(QFile::exists(file2));
}

TEST_F(GraphReport, FailedWriteIsReportedAndLeavesNoPicture)
{
    // A data folder that cannot hold files: its place is taken by a plain file, which
    // stops root as well as anyone else.
    const QString blocked = m_dir.filePath(QStringLiteral("Vantora"));
    {
        // The inner block closes the file before the graph tries to use its path as a folder.
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CVantoraDoc& doc = project(1);
    // Built by hand, because refreshed() expects the write to succeed. Creating the chart does not
    // touch the folder; the failure comes with the refresh.
    CReportGraph graph(blocked);
    ASSERT_TRUE(graph.Create(kGraphRect));
    graph.SetupTestReport(doc);
    EXPECT_FALSE(graph.RefreshTestReport(doc));
    EXPECT_TRUE(graph.GetLastError().contains(graph.GetGraphFile())) << graph.GetLastError().toStdString();
    EXPECT_FALSE(QFile::exists(graph.GetGraphFile()));
    // The user sees exactly one message, with the error icon and the same text that GetLastError
    // returns.
    ASSERT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_EQ(m_prompt->Texts().first(), graph.GetLastError());
    EXPECT_NE(m_prompt->Shown().first().m_message.m_nType & MB_ICONERROR, 0u);

    // The next refresh into a folder that works succeeds again.
    graph.SetGraphFile(m_dir.filePath(QStringLiteral("graph.svg")));
    EXPECT_TRUE(graph.RefreshTestReport(doc));
    EXPECT_TRUE(graph.GetLastError().isEmpty());
    EXPECT_EQ(m_prompt->Texts().size(), 1);
}

TEST_F(GraphReport, WithoutAChartNothingIsWrittenAndNoSuccessIsClaimed)
{
    CVantoraDoc& doc = project(1);
    CReportGraph graph(m_app.StartDataDir());
    // An empty rectangle makes Create fail. The two calls after it must cope with a graph that has
    // no chart: the refresh returns false without writing a file or showing a second message.
    EXPECT_FALSE(graph.Create(QRect(0, 0, 0, 0)));
    graph.SetupTestReport(doc);
    EXPECT_FALSE(graph.RefreshTestReport(doc));
    EXPECT_FALSE(QFile::exists(graph.GetGraphFile()));
    EXPECT_TRUE(m_prompt->Texts().isEmpty()); // the view reported the failed creation
}
