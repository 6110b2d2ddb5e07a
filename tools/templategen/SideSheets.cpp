/*
 * Writes the sheets around the results sheet: report, information, environmental correction and a
 * spectrum chart. Apart from fixed texts and facts from TemplateInfo, they hold formulas or chart
 * ranges pointing at the results sheet, so they follow whatever is entered there. Ref builds an
 * address, TextOf or NumberOf wraps it into a formula, and Line and BandColumn place the result.
 * The addresses are literal, so they must agree with the rows and columns laid out by
 * ResultsSheet.cpp.
 */
#include "SideSheets.h"

#include "ResultsSheet.h"

#include <string>

namespace {

// Rows and columns are counted from 1 here as well, and turned into the library's count from 0.
lxw_row_t R(int row) { return lxw_row_t(row - 1); }
lxw_col_t C(int column) { return lxw_col_t(column - 1); }

// Returns the address without an equals sign, Results!B34 for "B34", because TextOf and NumberOf
// use it several times inside one formula.
std::string Ref(const char* cell)
{
    return std::string(kResultsSheetName) + "!" + cell;
}

std::string Ref(char column, int row)
{
    // The column is a char and is appended as a letter: Ref('E', 2) gives Results!E2.
    return std::string(kResultsSheetName) + "!" + column + std::to_string(row);
}

// The cell of the results, or nothing while it is empty (rather than 0).
std::string TextOf(const std::string& ref)
{
    // For B34 this yields =IF(Results!B34="","",Results!B34). A plain reference to an empty cell
    // would show 0.
    return "=IF(" + ref + "=\"\",\"\"," + ref + ")";
}

// Stricter than TextOf: a text in the source cell also gives an empty result, so a column of
// numbers stays free of words.
std::string NumberOf(const std::string& ref)
{
    return "=IF(ISNUMBER(" + ref + ")," + ref + ",\"\")";
}

void Line(lxw_worksheet* sheet, int row, const char* label, const std::string& formula, lxw_format* value,
          const char* unit, const TemplateFormats& f)
{
    worksheet_write_string(sheet, R(row), C(1), label, f.m_pLabel);
    worksheet_write_formula(sheet, R(row), C(2), formula.c_str(), value);
    // The unit may be null or empty; the pointer is tested first, and column C is then left
    // untouched.
    if (unit && *unit)
        worksheet_write_string(sheet, R(row), C(3), unit, f.m_pUnit);
}

// Two columns of the band rows: the frequency and one quantity.
void BandColumn(lxw_worksheet* sheet, int firstRow, const TemplateInfo& info, char column, const char* heading,
                const TemplateFormats& f)
{
    worksheet_write_string(sheet, R(firstRow), C(1), "Frequency [Hz]", f.m_pHeading);
    worksheet_write_string(sheet, R(firstRow), C(2), heading, f.m_pHeading);
    for (int band = info.FirstBandRow(); band <= info.LastBandRow(); ++band) {
        // The heading takes firstRow and the bands follow directly. With firstRow 14 and bands in
        // rows 2 to 32, row 2 goes to 15 and row 32 to 45.
        const int row = firstRow + 1 + band - info.FirstBandRow();
        // The frequency needs no test for empty cells, since the results sheet gets one in each
        // band row when the template is written.
        worksheet_write_formula(sheet, R(row), C(1), ("=" + Ref('A', band)).c_str(), f.m_pFrequency);
        worksheet_write_formula(sheet, R(row), C(2), NumberOf(Ref(column, band)).c_str(), f.m_pLevel);
    }
}

} // namespace

void WriteReportSheet(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& f)
{
    worksheet_set_column(sheet, C(1), C(1), 36, nullptr);
    worksheet_set_column(sheet, C(2), C(2), 40, nullptr);
    worksheet_set_column(sheet, C(3), C(3), 12, nullptr);
    worksheet_write_string(sheet, R(1), C(1), ("Sound power level to " + info.StandardName()).c_str(), f.m_pTitle);
    worksheet_write_string(sheet, R(2), C(1), info.MethodName().c_str(), f.m_pLabel);
    worksheet_write_string(sheet, R(3), C(1), info.ScaleName().c_str(), f.m_pLabel);

    Line(sheet, 5, "Client:", TextOf(Ref("B34")), f.m_pValueWrap, nullptr, f);
    // The label is itself a formula, as for A41 below, so a caption changed on the results sheet
    // changes here too. Line takes a fixed label and cannot be used for this.
    worksheet_write_formula(sheet, R(6), C(1), TextOf(Ref("A35")).c_str(), f.m_pLabelWrap);
    worksheet_write_formula(sheet, R(6), C(2), TextOf(Ref("B35")).c_str(), f.m_pValueWrap);
    Line(sheet, 7, "Date of test:", TextOf(Ref("B39")), f.m_pValue, nullptr, f);
    Line(sheet, 8, "Company:", TextOf(Ref("B42")), f.m_pValue, nullptr, f);
    worksheet_write_formula(sheet, R(9), C(1), TextOf(Ref("A41")).c_str(), f.m_pLabel);
    worksheet_write_formula(sheet, R(9), C(2), TextOf(Ref("B41")).c_str(), f.m_pValue);

    // The total in B57 is read as text or number alike, so a value with words or signs around it
    // would still appear.
    Line(sheet, 11, "A-weighted sound power level LWA:", TextOf(Ref("B57")), f.m_pBold, "dB re 1 pW", f);
    Line(sheet, 12, "Criteria:", TextOf(Ref("L33")), f.m_pValue, nullptr, f);

    BandColumn(sheet, 14, info, 'E', "LW [dB]", f);
    // Two rows past the last band, which leaves one row empty. For bands in rows 2 to 32 the table
    // ends in row 45 and this is 47; for rows 2 to 11 it ends in 24 and this is 26.
    const int after = 14 + 1 + info.LastBandRow() - info.FirstBandRow() + 2;
    Line(sheet, after, "Remarks:", TextOf(Ref("B60")), f.m_pValueWrap, nullptr, f);
    if (!StandardCode::HasRoomSurface(info.m_nStandard)) // B58 holds the room surface then
        Line(sheet, after + 1, "Evaluated with:", TextOf(Ref("B58")), f.m_pValue, nullptr, f);
    // One page in both directions, unlike the results sheet, whose height is left open.
    worksheet_fit_to_pages(sheet, 1, 1);
}

void WriteInformationSheet(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& f)
{
    worksheet_set_column(sheet, C(1), C(1), 26, nullptr);
    worksheet_set_column(sheet, C(2), C(2), 60, nullptr);
    worksheet_set_column(sheet, C(3), C(3), 10, nullptr);
    worksheet_write_string(sheet, R(1), C(1), "Export template", f.m_pTitle);
    // Names the target sheet by number and by name; the number comes from TemplateInfo, the name
    // from the constant used in the formulas.
    const std::string results = "Sheet " + std::to_string(info.ResultsSheet()) + ", \"" + kResultsSheetName + "\"";
    const std::pair<const char*, std::string> facts[] = {
        {"Template:", info.m_sFileName},
        {"Standard:", info.StandardName()},
        {"Method:", info.MethodName()},
        {"Band scale:", info.ScaleName()},
        {"Results are written to:", results},
    };
    int row = 3;
    for (const auto& fact : facts) {
        worksheet_write_string(sheet, R(row), C(1), fact.first, f.m_pLabel);
        worksheet_write_string(sheet, R(row), C(2), fact.second.c_str(), f.m_pValue);
        ++row;
    }

    // The five facts fill rows 3 to 7, so this skips row 8 and puts the legend's heading in row 9.
    ++row;
    worksheet_write_string(sheet, R(row), C(1), "Column of the results", f.m_pHeading);
    worksheet_write_string(sheet, R(row), C(2), "Quantity", f.m_pHeading);
    worksheet_write_string(sheet, R(row), C(3), "Unit", f.m_pHeading);
    // The same condition under which Headings gives columns C and D the captions of the reference
    // sound source. If the two differ, the legend describes other quantities than the table shows.
    const bool rss = info.IsComparison() && !(info.m_nStandard == StandardCode::Iso3741_2010 && info.m_nMethod != EnvCorrMethod::ReferenceSource);
    // In the order of the columns A to P, matching entries 1 to 16 of Headings. The texts for C
    // and D depend on rss, the one for B on the comparison alone.
    const char* const legend[][3] = {
        {"A", "Band centre frequency; row 33 the A-weighted totals", "Hz"},
        {"B", info.IsComparison() ? "Mean sound pressure level of the source, corrected for background noise"
                                  : "Mean sound pressure level on the measurement surface",
         "dB"},
        {"C", rss ? "Mean sound pressure level of the reference sound source, corrected for background noise"
                  : "Mean background noise level",
         "dB"},
        {"D", rss ? "Sound power level of the reference sound source" : "Difference of source and background noise",
         "dB"},
        {"E", "Sound power level LW; row 33 the A-weighted LWA", "dB"},
        {"F", "Surface sound pressure level, corrected by K1 and K2", "dB"},
        {"G", "Reverberation time; row 33 the value at 1 kHz", "s"},
        {"H", "Background noise correction K1", "dB"},
        {"I", "Environmental correction K2", "dB"},
        {"J", "Sound pressure level at the workstation", "dB"},
        {"K", "Footnote marks", ""},
        {"L", "Criteria not met", ""},
        {"M", "Background noise verdict", ""},
        {"N", "Remarks on K2", ""},
        {"O", "Mean sound pressure level of the reference sound source", "dB"},
        {"P", "Calibrated sound power level of the reference sound source", "dB"},
    };
    for (const auto& entry : legend) {
        // Counts up before writing because row still stands on the heading: the 16 entries take
        // rows 10 to 25, and the closing note comes in row 27.
        ++row;
        worksheet_write_string(sheet, R(row), C(1), entry[0], f.m_pLabel);
        worksheet_write_string(sheet, R(row), C(2), entry[1], f.m_pValue);
        if (*entry[2])
            worksheet_write_string(sheet, R(row), C(3), entry[2], f.m_pUnit);
    }
    row += 2;
    worksheet_write_string(sheet, R(row), C(1),
                           "Cells the program leaves empty had no value in the project, or depend on the "
                           "background noise correction while it is switched off (Extras > Background noise "
                           "correction).",
                           f.m_pNote);
}

void WriteEnvironmentSheet(lxw_worksheet* sheet, const TemplateInfo& info, const TemplateFormats& f)
{
    worksheet_set_column(sheet, C(1), C(1), 36, nullptr);
    worksheet_set_column(sheet, C(2), C(2), 14, nullptr);
    worksheet_write_string(sheet, R(1), C(1), "Environmental correction K2", f.m_pTitle);
    worksheet_write_string(sheet, R(2), C(1), info.MethodName().c_str(), f.m_pLabel);
    // Shows the inputs of the method in use: volume, reverberation time and surface for room
    // absorption, otherwise the two levels of the reference sound source and the surface. Both
    // branches fill rows 4 to 6, so the lines after them keep their place.
    if (info.m_nMethod == EnvCorrMethod::RoomAbsorption) {
        Line(sheet, 4, "Room volume V:", NumberOf(Ref("B44")), f.m_pValue1, "m\xC2\xB3", f);
        Line(sheet, 5, "Reverberation time T at 1 kHz:", NumberOf(Ref("G33")), f.m_pValue2, "s", f);
        Line(sheet, 6, "Surface area S:", NumberOf(Ref("B54")), f.m_pValue2, "m\xC2\xB2", f);
    } else {
        Line(sheet, 4, "L'p(RSS), A-weighted:", NumberOf(Ref("O33")), f.m_pValue1, "dB", f);
        Line(sheet, 5, "LW(RSS), A-weighted:", NumberOf(Ref("P33")), f.m_pValue1, "dB", f);
        Line(sheet, 6, "Surface area S:", NumberOf(Ref("B54")), f.m_pValue2, "m\xC2\xB2", f);
    }
    // K2 is copied from the results, not calculated from the inputs above; changing an input cell
    // does not alter it.
    Line(sheet, 7, "K2, A-weighted:", NumberOf(Ref("I33")), f.m_pValue1, "dB", f);
    BandColumn(sheet, 9, info, 'I', "K2 [dB]", f);
}

void WriteSpectrumSheet(lxw_workbook* workbook, lxw_chartsheet* sheet, const TemplateInfo& info)
{
    // A chart of its own is needed, since the library allows a chart object to be inserted just
    // once and the results sheet has already its own.
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    lxw_chart_series* power = chart_add_series(chart, BandRange(info, 'A').c_str(), BandRange(info, 'E').c_str());
    chart_series_set_name(power, "LW");
    // Both series share the frequencies of column A and the same band rows, so their columns stand
    // side by side for each band. With two series the legend is needed to tell them apart.
    lxw_chart_series* pressure = chart_add_series(chart, BandRange(info, 'A').c_str(), BandRange(info, 'F').c_str());
    chart_series_set_name(pressure, "L'p(ST) - K1 - K2");
    chart_title_set_name(chart, ("Sound power level to " + info.StandardName()).c_str());
    chart_axis_set_name(chart->x_axis, "Frequency [Hz]");
    chart_axis_set_name(chart->y_axis, "Level [dB]");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    chartsheet_set_chart(sheet, chart);
}
