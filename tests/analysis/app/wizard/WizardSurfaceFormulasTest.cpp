// The surface formulas against hand calculations: d0 of the reference box and the areas
// of the box, hemisphere and cylinder surfaces over one, two and three reflecting planes.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/app/wizard/SurfaceFormulas.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace wizard_surface_formulas_test {

namespace {

constexpr double kPi = 3.14159265;

struct AreaCase {
    const char* name;
    double got;
    double expected;
};

TEST(WizardSurfaceFormulasTest, AreasAndD0AgainstHandCalculations)
{
    const AreaCase cases[] = {
        // Box 1.0 x 2.0 x 3.0 m over one plane at d = 1.0 m: a = 1.5, b = 2.0, c = 4.0.
        {"box 1 plane d0", CalcRefBoxD0(1.0, 2.0, 3.0, 1), std::sqrt(0.25 + 1.0 + 9.0)},
        {"box 1 plane S", CalcBoxArea(1.0, 1.0, 2.0, 3.0, 1), 4 * (1.5 * 2.0 + 2.0 * 4.0 + 4.0 * 1.5)},
        // Box 2.0 x 1.0 x 1.0 m against a wall: l1 leaves the wall, p = 3.0, q = 1.5, c = 2.0.
        {"box 2 planes d0", CalcRefBoxD0(2.0, 1.0, 1.0, 2), std::sqrt(4.0 + 0.25 + 1.0)},
        {"box 2 planes S", CalcBoxArea(1.0, 2.0, 1.0, 1.0, 2), 2 * (3.0 * 1.5 + 1.5 * 2.0 + 2.0 * 3.0)},
        // Box 2.0 x 1.0 x 1.0 m in a corner at d = 0.5 m: p = 2.5, q = 1.5, c = 1.5.
        {"box 3 planes d0", CalcRefBoxD0(2.0, 1.0, 1.0, 3), std::sqrt(4.0 + 1.0 + 1.0)},
        {"box 3 planes S", CalcBoxArea(0.5, 2.0, 1.0, 1.0, 3), 2.5 * 1.5 + 2.5 * 1.5 + 1.5 * 1.5},
        {"hemisphere 1 plane", CalcHemisphereArea(2.0, 1), 2 * kPi * 4.0},
        {"hemisphere 2 planes", CalcHemisphereArea(2.0, 2), kPi * 4.0},
        {"hemisphere 3 planes", CalcHemisphereArea(2.0, 3), kPi * 4.0 / 2},
        {"cylinder 1 plane", CalcCylinderArea(2.0, 1.75, 1), kPi * 4.0 + 2 * kPi * 2.0 * 1.75},
        {"cylinder 2 planes", CalcCylinderArea(2.0, 1.75, 2), kPi * 4.0 / 2 + kPi * 2.0 * 1.75},
        {"cylinder 3 planes", CalcCylinderArea(2.0, 1.75, 3), kPi * 4.0 / 4 + kPi * 2.0 * 1.75 / 2},
        {"sphere", CalcSphereArea(1.5), 4 * kPi * 2.25},
        {"free-field hemisphere", CalcFreeHemisphereArea(1.5), 2 * kPi * 2.25},
        // A negative length counts as 0.
        {"negative distance", CalcBoxArea(-1.0, 1.0, 1.0, 1.0, 1), 4 * (0.25 + 0.5 + 0.5)},
        {"negative radius", CalcHemisphereArea(-3.0, 1), 0.0},
        {"negative sphere radius", CalcSphereArea(-3.0), 0.0},
    };
    for (const AreaCase& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-6) << c.name;
}

TEST(WizardSurfaceFormulasTest, AnotherNumberOfPlanesGivesMinusOne)
{
    for (int planes : {-1, 0, 4}) {
        SCOPED_TRACE(planes);
        EXPECT_EQ(CalcRefBoxD0(1, 1, 1, planes), -1.0);
        EXPECT_EQ(CalcBoxArea(1, 1, 1, 1, planes), -1.0);
        EXPECT_EQ(CalcHemisphereArea(1, planes), -1.0);
        EXPECT_EQ(CalcCylinderArea(1, 1, planes), -1.0);
    }
}

// Each shape code takes the formula of its family, over its own planes, and only in the
// family asked for.
TEST(WizardSurfaceFormulasTest, EachShapeTakesTheFormulaOfItsFamily)
{
    const CSurfaceGeometry g{{1.0, 2.0, 3.0}, 0.0, 2.0, 1.75, 1.0, 0.0};
    const struct {
        int shape;
        double overPlanes; // -1: no value
        double freeField;
    } cases[] = {
        {0, CalcHemisphereArea(2.0, 1), -1},  {2, CalcHemisphereArea(2.0, 3), -1},
        {3, CalcBoxArea(1.0, 1.0, 2.0, 3.0, 1), -1}, {4, CalcBoxArea(1.0, 1.0, 2.0, 3.0, 2), -1},
        {5, CalcBoxArea(1.0, 1.0, 2.0, 3.0, 3), -1}, {6, CalcCylinderArea(2.0, 1.75, 1), -1},
        {7, CalcCylinderArea(2.0, 1.75, 2), -1}, {8, CalcCylinderArea(2.0, 1.75, 3), -1},
        {9, -1, 4 * kPi * 4.0}, {10, -1, 2 * kPi * 4.0}, {-1, -1, -1}, {11, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const auto over = CalcShapeArea(SurfaceShape::FromStored(c.shape), g, SurfaceFamily::OverPlanes);
        const auto free = CalcShapeArea(SurfaceShape::FromStored(c.shape), g, SurfaceFamily::FreeField);
        EXPECT_EQ(over.value_or(-1), c.overPlanes);
        EXPECT_NEAR(free.value_or(-1), c.freeField, 1e-6);
    }
}

} // namespace

}  // namespace wizard_surface_formulas_test
