// The report's geometry as values: every member goes along, and nothing else does.
#include <gtest/gtest.h>

#include "analysis/model/document/CReportInfo.h"

namespace surface_geometry_test {

TEST(SurfaceGeometryTest, TheValuesCarryEveryGeometryMemberAndNoOther)
{
    // The source gets a different number in each listed member, so a copy that swapped two of them
    // would fail as surely as one that dropped one.
    CReportInfo from;
    double v = 1.25;
    // v grows before it is assigned, so l1 gets 2.25, l2 gets 3.25 and so on up to 12.25 for the
    // room height.
    for (double* p : {&from.m_dRefBox_l1, &from.m_dRefBox_l2, &from.m_dRefBox_l3, &from.m_dRefBox_d0,
                      &from.m_dRadius, &from.m_dHeight, &from.m_dDistance, &from.m_dAreaS,
                      &from.m_dTestRoom_Length, &from.m_dTestRoom_Width, &from.m_dTestRoom_Height})
        *p = v += 1.0;
    // Shape and volume are set on the source too, because the checks below want them left behind.
    from.m_nShape = SurfaceShape::Cylinder2;
    from.m_dVolume = 300.0;

    // Two calls are needed to move the eleven members: the room sizes travel apart from the
    // surface geometry.
    CReportInfo to;
    to.SetGeometry(from.Geometry());
    to.SetTestRoom(from.TestRoom());
    const struct {
        const char* name;
        double CReportInfo::*member;
    } members[] = {
        {"l1", &CReportInfo::m_dRefBox_l1}, {"l2", &CReportInfo::m_dRefBox_l2},
        {"l3", &CReportInfo::m_dRefBox_l3}, {"d0", &CReportInfo::m_dRefBox_d0},
        {"radius", &CReportInfo::m_dRadius}, {"height", &CReportInfo::m_dHeight},
        {"distance", &CReportInfo::m_dDistance}, {"S", &CReportInfo::m_dAreaS},
        {"room length", &CReportInfo::m_dTestRoom_Length}, {"room width", &CReportInfo::m_dTestRoom_Width},
        {"room height", &CReportInfo::m_dTestRoom_Height},
    };
    for (const auto& m : members)
        EXPECT_EQ(to.*m.member, from.*m.member) << m.name;
    EXPECT_EQ(to.m_nShape, CReportInfo().m_nShape) << "the shape is not part of the geometry";
    EXPECT_EQ(to.m_dVolume, CReportInfo().m_dVolume);

    // ReferenceBox() is the smaller set: l3 arrives, while d0 keeps the value of a fresh
    // CReportInfo.
    CReportInfo boxOnly;
    boxOnly.SetReferenceBox(from.ReferenceBox());
    EXPECT_EQ(boxOnly.m_dRefBox_l3, from.m_dRefBox_l3);
    EXPECT_EQ(boxOnly.m_dRefBox_d0, CReportInfo().m_dRefBox_d0) << "the box alone leaves d0";
}

} // namespace surface_geometry_test
