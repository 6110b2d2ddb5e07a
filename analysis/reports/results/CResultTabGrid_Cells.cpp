// Writing the cells of the form: texts, markup, values, frequencies, headings and the
// joined lines of the conditions blocks.
#include <cmath>

#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/ValueRounding.h"

// Fills the form's cells through small setters that the block methods combine. Numbers pass
// through SetValueCell, which turns a missing value into an empty text cell and rounds a present
// one unless nDecimals is negative; SetNonZeroCell feeds it and treats zero as missing. The
// climate and test room blocks read the table's own m_ReportInfo, so that has to be filled before
// they run. Rows and columns are fixed positions of the form, and the joins of a line have to
// start at the columns its texts are written to.
void CResultTabGrid::SetValueCell(int col, long row, double dValue, int nDecimals, short nAlign)
{
    if (!HasValue(dValue)) {
        SetTextCell(col, row, QString(), nAlign);
        return;
    }
    // The one rounding rule of the program, so the form shows what the reports show.
    if (nDecimals >= 0)
        QuickSetNumber(col, row, RoundValue(dValue, nDecimals), nDecimals);
    else
        QuickSetNumber(col, row, dValue, -1);
    if (nAlign)
        QuickSetAlignment(col, row, nAlign);
}

void CResultTabGrid::SetNonZeroCell(int col, long row, double dValue, int nDecimals, short nAlign)
{
    // The test is exact and comes before the rounding: 0.04 with one decimal still goes in as a
    // number, and only a true zero is swapped for NO_VALUE.
    SetValueCell(col, row, dValue == 0.0 ? NO_VALUE : dValue, nDecimals, nAlign);
}

void CResultTabGrid::SetFrequencyCell(int col, long row, int nBand)
{
    const double f = BandTable::Frequency(nBand, BandScale::FilterOf(m_ReportInfo.m_nFilter));
    // Whole frequencies without decimals; 31.5 Hz (and the fractional ones below) with theirs.
    int nDecimals = 0;
    // Tries 0, 1, then 2 decimals until the scaled frequency is whole: 31.5 fails at 0 (32 is 0.5
    // away) and stops at 1 (315). The tolerance absorbs the binary error of the multiplication.
    while (nDecimals < 2 && std::abs(f * std::pow(10.0, nDecimals) - std::round(f * std::pow(10.0, nDecimals))) > 1e-9)
        ++nDecimals;
    QuickSetNumber(col, row, f, nDecimals);
    QuickSetAlignment(col, row, UG_ALIGNRIGHT);
}

void CResultTabGrid::SetHeading(int col, const QString& sHeading, const QString& sUnit, bool bMarkup)
{
    if (bMarkup)
        SetMarkupCell(col, m_nBandFirstRow, sHeading, UG_ALIGNCENTER);
    else
        SetTextCell(col, m_nBandFirstRow, sHeading, UG_ALIGNCENTER);
    SetTextCell(col, m_nBandFirstRow + 1, sUnit, UG_ALIGNCENTER);
}

void CResultTabGrid::JoinLine(long row, int labelCol, int valueCol, int unitCol, int endCol, short nValueAlign,
                              short nUnitAlign)
{
    // The joined ranges are inclusive, so each ends one column before the next starts. With 0, 13,
    // 17 and 19 the label takes columns 0 to 12, the value 13 to 16 and the unit 17 to 19.
    JoinCells(labelCol, row, valueCol - 1, row);
    JoinCells(valueCol, row, unitCol - 1, row);
    JoinCells(unitCol, row, endCol, row);
    if (nValueAlign)
        QuickSetAlignment(valueCol, row, nValueAlign);
    if (nUnitAlign)
        QuickSetAlignment(unitCol, row, nUnitAlign);
}

void CResultTabGrid::JoinClimateBlock(long firstRow, long lastRow)
{
    for (long row = firstRow; row <= lastRow; ++row)
        JoinLine(row, 0, 13, 17, 19);
}

void CResultTabGrid::FillClimateBlock()
{
    using S = CResultTabGridStrings;
    struct Line {
        long row;
        UINT label;
        double value;
        const char16_t* unit;
    };
    const Line lines[] = {
        {46, S::IDS_PRESSURE, m_ReportInfo.m_dBaroPressure, u"kPa"},
        {47, S::IDS_TEMPERATURE, m_ReportInfo.m_dTemperature, u"°C"},
        {48, S::IDS_HUMIDITY, m_ReportInfo.m_dHumidity, u"%"},
    };
    for (const Line& line : lines) {
        SetTextCell(0, line.row, LoadString(line.label));
        // Not SetNonZeroCell: a temperature of 0 is a real reading and must appear.
        SetValueCell(13, line.row, line.value, 1);
        SetTextCell(17, line.row, QString::fromUtf16(line.unit), UG_ALIGNLEFT);
    }
}

void CResultTabGrid::SetTestRoomLine(long row, UINT nLabel, double dValue, const QString& sUnit, int nDecimals,
                                     short nValueAlign)
{
    SetTextCell(25, row, LoadString(nLabel));
    // A dimension of 0 counts as not entered; the label and the unit stay, with an empty value
    // between them.
    SetNonZeroCell(36, row, dValue, nDecimals, nValueAlign);
    SetTextCell(40, row, sUnit);
}

void CResultTabGrid::FillTestRoomLines(int nDecimals, short nValueAlign)
{
    using S = CResultTabGridStrings;
    const QString sM = QStringLiteral("m");
    SetTextCell(25, 45, LoadString(S::IDS_TEST_ROOM));
    SetTestRoomLine(46, S::IDS_LENGTH, m_ReportInfo.m_dTestRoom_Length, sM, nDecimals, nValueAlign);
    SetTestRoomLine(47, S::IDS_WIDTH, m_ReportInfo.m_dTestRoom_Width, sM, nDecimals, nValueAlign);
    SetTestRoomLine(48, S::IDS_HEIGHT, m_ReportInfo.m_dTestRoom_Height, sM, nDecimals, nValueAlign);
}
