/*
 * Runs a report form with a room volume, a reference box and a measurement surface, in two modes.
 * In direct input d0 and S are typed; otherwise d0 is computed from the box sides and S from the
 * shape's dimensions. Mode, shape and free field are read from m_ReportInfo, the numbers from
 * ProjectInfo. These conditions decide together which cells are labelled, filled, editable and
 * stored, so the setters, fill methods, StoreValues and OnFieldLeft must agree on them. SetResult
 * places the warnings beside the result line.
 */
#include "analysis/reports/testreport/CReportGrid_3744.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/ValueRounding.h"

using S = CReportGridStrings;

using ValueLimits::Quantity;

namespace {
constexpr int kFailed = CCalc::STATUS_FAILED;
// The reference box (middle block) and the surface (right block): rows of the values.
constexpr long kD0Row = 16;
// The sides take rows 17 to 19, the same rows as area, radius and height in the right block. A row
// number alone therefore does not identify a field; OnFieldLeft tests the column as well.
constexpr long kReportGrid3744L1Row = 17;
constexpr long kAreaRow = 17;
constexpr long kRadiusRow = 18;
constexpr long kHeightRow = 19;
// The text ends with a font tag because SetResult appends the "not applicable" text directly to
// it.
const QString kK1 = QStringLiteral("K<:F,Arial,12,400><:S,-1>1<:F,Arial,13,400>");
const QString kK2 = QStringLiteral("K<:F,Arial,12,400><:S,-1>2<:F,Arial,13,400>");
} // namespace

CReportGrid_3744::CReportGrid_3744(QWidget* parent) : CReportGridStd(parent) { m_nRightHeadingEnd = 65; }

// The form names and computes every shape it is shown for: one that stands over no
// counted plane is read as over one plane, as the report's texts name it.
void CReportGrid_3744::UpdateFromCopy()
{
    // OnFieldLeft passes m_nPlanes to CalcRefBoxD0, so it must match the shape in m_ReportInfo
    // before a box side is edited.
    m_nPlanes = SurfaceShape::PlanesOf(m_ReportInfo.m_nShape, SurfaceShape::NoPlanes::One);
}

void CReportGrid_3744::JoinFields()
{
    CReportGridStd::JoinFields();
    for (long row = kD0Row; row <= kD0Row + 3; ++row)
        JoinLine(row, kMiddleCol, kMiddleValueCol, kMiddleUnitCol, 42);
    // The top row of the right block holds the shape's name without value or unit, so it becomes
    // one wide cell instead of a label, value and unit line.
    JoinCells(kRightCol, kD0Row, 67, kD0Row);
    for (long row = kAreaRow; row <= kHeightRow; ++row)
        JoinLine(row, kRightCol, kRightValueCol, kRightUnitCol, 67);
}

QString CReportGrid_3744::ShapeText(SurfaceShape::Code nShape) { return CResultText::ShapeText(nShape); }

// ---- climate row and value fields ----------------------------------------------

void CReportGrid_3744::SetClimateLabels()
{
    CReportGridStd::SetClimateLabels();
    // This has to follow the base class call, so that the room volume label is the one that
    // remains in kClimateRow.
    setRoomVolumeRow();
}

void CReportGrid_3744::setRoomVolumeRow()
{
    // A free field has no room: neither label nor value.
    const bool bRoom = !isFreeField();
    // For a free field empty strings are written rather than the call being skipped; this removes
    // a label left from an earlier setting.
    SetLine(kClimateRow, 0, bRoom ? LoadString(S::IDS_ROOM_VOLUME) : QString(), 17,
            bRoom ? QStringLiteral("m³") : QString());
}

bool CReportGrid_3744::IsClimateEditable(long row) const { return row != kClimateRow || !isFreeField(); }

void CReportGrid_3744::SetRoomVolume(double d)
{
    SetValue(kClimateValueCol, kClimateRow, Quantity::Volume, 1, d, isFreeField());
}
void CReportGrid_3744::SetRefBoxD0(double d) { SetValue(kMiddleValueCol, kD0Row, Quantity::Length, 2, d); }
// In direct input the side is left blank whatever d is. The project's number is not lost, because
// StoreValues skips the sides in that mode.
void CReportGrid_3744::SetRefBoxL1(double d) { SetValue(kMiddleValueCol, kReportGrid3744L1Row, Quantity::Length, 2, d, isDirect()); }
void CReportGrid_3744::SetRefBoxL2(double d) { SetValue(kMiddleValueCol, kReportGrid3744L1Row + 1, Quantity::Length, 2, d, isDirect()); }
void CReportGrid_3744::SetRefBoxL3(double d) { SetValue(kMiddleValueCol, kReportGrid3744L1Row + 2, Quantity::Length, 2, d, isDirect()); }
void CReportGrid_3744::SetAreaS(double d) { SetValue(kRightValueCol, kAreaRow, Quantity::Area, 2, d); }
void CReportGrid_3744::SetDistanceOrRadius(double d)
{
    SetValue(kRightValueCol, kRadiusRow, Quantity::Length, 2, d, isDirect());
}
void CReportGrid_3744::SetHeight(double d)
{
    // The height is shown for a cylinder outside direct input. This is the exact opposite of
    // bHeight in FillSurfaceBlock and of the condition in StoreValues; the three must change
    // together.
    SetValue(kRightValueCol, kHeightRow, Quantity::Length, 2, d, isDirect() || !isCylinder());
}

double CReportGrid_3744::GetRoomVolume() { return GetValue(kClimateValueCol, kClimateRow, 1, true); }
// The getters do not check the mode and read the cell even when it is blank by rule. StoreValues
// therefore does the checking before it uses them.
double CReportGrid_3744::GetRefBoxD0() { return GetValue(kMiddleValueCol, kD0Row, 2, false); }
double CReportGrid_3744::GetRefBoxL1() { return GetValue(kMiddleValueCol, kReportGrid3744L1Row, 2, false); }
double CReportGrid_3744::GetRefBoxL2() { return GetValue(kMiddleValueCol, kReportGrid3744L1Row + 1, 2, false); }
double CReportGrid_3744::GetRefBoxL3() { return GetValue(kMiddleValueCol, kReportGrid3744L1Row + 2, 2, false); }
double CReportGrid_3744::GetAreaS() { return GetValue(kRightValueCol, kAreaRow, 2, false); }
double CReportGrid_3744::GetDistanceOrRadius() { return GetValue(kRightValueCol, kRadiusRow, 2, false); }
double CReportGrid_3744::GetHeight() { return GetValue(kRightValueCol, kHeightRow, 2, false); }

void CReportGrid_3744::LoadValues()
{
    const CReportInfo& ri = ProjectInfo();
    SetTemperature(ri.m_dTemperature);
    SetRoomVolume(ri.m_dVolume);
    SetHumidity(ri.m_dHumidity);
    SetRefBoxD0(ri.m_dRefBox_d0);
    SetRefBoxL1(ri.m_dRefBox_l1);
    SetRefBoxL2(ri.m_dRefBox_l2);
    SetRefBoxL3(ri.m_dRefBox_l3);
    SetAreaS(ri.m_dAreaS);
    SetHeight(ri.m_dHeight);
    // One cell serves two project members: the distance for a box, the radius for other shapes.
    // StoreValues has to make the same choice when it writes back.
    SetDistanceOrRadius(isBox() ? ri.m_dDistance : ri.m_dRadius);
}

void CReportGrid_3744::StoreValues()
{
    // Fields the form leaves blank by rule (free field, direct input, no cylinder) keep
    // the project's values: they are not shown, so they are not overwritten.
    CReportInfo& ri = *EditProjectInfo();
    ri.m_dTemperature = GetTemperature();
    if (!isFreeField())
        ri.m_dVolume = GetRoomVolume();
    ri.m_dHumidity = GetHumidity();
    ri.m_dRefBox_d0 = GetRefBoxD0();
    if (!isDirect())
        ri.SetReferenceBox({GetRefBoxL1(), GetRefBoxL2(), GetRefBoxL3()});
    ri.m_dAreaS = GetAreaS();
    if (!isDirect() && isCylinder())
        ri.m_dHeight = GetHeight();
    // The conditional yields a reference, so one member is assigned and the other keeps its value.
    // With a box and 1.00 in the cell, m_dDistance becomes 1.00 and m_dRadius is untouched.
    if (!isDirect())
        (isBox() ? ri.m_dDistance : ri.m_dRadius) = GetDistanceOrRadius();
}

QList<CReportGrid::FieldPos> CReportGrid_3744::ValueCells() const
{
    return {{kD0Row, kMiddleValueCol},     {kReportGrid3744L1Row, kMiddleValueCol},   {kReportGrid3744L1Row + 1, kMiddleValueCol},
            {kReportGrid3744L1Row + 2, kMiddleValueCol}, {kAreaRow, kRightValueCol},  {kRadiusRow, kRightValueCol},
            {kHeightRow, kRightValueCol}};
}

QList<CReportGrid::FieldPos> CReportGrid_3744::CompanionCells() const
{
    // These are the three rows around the result line that SetResult clears and fills with
    // warnings.
    return {{kResultRow - 1, kCompanionCol}, {kResultRow, kCompanionCol}, {kResultRow + 1, kCompanionCol}};
}

// ---- blocks --------------------------------------------------------------------

void CReportGrid_3744::BuildBlocks()
{
    setRoomVolumeRow();
    // Label, edit state and value of the room volume all depend on the free-field setting, so they
    // are renewed together.
    SetValueEditable(kClimateValueCol, kClimateRow, !isFreeField());
    SetRoomVolume(ProjectInfo().m_dVolume);
    FillReferenceBox();
    FillSurfaceBlock();
}

void CReportGrid_3744::FillReferenceBox()
{
    const CReportInfo& ri = ProjectInfo();
    const QString sM = QStringLiteral("m");
    QuickSetText(kMiddleCol, kClimateRow, LoadString(S::IDS_REF_BOX));
    SetLine(kD0Row, kMiddleCol, QStringLiteral("d0: "), kMiddleUnitCol, sM);
    const bool bBox = !isDirect();
    const UINT labels[] = {S::IDS_L1, S::IDS_L2, S::IDS_L3};
    const double values[] = {ri.m_dRefBox_l1, ri.m_dRefBox_l2, ri.m_dRefBox_l3};
    // Sides l1 to l3 go to rows 17 to 19. In direct input the labels and units are emptied and the
    // cells locked, so no leftover of the other mode stays visible.
    for (int i = 0; i < 3; ++i) {
        const long row = kReportGrid3744L1Row + i;
        SetLine(row, kMiddleCol, bBox ? LoadString(labels[i]) : QString(), kMiddleUnitCol, bBox ? sM : QString());
        SetValueEditable(kMiddleValueCol, row, bBox);
    }
    // The values pass through the setters even in direct input, because it is the setters that
    // blank the cells.
    SetRefBoxL1(values[0]);
    SetRefBoxL2(values[1]);
    SetRefBoxL3(values[2]);
    // d0 is typed in direct input, else computed from the box.
    SetValueEditable(kMiddleValueCol, kD0Row, !bBox);
    SetRefBoxD0(ri.m_dRefBox_d0);
}

void CReportGrid_3744::FillSurfaceBlock()
{
    const CReportInfo& ri = ProjectInfo();
    const QString sM = QStringLiteral("m");
    QuickSetText(kRightCol, kClimateRow, LoadString(S::IDS_SURFACE));
    QuickSetText(kRightCol, kD0Row, ShapeText(m_ReportInfo.m_nShape));
    SetLine(kAreaRow, kRightCol, LoadString(S::IDS_SURFACE_AREA), kRightUnitCol, QStringLiteral("m²"));
    SetAreaS(ri.m_dAreaS);
    const bool bDirect = isDirect();
    // There are three cases: direct input shows neither radius nor height, a cylinder shows both,
    // and another shape shows just the distance or radius.
    const bool bHeight = !bDirect && isCylinder();
    SetLine(kRadiusRow, kRightCol, bDirect ? QString() : LoadString(isBox() ? S::IDS_DISTANCE : S::IDS_RADIUS),
            kRightUnitCol, bDirect ? QString() : sM);
    SetLine(kHeightRow, kRightCol, bHeight ? LoadString(S::IDS_HEIGHT) : QString(), kRightUnitCol,
            bHeight ? sM : QString());
    // S is typed in direct input and computed otherwise, so its cell is editable exactly when the
    // radius cell is not.
    SetValueEditable(kRightValueCol, kAreaRow, bDirect);
    SetValueEditable(kRightValueCol, kRadiusRow, !bDirect);
    SetValueEditable(kRightValueCol, kHeightRow, bHeight);
    SetDistanceOrRadius(isBox() ? ri.m_dDistance : ri.m_dRadius);
    SetHeight(ri.m_dHeight);
}

// ---- editing -------------------------------------------------------------------

void CReportGrid_3744::OnFieldLeft(int col, long row)
{
    CReportGridStd::OnFieldLeft(col, row);
    const bool bMiddle = col == kMiddleValueCol;
    const bool bRight = col == kRightValueCol;
    if (isDirect()) {
        if (bMiddle && row == kD0Row) {
            StoreFields();
            CalcAreaS();
            StoreFields();
            RecalcProject();
        } else if (bRight && row == kAreaRow) {
            StoreFields();
            RecalcProject();
        }
        return;
    }
    if (bMiddle && row >= kReportGrid3744L1Row && row <= kReportGrid3744L1Row + 2) {
        // d0 is computed from the sides before anything is stored. Direct input has already
        // returned above; there CalcRefBoxD0 would give -1.0.
        SetRefBoxD0(CalcRefBoxD0(GetRefBoxL1(), GetRefBoxL2(), GetRefBoxL3(), m_nPlanes));
        StoreFields();
        CalcAreaS();
        // CalcAreaS writes S to its cell, not to the project. Without this second StoreFields,
        // RecalcProject would run with the previous S.
        StoreFields();
        RecalcProject();
    } else if (bRight && (row == kRadiusRow || (row == kHeightRow && isCylinder()))) {
        // Radius and height do not enter d0, so just S is computed anew here. The height row
        // counts for a cylinder alone.
        StoreFields();
        CalcAreaS();
        StoreFields();
        RecalcProject();
    }
}

// ---- result --------------------------------------------------------------------

void CReportGrid_3744::SetResult()
{
    CReportGridStd::SetResult();
    const CCalc& c = Calc();
    // The rows are cleared first because a warning's row depends on which others are present; an
    // old text could otherwise remain in a row not used this time.
    for (long row = kResultRow - 1; row <= kResultRow + 1; ++row)
        SetMarkupCell(kCompanionCol, row, QString());
    const QString sNotApplicable = LoadString(S::IDS_NOT_APPLICABLE);
    const bool bK2 = c.m_nK2Status == kFailed;
    // A failure of either status leads to the same message, which is shown once.
    const bool bPositions = c.m_nDIStatus == kFailed || c.m_nPosStatus == kFailed;
    if (bK2)
        SetMarkupCell(kCompanionCol, kResultRow, kK2 + sNotApplicable);
    if (bPositions)
        SetMarkupCell(kCompanionCol, bK2 ? kResultRow + 1 : kResultRow, LoadString(S::IDS_ADD_POSITIONS));
    if (BgnCorrection() && c.m_nK1Status == kFailed) {
        // K1 takes the row the others leave free. With no other warning it stands in kResultRow;
        // with one, that one is in kResultRow and K1 goes below; with both, they fill kResultRow
        // and the row below, and K1 moves above.
        const int nOthers = (bK2 ? 1 : 0) + (bPositions ? 1 : 0);
        const long row = nOthers == 2 ? kResultRow - 1 : nOthers == 1 ? kResultRow + 1 : kResultRow;
        SetMarkupCell(kCompanionCol, row, kK1 + sNotApplicable);
    }
}
