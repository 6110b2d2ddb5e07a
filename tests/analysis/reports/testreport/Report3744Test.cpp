// The ISO 3744 / ISO 3746 test report: room volume, reference box with d0, measurement
// surface whose area follows from its shape, direct input, free field and the warnings
// beside the result.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3744.h"
#include "tests/common/ToolTip.h"

using namespace vt::reporttest;

namespace {

// Grid columns of the values: cBox for the reference box, cSurf for the measurement surface. Their
// labels stand in columns 25 and 48, and both blocks count their rows from 15.
constexpr int cBox = 36, cSurf = 61;

class Report3744 : public ReportTest {
protected:
    // The stored d0 of 1.5 and area of 20 are not what the other values give. A unit box over one
    // plane at distance 1 has d0 = sqrt(0.25 + 0.25 + 1) = 1.22 and S = 4 * (1.5 * 1.5 + 1.5 * 2 +
    // 2 * 1.5) = 33. A test can therefore tell a recomputed value from one that was left alone.
    CVantoraDoc& surface(int nShape, int nStandard = 1)
    {
        CVantoraDoc& doc = titled(project(nStandard));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        ri.m_nShape = SurfaceShape::FromStored(nShape);
        ri.m_dRefBox_l1 = ri.m_dRefBox_l2 = ri.m_dRefBox_l3 = 1.0;
        ri.m_dDistance = 1.0;
        ri.m_dRadius = 1.0;
        ri.m_dHeight = 2.0;
        ri.m_dRefBox_d0 = 1.5;
        ri.m_dAreaS = 20.0;
        ri.m_dVolume = 150.0;
        ri.m_dTemperature = 22.0;
        ri.m_dHumidity = 50.0;
        return doc;
    }
};

// Each case edits one dimension and expects the area in the cell, in the project and from the
// model's own calculation. For the box over one plane with l1 = 2 the half sides are a = 2 and b =
// 1.5 and the height is c = 2, so S = 4 * (3 + 4 + 3) = 40. Over two planes a becomes 2 + 1 = 3
// and S = 2 * (4.5 + 6 + 3) = 27.
TEST_F(Report3744, SurfaceAreaFollowsTheEditedDimensions)
{
    struct Case {
        const char* name;
        int shape;
        int col;
        long row;
        const char* typed;
        // d0 is recomputed when a side of the box is edited. The rows that edit the distance,
        // radius or height expect the 1.5 set by surface(), although a unit box would give 1.22.
        double d0, area;
    };
    // Two planes mirror the box along l1 in d0 and in S alike.
    const Case cases[] = {
        {"box over one plane", 3, cBox, 17, "2", 1.5, 40.0},
        {"box over two planes", 4, cBox, 17, "2", std::sqrt(4.0 + 0.25 + 1.0), 27.0},
        {"box over three planes", 5, cBox, 17, "2", std::sqrt(4.0 + 1.0 + 1.0), 16.0},
        {"box distance", 3, cSurf, 18, "2", 1.5, 4 * (2.5 * 2.5 + 2.5 * 3 + 3 * 2.5)},
        {"hemisphere", 0, cSurf, 18, "2", 1.5, 6.2831853 * 4},
        {"quarter hemisphere", 2, cSurf, 18, "2", 1.5, 3.14159265 * 4 * 0.5},
        {"cylinder radius", 6, cSurf, 18, "1", 1.5, 3.14159265 + 6.2831853 * 2},
        {"half cylinder height", 7, cSurf, 19, "3", 1.5, 3.14159265 * 0.5 + 3.14159265 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, so that no area or d0 carries over from the case before.
        CVantoraDoc& doc = surface(c.shape);
        auto& g = open<CReportGrid_3744>(doc);
        // Read after opening, so that updates caused by setting up the report do not count. The
        // cylinder case types the radius that is already stored and still expects one update.
        const int before = viewOf(g).m_nUpdates;
        typeAndLeave(g, c.col, c.row, QString::fromLatin1(c.typed));
        EXPECT_NEAR(doc.m_ReportInfo.m_dRefBox_d0, c.d0, 1e-9);
        EXPECT_NEAR(doc.m_ReportInfo.m_dAreaS, c.area, 1e-6);
        EXPECT_EQ(viewOf(g).m_nUpdates, before + 1) << "recalculated with the new surface";
        EXPECT_EQ(Shown(g, cSurf, 17), QSpectrum::FloatToString(c.area, 2));
        // The model computes the same surface from the stored dimensions.
        CReportInfo model = doc.m_ReportInfo;
        // Works on a copy, so the area the report stored stays in the project for comparison.
        model.CalcSurfaceArea();
        EXPECT_NEAR(model.m_dAreaS, c.area, 1e-6);
        // After a surface edit the project still holds the d0 of 1.5 from surface(), which the
        // model's calculation need not reproduce; the two must agree once a side was edited.
        if (c.col == cBox) {
            EXPECT_NEAR(model.m_dRefBox_d0, doc.m_ReportInfo.m_dRefBox_d0, 1e-9);
        }
    }
}

// The formulas called directly, with the number of reflecting planes as last argument. The box
// area takes the distance before the three sides. A radius of 2 gives 2 * pi * 4 = 25.13 over one
// plane and a quarter of that, 6.28, over three.
TEST_F(Report3744, SurfaceFormulas)
{
    CVantoraDoc& doc = surface(3);
    auto& g = open<CReportGrid_3744>(doc);
    EXPECT_DOUBLE_EQ(g.CalcRefBoxD0(2, 1, 1, 1), 1.5);
    EXPECT_DOUBLE_EQ(g.CalcBoxArea(1, 2, 1, 1, 1), 40.0);
    EXPECT_NEAR(g.CalcHemisphereArea(2, 1), 25.13, 0.005);
    EXPECT_NEAR(g.CalcHemisphereArea(2, 3), 6.28, 0.005);
    EXPECT_NEAR(g.CalcCylinderArea(1, 2, 1), 15.71, 0.005);
    // The negative radius has to be set to 0 before it is squared, since (-2) * (-2) would give
    // 25.13 again.
    EXPECT_DOUBLE_EQ(g.CalcHemisphereArea(-2, 1), 0.0) << "negative inputs count as 0";
    // Plane counts outside 1 to 3 give -1, which cannot be mistaken for an area; 4 is tried here
    // and 0 for the cylinder below.
    EXPECT_DOUBLE_EQ(g.CalcBoxArea(1, 2, 1, 1, 4), -1.0);
    EXPECT_DOUBLE_EQ(g.CalcCylinderArea(1, 2, 0), -1.0);
}

// The stored shape decides the text line, the label of row 18 (distance for a box, radius for
// round shapes) and whether row 19 holds a height.
TEST_F(Report3744, ShapeLineAndRows)
{
    struct Case {
        int shape;
        const char* line;
        const char* radiusLabel;
        const char* heightLabel;
        int planes;
    };
    const Case cases[] = {
        {0, "Hemisphere, 1 reflecting plane", "Radius:", "", 1},
        {2, "Hemisphere 1/4, 3 reflecting planes", "Radius:", "", 3},
        {4, "Parallelpiped, 2 reflecting planes", "Distance: ", "", 2},
        {7, "Cylinder 1/2, 2 reflecting planes", "Radius:", "Height: ", 2},
        {8, "Cylinder 1/4, 3 reflecting planes", "Radius:", "Height: ", 3},
        {-1, "Parallelpiped, 1 reflecting plane", "Radius:", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        CVantoraDoc& doc = surface(c.shape);
        auto& g = open<CReportGrid_3744>(doc);
        EXPECT_EQ(Shown(g, 48, 16), c.line);
        EXPECT_EQ(Shown(g, 48, 18), c.radiusLabel);
        EXPECT_EQ(Shown(g, 48, 19), c.heightLabel);
        EXPECT_EQ(g.m_nPlanes, c.planes);
        // Holds for the shapes of this table, where 6 to 8 are the cylinders. Codes 9 and 10 are
        // the sphere and hemisphere of ISO 3745, so the test cannot be reused for them as it
        // stands.
        const bool bCylinder = c.shape >= 6;
        EXPECT_EQ(Shown(g, cSurf, 19), bCylinder ? "2.00" : "");
        EXPECT_EQ(ReadOnly(g, cSurf, 19), !bCylinder);
        EXPECT_EQ(Back(g, cSurf, 19), bCylinder ? kGrey : kWhite);
        // Radius and distance are both 1.0 in surface(), so this value is the same for every
        // shape; the label above tells which one is meant.
        EXPECT_EQ(Shown(g, cSurf, 18), "1.00");
        EXPECT_FALSE(ReadOnly(g, cSurf, 18));
        EXPECT_TRUE(ReadOnly(g, cSurf, 17)) << "S is computed";
        EXPECT_TRUE(ReadOnly(g, cBox, 16)) << "d0 is computed";
        EXPECT_EQ(Shown(g, 48, 17), "Surface area:");
        EXPECT_EQ(Shown(g, 65, 17), "m²");
        EXPECT_EQ(Shown(g, 25, 15), "Reference Box: ");
        EXPECT_EQ(Shown(g, 25, 16), "d0: ");
        EXPECT_EQ(Shown(g, 25, 19), "L3 (Height): ");
    }

    // A shape changed elsewhere shows at the next refresh, with its planes.
    CVantoraDoc& doc = surface(0);
    // Opened with a hemisphere, so the height row starts empty and locked and the plane count
    // starts at 1. The change of shape has to turn all of that round without the report being
    // opened again.
    auto& g = open<CReportGrid_3744>(doc);
    doc.m_ReportInfo.m_nShape = SurfaceShape::Cylinder2;
    doc.Recalc(0);
    EXPECT_EQ(Shown(g, 48, 19), "Height: ");
    EXPECT_EQ(g.m_nPlanes, 2);
    EXPECT_FALSE(ReadOnly(g, cSurf, 19));
}

// Direct input swaps the roles of the cells: d0 and S, otherwise computed, become input fields,
// while the sides and the distance go blank and read-only.
TEST_F(Report3744, DirectInputKeepsTheBoxOfTheProject)
{
    CVantoraDoc& doc = surface(3);
    doc.m_ReportInfo.m_bDirectInput = true;
    // Differs from the other two sides, so that a box overwritten from the blank cells or reset to
    // equal sides would show at the end.
    doc.m_ReportInfo.m_dRefBox_l1 = 2.5;
    auto& g = open<CReportGrid_3744>(doc);
    for (long row = 17; row <= 19; ++row) {
        EXPECT_EQ(Shown(g, cBox, row), QString()) << "row " << row;
        EXPECT_EQ(Shown(g, 25, row), QString()) << "row " << row;
        EXPECT_TRUE(ReadOnly(g, cBox, row));
        EXPECT_EQ(Back(g, cBox, row), kWhite);
    }
    EXPECT_EQ(Shown(g, cSurf, 18), QString());
    EXPECT_TRUE(ReadOnly(g, cSurf, 18));
    EXPECT_FALSE(ReadOnly(g, cBox, 16));
    EXPECT_EQ(Back(g, cBox, 16), kGrey);
    EXPECT_FALSE(ReadOnly(g, cSurf, 17));

    // d0 typed: stored, S not recomputed, the project recalculated.
    const int before = viewOf(g).m_nUpdates;
    // With the box sides out of play nothing derives from d0, so the area must stay at the 20 from
    // surface().
    typeAndLeave(g, cBox, 16, QStringLiteral("3.2"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_d0, 3.2);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dAreaS, 20.0);
    EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
    typeAndLeave(g, cSurf, 17, QStringLiteral("35.5"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dAreaS, 35.5);

    // The box, distance and radius that the form does not show stay as they were.
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_l1, 2.5);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dRefBox_l2, 1.0);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dDistance, 1.0);
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dHeight, 2.0);
}

TEST_F(Report3744, FreeFieldHasNoRoomVolume)
{
    CVantoraDoc& doc = surface(0);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::FreeField;
    auto& g = open<CReportGrid_3744>(doc);
    EXPECT_EQ(Shown(g, 0, 15), QString());
    EXPECT_EQ(Shown(g, 13, 15), QString());
    EXPECT_EQ(Shown(g, 17, 15), QString());
    EXPECT_TRUE(ReadOnly(g, 13, 15));
    EXPECT_EQ(Back(g, 13, 15), kWhite);
    // An edit elsewhere in the form makes the report store its values while the volume cell is
    // blank. The blank must not be read as an emptied field, which would store -999 over the 150.
    typeAndLeave(g, 8, 4, QStringLiteral("Client B"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 150.0) << "the hidden volume is kept";

    // Back in a room the volume shows and can be edited.
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    // The recalculation refreshes the open report, which has to bring back label, value, unit and
    // the editable state together.
    doc.Recalc(0);
    EXPECT_EQ(Shown(g, 0, 15), "Room volume:");
    EXPECT_EQ(Shown(g, 13, 15), "150.0");
    EXPECT_EQ(Shown(g, 17, 15), "m³");
    EXPECT_FALSE(ReadOnly(g, 13, 15));
    typeAndLeave(g, 13, 15, QStringLiteral("180"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dVolume, 180.0);
}

TEST_F(Report3744, ClimateValues)
{
    CVantoraDoc& doc = surface(0);
    auto& g = open<CReportGrid_3744>(doc);
    EXPECT_EQ(Shown(g, 0, 16), "Temperature: ");
    EXPECT_EQ(Shown(g, 17, 16), "°C");
    EXPECT_EQ(Shown(g, 0, 17), "Relative humidity: ");
    // No mask drops a typed sign or separator: the field's range judges the text.
    EXPECT_EQ(Cell(g, 13, 16).GetMask(), QString());
    EXPECT_EQ(Cell(g, 13, 15).GetMask(), QString());
    {
        // The comma locale lasts until the end of this block; the checks after it expect the
        // decimal point again. The refresh is needed because the cells were filled before the
        // locale changed.
        vt::test::LocaleGuard guard(vt::test::commaLocale());
        g.Refresh();
        EXPECT_EQ(Shown(g, 13, 16), "22,0");
        const int before = viewOf(g).m_nUpdates;
        typeAndLeave(g, 13, 16, QStringLiteral("23,4"));
        EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTemperature, 23.4);
        EXPECT_EQ(viewOf(g).m_nUpdates, before + 1);
        EXPECT_EQ(Shown(g, 13, 16), "23,4");
    }
    // 0 °C is a temperature; an emptied field and a humidity of 0 hold no value.
    typeAndLeave(g, 13, 16, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTemperature, 0.0);
    EXPECT_EQ(Shown(g, 13, 16), "0.0");
    // -999 stands for no value in the project and shows as an empty cell. Temperature reaches it
    // by emptying the field, humidity also by typing 0.
    typeAndLeave(g, 13, 16, QString());
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dTemperature, -999.0);
    EXPECT_EQ(Shown(g, 13, 16), QString());
    typeAndLeave(g, 13, 17, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dHumidity, -999.0);
    EXPECT_EQ(Shown(g, 13, 17), QString());
}

// Row 54 is filled first, then row 55, in the order K2, positions, K1. When all three apply, K1
// moves up to row 53. A failed A-weighted test counts as the positions warning, and K1 is left out
// while the background correction is off.
TEST_F(Report3744, WarningsBesideTheResult)
{
    struct Case {
        const char* name;
        bool k2, positions, di, k1, bgn;
        QString row53, row54, row55;
    };
    const Case cases[] = {
        {"nothing failed", false, false, false, false, true, {}, {}, {}},
        {"K2", true, false, false, false, true, {}, kK2Warning, {}},
        {"positions", false, true, false, false, true, {}, kPosWarning, {}},
        {"A-weighted positions test", false, false, true, false, true, {}, kPosWarning, {}},
        {"K2 and positions", true, true, false, false, true, {}, kK2Warning, kPosWarning},
        {"K1", false, false, false, true, true, {}, kK1Warning, {}},
        {"K1 and K2", true, false, false, true, true, {}, kK2Warning, kK1Warning},
        {"K1 and positions", false, true, false, true, true, {}, kPosWarning, kK1Warning},
        {"everything", true, false, true, true, true, kK1Warning, kK2Warning, kPosWarning},
        {"K1 without correction", false, false, false, true, false, {}, {}, {}},
    };
    CVantoraDoc& doc = surface(0);
    // One report serves all cases, so a refresh must also clear warnings of the case before. That
    // is why each case sets all four statuses and the correction.
    auto& g = open<CReportGrid_3744>(doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bgnCorrection(c.bgn);
        CCalc& calc = doc.m_Calc;
        calc.m_nK2Status = c.k2 ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        calc.m_nPosStatus = c.positions ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        calc.m_nDIStatus = c.di ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        // Here the good state is STATUS_MET, not STATUS_NONE as for the others; neither may raise
        // a warning.
        calc.m_nK1Status = c.k1 ? CCalc::STATUS_FAILED : CCalc::STATUS_MET;
        g.Refresh();
        EXPECT_EQ(Shown(g, 44, 53), c.row53);
        EXPECT_EQ(Shown(g, 44, 54), c.row54);
        EXPECT_EQ(Shown(g, 44, 55), c.row55);
        // The cells stay markup cells even when they hold no warning.
        for (long row = 53; row <= 55; ++row)
            EXPECT_TRUE(IsMarkup(g, 44, row));
    }
}

} // namespace

// The values of a large room and surface keep every digit on screen: drawn smaller where
// the cell is narrow, or as "###" with the whole number in the cell's tip.
TEST_F(Report3744, LargeValuesShowEveryDigit)
{
    CVantoraDoc& doc = surface(0);
    doc.m_ReportInfo.m_dVolume = 999999.0;
    doc.m_ReportInfo.m_dRadius = 100000.0;
    doc.m_ReportInfo.m_dAreaS = 1608.5;
    auto& g = open<CReportGrid_3744>(doc);
    QWidget* frame = g.parentWidget();
    // The cells have to be laid out and painted before the picture is taken, hence the shown frame
    // and the processed events.
    frame->show();
    QCoreApplication::processEvents();
    const QImage screen = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const struct {
        const char* name;
        int col;
        long row;
    } cells[] = {{"room volume", 13, 15}, {"surface area", cSurf, 17}, {"radius", cSurf, 18}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        // The expected text is read from the cell, so the check does not depend on how the number
        // is formatted.
        const QString text = Shown(g, c.col, c.row);
        ASSERT_FALSE(text.isEmpty());
        QRect rect;
        ASSERT_EQ(g.GetCellRect(c.col, c.row, &rect), UG_SUCCESS);
        // The ink left of the text's margin would be digits cut by the cell's edge.
        int leftmost = rect.width();
        // Looks for the leftmost dark pixel, with a grey value below 140, leaving out the first
        // pixel column of the cell. Text too wide for its cell would run up to the edge; at least
        // 3 pixels must stay free.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left() + 1; x <= rect.right(); ++x)
                if (qGray(screen.pixel(x, y)) < 140)
                    leftmost = std::min(leftmost, x - rect.left());
        EXPECT_GE(leftmost, 3) << text.toStdString();
        // An empty tip means the number itself is drawn. Where "###" replaces it, the tip must
        // give the whole text.
        const QString tip = vt::test::ToolTipAt(g.viewport(), rect.center());
        EXPECT_TRUE(tip.isEmpty() || tip == text) << tip.toStdString();
    }
}
