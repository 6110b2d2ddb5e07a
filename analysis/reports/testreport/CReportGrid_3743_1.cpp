/*
 * Shows and collects a room's dimensions and volume in the middle block of a report form and a
 * box's sides and volume in the right block. LoadValues moves project values into the cells and
 * StoreValues moves them back, through setters and getters that share one cell per field. The two
 * volumes are derived: the fill methods multiply the three cells above them. When a dimension is
 * left, its block is refilled before the fields are stored and the project is recalculated.
 */
#include "analysis/reports/testreport/CReportGrid_3743_1.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"

using S = CReportGridStrings;

using ValueLimits::Quantity;

namespace {
// Rows 16 to 18 hold the three dimensions and row 19 the volume. The dimensions are addressed as
// kFirstRow + 0 to 2, so the volume row has to stay directly behind them.
constexpr long kFirstRow = 16;
constexpr long kVolumeRow = 19;
constexpr int kRoomCol = CReportGridStd::kMiddleValueCol;
constexpr int kBoxCol = CReportGridStd::kRightValueCol;
} // namespace

CReportGrid_3743_1::CReportGrid_3743_1(QWidget* parent) : CReportGridStd(parent) {}

void CReportGrid_3743_1::JoinFields()
{
    CReportGridStd::JoinFields();
    for (long row = kFirstRow; row <= kVolumeRow; ++row) {
        JoinLine(row, kMiddleCol, kMiddleValueCol, kMiddleUnitCol, 42);
        JoinLine(row, kRightCol, kRightValueCol, kRightUnitCol, 67);
    }
}

// A value of exactly 0.0 leaves the cell blank, so a dimension that was never entered does not
// appear as a number. The same holds for the other setters here.
void CReportGrid_3743_1::SetTestRoomLength(double d) { SetValue(kRoomCol, kFirstRow, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3743_1::SetTestRoomWidth(double d) { SetValue(kRoomCol, kFirstRow + 1, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3743_1::SetTestRoomHeight(double d) { SetValue(kRoomCol, kFirstRow + 2, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3743_1::SetRoomVolume(double d) { SetValue(kRoomCol, kVolumeRow, Quantity::Volume, 1, d, d == 0.0); }
void CReportGrid_3743_1::SetRefBoxL1(double d) { SetValue(kBoxCol, kFirstRow, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3743_1::SetRefBoxL2(double d) { SetValue(kBoxCol, kFirstRow + 1, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3743_1::SetRefBoxL3(double d) { SetValue(kBoxCol, kFirstRow + 2, Quantity::Length, 1, d, d == 0.0); }
// In this form the d0 member carries a volume, while CReportGrid_3744 and CReportGrid_3747 treat
// the same member as a length.
void CReportGrid_3743_1::SetRefBoxD0(double d) { SetValue(kBoxCol, kVolumeRow, Quantity::Volume, 1, d, d == 0.0); }
// Column, row and format argument must match those of the setter, otherwise StoreValues would save
// a different cell from the one LoadValues filled.
double CReportGrid_3743_1::GetTestRoomLength() { return GetValue(kRoomCol, kFirstRow, 1, true); }
double CReportGrid_3743_1::GetTestRoomWidth() { return GetValue(kRoomCol, kFirstRow + 1, 1, true); }
double CReportGrid_3743_1::GetTestRoomHeight() { return GetValue(kRoomCol, kFirstRow + 2, 1, true); }
double CReportGrid_3743_1::GetRoomVolume() { return GetValue(kRoomCol, kVolumeRow, 1, true); }
double CReportGrid_3743_1::GetRefBoxL1() { return GetValue(kBoxCol, kFirstRow, 1, true); }
double CReportGrid_3743_1::GetRefBoxL2() { return GetValue(kBoxCol, kFirstRow + 1, 1, true); }
double CReportGrid_3743_1::GetRefBoxL3() { return GetValue(kBoxCol, kFirstRow + 2, 1, true); }
double CReportGrid_3743_1::GetRefBoxD0() { return GetValue(kBoxCol, kVolumeRow, 1, true); }

void CReportGrid_3743_1::LoadValues()
{
    const CReportInfo& ri = ProjectInfo();
    LoadClimate(ri);
    SetTestRoomLength(ri.m_dTestRoom_Length);
    SetTestRoomWidth(ri.m_dTestRoom_Width);
    SetTestRoomHeight(ri.m_dTestRoom_Height);
    SetRefBoxL1(ri.m_dRefBox_l1);
    SetRefBoxL2(ri.m_dRefBox_l2);
    SetRefBoxL3(ri.m_dRefBox_l3);
    SetRoomVolume(ri.m_dVolume);
    SetRefBoxD0(ri.m_dRefBox_d0);
}

void CReportGrid_3743_1::StoreValues()
{
    CReportInfo& ri = *EditProjectInfo();
    StoreClimate(ri);
    ri.SetTestRoom({GetTestRoomLength(), GetTestRoomWidth(), GetTestRoomHeight()});
    ri.SetReferenceBox({GetRefBoxL1(), GetRefBoxL2(), GetRefBoxL3()});
    ri.m_dVolume = GetRoomVolume();
    ri.m_dRefBox_d0 = GetRefBoxD0();
    // The next new project starts with this room and this box.
    if (CReportInfo* defaults = DefaultInfo()) {
        // DefaultInfo may return null, and then just the project is written. The dimensions are
        // read back from ri after its own setters ran; the volumes are not copied.
        defaults->SetTestRoom(ri.TestRoom());
        defaults->SetReferenceBox(ri.ReferenceBox());
    }
}

QList<CReportGrid::FieldPos> CReportGrid_3743_1::ValueCells() const
{
    QList<FieldPos> cells;
    for (long row = kFirstRow; row <= kVolumeRow; ++row) {
        cells.append({row, kRoomCol});
        cells.append({row, kBoxCol});
    }
    return cells;
}

void CReportGrid_3743_1::BuildBlocks()
{
    FillTestRoom();
    FillReferenceBox();
}

void CReportGrid_3743_1::FillTestRoom()
{
    FillTestRoomLines(kFirstRow, kRoomCol);
    SetLine(kVolumeRow, kMiddleCol, LoadString(S::IDS_VOLUME), kMiddleUnitCol, QStringLiteral("m³"));
    SetValueEditable(kRoomCol, kVolumeRow, false);
    // The factors come from the cells, not from the project, so a number just typed counts before
    // it is stored. Cells 5, 4 and 3 give 3 * 4 * 5 = 60; a factor of 0 gives 0, which
    // SetRoomVolume leaves blank.
    SetRoomVolume(CellNumber(kRoomCol, kFirstRow + 2) * CellNumber(kRoomCol, kFirstRow + 1)
                  * CellNumber(kRoomCol, kFirstRow));
}

void CReportGrid_3743_1::FillReferenceBox()
{
    const QString sM = QStringLiteral("m");
    QuickSetText(kRightCol, kClimateRow, LoadString(S::IDS_REF_BOX));
    SetLine(kFirstRow, kRightCol, LoadString(S::IDS_L1), kRightUnitCol, sM);
    SetLine(kFirstRow + 1, kRightCol, LoadString(S::IDS_L2), kRightUnitCol, sM);
    SetLine(kFirstRow + 2, kRightCol, LoadString(S::IDS_L3), kRightUnitCol, sM);
    SetLine(kVolumeRow, kRightCol, LoadString(S::IDS_VOLUME), kRightUnitCol, QStringLiteral("m³"));
    // The loop stops before kVolumeRow: the three sides are typed, the volume below them is
    // computed and stays locked.
    for (long row = kFirstRow; row < kVolumeRow; ++row)
        SetValueEditable(kBoxCol, row, true);
    SetValueEditable(kBoxCol, kVolumeRow, false);
    SetRefBoxD0(CellNumber(kBoxCol, kFirstRow + 2) * CellNumber(kBoxCol, kFirstRow + 1)
                * CellNumber(kBoxCol, kFirstRow));
}

void CReportGrid_3743_1::OnFieldLeft(int col, long row)
{
    CReportGridStd::OnFieldLeft(col, row);
    if (row < kFirstRow || row >= kVolumeRow)
        return;
    if (col == kBoxCol) {
        // Refilling first puts the new volume into its cell, so that StoreFields saves it together
        // with the changed side and RecalcProject starts from matching values.
        FillReferenceBox();
        StoreFields();
        RecalcProject();
    } else if (col == kRoomCol) {
        FillTestRoom();
        StoreFields();
        RecalcProject();
    }
}
