/*
 * Runs a report form with three room dimensions in the middle block and a measurement surface,
 * given by its area S and radius, in the right block. In direct input S is typed and the radius
 * hidden; otherwise the radius is typed and CalcAreaS derives S from it. An edited radius is
 * stored, S is computed into its cell, and the fields are stored again before the project is
 * recalculated. SetResult then writes the warnings beside the result line.
 */
#include "analysis/reports/testreport/CReportGrid_3745.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/SurfaceFormulas.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"

using S = CReportGridStrings;

using ValueLimits::Quantity;

namespace {
constexpr int kReportGrid3745Failed = CCalc::STATUS_FAILED;
// Both blocks start in row 16: length, width and height on one side, and shape name, area and
// radius on the other. A field is identified by row and column together.
constexpr long kReportGrid3745LengthRow = 16;
constexpr long kReportGrid3745AreaRow = 17;
constexpr long kReportGrid3745RadiusRow = 18;
constexpr int kReportGrid3745RoomCol = CReportGridStd::kMiddleValueCol;
constexpr int kSurfaceCol = CReportGridStd::kRightValueCol;
const QString kReportGrid3745K1 = QStringLiteral("K<:F,Arial,12,400><:S,-1>1<:F,Arial,13,400>");
} // namespace

CReportGrid_3745::CReportGrid_3745(QWidget* parent) : CReportGridStd(parent) { m_nRightHeadingEnd = 65; }

void CReportGrid_3745::JoinFields()
{
    CReportGridStd::JoinFields();
    for (long row = kReportGrid3745LengthRow; row <= kReportGrid3745LengthRow + 2; ++row)
        JoinLine(row, kMiddleCol, kMiddleValueCol, kMiddleUnitCol, 42);
    // The first row of the right block carries the shape's name alone, so it is joined into one
    // cell; the two rows below have a value and a unit.
    JoinCells(kRightCol, kReportGrid3745LengthRow, 67, kReportGrid3745LengthRow);
    for (long row = kReportGrid3745AreaRow; row <= kReportGrid3745RadiusRow; ++row)
        JoinLine(row, kRightCol, kRightValueCol, kRightUnitCol, 67);
}

QString CReportGrid_3745::SurfaceText(SurfaceShape::Code nShape)
{
    const QString sSep = QStringLiteral(", ");
    if (nShape == SurfaceShape::Sphere)
        return LoadString(S::IDS_SPHERE) + sSep + LoadString(S::IDS_ANECHOIC);
    if (nShape == SurfaceShape::FreeHemisphere)
        return LoadString(S::IDS_HEMISPHERE) + sSep + LoadString(S::IDS_HEMI_ANECHOIC);
    return sSep;
}

// Room dimensions without mask: the number as it is.
void CReportGrid_3745::SetTestRoomLength(double d) { SetValue(kReportGrid3745RoomCol, kReportGrid3745LengthRow, Quantity::Length, -1, d, d == 0.0); }
// Setter and getter both pass -1 as format argument, so the number is read the way it was shown.
// Exactly 0.0 leaves the cell blank.
void CReportGrid_3745::SetTestRoomWidth(double d) { SetValue(kReportGrid3745RoomCol, kReportGrid3745LengthRow + 1, Quantity::Length, -1, d, d == 0.0); }
void CReportGrid_3745::SetTestRoomHeight(double d) { SetValue(kReportGrid3745RoomCol, kReportGrid3745LengthRow + 2, Quantity::Length, -1, d, d == 0.0); }
void CReportGrid_3745::SetAreaS(double d) { SetValue(kSurfaceCol, kReportGrid3745AreaRow, Quantity::Area, 2, d); }
// The radius is blank in direct input whatever d is, which is why StoreValues must not read it
// back in that mode.
void CReportGrid_3745::SetRadius(double d) { SetValue(kSurfaceCol, kReportGrid3745RadiusRow, Quantity::Length, 2, d, isDirect()); }
double CReportGrid_3745::GetTestRoomLength() { return GetValue(kReportGrid3745RoomCol, kReportGrid3745LengthRow, -1, false); }
double CReportGrid_3745::GetTestRoomWidth() { return GetValue(kReportGrid3745RoomCol, kReportGrid3745LengthRow + 1, -1, false); }
double CReportGrid_3745::GetTestRoomHeight() { return GetValue(kReportGrid3745RoomCol, kReportGrid3745LengthRow + 2, -1, false); }
double CReportGrid_3745::GetAreaS() { return GetValue(kSurfaceCol, kReportGrid3745AreaRow, 2, false); }
double CReportGrid_3745::GetRadius() { return GetValue(kSurfaceCol, kReportGrid3745RadiusRow, 2, false); }

void CReportGrid_3745::LoadValues()
{
    const CReportInfo& ri = ProjectInfo();
    LoadClimate(ri);
    SetTestRoomLength(ri.m_dTestRoom_Length);
    SetTestRoomWidth(ri.m_dTestRoom_Width);
    SetTestRoomHeight(ri.m_dTestRoom_Height);
    SetAreaS(ri.m_dAreaS);
    SetRadius(ri.m_dRadius);
}

void CReportGrid_3745::StoreValues()
{
    CReportInfo& ri = *EditProjectInfo();
    StoreClimate(ri);
    ri.SetTestRoom({GetTestRoomLength(), GetTestRoomWidth(), GetTestRoomHeight()});
    // S is stored in both modes: as typed in direct input, as computed by CalcAreaS otherwise.
    ri.m_dAreaS = GetAreaS();
    // In direct input the radius is not shown: the project keeps it.
    if (!isDirect())
        ri.m_dRadius = GetRadius();
}

QList<CReportGrid::FieldPos> CReportGrid_3745::ValueCells() const
{
    return {{kReportGrid3745LengthRow, kReportGrid3745RoomCol},
            {kReportGrid3745LengthRow + 1, kReportGrid3745RoomCol},
            {kReportGrid3745LengthRow + 2, kReportGrid3745RoomCol},
            {kReportGrid3745AreaRow, kSurfaceCol},
            {kReportGrid3745RadiusRow, kSurfaceCol}};
}

void CReportGrid_3745::BuildBlocks()
{
    FillTestRoom();
    FillSurfaceBlock();
}

void CReportGrid_3745::FillTestRoom()
{
    // Unlike CReportGrid_3743_1, this form has no volume row, so nothing is computed from the room
    // dimensions here.
    FillTestRoomLines(kReportGrid3745LengthRow, kReportGrid3745RoomCol);
}

void CReportGrid_3745::FillSurfaceBlock()
{
    const CReportInfo& ri = ProjectInfo();
    const SurfaceShape::Code nShape = m_ReportInfo.m_nShape;
    QuickSetText(kRightCol, kClimateRow, LoadString(S::IDS_SURFACE));
    QuickSetText(kRightCol, kReportGrid3745LengthRow, SurfaceText(nShape));
    SetLine(kReportGrid3745AreaRow, kRightCol, LoadString(S::IDS_SURFACE_AREA), kRightUnitCol, QStringLiteral("m²"));
    SetAreaS(ri.m_dAreaS);
    const bool bDirect = isDirect();
    // In direct input label and unit are overwritten with empty strings, so that the line
    // disappears when the mode changes.
    SetLine(kReportGrid3745RadiusRow, kRightCol,
            bDirect ? QString() : LoadString(SurfaceShape::IsBox(nShape) ? S::IDS_DISTANCE : S::IDS_RADIUS),
            kRightUnitCol, bDirect ? QString() : QStringLiteral("m"));
    SetRadius(ri.m_dRadius);
    // Exactly one of the two cells is open to input: S in direct input, the radius otherwise.
    // OnFieldLeft tests the same condition.
    SetValueEditable(kSurfaceCol, kReportGrid3745AreaRow, bDirect);
    SetValueEditable(kSurfaceCol, kReportGrid3745RadiusRow, !bDirect);
}

void CReportGrid_3745::CalcAreaS()
{
    // In direct input S is the user's own number and must not be replaced.
    if (isDirect())
        return;
    // A missing or negative radius counts as 0. The form is the free-field one: S = 0 for
    // a shape over planes.
    CSurfaceGeometry fields{};
    // The radius is the one measure this form supplies to the surface formulas.
    fields.dRadius = GetRadius();
    // An area that cannot be computed becomes 0, whereas CReportGrid_3744 keeps the S already
    // shown. For a sphere, a radius of 2 m gives 4π · 2² ≈ 50.27 m².
    SetAreaS(CalcShapeArea(m_ReportInfo.m_nShape, fields, SurfaceFamily::FreeField).value_or(0.0));
}

void CReportGrid_3745::OnFieldLeft(int col, long row)
{
    CReportGridStd::OnFieldLeft(col, row);
    if (col == kSurfaceCol && row == kReportGrid3745AreaRow && isDirect()) {
        StoreFields();
        RecalcProject();
    } else if (col == kSurfaceCol && row == kReportGrid3745RadiusRow && !isDirect()) {
        // The order matters: the first StoreFields saves the radius, CalcAreaS puts the new S into
        // its cell, and the second StoreFields saves that S before RecalcProject runs.
        StoreFields();
        CalcAreaS();
        StoreFields();
        RecalcProject();
    } else if (col == kReportGrid3745RoomCol && row >= kReportGrid3745LengthRow && row <= kReportGrid3745LengthRow + 2) {
        // The room dimensions do not enter S, so storing and recalculating is enough.
        StoreFields();
        RecalcProject();
    }
}

void CReportGrid_3745::SetResult()
{
    CReportGridStd::SetResult();
    const CCalc& c = Calc();
    const bool bPositions = c.m_nDIStatus == kReportGrid3745Failed || c.m_nPosStatus == kReportGrid3745Failed;
    // The cell is written in either case; the empty text removes a warning from an earlier result.
    SetMarkupCell(kCompanionCol, kResultRow, bPositions ? LoadString(S::IDS_ADD_POSITIONS) : QString());
    SetMarkupCell(kCompanionCol, kResultRow + 1, QString());
    // The K1 warning is considered just when the background correction is on. It takes kResultRow
    // if that is free, and the row below if the positions warning already stands there.
    if (BgnCorrection() && c.m_nK1Status == kReportGrid3745Failed)
        SetMarkupCell(kCompanionCol, bPositions ? kResultRow + 1 : kResultRow,
                      kReportGrid3745K1 + LoadString(S::IDS_NOT_APPLICABLE));
}
