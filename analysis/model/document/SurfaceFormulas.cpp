/*
 * Computes measurement-surface areas and the characteristic dimension of a reference box, in
 * functions that share no state. The formulas over reflecting planes first check the plane count,
 * then turn unusable lengths into 0, so a negative result means a bad count. The last function
 * picks a formula by shape code and family.
 */
#include "analysis/model/document/SurfaceFormulas.h"

#include <cmath>

#include "analysis/model/document/ProjectCodes.h"

namespace {
constexpr double kSurfacePi = 3.14159265;
constexpr double kSurfaceTwoPi = 6.2831853;

bool validSurfacePlanes(int nPlanes) { return nPlanes >= 1 && nPlanes <= 3; }

// NaN and infinity become 0 as well, so one bad length does not spread through a whole sum.
double notNegative(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

// Each reflecting plane beyond the floor mirrors the box: over two planes along l1, over
// three along l1 and l2. The half sides a0, b0 and the height l3 of the mirrored box.
struct MirroredBox {
    double a0;
    double b0;
    double l3;
};
MirroredBox mirrored(double l1, double l2, double l3, int nPlanes)
{
    const double v1 = notNegative(l1);
    const double v2 = notNegative(l2);
    // The box stands on the floor, so l3 is not halved. Sides 2, 1, 1 give a0, b0 of 1, 0.5 over
    // one plane, 2, 0.5 over two and 2, 1 over three.
    return {nPlanes >= 2 ? v1 : v1 / 2, nPlanes >= 3 ? v2 : v2 / 2, notNegative(l3)};
}
} // namespace

double CalcRefBoxD0(double l1, double l2, double l3, int nPlanes)
{
    if (!validSurfacePlanes(nPlanes))
        return -1.0;
    const MirroredBox m = mirrored(l1, l2, l3, nPlanes);
    // Half the diagonal of the mirrored box: sides 2, 1, 1 over one plane give sqrt(1 + 0.25 + 1)
    // = 1.5.
    return std::sqrt(m.a0 * m.a0 + m.b0 * m.b0 + m.l3 * m.l3);
}

double CalcBoxArea(double d, double l1, double l2, double l3, int nPlanes)
{
    if (!validSurfacePlanes(nPlanes))
        return -1.0;
    const MirroredBox m = mirrored(l1, l2, l3, nPlanes);
    const double dd = notNegative(d);
    const double a = m.a0 + dd;
    const double b = m.b0 + dd;
    const double c = m.l3 + dd;
    // Over one plane a and b are half sides: the top is 4ab and the four sides 4bc + 4ca. Each
    // further plane takes away half of the mirrored surface. Sides 2, 1, 1 at d = 1 give 4 * (3 +
    // 3 + 4) = 40.
    const double factor = nPlanes == 1 ? 4.0 : nPlanes == 2 ? 2.0 : 1.0;
    return factor * (a * b + b * c + c * a);
}

double CalcHemisphereArea(double r, int nPlanes)
{
    if (!validSurfacePlanes(nPlanes))
        return -1.0;
    const double v = notNegative(r);
    const double factor = nPlanes == 1 ? kSurfaceTwoPi : nPlanes == 2 ? kSurfacePi : 0.5 * kSurfacePi;
    return factor * v * v;
}

double CalcCylinderArea(double r, double h, int nPlanes)
{
    if (!validSurfacePlanes(nPlanes))
        return -1.0;
    const double v = notNegative(r);
    const double hh = notNegative(h);
    // Side wall plus top; the bottom lies on the floor and does not count. Each further plane
    // halves both terms.
    if (nPlanes == 1)
        return kSurfaceTwoPi * v * hh + kSurfacePi * v * v;
    if (nPlanes == 2)
        return kSurfacePi * v * hh + 0.5 * kSurfacePi * v * v;
    return 0.5 * kSurfacePi * v * hh + 0.25 * kSurfacePi * v * v;
}

double CalcSphereArea(double r)
{
    const double v = notNegative(r);
    return 12.5663706 * v * v;
}

double CalcFreeHemisphereArea(double r)
{
    const double v = notNegative(r);
    return kSurfaceTwoPi * v * v;
}

std::optional<double> CalcShapeArea(SurfaceShape::Code nShape, const CSurfaceGeometry& g, SurfaceFamily family)
{
    if (family == SurfaceFamily::FreeField) {
        if (nShape == SurfaceShape::Sphere)
            return CalcSphereArea(g.dRadius);
        if (nShape == SurfaceShape::FreeHemisphere)
            return CalcFreeHemisphereArea(g.dRadius);
        return std::nullopt;
    }
    // The planes are the shape's: a count given beside it could name another surface.
    const int nPlanes = SurfaceShape::PlanesOf(nShape);
    if (SurfaceShape::IsBox(nShape))
        return CalcBoxArea(g.dDistance, g.box.dL1, g.box.dL2, g.box.dL3, nPlanes);
    if (SurfaceShape::IsHemisphere(nShape))
        return CalcHemisphereArea(g.dRadius, nPlanes);
    if (SurfaceShape::IsCylinder(nShape))
        return CalcCylinderArea(g.dRadius, g.dHeight, nPlanes);
    // No value here differs from the -1.0 that the formulas return for a bad plane count.
    return std::nullopt;
}
