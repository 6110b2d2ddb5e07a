// The surface area S that each place computing it gives for every shape code, the codes
// outside the table included: the project, the wizard's geometry page (ISO 3744 and
// ISO 3745), the unattended job and the two test reports. "keeps" is the S it started with.
#include <gtest/gtest.h>

#include <iterator>

#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/app/wizard/CGeometryPageValues.h"
#include "analysis/reports/testreport/CReportGrid_3744.h"
#include "analysis/reports/testreport/CReportGrid_3745.h"
#include "tests/analysis/reports/ReportTest.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace shape_area_callers_test {

using namespace vt::reporttest;

namespace {

// Box 1.0 x 2.0 x 0.5 m at 1.0 m, radius 1.5 m, height 2.0 m; S before is 17 m2.
constexpr double kL1 = 1.0, kL2 = 2.0, kL3 = 0.5, kDistance = 1.0, kRadius = 1.5, kHeight = 2.0;
constexpr double kBefore = 17.0;

// The shape and the dimensions of a project's report information or of a job's values.
template <typename Values>
void setSurface(Values& v, int nShape)
{
    v.m_nShape = SurfaceShape::FromStored(nShape);
    v.m_bDirectInput = false;
    v.m_dRefBox_l1 = kL1;
    v.m_dRefBox_l2 = kL2;
    v.m_dRefBox_l3 = kL3;
    v.m_dDistance = kDistance;
    v.m_dRadius = kRadius;
    v.m_dHeight = kHeight;
}

void setSurface(CReportInfo& ri, int nShape)
{
    setSurface<CReportInfo>(ri, nShape);
    ri.m_dAreaS = kBefore;
}

CSurfaceGeometry typedGeometry() { return {{kL1, kL2, kL3}, 0.0, kRadius, kHeight, kDistance, kBefore}; }

class ShapeAreaCallers : public ReportTest {
protected:
    double project(int nShape)
    {
        CReportInfo ri;
        setSurface(ri, nShape);
        ri.CalcSurfaceArea();
        return ri.m_dAreaS;
    }
    // The geometry page as the wizard shows it after the surface page chose the shape;
    // its values are the ones typed, not proposed.
    static double wizard(int nShape, StandardCode::Code nStandard)
    {
        CGeometryPageValues page;
        page.m_bDirectInput = true;
        page.Activate(SurfaceShape::FromStored(nShape), nStandard, 20, BandScale::ThirdOctave);
        page.SetGeometry(typedGeometry());
        page.m_bDirectInput = false;
        page.UpdateArea();
        return page.m_dAreaS;
    }
    static double job(int nShape)
    {
        CAutoJobValues values;
        setSurface(values, nShape);
        CReportInfo info;
        values.ApplyReport(info);
        return info.m_dAreaS;
    }
    template <typename Grid>
    double report(int nShape, int nStandard)
    {
        CVantoraDoc& doc = titled(newProject(nStandard));
        setSurface(doc.m_ReportInfo, nShape);
        auto& g = open<Grid>(doc);
        g.CalcAreaS();
        return g.GetAreaS();
    }
};

TEST_F(ShapeAreaCallers, EveryCallerForEveryCode)
{
    constexpr double keeps = kBefore;
    // Over planes: the hemisphere 2 pi r^2, pi r^2, pi r^2 / 2; the box over the mirrored
    // half sides (a0, b0, l3) + d; the cylinder 2 pi r h + pi r^2 and its half and quarter.
    constexpr double hemi1 = 14.1371669, hemi2 = 7.06858346, hemi3 = 3.53429173;
    constexpr double box1 = 33.0, box2 = 20.0, box3 = 13.5;
    constexpr double cyl1 = 25.9181394, cyl2 = 12.9590697, cyl3 = 6.47953484;
    // Free field: the sphere 4 pi r^2 and the hemisphere over the floor 2 pi r^2.
    constexpr double sphere = 28.2743339, freeHemi = 14.1371669;
    struct Case {
        int shape;
        double project, wizard3744, wizard3745, job, report3744, report3745;
    };
    // The job counts a code outside the table as the box over one plane; ISO 3745's page
    // and report show 0 for a shape over planes.
    const Case cases[] = {
        {-1, keeps, keeps, 0, box1, keeps, 0},
        {0, hemi1, hemi1, 0, hemi1, hemi1, 0},
        {1, hemi2, hemi2, 0, hemi2, hemi2, 0},
        {2, hemi3, hemi3, 0, hemi3, hemi3, 0},
        {3, box1, box1, 0, box1, box1, 0},
        {4, box2, box2, 0, box2, box2, 0},
        {5, box3, box3, 0, box3, box3, 0},
        {6, cyl1, cyl1, 0, cyl1, cyl1, 0},
        {7, cyl2, cyl2, 0, cyl2, cyl2, 0},
        {8, cyl3, cyl3, 0, cyl3, cyl3, 0},
        {9, keeps, keeps, sphere, sphere, keeps, sphere},
        {10, keeps, keeps, freeHemi, freeHemi, keeps, freeHemi},
        {11, keeps, keeps, 0, box1, keeps, 0},
        {12, keeps, keeps, 0, box1, keeps, 0},
    };
    const char* callers[] = {"project", "wizard ISO 3744", "wizard ISO 3745", "job", "report ISO 3744",
                             "report ISO 3745"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        const double expected[] = {c.project, c.wizard3744, c.wizard3745, c.job, c.report3744, c.report3745};
        const double got[] = {project(c.shape),
                              wizard(c.shape, StandardCode::Iso3744_2010),
                              wizard(c.shape, StandardCode::Iso3745),
                              job(c.shape),
                              report<CReportGrid_3744>(c.shape, 1),
                              report<CReportGrid_3745>(c.shape, 5)};
        for (size_t i = 0; i < std::size(got); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-6) << callers[i];
    }
}

// The planes a caller keeps beside the shape (the page's, the form's) do not enter S:
// a count left from another shape would give the surface of another shape.
TEST_F(ShapeAreaCallers, PlanesKeptBesideTheShapeDoNotEnterTheArea)
{
    CGeometryPageValues page;
    page.SetGeometry(typedGeometry());
    page.m_nShape = SurfaceShape::Hemisphere3;
    page.m_nPlanes = 1;
    page.UpdateArea();
    EXPECT_NEAR(page.m_dAreaS, 3.53429173, 1e-6) << "the quarter hemisphere, not the whole";

    CVantoraDoc& doc = titled(newProject(1));
    setSurface(doc.m_ReportInfo, StoredOf(SurfaceShape::Box3));
    auto& g = open<CReportGrid_3744>(doc);
    g.m_nPlanes = 1;
    g.CalcAreaS();
    EXPECT_NEAR(g.GetAreaS(), 13.5, 1e-6) << "the box in a corner, not on the floor";
}

} // namespace

} // namespace shape_area_callers_test
