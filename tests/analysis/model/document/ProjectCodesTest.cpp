// The standards' table has one row for each standard code; the shape families and their
// reflecting planes. What each standard's row does is tested where the wizard, the
// export and the views read it.
#include <gtest/gtest.h>

#include <set>

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/ValueLimits.h"

namespace project_codes_test {

using namespace StandardCode;

TEST(ProjectCodesTest, TheTableHasARowForEveryStandardAndNoOther)
{
    std::set<int> rows;
    for (const Traits& t : kTraits) {
        EXPECT_TRUE(ValueLimits::IsStandard(t.nCode)) << StoredOf(t.nCode);
        EXPECT_TRUE(rows.insert(StoredOf(t.nCode)).second) << "two rows for " << StoredOf(t.nCode);
    }
    for (int n = -1; n <= 21; ++n)
        EXPECT_EQ(rows.count(n) == 1, ValueLimits::IsStandard(StandardCode::FromStored(n))) << n;
}

TEST(ProjectCodesTest, ShapeFamiliesAndTheirPlanes)
{
    using namespace SurfaceShape;
    for (int n = -1; n <= 11; ++n) {
        const SurfaceShape::Code shape = SurfaceShape::FromStored(n);
        EXPECT_EQ(StoredOf(shape), n);
        const int families =
            int(IsHemisphere(shape)) + int(IsBox(shape)) + int(IsCylinder(shape)) + int(IsFreeField(shape));
        EXPECT_EQ(families, n >= 0 && n <= 10 ? 1 : 0) << n;
        EXPECT_EQ(PlanesOf(shape), n >= 0 && n <= 8 ? n % 3 + 1 : 0) << n;
    }
    EXPECT_EQ(PlanesOf(Box3), 3);
    EXPECT_EQ(PlanesOf(Cylinder2), 2);
    EXPECT_EQ(PlanesOf(Sphere), 0);

    // What a shape over no counted plane answers for each caller's choice.
    const struct {
        SurfaceShape::Code shape;
        int zero, freeFieldMinusOne, one;
    } none[] = {{Sphere, 0, -1, 1}, {FreeHemisphere, 0, -1, 1}, {SurfaceShape::None, 0, 0, 1}, {SurfaceShape::FromStored(11), 0, 0, 1}, {Box2, 2, 2, 2}};
    for (const auto& c : none) {
        EXPECT_EQ(PlanesOf(c.shape, NoPlanes::Zero), c.zero) << StoredOf(c.shape);
        EXPECT_EQ(PlanesOf(c.shape, NoPlanes::FreeFieldMinusOne), c.freeFieldMinusOne) << StoredOf(c.shape);
        EXPECT_EQ(PlanesOf(c.shape, NoPlanes::One), c.one) << StoredOf(c.shape);
    }
}

} // namespace project_codes_test
