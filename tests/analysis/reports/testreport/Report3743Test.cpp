// The ISO 3743-1 test report: the test room with its volume and the reference box with
// its volume (kept in m_dRefBox_d0), both computed from their sides, and the defaults
// of new projects.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3743_1.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report3743_test {

using namespace vt::reporttest;

namespace {

constexpr int cRoom = 36, cBox = 61;

class Report3743 : public ReportTest {
protected:
    CVantoraDoc& project3743(int nStandard = 6)
    {
        CVantoraDoc& doc = titled(newProject(nStandard));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dTestRoom_Length = 6.0;
        ri.m_dTestRoom_Width = 5.0;
        ri.m_dTestRoom_Height = 3.0;
        ri.m_dRefBox_l1 = 2.0;
        ri.m_dRefBox_l2 = 1.0;
        ri.m_dRefBox_l3 = 0.5;
        ri.m_dBaroPressure = 100.0;
        return doc;
    }
};

TEST_F(Report3743, VolumesFromTheSides)
{
    for (int nStandard : {6, 7}) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = project3743(nStandard);
        auto& g = open<CReportGrid_3743_1>(doc);
        EXPECT_EQ(Shown(g, 25, 15), "Dimensions of the test room: ");
        EXPECT_EQ(Shown(g, 48, 15), "Reference Box: ");
        EXPECT_EQ(Shown(g, 48, 16), "L1 (Length): ");
        EXPECT_EQ(Shown(g, 48, 19), "Volume: ");
        EXPECT_EQ(Shown(g, 65, 19), "m³");
        EXPECT_EQ(Shown(g, cRoom, 19), "90.0");
        EXPECT_EQ(Shown(g, cBox, 19), "1.0");
        EXPECT_TRUE(ReadOnly(g, cRoom, 19));
        EXPECT_TRUE(ReadOnly(g, cBox, 19));
        EXPECT_EQ(Back(g, cBox, 19), kWhite);
        EXPECT_FALSE(ReadOnly(g, cBox, 16));
        EXPECT_EQ(Back(g, cBox, 16), kGrey);
        EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 90.0) << "stored as shown";
        EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_d0, 1.0);
    }
}

TEST_F(Report3743, EditingSidesRecomputesAndSetsTheDefaults)
{
    CVantoraDoc& doc = project3743();
    auto& g = open<CReportGrid_3743_1>(doc);
    const int before = viewOf(g).m_nUpdates;
    typeAndLeave(g, cBox, 17, QStringLiteral("1.5"));
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_d0, 1.5);
    EXPECT_EQ(Shown(g, cBox, 19), "1.5");
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dRefBox_l2, 1.5);
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dTestRoom_Length, 6.0);

    // A missing height empties the room volume and stores it as no value.
    typeAndLeave(g, cRoom, 18, QString());
    EXPECT_EQ(Shown(g, cRoom, 19), QString());
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, -999.0);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTestRoom_Height, -999.0);
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dTestRoom_Height, -999.0);
}

} // namespace

}  // namespace report3743_test
