// What each standard has: the table against the sets of codes the program's rules name,
// and the shape families against the reflecting planes.
#include <gtest/gtest.h>

#include <set>

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/ValueLimits.h"

namespace project_codes_test {

using namespace StandardCode;

TEST(ProjectCodesTest, EachRuleHoldsForItsCodesOnly)
{
    const struct {
        const char* rule;
        bool (*holds)(int);
        std::set<int> codes;
        bool bOther; // for a code that is no standard
    } cases[] = {
        {"enveloping surface", IsSurfaceMethod, {0, 1, 2, 3, 5}, true},
        {"reference source always", HasReferenceSource, {6, 7, 8, 9}, false},
        {"comparison", IsComparisonStandard, {4, 6, 7, 8, 9}, false},
        {"K1 per position", ListsK1PerPosition, {4, 5, 7, 8, 9}, false},
        {"barometric pressure", HasBaroPressure, {4, 5, 6, 7, 8, 9}, false},
        {"results sheet by method", ResultsByMethod, {0, 1, 2, 3, 20}, true},
        {"cylinders", AllowsCylinders, {1, 4, 6, 7, 8, 9, 20}, true},
        {"test room for the box", HasTestRoomForBox, {5}, false},
        {"criterion for the room", HasCriterionForRoom, {8, 9}, false},
        {"room surface", HasRoomSurface, {4}, false},
        {"ISO 3744", IsIso3744, {0, 1}, false},
        {"ISO 3746", IsIso3746, {2, 3}, false},
        {"ISO 3743-1", IsIso3743_1, {6, 7}, false},
        {"ISO 3747", IsIso3747, {8, 9}, false},
    };
    for (const auto& c : cases)
        for (int n = -1; n <= 21; ++n) {
            const bool expected = ValueLimits::IsStandard(n) ? c.codes.count(n) == 1 : c.bOther;
            EXPECT_EQ(c.holds(n), expected) << c.rule << " code " << n;
        }
}

TEST(ProjectCodesTest, TheTableHasARowForEveryStandardAndNoOther)
{
    std::set<int> rows;
    for (const Traits& t : kTraits) {
        EXPECT_TRUE(ValueLimits::IsStandard(t.nCode)) << t.nCode;
        EXPECT_TRUE(rows.insert(t.nCode).second) << "two rows for " << t.nCode;
    }
    for (int n = -1; n <= 21; ++n)
        EXPECT_EQ(rows.count(n) == 1, ValueLimits::IsStandard(n)) << n;
    EXPECT_EQ(EnvCorrChoiceOf(Iso3741_2010), EnvCorrChoice::ComparisonOrDirect);
    EXPECT_EQ(EnvCorrChoiceOf(Iso3744_1994), EnvCorrChoice::ThreeMethods);
    EXPECT_EQ(EnvCorrChoiceOf(Iso3745), EnvCorrChoice::None);
    EXPECT_EQ(EnvCorrChoiceOf(Multiplot), EnvCorrChoice::None);
}

TEST(ProjectCodesTest, ShapeFamiliesAndTheirPlanes)
{
    using namespace SurfaceShape;
    for (int n = -1; n <= 11; ++n) {
        const int families = int(IsHemisphere(n)) + int(IsBox(n)) + int(IsCylinder(n)) + int(IsFreeField(n));
        EXPECT_EQ(families, n >= 0 && n <= 10 ? 1 : 0) << n;
        EXPECT_EQ(PlanesOf(n), n >= 0 && n <= 8 ? n % 3 + 1 : 0) << n;
    }
    EXPECT_EQ(PlanesOf(Box3), 3);
    EXPECT_EQ(PlanesOf(Cylinder2), 2);
    EXPECT_EQ(PlanesOf(Sphere), 0);
}

} // namespace project_codes_test
