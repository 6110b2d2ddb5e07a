/*
 * Computes surface areas and the reference box's d0 from plain numbers. The plane-dependent
 * functions fill a temporary CReportInfo through surface(), let its CalcSurfaceArea do the work
 * and read one result back; they return -1 unless nPlanes is 1 to 3. The two sphere functions
 * calculate directly.
 */
#include "analysis/app/wizard/SurfaceFormulas.h"

#include <cmath>

#include "analysis/model/document/CReportInfo.h"

namespace {
bool validPlanes(int nPlanes) { return nPlanes >= 1 && nPlanes <= 3; }

// d0 and S of a shape over nPlanes; nFirstShape is its code over one plane.
CReportInfo surface(int nFirstShape, int nPlanes)
{
    CReportInfo info;
    info.m_bDirectInput = false;
    // Shape codes run in threes, one for each number of planes: a box (first code 3) over 2 planes
    // is 3 + 2 - 1 = 4.
    info.m_nShape = nFirstShape + nPlanes - 1;
    info.m_dRefBox_l1 = info.m_dRefBox_l2 = info.m_dRefBox_l3 = 0.0;
    info.m_dRadius = info.m_dHeight = info.m_dDistance = 0.0;
    return info;
}

// NaN, infinity and negative values become 0; squaring would otherwise turn a radius of -2 into a
// plausible area.
double positive(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }
} // namespace

double CalcRefBoxD0(double l1, double l2, double l3, int nPlanes)
{
    if (!validPlanes(nPlanes))
        return -1.0;
    CReportInfo info = surface(3, nPlanes);
    info.m_dRefBox_l1 = l1;
    info.m_dRefBox_l2 = l2;
    info.m_dRefBox_l3 = l3;
    info.CalcSurfaceArea();
    return info.m_dRefBox_d0;
}

double CalcBoxArea(double d, double l1, double l2, double l3, int nPlanes)
{
    if (!validPlanes(nPlanes))
        return -1.0;
    CReportInfo info = surface(3, nPlanes);
    info.m_dDistance = d;
    info.m_dRefBox_l1 = l1;
    info.m_dRefBox_l2 = l2;
    info.m_dRefBox_l3 = l3;
    info.CalcSurfaceArea();
    return info.m_dAreaS;
}

double CalcHemisphereArea(double r, int nPlanes)
{
    if (!validPlanes(nPlanes))
        return -1.0;
    CReportInfo info = surface(0, nPlanes);
    info.m_dRadius = r;
    info.CalcSurfaceArea();
    return info.m_dAreaS;
}

double CalcCylinderArea(double r, double h, int nPlanes)
{
    if (!validPlanes(nPlanes))
        return -1.0;
    CReportInfo info = surface(6, nPlanes);
    info.m_dRadius = r;
    info.m_dHeight = h;
    info.CalcSurfaceArea();
    return info.m_dAreaS;
}

double CalcSphereArea(double r)
{
    const double v = positive(r);
    // 4 pi r squared: a radius of 2 gives about 50.27.
    return 12.5663706 * v * v;
}

double CalcFreeHemisphereArea(double r)
{
    const double v = positive(r);
    return 6.2831853 * v * v;
}
