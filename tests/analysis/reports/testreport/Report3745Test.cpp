// The ISO 3745 test report: the test room, the sphere or hemisphere whose area follows
// from its radius, direct input of the area, and the warnings beside the result.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3745.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report3745_test {

using namespace vt::reporttest;

namespace {

// Column of the surface values: the area in row 17 and the radius in row 18.
constexpr int cSurf = 61;

class Report3745 : public ReportTest {
protected:
    // The area of 12.57 is that of a sphere of radius 1, 4 * pi. The room has one real side, one
    // without a value (-999) and one of 0, the three cases the display has to tell apart.
    CVantoraDoc& project3745(int nShape)
    {
        CVantoraDoc& doc = titled(newProject(5));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nShape = SurfaceShape::FromStored(nShape);
        ri.m_dRadius = 1.0;
        ri.m_dAreaS = 12.57;
        ri.m_dTestRoom_Length = 8.5;
        ri.m_dTestRoom_Width = -999.0;
        ri.m_dTestRoom_Height = 0.0;
        return doc;
    }
};

// A radius of 2 gives 4 * pi * 4 = 50.27 for the sphere and half of it, 25.13, for the hemisphere.
// Shape 3 is a box, which this report has no formula for: both parts of its text line stay empty
// and the area becomes 0.
TEST_F(Report3745, AreaFromTheRadius)
{
    struct Case {
        int shape;
        const char* line;
        const char* area;
    };
    const Case cases[] = {
        {9, "Sphere, Anechoic room", "50.27"},
        {10, "Hemisphere, Hemi anechoic room", "25.13"},
        {3, ", ", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        CVantoraDoc& doc = project3745(c.shape);
        auto& g = open<CReportGrid_3745>(doc);
        EXPECT_EQ(Shown(g, 48, 16), c.line);
        EXPECT_EQ(Shown(g, 48, 18), c.shape == 3 ? "Distance: " : "Radius:");
        EXPECT_TRUE(ReadOnly(g, cSurf, 17));
        EXPECT_FALSE(ReadOnly(g, cSurf, 18));
        const int before = viewOf(g).m_nUpdates;
        typeAndLeave(g, cSurf, 18, QStringLiteral("2"));
        EXPECT_EQ(Shown(g, cSurf, 17), c.area);
        // Compared as text with two decimals, because the stored area is not expected to be
        // rounded to the table's values.
        EXPECT_EQ(QSpectrum::FloatToString(doc.m_ReportInfo.m_dAreaS, 2), c.area);
        EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRadius, 2.0);
        EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
    }
}

TEST_F(Report3745, TestRoomDimensionsAsTheyAre)
{
    CVantoraDoc& doc = project3745(9);
    auto& g = open<CReportGrid_3745>(doc);
    EXPECT_EQ(Shown(g, 36, 16), "8.5");
    EXPECT_EQ(Shown(g, 36, 17), QString());
    EXPECT_EQ(Shown(g, 36, 18), QString()) << "0 shows empty";
    EXPECT_EQ(Shown(g, 25, 18), "Height: ");
    EXPECT_FALSE(ReadOnly(g, 36, 17));
    // The second decimal has to survive: the cell shows 6.25, while the length shows as 8.5
    // without a padded zero.
    typeAndLeave(g, 36, 17, QStringLiteral("6.25"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTestRoom_Width, 6.25);
    EXPECT_EQ(Shown(g, 36, 17), "6.25");
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTestRoom_Length, 8.5);
}

// The area becomes the input and the radius goes blank and read-only. The typed 30.5 does not fit
// a sphere of radius 1, and the stored radius must still not be changed to match or be lost.
TEST_F(Report3745, DirectInputOfTheArea)
{
    CVantoraDoc& doc = project3745(9);
    doc.m_ReportInfo.m_bDirectInput = true;
    auto& g = open<CReportGrid_3745>(doc);
    EXPECT_EQ(Shown(g, cSurf, 18), QString());
    EXPECT_EQ(Shown(g, 48, 18), QString());
    EXPECT_TRUE(ReadOnly(g, cSurf, 18));
    EXPECT_EQ(Back(g, cSurf, 18), kWhite);
    EXPECT_FALSE(ReadOnly(g, cSurf, 17));
    EXPECT_EQ(Back(g, cSurf, 17), kGrey);
    typeAndLeave(g, cSurf, 17, QStringLiteral("30.5"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dAreaS, 30.5);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRadius, 1.0) << "the hidden radius is kept";
}

// The first warning goes to row 54 and a second to row 55, positions before K1. K1 alone moves up
// to row 54, and it does not appear while the background correction is off.
TEST_F(Report3745, WarningsBesideTheResult)
{
    struct Case {
        const char* name;
        bool positions, k1, bgn;
        QString row54, row55;
    };
    const Case cases[] = {
        {"nothing", false, false, true, {}, {}},
        {"positions", true, false, true, kPosWarning, {}},
        {"K1", false, true, true, kK1Warning, {}},
        {"both", true, true, true, kPosWarning, kK1Warning},
        {"K1 without correction", true, true, false, kPosWarning, {}},
    };
    CVantoraDoc& doc = project3745(9);
    // The report stays open over all cases, so each refresh also has to remove what the last case
    // showed.
    auto& g = open<CReportGrid_3745>(doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bgnCorrection(c.bgn);
        doc.m_Calc.m_nPosStatus = c.positions ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        doc.m_Calc.m_nK1Status = c.k1 ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        g.Refresh();
        EXPECT_EQ(Shown(g, 44, 54), c.row54);
        EXPECT_EQ(Shown(g, 44, 55), c.row55);
    }
}

} // namespace

}  // namespace report3745_test
