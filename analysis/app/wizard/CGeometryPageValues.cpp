/*
 * Computes the geometry page's numbers from the box sides, shape, standard and lower band, with no
 * widget involved. Without direct input an update runs down a chain: UpdateD0 sets d0 and calls
 * ProposeDimensions, which sets radius, distance or height and calls UpdateArea for S. A caller
 * enters the chain below the value the user typed, so that value is not overwritten. With
 * m_bDirectInput set, all three return at once and the stored values stand. CheckFinish judges the
 * outcome and changes nothing.
 */
#include "analysis/app/wizard/CGeometryPageValues.h"

#include <algorithm>
#include <cmath>

#include "analysis/app/wizard/CSurfacePageValues.h"
#include "analysis/model/document/SurfaceFormulas.h"
#include "platform/meastool/BandTable.h"

namespace {
constexpr StandardCode::Code kGeometryPageValuesIso3745 = StandardCode::Iso3745;
constexpr StandardCode::Code kIso3746 = StandardCode::Iso3746_2010;

// Lengths that enter a proposal: negative and non-finite ones count as 0.
double length(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

// The limits are reciprocal, so it does not matter which distance is divided by which. NaN and
// infinity, as from a zero divisor, count as out of ratio.
bool inRatio(double r) { return r >= 2.0 / 3.0 && r <= 1.5; }

// The page's free-field shapes count -1 planes: d0 over them is -1, which the page shows
// as no characteristic distance; 0 marks a code the page keeps its planes for.
int pagePlanes(SurfaceShape::Code nShape) { return SurfaceShape::PlanesOf(nShape, SurfaceShape::NoPlanes::FreeFieldMinusOne); }
} // namespace

QString CGeometryPageValues::HeadOfShape(SurfaceShape::Code nShape, StandardCode::Code nStandard)
{
    QString head;
    if (nShape == SurfaceShape::Sphere)
        head = QStringLiteral("Anechoic room");
    else if (nShape == SurfaceShape::FreeHemisphere)
        head = QStringLiteral("Hemi anechoic room");
    else if (const int nPlanes = SurfaceShape::PlanesOf(nShape); nPlanes > 0)
        head = QStringList{QStringLiteral("1 reflecting plane: "), QStringLiteral("2 reflecting planes: "),
                           QStringLiteral("3 reflecting planes: ")}[nPlanes - 1];
    else
        return QString();
    return nStandard == kGeometryPageValuesIso3745 ? head + QStringLiteral(": ") : head;
}

QString CGeometryPageValues::NameOfShape(SurfaceShape::Code nShape) { return CSurfacePageValues::ShapeText(nShape); }

// The result lies above 343 / (4 f): 50 Hz gives floor(1.715) + 1 = 2 m, 100 Hz gives
// floor(0.8575) + 1 = 1 m. A band without a positive frequency gets 1 m before the division.
double CGeometryPageValues::ProposeFreeFieldRadius(int nLowerBand, BandScale::Code nFilter)
{
    const double f = BandTable::Frequency(nLowerBand, BandScale::FilterOf(nFilter));
    if (!(f > 0.0))
        return 1.0;
    return std::max(1.0, std::floor(343.0 / (4.0 * f)) + 1.0);
}

// A d0 of 1.2 gives floor(2.4) + 1 = 3; 8 gives 17, cut to 16; a negative d0 counts as 0 and gives
// 1.
double CGeometryPageValues::ProposeHemisphereRadius(double d0)
{
    return std::clamp(std::floor(2.0 * length(d0)) + 1.0, 1.0, 16.0);
}

// For a box of 3 x 1 x 1 m and no height yet, d climbs to about 2 and e to about 3; the top
// distance t starts at 1, is raised to about 4/3 by d and to about 2 by e. The height becomes
// about 3 and the radius floor(3.5) + 1 = 4.
void CGeometryPageValues::ProposeCylinder(double l1, double l2, double l3, double dHeight, double* pHeight,
                                          double* pRadius)
{
    l1 = length(l1);
    l2 = length(l2);
    l3 = length(l3);
    const double lMax = std::max(l1, l2);
    const double lMin = std::min(l1, l2);
    const double h = std::isfinite(dHeight) ? dHeight : 0.0;
    double t = h - l3 < 0.5 ? 1.0 : h - l3;

    // e <= 1.5 d exactly when d >= lMax - lMin: beyond the steps of the typed range the
    // bound is taken directly.
    double d = 0.5;
    double e = lMax / 2 + d - lMin / 2;
    if (lMax - lMin > 1000.0) {
        d = lMax - lMin;
        e = lMax / 2 + d - lMin / 2;
    } else {
        while (e > 1.5 * d) {
            d += 0.01;
            e = lMax / 2 + d - lMin / 2;
        }
    }
    // e is at least d and at most 1.5 d, so the two ranges overlap, and limiting t by e cannot
    // push it back out of the range of d.
    t = std::min(t, 1.5 * d);
    t = std::max(t, 2.0 / 3.0 * d);
    t = std::min(t, 1.5 * e);
    t = std::max(t, 2.0 / 3.0 * e);
    *pHeight = l3 + t;
    *pRadius = std::floor(lMax / 2 + d) + 1.0;
}

CSurfaceGeometry CGeometryPageValues::FreeFieldGeometry(SurfaceShape::Code nShape, const CSurfaceGeometry& typed)
{
    CGeometryPageValues page;
    page.m_nShape = nShape;
    page.m_nStandard = kGeometryPageValuesIso3745;
    page.m_nPlanes = pagePlanes(nShape);
    page.SetGeometry(typed);
    // d0 is set directly because UpdateD0 would go on to the proposals and replace the typed
    // radius. UpdateArea works here since a new page has direct input off.
    page.m_dD0 = page.refBoxD0();
    page.UpdateArea();
    return page.Geometry();
}

void CGeometryPageValues::Activate(SurfaceShape::Code nShape, StandardCode::Code nStandard, int nLowerBand, BandScale::Code nFilter)
{
    m_nShape = nShape;
    m_nStandard = nStandard;
    m_nLowerBand = nLowerBand;
    m_nFilter = nFilter;
    m_sHead = HeadOfShape(nShape, nStandard);
    m_sShapeName = NameOfShape(nShape);
    // A code outside the table keeps the picture and the planes.
    if (pagePlanes(nShape) != 0) {
        m_nPlanes = pagePlanes(nShape);
        m_nPicture = CSurfacePageValues::PictureOfShape(nShape);
    }
    // Planes, standard and band must be set by now, as d0 and the proposals use them. Passing the
    // flag its own value runs UpdateD0 when direct input is off.
    SetDirectInput(m_bDirectInput);
    ProposeDimensions();
    UpdateArea();
}

void CGeometryPageValues::SetDirectInput(bool bDirect)
{
    m_bDirectInput = bDirect;
    if (!m_bDirectInput)
        UpdateD0();
}

void CGeometryPageValues::UpdateD0()
{
    if (m_bDirectInput)
        return;
    m_dD0 = refBoxD0();
    ProposeDimensions();
}

double CGeometryPageValues::refBoxD0() const { return CalcRefBoxD0(m_dL1, m_dL2, m_dL3, m_nPlanes); }

void CGeometryPageValues::ProposeDimensions()
{
    if (m_bDirectInput)
        return;
    const double d0 = refBoxD0();
    // ISO 3745 comes first and goes by frequency whatever the shape; the other standards go by
    // shape, and a shape outside these families keeps its dimensions.
    if (m_nStandard == kGeometryPageValuesIso3745)
        m_dRadius = ProposeFreeFieldRadius(m_nLowerBand, m_nFilter);
    else if (IsHemisphere(m_nShape))
        m_dRadius = ProposeHemisphereRadius(d0);
    else if (IsBox(m_nShape))
        m_dDistance = 1.0;
    else if (IsCylinder(m_nShape))
        ProposeCylinder(m_dL1, m_dL2, m_dL3, m_dHeight, &m_dHeight, &m_dRadius);
    UpdateArea();
}

void CGeometryPageValues::UpdateArea()
{
    if (m_bDirectInput)
        return;
    // ISO 3745 measures in a free field: its page shows S = 0 for any other shape. The
    // other standards keep S for a shape they have no formula for.
    if (m_nStandard == kGeometryPageValuesIso3745) {
        m_dAreaS = CalcShapeArea(m_nShape, Geometry(), SurfaceFamily::FreeField).value_or(0.0);
        return;
    }
    if (const auto s = CalcShapeArea(m_nShape, Geometry(), SurfaceFamily::OverPlanes))
        m_dAreaS = *s;
}

void CGeometryPageValues::SetGeometry(const CSurfaceGeometry& geometry)
{
    m_dL1 = geometry.box.dL1;
    m_dL2 = geometry.box.dL2;
    m_dL3 = geometry.box.dL3;
    m_dD0 = geometry.dD0;
    m_dRadius = geometry.dRadius;
    m_dHeight = geometry.dHeight;
    m_dDistance = geometry.dDistance;
    m_dAreaS = geometry.dAreaS;
}

void CGeometryPageValues::SetDimension(double dValue)
{
    if (IsBox(m_nShape))
        m_dDistance = dValue;
    else
        m_dRadius = dValue;
}

QString CGeometryPageValues::DimensionLabel() const
{
    return IsBox(m_nShape) ? QStringLiteral("Distance: ") : QStringLiteral("Radius:");
}

CGeometryPageValues::Check CGeometryPageValues::CheckFinish() const
{
    Check check;
    // Every level of the report takes 10 lg S: an area that is not positive gives none.
    if (!(std::isfinite(m_dAreaS) && m_dAreaS > 0.0)) {
        check.kind = Check::refusal;
        check.sText = QStringLiteral("The surface area must be greater than 0 m².");
        return check;
    }
    // The area check above holds for a typed S too; the dimension limits below are not applied
    // with direct input.
    if (m_bDirectInput)
        return check;
    auto ask = [&check](const char* text) {
        check.kind = Check::question;
        check.sText = QString::fromUtf8(text);
    };
    if (IsHemisphere(m_nShape)) {
        if (!(m_dRadius >= 0.5 && m_dRadius <= 16.0))
            ask("The radius is smaller than 0.5 m or greater than 16 m. Do you like to continue?");
    } else if (IsBox(m_nShape)) {
        if (m_nStandard == kIso3746) {
            if (!(m_dDistance >= 0.15))
                ask("The distance is smaller than 0.15 m. Do you like to continue?");
        } else if (!(m_dDistance >= 0.25)) {
            ask("The distance is smaller than 0.25 m. Do you like to continue?");
        }
    } else if (IsCylinder(m_nShape)) {
        // A 1 x 1 x 1 m box with radius 2 and height 2.5 has all three distances at 1.5 and
        // passes; height 1.9 makes d3 / d2 0.6 and asks. d2 needs no limit of its own: d1 of at
        // least 0.5 and a ratio of at most 1.5 keep it at 1/3 m or more.
        const double d1 = m_dRadius - m_dL1 / 2;
        const double d2 = m_dRadius - m_dL2 / 2;
        const double d3 = m_dHeight - m_dL3;
        const bool pass = d1 >= 0.5 && d3 >= 0.5 && inRatio(d1 / d2) && inRatio(d3 / d2) && inRatio(d1 / d3);
        if (!pass)
            ask("The radius or/and the height of the cylinder are out of range. Do you like to continue?");
    }
    return check;
}
