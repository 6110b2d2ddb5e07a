/*
 * Formats a sound power level and names a measurement surface for the outputs of a project. Both
 * are static and keep no state; the surface texts come from the string table, which is filled on
 * first use.
 */
#include "analysis/model/resulttexts/CResultText.h"

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/resulttexts/CSurfaceStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

QString CResultText::LevelA(double dLWA, bool bExactRating)
{
    if (!HasValue(dLWA))
        return QStringLiteral(" ");
    return QSpectrum::FloatToString(dLWA, bExactRating ? 1 : 0);
}

QString CResultText::ShapeText(SurfaceShape::Code nShape)
{
    using S = CSurfaceStrings;
    S::Register();
    // The text names a shape over planes: a code outside the three families is named as
    // the box on one plane.
    const int nPlanes = SurfaceShape::PlanesOf(nShape, SurfaceShape::NoPlanes::One);
    // The arrays are indexed by planes minus one, so nPlanes must be 1 to 3.
    const UINT hemispheres[] = {S::IDS_HEMISPHERE, S::IDS_HEMISPHERE_2, S::IDS_HEMISPHERE_4};
    const UINT cylinders[] = {S::IDS_CYLINDER, S::IDS_CYLINDER_2, S::IDS_CYLINDER_4};
    const UINT nName = SurfaceShape::IsHemisphere(nShape) ? hemispheres[nPlanes - 1]
                       : SurfaceShape::IsCylinder(nShape) ? cylinders[nPlanes - 1]
                                                          : S::IDS_PARALLELPIPED;
    // Two planes under a hemisphere give "Hemisphere 1/2, 2 reflecting planes"; the blank after
    // the comma comes from the planes text.
    return LoadString(nName) + QChar(',') + LoadString(S::IDS_PLANES_1 + UINT(nPlanes - 1));
}
