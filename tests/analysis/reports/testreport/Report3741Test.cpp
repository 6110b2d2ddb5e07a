// The ISO 3741 test report: climate with barometric pressure, the test room whose
// volume and surface follow from its dimensions, the defaults of new projects, and the
// marks of the comparison method's K1.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3741.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report3741_test {

using namespace vt::reporttest;

namespace {

constexpr int cRoom = 36;

class Report3741 : public ReportTest {
protected:
    CVantoraDoc& room(double l, double w, double h)
    {
        CVantoraDoc& doc = titled(newProject(4));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dTestRoom_Length = l;
        ri.m_dTestRoom_Width = w;
        ri.m_dTestRoom_Height = h;
        ri.m_dBaroPressure = 101.3;
        ri.m_dTemperature = 21.0;
        ri.m_dHumidity = 45.0;
        return doc;
    }
};

TEST_F(Report3741, TestRoomBlock)
{
    CVantoraDoc& doc = room(7, 5, 4);
    doc.m_ReportInfo.m_dVolume = 140.0;
    doc.m_ReportInfo.m_dRoomArea = 166.0;
    auto& g = open<CReportGrid_3741>(doc);
    struct Line {
        long row;
        const char* label;
        const char* value;
        const char* unit;
    };
    const Line lines[] = {
        {15, "Dimensions of the test room: ", "", ""}, {16, "Length: ", "7.0", "m"},
        {17, "Width: ", "5.0", "m"},                   {18, "Height: ", "4.0", "m"},
        {19, "Volume: ", "140.0", "m³"},               {20, "Surface area:", "166.0", "m²"},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(Shown(g, 25, l.row), l.label) << "row " << l.row;
        EXPECT_EQ(Shown(g, cRoom, l.row), l.value) << "row " << l.row;
        EXPECT_EQ(Shown(g, 40, l.row), l.unit) << "row " << l.row;
        if (l.row > 15) {
            EXPECT_EQ(JoinOf(g, 30, l.row), QStringLiteral("25,%1-35,%1").arg(l.row));
            EXPECT_EQ(JoinOf(g, 37, l.row), QStringLiteral("36,%1-39,%1").arg(l.row));
            EXPECT_FALSE(ReadOnly(g, cRoom, l.row));
            EXPECT_EQ(Back(g, cRoom, l.row), kGrey);
        }
    }
    EXPECT_EQ(Shown(g, 0, 15), "Barometric Pressure: ");
    EXPECT_EQ(Shown(g, 13, 15), "101.3");
    EXPECT_EQ(Shown(g, 17, 15), "kPa");
    EXPECT_EQ(Shown(g, 13, 16), "21.0");
    EXPECT_EQ(Shown(g, 13, 17), "45.0");
    EXPECT_EQ(JoinOf(g, 30, 15), "25,15-42,15");
    EXPECT_EQ(JoinOf(g, 50, 15), "48,15-67,15");
}

TEST_F(Report3741, DimensionsDecideVolumeAndSurface)
{
    // A volume typed by hand stays while the dimensions are missing.
    CVantoraDoc& doc = room(-999, -999, -999);
    auto& g = open<CReportGrid_3741>(doc);
    EXPECT_EQ(Shown(g, cRoom, 16), QString());
    typeAndLeave(g, cRoom, 19, QStringLiteral("123.4"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 123.4);
    EXPECT_EQ(Shown(g, cRoom, 19), "123.4");

    // With all three the volume and surface are computed, stored and calculated with.
    typeAndLeave(g, cRoom, 16, QStringLiteral("7"));
    typeAndLeave(g, cRoom, 17, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 123.4);
    const int before = viewOf(g).m_nUpdates;
    typeAndLeave(g, cRoom, 18, QStringLiteral("4"));
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 140.0);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRoomArea, 166.0);
    EXPECT_EQ(Shown(g, cRoom, 19), "140.0");
    EXPECT_EQ(Shown(g, cRoom, 20), "166.0");
    typeAndLeave(g, cRoom, 19, QStringLiteral("99"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 140.0) << "the dimensions win";

    // The room is the default of the next new project.
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dTestRoom_Length, 7.0);
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dTestRoom_Width, 5.0);
    EXPECT_DOUBLE_EQ(m_app.m_defaults.m_dTestRoom_Height, 4.0);
}

TEST_F(Report3741, OpeningTheReportCalculatesWithTheVolumeItShows)
{
    // A project whose volume disagrees with its dimensions: the report shows the
    // volume of the dimensions and the project is calculated with it.
    CVantoraDoc& doc = room(7, 5, 4);
    doc.m_ReportInfo.m_dVolume = 100.0;
    doc.m_ReportInfo.m_dRoomArea = 120.0;
    auto& g = open<CReportGrid_3741>(doc);
    EXPECT_EQ(Shown(g, cRoom, 19), "140.0");
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 140.0);
    const int before = viewOf(g).m_nUpdates;
    QCoreApplication::processEvents();
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1) << "recalculated once the report is set up";
    QCoreApplication::processEvents();
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1) << "and only once";
}

TEST_F(Report3741, ClimateFieldsAndTheirValues)
{
    CVantoraDoc& doc = room(7, 5, 4);
    auto& g = open<CReportGrid_3741>(doc);
    for (long row = 15; row <= 17; ++row) {
        EXPECT_FALSE(ReadOnly(g, 13, row));
        EXPECT_FALSE(g.IsEditableField(13, row)) << "no paste into a value";
    }
    typeAndLeave(g, 13, 15, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dBaroPressure, -999.0);
    typeAndLeave(g, 13, 15, QStringLiteral("98.7"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dBaroPressure, 98.7);
    // 0 °C lies in the range ISO 3741 calculates with: it is kept.
    typeAndLeave(g, 13, 16, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTemperature, 0.0);
    EXPECT_EQ(Shown(g, 13, 16), "0.0");
}

TEST_F(Report3741, MarkOneForTheReferenceSourceToo)
{
    CVantoraDoc& doc = room(7, 5, 4);
    auto& g = open<CReportGrid_3741>(doc);
    bgnCorrection(true);
    CCalc& c = doc.m_Calc;
    for (int b = 20; b <= 40; ++b)
        c.m_LW.InsertSpecLine(b, 80.0, 1, 0);
    c.m_dLWA = 92.0;
    c.m_K1Rss.SetMeasStatus(22, CCalc::STATUS_FAILED);
    c.m_K1.SetMeasStatus(25, CCalc::STATUS_FAILED);
    g.Refresh();
    EXPECT_EQ(Shown(g, 14, 22 + 2), "1<:S,1>");
    EXPECT_EQ(Shown(g, 14, 22 + 5), "1<:S,1>");
    EXPECT_EQ(Shown(g, 14, 22 + 3), QString());
    EXPECT_EQ(Shown(g, 2, 44), kFootnote1);
    bgnCorrection(false);
    g.Refresh();
    EXPECT_EQ(Shown(g, 14, 22 + 2), QString());
    EXPECT_EQ(Shown(g, 2, 44), QString());
}

} // namespace

}  // namespace report3741_test
