// The numeric value fields of the per-standard test reports and the climate values.
#include "analysis/reports/testreport/CReportGridStd.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/grid/CUGEdit.h"
#include "platform/meastool/ValueRounding.h"

#include <QRegularExpression>

#include <cmath>

using ValueLimits::Quantity;

namespace {
// The number a value cell holds: typed texts read with the user's separator or '.';
// NaN for a text that is no number.
double typedNumber(const CUGCell& cell)
{
    if (cell.GetDataType() == UGCELLDATA_NUMBER)
        return cell.GetNumber();
    double v = 0.0;
    return CNumberText::ParseTyped(cell.GetText(), &v) ? v : std::nan("");
}
} // namespace

void CReportGridStd::SetValue(int col, long row, std::optional<Quantity> limits, int nDecimals, double dValue,
                              bool bBlank)
{
    CUGCell cell;
    GetCell(col, row, &cell);
    // No mask: a mask that drops a typed sign, separator or digit changes the value
    // without a word; the field's range judges the whole text when the edit ends.
    cell.SetMask(QString());
    m_valueLimits.insert({col, row}, limits);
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
    if (bZeroIsNone)
        m_zeroIsNone.insert({col, row});
    if (cell.GetText().trimmed().isEmpty())
        return NO_VALUE;
    const double dValue = typedNumber(cell);
    if (!std::isfinite(dValue) || (bZeroIsNone && dValue == 0.0))
        return NO_VALUE;
    return dValue;
}

double CReportGridStd::CellNumber(int col, long row) const
{
    CUGCell cell;
    GetCell(col, row, &cell);
    const double dValue = cell.GetText().trimmed().isEmpty() ? 0.0 : typedNumber(cell);
    return std::isfinite(dValue) ? dValue : 0.0;
}

int CReportGridStd::OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag)
{
    if (!cancelFlag && !acceptTyped(col, row, string))
        return 0;
    return CReportGrid::OnEditFinish(col, row, edit, string, cancelFlag);
}

bool CReportGridStd::acceptTyped(int col, long row, const QString& sText)
{
    GetModel().GetJoinStartCell(&col, &row);
    const auto it = m_valueLimits.constFind({col, row});
    if (it == m_valueLimits.constEnd() || !it->has_value())
        return true;
    const QString typed = sText.trimmed();
    // An empty field has no value; an unchanged text keeps the value as it was.
    if (typed.isEmpty() || typed == QuickGetText(col, row).trimmed())
        return true;
    const ValueLimits::Range& range = ValueLimits::Of(**it);
    // 0 removes the value of a field that reads 0 as none.
    const ValueLimits::TypedValue value = ValueLimits::ReadTyped(typed, range, m_zeroIsNone.contains({col, row}));
    if (!value.Refused())
        return true;
    // The edit closes without its text before the message takes the focus, so that
    // the focus leaving the editor does not end the edit a second time.
    m_bEdited = false;
    EditCtrlFinished(QString(), 1, 0, 0, 0);
    AfxMessageBox(ValueLimits::FieldRefusal(valueName(col, row), typed, value, range), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

QString CReportGridStd::valueName(int col, long row) const
{
    int labelCol = col - 1;
    long labelRow = row;
    if (labelCol < 0)
        return QString();
    GetModel().GetJoinStartCell(&labelCol, &labelRow);
    static const QRegularExpression markup(QStringLiteral("<:[^>]*>"));
    QString name = QuickGetText(labelCol, labelRow).remove(markup).simplified();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

void CReportGridStd::SetValueEditable(int col, long row, bool bEditable)
{
    SetCellReadOnly(col, row, !bEditable);
    SetFieldColor(col, row, bEditable && m_bEditMode);
}

void CReportGridStd::SetBaroPressure(double d) { SetValue(kClimateValueCol, kClimateRow, Quantity::Pressure, 1, d); }
// Tests outdoors run below 0 °C: the temperature takes a sign.
void CReportGridStd::SetTemperature(double d)
{
    SetValue(kClimateValueCol, kClimateRow + 1, Quantity::Temperature, 1, d);
}
void CReportGridStd::SetHumidity(double d) { SetValue(kClimateValueCol, kClimateRow + 2, Quantity::Humidity, 1, d); }
double CReportGridStd::GetBaroPressure() { return GetValue(kClimateValueCol, kClimateRow, 1, true); }
double CReportGridStd::GetTemperature() { return GetValue(kClimateValueCol, kClimateRow + 1, 1, false); }
double CReportGridStd::GetHumidity() { return GetValue(kClimateValueCol, kClimateRow + 2, 1, true); }
