// The characteristic distance d0 and the measurement surface areas of ISO 3744: the
// formulas of the project model, so that the form and every other place that computes
// a surface give the same S.
#include "analysis/reports/testreport/CReportGrid_3744.h"

#include "analysis/model/document/SurfaceFormulas.h"

double CReportGrid_3744::CalcRefBoxD0(double l1, double l2, double l3, int planes)
{
    if (m_ReportInfo.m_bDirectInput)
        return -1.0;
    return ::CalcRefBoxD0(l1, l2, l3, planes);
}

double CReportGrid_3744::CalcHemisphereArea(double r, int planes) { return ::CalcHemisphereArea(r, planes); }

double CReportGrid_3744::CalcBoxArea(double d, double l1, double l2, double l3, int planes)
{
    if (m_ReportInfo.m_bDirectInput)
        return -1.0;
    return ::CalcBoxArea(d, l1, l2, l3, planes);
}

double CReportGrid_3744::CalcCylinderArea(double r, double h, int planes) { return ::CalcCylinderArea(r, h, planes); }

void CReportGrid_3744::CalcAreaS()
{
    if (m_ReportInfo.m_bDirectInput)
        return;
    // The form has one field for the box's distance and the radius. A free-field or
    // unknown shape keeps the S the form shows.
    const double dimension = GetDistanceOrRadius();
    const CSurfaceGeometry fields{{GetRefBoxL1(), GetRefBoxL2(), GetRefBoxL3()}, 0.0, dimension, GetHeight(),
                                  dimension, 0.0};
    if (const auto s = ::CalcShapeArea(m_ReportInfo.m_nShape, fields, SurfaceFamily::OverPlanes))
        SetAreaS(*s);
}
