// The workspace's Copy as a pure function of a project and a node: the buffers it fills
// and the clipboard text it makes.
#include "analysis/app/workspace/CWorkspaceCopy.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
#include "tests/analysis/model/VantoraDocFixture.h"

namespace vt::doctest {
namespace {

using Node = CWorkspaceCopy::Node;

// Checks the two halves of CWorkspaceCopy without a tree or a clipboard: Fill turns a project and
// a node into a measurement list, a report and a result, and Text turns those buffers into the
// clipboard text. What Fill returns tells which kind of copy was made, if any. The buffers are
// members of the fixture and keep their contents from call to call within a test, so later calls
// also show what Fill replaces and what it leaves alone. Most tests start from filledProject,
// whose values reappear in the expected titles and text.
class WorkspaceCopyTest : public DocTest {
protected:
    // A project with two surface measurements and one background measurement, results
    // and a filled-in report.
    CVantoraDoc& filledProject()
    {
        CVantoraDoc& doc = newProject(1);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        // The order matters: the titles become "M 80", "M 82" and "M 40", and the tests expect
        // them in list order, surface before background.
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 82.0), false);
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 40.0), false);
        CReportInfo& r = doc.m_ReportInfo;
        r.m_sTestDate = QStringLiteral("2024-06-03");
        r.m_sClient = QStringLiteral("Pumpen AG");
        // The line break inside the label is deliberate: the text must pass it on unchanged, as a
        // bare newline among the "\r\n" line ends.
        r.m_sDescription = QStringLiteral("Mounting\nconditions: ");
        r.m_sDescriptionText = QStringLiteral("on rubber feet");
        r.m_sObject = QStringLiteral("Object:");
        r.m_sObjectText = QStringLiteral("Pump P-20");
        // Area and volume carry more digits than the text shows, so that the rounding becomes
        // visible: 123.456 is written as 123.46 and 210.04 as 210.0.
        r.m_dRoomArea = 123.456;
        r.m_dVolume = 210.04;
        r.m_sSpare1 = QStringLiteral("55 m3");
        r.m_sFirmText = QStringLiteral("Akustik GmbH");
        r.m_sNoOfRep = QStringLiteral("No. of test report:");
        r.m_sAuxField = QStringLiteral("R-17");
        r.m_sDate = QStringLiteral("2024-06-04");
        r.m_sSignature = QStringLiteral("A. Weber");
        r.m_sRemarks = QStringLiteral("Remarks:");
        // The operating conditions. The project test looks for this text to prove that it is not
        // copied.
        r.m_sDescription2Text = QStringLiteral("full load");
        doc.m_Calc.m_LW = levelSet(CMeasSetup::MODE_SURFACE, 90.0).m_Spectrum;
        doc.m_Calc.m_LW.SetTitle(QStringLiteral("LW"));
        // Without a valid total here Text would write the result block of an empty spectrum,
        // whatever m_LW holds.
        doc.m_Calc.m_dLWA = 95.3;
        return doc;
    }
    static QStringList titles(const CPowerDataList& list)
    {
        QStringList out;
        for (const QPowerData& d : list)
            out.append(d.m_Spectrum.GetTitle());
        return out;
    }
    static Node nodeOf(const CVantoraDoc& doc, int nListId, int nIndex, const QString& sText)
    {
        const CPowerDataList* list = doc.GetList(nListId);
        // The third value is the id of the list the measurement hangs under, by which Fill finds
        // its data. Index 0 is the "Average" in the surface and background lists, so their own
        // measurements start at 1.
        return {NODE_MEASUREMENT, list->FindIndex(nIndex), quint64(nListId), sText};
    }

    // Filled by each successful Fill, which replaces earlier contents and does not append to them.
    CPowerDataList m_list;
    CReportInfo m_info;
    CCalc m_calc;
};

TEST_F(WorkspaceCopyTest, AProjectNodeCopiesResultsDescriptionAndEveryMeasurementButTheAverages)
{
    CVantoraDoc& doc = filledProject();
    ASSERT_EQ(CWorkspaceCopy::Fill(doc, {NODE_PROJECT, 0, 0, doc.m_ReportInfo.m_sCaption}, m_list, m_info, m_calc),
              CWorkspaceCopy::copyProject);
    // Both lists have an "Average" at the front, yet three titles come out: averages are left out
    // of a project copy.
    EXPECT_EQ(titles(m_list), (QStringList{"M 80", "M 82", "M 40"}));
    EXPECT_EQ(m_info.m_sClient, QStringLiteral("Pumpen AG"));
    EXPECT_DOUBLE_EQ(m_calc.m_dLWA, 95.3);
    EXPECT_EQ(m_calc.m_LW.GetTitle(), QStringLiteral("LW")); // a project copy keeps the title

    const QString text = CWorkspaceCopy::Text(m_list, &m_info, &m_calc);
    // Some labels are the report's own fields, such as m_sObject before m_sObjectText, and others
    // are fixed. "Volume Send" takes m_sSpare1 as it stands, and "Remarks:" appears twice because
    // the field's value happens to equal the label.
    const QString description = QStringLiteral(
        "\r\nProject Description\r\n"
        "Date of test:\t2024-06-03\r\n"
        "Client:\tPumpen AG\r\n"
        "Mounting\nconditions: \ton rubber feet\r\n"
        "Object:\tPump P-20\r\n"
        "Area:\t123.46\r\n"
        "Volume Receive:\t210.0\r\n"
        "Volume Send:\t55 m3\r\n"
        "Company:\tAkustik GmbH\r\n"
        "No. of test report:\tR-17\r\n"
        "Date:\t2024-06-04\r\n"
        "Signature:\tA. Weber\r\n"
        "Remarks:\tRemarks:\r\n\r\n");
    // Result block, description, then the three data sets in list order.
    ASSERT_TRUE(text.startsWith(QStringLiteral("Spectrum Result\r\nTitle\tLW\r\n")));
    const qsizetype at = text.indexOf(description);
    // A single differing character in the description gives -1. Zero would be wrong as well, since
    // the result block has to come first.
    ASSERT_GT(at, 0);
    // Everything before the description must be the result block and nothing else.
    EXPECT_EQ(text.left(at), doc.m_Calc.m_LW.ExportText(QStringLiteral("Result"), QStringLiteral("\t")));
    const QString rest = text.mid(at + description.size());
    // Splitting at a text that occurs three times gives four parts, so this counts one setup block
    // for each of the three measurements.
    EXPECT_EQ(rest.split(QStringLiteral("Measurement Setup\r\nInstrument type")).size(), 4);
    EXPECT_TRUE(rest.startsWith(QStringLiteral("Measurement\tM 80\r\n")));
    EXPECT_LT(rest.indexOf(QStringLiteral("Measurement\tM 82\r\n")), rest.indexOf(QStringLiteral("Measurement\tM 40\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("full load"))); // operating conditions stay out
}

TEST_F(WorkspaceCopyTest, MissingValuesLeaveTheirLinesEmpty)
{
    CVantoraDoc& doc = filledProject();
    doc.m_ReportInfo.m_dVolume = -999.0;
    // Not just -999.0 stands for a missing value; -499.5 must be treated as missing too and not be
    // printed as an area.
    doc.m_ReportInfo.m_dRoomArea = -499.5;
    doc.m_Calc.m_dLWA = -999.0;
    CWorkspaceCopy::Fill(doc, {NODE_PROJECT, 0, 0, {}}, m_list, m_info, m_calc);
    const QString text = CWorkspaceCopy::Text(m_list, &m_info, &m_calc);
    // The labels and tabs stay when the value is missing, so the number of lines does not change.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nArea:\t\r\nVolume Receive:\t\r\nVolume Send:")));
    // No A-weighted total: the result block of an empty spectrum.
    const QString empty = QSpectrum(0, 0).ExportText(QStringLiteral("Result"), QStringLiteral("\t"));
    EXPECT_TRUE(text.startsWith(empty + QStringLiteral("\r\nProject Description\r\n")));
}

TEST_F(WorkspaceCopyTest, AResultNodeTitlesTheCopyAndLeavesTheProjectAsItWas)
{
    CVantoraDoc& doc = filledProject();
    doc.m_sProjectName = QStringLiteral("Project7");
    // A leftover entry, so that the empty list below proves that Fill clears it and does not
    // merely add nothing.
    m_list.AddTail(levelSet(CMeasSetup::MODE_SURFACE, 1.0));
    // The results folder, the test report and the result table all stand for the same result and
    // must give the same copy.
    for (const Node& node : {Node{NODE_RESULTS, 101, 0, {}}, Node{NODE_VIEW, CVantoraDoc::VIEW_TESTREPORT, 0, {}},
                             Node{NODE_VIEW, CVantoraDoc::VIEW_RESULT, 0, {}}}) {
        ASSERT_EQ(CWorkspaceCopy::Fill(doc, node, m_list, m_info, m_calc), CWorkspaceCopy::copyProject);
        EXPECT_TRUE(m_list.IsEmpty());
        EXPECT_EQ(m_calc.m_LW.GetTitle(), QStringLiteral("Project7 - Results"));
        // The new title belongs to the copy in m_calc. Setting it on the project's own spectrum
        // would rename the user's result.
        EXPECT_EQ(doc.m_Calc.m_LW.GetTitle(), QStringLiteral("LW"));
    }
    const QString text = CWorkspaceCopy::Text(m_list, &m_info, &m_calc);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Spectrum Result\r\nTitle\tProject7 - Results\r\n")));
    // With no measurements in the list, no setup block may follow the description.
    EXPECT_FALSE(text.contains(QStringLiteral("Measurement Setup")));
}

TEST_F(WorkspaceCopyTest, TablesAndMeasurementsCopyOnlyTheirData)
{
    CVantoraDoc& doc = filledProject();
    // A marker that shows whether copying a table touches the report buffer.
    m_info.m_sClient = QStringLiteral("kept");

    // A table: its measurements without the "Average", no project part.
    ASSERT_EQ(CWorkspaceCopy::Fill(doc, {NODE_TABLE, CVantoraDoc::LIST_SURFACE, 0, {}}, m_list, m_info, m_calc),
              CWorkspaceCopy::copyMeasurements);
    EXPECT_EQ(titles(m_list), (QStringList{"M 80", "M 82"}));
    EXPECT_EQ(m_info.m_sClient, QStringLiteral("kept"));
    // Null for the report and the result leaves both blocks out, so the text begins directly with
    // the first measurement.
    const QString text = CWorkspaceCopy::Text(m_list, nullptr, nullptr);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Measurement\tM 80\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Project Description")));

    // The "Average" of a list is titled with the list's name and the node's text.
    ASSERT_EQ(CWorkspaceCopy::Fill(doc, nodeOf(doc, CVantoraDoc::LIST_BACKGROUND, 0, QStringLiteral("Average")), m_list,
                                   m_info, m_calc),
              CWorkspaceCopy::copyMeasurements);
    // An "Average" on its own would not say what was averaged, so the list's name goes in front:
    // "Background noise" and "Average", joined by " - ".
    EXPECT_EQ(titles(m_list), (QStringList{"Background noise - Average"}));
    // Another measurement keeps its title.
    CWorkspaceCopy::Fill(doc, nodeOf(doc, CVantoraDoc::LIST_SURFACE, 2, QStringLiteral("M 82")), m_list, m_info, m_calc);
    // The average copied just before is gone: the list holds only the latest copy.
    EXPECT_EQ(titles(m_list), (QStringList{"M 82"}));

    // A measurement without a table above it, or a correction table: nothing changes.
    EXPECT_EQ(CWorkspaceCopy::Fill(doc, {NODE_MEASUREMENT, 1, 121, {}}, m_list, m_info, m_calc),
              CWorkspaceCopy::copyNothing);
    EXPECT_EQ(CWorkspaceCopy::Fill(doc, {NODE_VIEW, CVantoraDoc::VIEW_K1, 0, {}}, m_list, m_info, m_calc),
              CWorkspaceCopy::copyNothing);
    // "M 82" is from the copy before the two refused ones. When nothing can be copied, the earlier
    // contents have to survive.
    EXPECT_EQ(titles(m_list), (QStringList{"M 82"}));
}

TEST_F(WorkspaceCopyTest, TheComparisonListIsCopiedWholeAndUnchanged)
{
    // In a project of this type the surface measurements added below end up in the comparison
    // list.
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 70.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 71.0), false);
    CWorkspaceCopy::Fill(doc, {NODE_TABLE, CVantoraDoc::LIST_MULTIPLOT, 0, {}}, m_list, m_info, m_calc);
    // The entry at index 0 is included: this list has no "Average" in front, so skipping the first
    // entry as in the other lists would lose "M 70".
    EXPECT_EQ(titles(m_list), (QStringList{"M 70", "M 71"}));
    CWorkspaceCopy::Fill(doc, nodeOf(doc, CVantoraDoc::LIST_MULTIPLOT, 0, QStringLiteral("first")), m_list, m_info,
                         m_calc);
    // Index 0 is an ordinary measurement here, so it keeps its own title and the node's text
    // "first" is not used.
    EXPECT_EQ(titles(m_list), (QStringList{"M 70"}));
}

} // namespace
} // namespace vt::doctest
