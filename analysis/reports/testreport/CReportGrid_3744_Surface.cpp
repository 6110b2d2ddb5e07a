// The characteristic distance d0 and the measurement surface areas of ISO 3744: the
// formulas of the project model, so that the form and every other place that computes
// a surface give the same S.
#include "analysis/reports/testreport/CReportGrid_3744.h"

namespace {
// The model's d0 and S of one shape: nBase is the shape over one reflecting plane
// (0 hemisphere, 3 box, 6 cylinder).
CReportInfo surface(int nBase, int planes, double r, double h, double d, double l1, double l2, double l3)
{
    CReportInfo ri;
    ri.m_bDirectInput = false;
    ri.m_nShape = nBase + planes - 1;
    ri.m_dRadius = r;
    ri.m_dHeight = h;
    ri.m_dDistance = d;
    ri.m_dRefBox_l1 = l1;
    ri.m_dRefBox_l2 = l2;
    ri.m_dRefBox_l3 = l3;
    ri.CalcSurfaceArea();
    return ri;
}

bool validPlanes(int planes) { return planes >= 1 && planes <= 3; }
} // namespace

double CReportGrid_3744::CalcRefBoxD0(double l1, double l2, double l3, int planes)
{
    if (m_ReportInfo.m_bDirectInput || !validPlanes(planes))
        return -1.0;
    return surface(3, planes, 0, 0, 0, l1, l2, l3).m_dRefBox_d0;
}

double CReportGrid_3744::CalcHemisphereArea(double r, int planes)
{
    if (!validPlanes(planes))
        return -1.0;
    return surface(0, planes, r, 0, 0, 0, 0, 0).m_dAreaS;
}

double CReportGrid_3744::CalcBoxArea(double d, double l1, double l2, double l3, int planes)
{
    if (m_ReportInfo.m_bDirectInput || !validPlanes(planes))
        return -1.0;
    return surface(3, planes, 0, 0, d, l1, l2, l3).m_dAreaS;
}

double CReportGrid_3744::CalcCylinderArea(double r, double h, int planes)
{
    if (!validPlanes(planes))
        return -1.0;
    return surface(6, planes, r, h, 0, 0, 0, 0).m_dAreaS;
}

void CReportGrid_3744::CalcAreaS()
{
    if (m_ReportInfo.m_bDirectInput)
        return;
    const int nShape = m_ReportInfo.m_nShape;
    if (nShape >= 6 && nShape <= 8)
        SetAreaS(CalcCylinderArea(GetDistanceOrRadius(), GetHeight(), m_nPlanes));
    else if (nShape >= 3 && nShape <= 5)
        SetAreaS(CalcBoxArea(GetDistanceOrRadius(), GetRefBoxL1(), GetRefBoxL2(), GetRefBoxL3(), m_nPlanes));
    else if (nShape >= 0 && nShape <= 2)
        SetAreaS(CalcHemisphereArea(GetDistanceOrRadius(), m_nPlanes));
}
