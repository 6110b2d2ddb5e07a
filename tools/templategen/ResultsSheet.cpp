/*
 * Lays out the results sheet as formatted cells that are mostly blank, ready for values at fixed
 * addresses. WriteResultsSheet sets widths, panes and printing, then calls WriteBandTable for the
 * rows down to the totals, WriteHeaderBlock for the rows below and InsertChart for the diagram.
 * The TemplateInfo decides the captions, units and number of band rows, while the row and column
 * numbers stay the same for each standard. The side sheets refer to these addresses by formula, so
 * moving a cell here means changing them too.
 */
#include "ResultsSheet.h"

#include <algorithm>
#include <string>
#include <vector>

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this file and the other sheets would not link.
const char* const kResultsSheetName = "Results";

namespace {

// Worksheet calls count rows and columns from 0; the grid of the export from 1.
lxw_row_t R(int row) { return lxw_row_t(row - 1); }
// Column 1 is A, so C(5) is 4 in the library's count and E in the sheet.
lxw_col_t C(int column) { return lxw_col_t(column - 1); }

// Fixed for both band scales: 31 third-octave bands fill rows 2 to 32, and the header block starts
// at row 34.
const int kSumRow = 33;

// The index is the grid column itself, hence 17 entries with entry 0 unused.
std::vector<std::string> Headings(const TemplateInfo& info)
{
    std::vector<std::string> h(17);
    h[1] = "Frequency\n[Hz]";
    h[2] = "L'p(ST)\n[dB]";
    h[3] = "L''p(B)\n[dB]";
    h[4] = "\xCE\x94Lp\n[dB]"; // Delta Lp
    // A comparison changes columns B to D. In the exception below, B still gets its new caption
    // while C and D keep background noise and level difference; the legend on the information
    // sheet makes the same distinction and has to change along with it.
    if (info.IsComparison()) {
        h[2] = "L'p(ST) - K1\n[dB]";
        // The direct method of ISO 3741 has no reference sound source.
        if (!(info.m_nStandard == StandardCode::Iso3741_2010 && info.m_nMethod != EnvCorrMethod::ReferenceSource)) {
            h[3] = "L'p(RSS) - K1(RSS)\n[dB]";
            h[4] = "LW(RSS)\n[dB]";
        }
    }
    h[5] = "LW\n[dB]";
    h[6] = "L'p(ST) - K1 - K2\n[dB]";
    h[7] = "T\n[s]";
    h[8] = "K1\n[dB]";
    h[9] = "K2\n[dB]";
    h[10] = "Lp workstation\n[dB]";
    h[11] = "Note";
    h[12] = "Criteria";
    h[13] = "Background noise";
    h[14] = "Remarks";
    h[15] = "L'p(RSS)\n[dB]";
    h[16] = "LW(RSS)\n[dB]";
    return h;
}

// Columns K to N; the others from B on hold numbers.
bool IsTextColumn(int column) { return column >= 11 && column <= 14; }

void WriteBandTable(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& f)
{
    const std::vector<std::string> headings = Headings(info);
    for (int column = 1; column <= 16; ++column)
        worksheet_write_string(sheet, R(1), C(column), headings[size_t(column)].c_str(), f.m_pHeading);

    const std::vector<double> frequencies = info.Frequencies();
    for (int row = info.FirstBandRow(); row <= info.LastBandRow(); ++row) {
        // Needs at least as many frequencies as there are band rows; the first one belongs to
        // FirstBandRow.
        worksheet_write_number(sheet, R(row), C(1), frequencies[size_t(row - info.FirstBandRow())], f.m_pFrequency);
        for (int column = 2; column <= 16; ++column) {
            lxw_format* format = IsTextColumn(column) ? f.m_pBandText : column == 7 ? f.m_pTime : f.m_pLevel;
            // A blank cell exists to carry its format; the library ignores a blank written without
            // one. Column 7, the reverberation time, has a format apart from the levels.
            worksheet_write_blank(sheet, R(row), C(column), format);
        }
    }
    // The octave scale uses rows 2 to 11; the rows up to the totals stay empty and hidden.
    lxw_row_col_options hidden = {1, 0, 0};
    // With octaves ending in row 11 this hides rows 12 to 32; with 1/3 octaves ending in row 32
    // the loop does not run.
    for (int row = info.LastBandRow() + 1; row < kSumRow; ++row)
        worksheet_set_row_opt(sheet, R(row), LXW_DEF_ROW_HEIGHT, nullptr, &hidden);

    worksheet_write_string(sheet, R(kSumRow), C(1), "Sum A", f.m_pSumLabel);
    for (int column = 2; column <= 16; ++column) {
        lxw_format* format = IsTextColumn(column) ? f.m_pSumText : column == 7 ? f.m_pSumTime : f.m_pSumLevel;
        worksheet_write_blank(sheet, R(kSumRow), C(column), format);
    }
}

// One caption row of the block below the table. A null value format marks a section heading, for
// which the unit is not written either; a line break in the label also selects wrapping and a
// taller row.
struct HeaderRow
{
    int m_nRow;
    std::string m_sLabel;
    lxw_format* m_pValue; // format of the value cell in column B, null for none
    std::string m_sUnit;  // written into column D
};

// Starts from the captions for a surface measurement and then replaces rows by their number,
// according to the standard.
std::vector<HeaderRow> HeaderRows(const TemplateInfo& info, const TemplateFormats& f)
{
    // The degree sign and its C are separate literals because C is a hexadecimal digit and would
    // be read as part of the escape before it.
    std::vector<HeaderRow> rows = {
        {34, "Client:", f.m_pValue, ""},
        {35, "Object:", f.m_pValueWrap, ""},
        {36, "Mounting\nconditions: ", f.m_pValueWrap, ""},
        {37, "Operating\nconditions: ", f.m_pValueWrap, ""},
        {38, "Date:", f.m_pValue, ""},
        {39, "Date of test:", f.m_pValue, ""},
        {40, "Signature:", f.m_pValue, ""},
        {41, "No. of test report:", f.m_pValue, ""},
        {42, "Company:", f.m_pValue, ""},
        {43, "Test environment", nullptr, ""},
        {44, "Room volume V:", f.m_pValue1, "m\xC2\xB3"},
        {45, "Air temperature:", f.m_pValue1, "\xC2\xB0" "C"},
        {46, "Relative humidity:", f.m_pValue0, "%"},
        {47, "Barometric pressure:", f.m_pValue1, "kPa"},
        {48, "Characteristic source dimension d0:", f.m_pValue2, "m"},
        {49, StandardCode::HasTestRoomForBox(info.m_nStandard) ? "Test room:" : "Reference box:", f.m_pValue2, ""},
        {50, "", f.m_pValue2, ""},
        {51, "", f.m_pValue2, ""},
        {52, "Measurement surface", nullptr, ""},
        {53, "Shape:", f.m_pValue, ""},
        {54, "Surface area S:", f.m_pValue2, "m\xC2\xB2"},
        {55, "", f.m_pValue, ""},
        {56, "", f.m_pValue, ""},
        {57, "Sound power level LWA:", f.m_pValue, ""},
        {58, "Program:", f.m_pValue, ""},
        {60, "", f.m_pValueWrap, ""},
    };
    // Replaces a row that is in the list already; a number not listed, such as 59, is passed over
    // silently.
    auto set = [&rows](int row, const std::string& label, lxw_format* value, const std::string& unit) {
        for (HeaderRow& r : rows)
            if (r.m_nRow == row)
                r = {row, label, value, unit};
    };
    // A standard with a room criterion takes precedence over the comparison captions; both reuse
    // rows 52 to 55, so just one of the two sets can apply.
    if (StandardCode::HasCriterionForRoom(info.m_nStandard)) {
        set(52, "Criterion and uncertainty", nullptr, "");
        set(53, "\xCE\x94Lf:", f.m_pValue1, "dB");
        set(54, "Standard uncertainty u:", f.m_pValue1, "dB");
        set(55, "Grade of accuracy:", f.m_pValue0, "");
    } else if (info.IsComparison()) {
        set(52, "Test room", nullptr, "");
        set(53, "Length:", f.m_pValue2, "m");
        set(54, "Width:", f.m_pValue2, "m");
        set(55, "Height:", f.m_pValue2, "");
    }
    // Takes the place of the Program caption, which is why the report sheet leaves out its line
    // for B58 under the same condition.
    if (StandardCode::HasRoomSurface(info.m_nStandard))
        set(58, "Room surface S:", f.m_pValue1, "m\xC2\xB2");
    // No caption beside a cell that stays empty in every export.
    if (!info.HasBaroPressure())
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const HeaderRow& r) { return r.m_nRow == 47; }),
                   rows.end());
    return rows;
}

void WriteHeaderBlock(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& f)
{
    for (const HeaderRow& row : HeaderRows(info, f)) {
        if (!row.m_pValue) {
            worksheet_write_string(sheet, R(row.m_nRow), C(1), row.m_sLabel.c_str(), f.m_pBold);
            continue;
        }
        const bool wrap = row.m_sLabel.find('\n') != std::string::npos;
        if (!row.m_sLabel.empty())
            worksheet_write_string(sheet, R(row.m_nRow), C(1), row.m_sLabel.c_str(), wrap ? f.m_pLabelWrap : f.m_pLabel);
        // Column B gets its format even where the label is empty, as in rows 50 and 51, whose
        // captions are not set here.
        worksheet_write_blank(sheet, R(row.m_nRow), C(2), row.m_pValue);
        if (!row.m_sUnit.empty())
            worksheet_write_string(sheet, R(row.m_nRow), C(4), row.m_sUnit.c_str(), f.m_pUnit);
        if (wrap)
            worksheet_set_row(sheet, R(row.m_nRow), 26, nullptr);
    }
    // Dimension labels and values beside the value column; the export writes the units.
    for (int row : {49, 50, 51, 55, 56}) {
        worksheet_write_blank(sheet, R(row), C(3), row >= 55 ? f.m_pValue2 : f.m_pLabel);
        // This overwrites whatever the loop above put into column D. Rows 49, 50, 51, 55 and 56
        // therefore have an empty unit in the table; a unit entered there would be lost.
        worksheet_write_blank(sheet, R(row), C(4), f.m_pUnit);
    }
    worksheet_write_string(sheet, R(57), C(3), "dB re 1 pW", f.m_pUnit);
    worksheet_set_row(sheet, R(60), 40, nullptr);
    // Footnotes (E34, E35) and remark lines (E38, E40, E41).
    for (int row : {34, 35, 38, 40, 41})
        worksheet_write_blank(sheet, R(row), C(5), f.m_pNote);
}

void InsertChart(lxw_workbook* workbook, lxw_worksheet* sheet, const TemplateInfo& info)
{
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    // The series refers to cells, not values: column E is blank now and the columns appear once it
    // is filled.
    lxw_chart_series* series = chart_add_series(chart, BandRange(info, 'A').c_str(), BandRange(info, 'E').c_str());
    chart_series_set_name(series, "LW");
    chart_title_set_name(chart, "Sound power level");
    chart_axis_set_name(chart->x_axis, "Frequency [Hz]");
    chart_axis_set_name(chart->y_axis, "LW [dB]");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    lxw_chart_options options = {};
    options.x_scale = 1.8;
    options.y_scale = 1.6;
    // Column 18 is R, which leaves Q free between the table's last column P and the chart.
    worksheet_insert_chart_opt(sheet, R(2), C(18), chart, &options);
}

} // namespace

// The sheet name goes in unquoted, so kResultsSheetName must stay a name that needs no quotes in a
// formula, for example one without spaces.
std::string BandRange(const TemplateInfo& info, char column)
{
    const std::string col(1, column);
    return std::string("=") + kResultsSheetName + "!$" + col + "$" + std::to_string(info.FirstBandRow()) + ":$" + col
        + "$" + std::to_string(info.LastBandRow());
}

void WriteResultsSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const TemplateInfo& info,
                       const TemplateFormats& formats)
{
    worksheet_set_column(sheet, C(1), C(1), 34, nullptr);
    worksheet_set_column(sheet, C(2), C(10), 11, nullptr);
    worksheet_set_column(sheet, C(11), C(11), 6, nullptr);
    worksheet_set_column(sheet, C(12), C(12), 24, nullptr);
    worksheet_set_column(sheet, C(13), C(14), 30, nullptr);
    worksheet_set_column(sheet, C(15), C(16), 11, nullptr);
    worksheet_set_row(sheet, R(1), 42, nullptr);
    // Keeps row 1 and column A in view while scrolling.
    worksheet_freeze_panes(sheet, R(2), C(2));
    worksheet_set_landscape(sheet);
    // One page wide; 0 lets the height take as many pages as it needs.
    worksheet_fit_to_pages(sheet, 1, 0);

    WriteBandTable(sheet, info, formats);
    WriteHeaderBlock(sheet, info, formats);
    InsertChart(workbook, sheet, info);
}
