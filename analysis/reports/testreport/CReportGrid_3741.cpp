/*
 * Shows and stores the test room's dimensions, volume and surface in the middle block, and derives
 * the last two from the dimensions. The base class drives it: LoadValues fills the cells,
 * BuildBlocks calls FillTestRoom to derive from them, and StoreValues reads them back. Leaving a
 * room field goes through the same steps of deriving and storing, then recalculates the project.
 */
#include "analysis/reports/testreport/CReportGrid_3741.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"

using S = CReportGridStrings;

using ValueLimits::Quantity;

namespace {
// Length, width and height take rows 16 to 18, directly above volume and surface. The loops and
// the range check in OnFieldLeft rely on the five rows being contiguous.
constexpr long kLengthRow = 16;
constexpr long kReportGrid3741VolumeRow = 19;
constexpr long kSurfaceRow = 20;
constexpr int kValueCol = CReportGridStd::kMiddleValueCol;
} // namespace

CReportGrid_3741::CReportGrid_3741(QWidget* parent) : CReportGridStd(parent) {}

void CReportGrid_3741::JoinFields()
{
    CReportGridStd::JoinFields();
    for (long row = kLengthRow; row <= kSurfaceRow; ++row)
        JoinLine(row, kMiddleCol, kMiddleValueCol, kMiddleUnitCol, 42);
}

// A 0 is shown as an empty field, and the getters read an empty field or a 0 as no value, so a
// missing dimension does not appear as a measured 0.
void CReportGrid_3741::SetTestRoomLength(double d) { SetValue(kValueCol, kLengthRow, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3741::SetTestRoomWidth(double d) { SetValue(kValueCol, kLengthRow + 1, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3741::SetTestRoomHeight(double d) { SetValue(kValueCol, kLengthRow + 2, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3741::SetRoomVolume(double d) { SetValue(kValueCol, kReportGrid3741VolumeRow, Quantity::Volume, 1, d, d == 0.0); }
void CReportGrid_3741::SetRoomSurface(double d) { SetValue(kValueCol, kSurfaceRow, Quantity::Area, 1, d, d == 0.0); }
double CReportGrid_3741::GetTestRoomLength() { return GetValue(kValueCol, kLengthRow, 1, true); }
double CReportGrid_3741::GetTestRoomWidth() { return GetValue(kValueCol, kLengthRow + 1, 1, true); }
double CReportGrid_3741::GetTestRoomHeight() { return GetValue(kValueCol, kLengthRow + 2, 1, true); }
double CReportGrid_3741::GetRoomVolume() { return GetValue(kValueCol, kReportGrid3741VolumeRow, 1, true); }
double CReportGrid_3741::GetRoomSurface() { return GetValue(kValueCol, kSurfaceRow, 1, true); }

void CReportGrid_3741::LoadValues()
{
    const CReportInfo& ri = ProjectInfo();
    LoadClimate(ri);
    SetTestRoomLength(ri.m_dTestRoom_Length);
    SetTestRoomWidth(ri.m_dTestRoom_Width);
    SetTestRoomHeight(ri.m_dTestRoom_Height);
    SetRoomVolume(ri.m_dVolume);
    SetRoomSurface(ri.m_dRoomArea);
}

void CReportGrid_3741::StoreValues()
{
    CReportInfo& ri = *EditProjectInfo();
    StoreClimate(ri);
    ri.SetTestRoom({GetTestRoomLength(), GetTestRoomWidth(), GetTestRoomHeight()});
    ri.m_dVolume = GetRoomVolume();
    ri.m_dRoomArea = GetRoomSurface();
    // The next new project starts with this test room.
    if (CReportInfo* defaults = DefaultInfo()) {
        defaults->SetTestRoom(ri.TestRoom());
    }
}

QList<CReportGrid::FieldPos> CReportGrid_3741::ValueCells() const
{
    QList<FieldPos> cells;
    for (long row = kLengthRow; row <= kSurfaceRow; ++row)
        cells.append({row, kValueCol});
    return cells;
}

void CReportGrid_3741::FillTestRoom()
{
    FillTestRoomLines(kLengthRow, kValueCol);
    SetLine(kReportGrid3741VolumeRow, kMiddleCol, LoadString(S::IDS_VOLUME), kMiddleUnitCol, QStringLiteral("m³"));
    SetLine(kSurfaceRow, kMiddleCol, LoadString(S::IDS_ROOM_SURFACE), kMiddleUnitCol, QStringLiteral("m²"));
    // CellNumber gives 0 for an empty field, so one missing dimension makes the volume 0 and a
    // typed volume stays.
    const double l = CellNumber(kValueCol, kLengthRow);
    const double w = CellNumber(kValueCol, kLengthRow + 1);
    const double h = CellNumber(kValueCol, kLengthRow + 2);
    // The dimensions, once given, decide volume and surface; until then both are typed.
    const double v = h * w * l;
    // A room 8 m long, 6 m wide and 4 m high gives v = 4 * 6 * 8 = 192 m³ and s = 2 * (14 * 4 +
    // 48) = 208 m². A volume typed while all three dimensions stand is replaced by the product.
    if (v > 0.01)
        SetRoomVolume(v);
    const double s = 2.0 * ((w + l) * h + w * l);
    if (s > 0.01)
        SetRoomSurface(s);
    SetValueEditable(kValueCol, kReportGrid3741VolumeRow, true);
    SetValueEditable(kValueCol, kSurfaceRow, true);
}

void CReportGrid_3741::OnFieldLeft(int col, long row)
{
    CReportGridStd::OnFieldLeft(col, row);
    // The derived values must be in their cells before StoreFields reads them, and stored before
    // the project is recalculated. Climate values lie in another column, so the base class's
    // branch and this one do not both run for one field.
    if (col == kValueCol && row >= kLengthRow && row <= kSurfaceRow) {
        FillTestRoom();
        StoreFields();
        RecalcProject();
    }
}
