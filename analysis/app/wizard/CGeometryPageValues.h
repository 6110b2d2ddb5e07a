#pragma once
// The logic of the wizard's geometry page: the reference box l1 x l2 x l3, the
// characteristic source dimension d0, the radius, measurement distance or cylinder
// height with their proposals, the surface area S, and the checks on Finish. The
// members are the values of the page's fields; the widget writes a field here when the
// focus leaves it and shows the members again afterwards.
#include <QString>

#include "analysis/model/document/CSurfaceGeometry.h"
#include "analysis/model/document/ProjectCodes.h"

class CGeometryPageValues {
public:
    // Shape families of m_nShape.
    static bool IsHemisphere(SurfaceShape::Code nShape) { return SurfaceShape::IsHemisphere(nShape); }
    static bool IsBox(SurfaceShape::Code nShape) { return SurfaceShape::IsBox(nShape); }
    static bool IsCylinder(SurfaceShape::Code nShape) { return SurfaceShape::IsCylinder(nShape); }
    static bool IsFreeField(SurfaceShape::Code nShape) { return SurfaceShape::IsFreeField(nShape); }

    // The column head and shape name the page shows; ISO 3745 adds ": " to the head.
    static QString HeadOfShape(SurfaceShape::Code nShape, StandardCode::Code nStandard);
    static QString NameOfShape(SurfaceShape::Code nShape);

    // The proposals. ISO 3745: the whole part of 343 / (4 f) plus 1, f the nominal
    // centre frequency of the lower band, at least 1. Hemisphere: the whole part of
    // 2 d0 plus 1, within 1 to 16.
    static double ProposeFreeFieldRadius(int nLowerBand, BandScale::Code nFilter);
    static double ProposeHemisphereRadius(double d0);
    // Cylinder around the box: the side distance d from 0.5 m in steps of 0.01 m until
    // the distance e over the longer side is not above 1.5 d, the top distance within
    // 2/3 and 3/2 of d and e; gives the height and the radius.
    static void ProposeCylinder(double l1, double l2, double l3, double dHeight, double* pHeight, double* pRadius);

    // d0 and S of a free-field shape (sphere, hemisphere over the floor) from the
    // dimensions as typed, as the page computes them once every field is typed; the
    // other values of typed stay. The unattended job takes these surfaces from here.
    static CSurfaceGeometry FreeFieldGeometry(SurfaceShape::Code nShape, const CSurfaceGeometry& typed);

    // What the page takes from the other pages when it is shown.
    void Activate(SurfaceShape::Code nShape, StandardCode::Code nStandard, int nLowerBand, BandScale::Code nFilter);
    // The check box "Direct input" (d0 and S typed).
    void SetDirectInput(bool bDirect);
    // After a reference-box field: d0 afresh, then the proposals and S.
    void UpdateD0();
    // After the d0 field: the proposals and S.
    void ProposeDimensions();
    // After the radius, distance or height field: S.
    void UpdateArea();

    // The dimension field: the distance for a box, else the radius.
    double Dimension() const { return IsBox(m_nShape) ? m_dDistance : m_dRadius; }
    void SetDimension(double dValue);
    QString DimensionLabel() const;
    // Which fields can be typed in.
    bool IsHeightEnabled() const { return !m_bDirectInput && IsCylinder(m_nShape); }
    bool IsReferenceBoxShown() const { return !StandardCode::HasTestRoomForBox(m_nStandard); }

    // Finish: a refusal keeps the page open with its message; a question asks whether
    // to go on with dimensions outside the standards' ranges.
    struct Check {
        enum Kind { ok, question, refusal };
        Kind kind = ok;
        QString sText;
    };
    Check CheckFinish() const;

    // The page's dimensions as the project holds them.
    CSurfaceGeometry Geometry() const
    {
        return {{m_dL1, m_dL2, m_dL3}, m_dD0, m_dRadius, m_dHeight, m_dDistance, m_dAreaS};
    }
    void SetGeometry(const CSurfaceGeometry& geometry);

    double m_dL1 = 1.0;
    double m_dL2 = 1.0;
    double m_dL3 = 1.0;
    double m_dD0 = 0.0;
    double m_dAreaS = 0.0;
    double m_dRadius = 0.0;
    double m_dDistance = 0.0;
    double m_dHeight = 0.0;
    bool m_bDirectInput = false;

    // Taken from the other pages.
    SurfaceShape::Code m_nShape = SurfaceShape::Box1;
    StandardCode::Code m_nStandard = StandardCode::Iso3744_2010;
    int m_nLowerBand = 20;
    BandScale::Code m_nFilter = BandScale::ThirdOctave;
    int m_nPlanes = 1;
    int m_nPicture = 151;
    QString m_sHead;
    QString m_sShapeName;

private:
    // d0 of the reference box over the page's planes.
    double refBoxD0() const;
};
