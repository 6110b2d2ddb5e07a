// The numeric value fields of the per-standard test reports and the climate values.
#include "analysis/reports/testreport/CReportGridStd.h"
#include "platform/meastool/ValueRounding.h"

#include <cmath>

namespace {
const QString kMask5 = QStringLiteral("0CCCCC");
const QString kMask4 = QStringLiteral("0CCCC");
} // namespace

void CReportGridStd::SetValue(int col, long row, const QString& sMask, int nDecimals, double dValue, bool bBlank)
{
    CUGCell cell;
    GetCell(col, row, &cell);
    if (!sMask.isEmpty())
        cell.SetMask(sMask);
    cell.SetNumberDecimals(nDecimals);
    if (bBlank || !HasValue(dValue))
        cell.SetText(QString());
    else
        cell.SetNumber(dValue);
    SetCell(col, row, &cell);
}

double CReportGridStd::GetValue(int col, long row, int nDecimals, bool bZeroIsNone)
{
    CUGCell cell;
    GetCell(col, row, &cell);
    cell.SetNumberDecimals(nDecimals);
    SetCell(col, row, &cell);
    if (cell.GetText().trimmed().isEmpty())
        return NO_VALUE;
    const double dValue = cell.GetNumber();
    if (!std::isfinite(dValue) || (bZeroIsNone && dValue == 0.0))
        return NO_VALUE;
    return dValue;
}

double CReportGridStd::CellNumber(int col, long row) const
{
    CUGCell cell;
    GetCell(col, row, &cell);
    return cell.GetText().trimmed().isEmpty() ? 0.0 : cell.GetNumber();
}

void CReportGridStd::SetValueEditable(int col, long row, bool bEditable)
{
    SetCellReadOnly(col, row, !bEditable);
    SetFieldColor(col, row, bEditable && m_bEditMode);
}

void CReportGridStd::SetBaroPressure(double d) { SetValue(kClimateValueCol, kClimateRow, kMask5, 1, d); }
void CReportGridStd::SetTemperature(double d) { SetValue(kClimateValueCol, kClimateRow + 1, kMask4, 1, d); }
void CReportGridStd::SetHumidity(double d) { SetValue(kClimateValueCol, kClimateRow + 2, kMask4, 1, d); }
double CReportGridStd::GetBaroPressure() { return GetValue(kClimateValueCol, kClimateRow, 1, true); }
double CReportGridStd::GetTemperature() { return GetValue(kClimateValueCol, kClimateRow + 1, 1, false); }
double CReportGridStd::GetHumidity() { return GetValue(kClimateValueCol, kClimateRow + 2, 1, true); }
