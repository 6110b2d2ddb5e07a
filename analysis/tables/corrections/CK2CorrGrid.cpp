// Layout of the K2 tables: frequencies, headings by method, lines and the legend.
#include "analysis/tables/corrections/CK2CorrGrid.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
constexpr short kK2CorrGridLeft = UG_BDR_LTHIN;
constexpr short kK2CorrGridLeftTop = UG_BDR_LTHIN | UG_BDR_TTHIN;
// Markup that sets the 2 in a smaller font and shifted; it only takes effect in cells of the
// rich-text type.
const char* const kK2 = "K<:F,Arial,12,400><:S,-1>2";
} // namespace

CK2CorrGrid::CK2CorrGrid(QWidget* parent) : CK2CorrGrid(false, parent) {}

CK2CorrGrid::CK2CorrGrid(bool bOctave, QWidget* parent)
    : CCorrResultGrid(bOctave, parent)
{
    // Two heading rows, the bands, the sum row and ten rows below it: 2 + 10 + 1 + 10 = 23 for
    // octaves, 2 + 31 + 1 + 10 = 44 for 1/3 octaves. SumRow() thus gives 12 or 33.
    m_nRows = m_bOctave ? 23 : 44;
}

void CK2CorrGrid::OnSetup()
{
    m_nRows = m_bOctave ? 23 : 44;
    // Comes first because ShowsReverb() reads this copy, and labels, values, column widths and
    // legend all depend on it.
    LoadReportInfo();
    SetNumberCols(kCols, 0);
    SetNumberRows(m_nRows, 0);
    SetupGrid();
    PrintSetOption(UG_PRINT_FRAME, 0);

    WriteFrequencies(ShowsReverb() ? QStringLiteral("A-Net") : QStringLiteral("Sum A"));
    // Needs the rich-text index from SetupGrid for its remark, and fills every band row;
    // FinishSetup then hides those outside the project's range.
    FillTable();
    FinishSetup();
}

void CK2CorrGrid::WriteHeadings()
{
    const bool bReverb = ShowsReverb();
    SetHeading(0, 0, LoadString(CCorrTableStrings::IDS_FREQUENCY));
    SetHeading(0, 1, QStringLiteral("[Hz]"));
    SetHeading(1, 0, QString());
    SetHeading(1, 1, QString());
    SetHeading(2, 0, bReverb ? QStringLiteral("T") : QStringLiteral("L'<:F,Arial,12,400><:S,-1>p(RSS)"));
    SetHeading(2, 1, bReverb ? QStringLiteral("[s]") : QStringLiteral("[dB]"));
    SetHeading(3, 0, bReverb ? QString() : QStringLiteral("L<:F,Arial,12,400><:S,-1>W(RSS)"));
    SetHeading(3, 1, bReverb ? QString() : QStringLiteral("[dB]"));
    SetHeading(4, 0, QString::fromLatin1(kK2));
    SetHeading(4, 1, QStringLiteral("[dB]"));
    SetHeading(5, 0, LoadString(CCorrTableStrings::IDS_REMARKS));
    SetHeading(5, 1, QString());
    // These headings carry subscript markup, which the cell type of SetHeading would not
    // interpret.
    for (int col = 2; col <= 4; ++col)
        QuickSetCellType(col, 0, m_nMultiFontIdx);
    SetRowHeight(0, 20);
    SetRowHeight(1, 20);
    // With reverberation times there is a single source column, so column 3 collapses to width 0.
    const int widths[kCols] = {80, 1, 60, bReverb ? 0 : 60, 60, 320, 1};
    for (int col = 0; col < kCols; ++col)
        SetColWidth(col, widths[col]);
}

void CK2CorrGrid::DrawLines()
{
    const int sum = SumRow();
    // Left borders only: the narrow last column has no content, and its left border closes the
    // table on the right.
    for (long row = 0; row <= sum; ++row)
        for (int col = 0; col < kCols; ++col)
            QuickSetBorder(col, row, kK2CorrGridLeft);
    // Top borders above the headings, the first band row and the sum row; the one on sum + 1
    // closes the table below.
    for (int col = 0; col < kCols - 1; ++col) {
        QuickSetBorder(col, 0, kK2CorrGridLeftTop);
        QuickSetBorder(col, 2, kK2CorrGridLeftTop);
        QuickSetBorder(col, sum, kK2CorrGridLeftTop);
        QuickSetBorder(col, sum + 1, UG_BDR_TTHIN);
    }
    QuickSetBorder(kCols - 1, sum + 1, kK2CorrGridLeft);
    // The legend gets an outline only, from the left borders of the first and last columns. The
    // top border of the closing row forms its lower edge.
    for (long row = sum + 2; row < m_nRows - 1; ++row) {
        QuickSetBorder(0, row, kK2CorrGridLeft);
        QuickSetBorder(kCols - 1, row, kK2CorrGridLeft);
    }
    QuickSetBorder(0, m_nRows - 1, UG_BDR_TTHIN);
}

void CK2CorrGrid::WriteLegend()
{
    const int sum = SumRow();
    // The title stands here and the entries follow from the next row: 14 and 15 onwards for
    // octaves, 35 and 36 onwards for 1/3 octaves.
    const int legend = sum + 2;
    // The layout differs by method: nothing of an earlier build's joins and texts stays.
    for (long row = sum + 1; row < m_nRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            UnJoinCells(col, row);
            QuickSetText(col, row, QString());
            QuickSetCellType(col, row, 0);
        }
    }
    JoinCells(0, sum + 1, kCols - 2, sum + 1);
    JoinCells(0, m_nRows - 1, kCols - 2, m_nRows - 1);
    QuickSetText(0, legend, LoadString(CCorrTableStrings::IDS_LEGEND_TITLE));

    // The added markup returns to the normal position and font, so that the colon is not drawn
    // like the subscript.
    const QString k2Label = QString::fromLatin1(kK2) + QStringLiteral("<:S,0><:F,Arial,15,400>:");
    struct Entry {
        QString label;
        QString text;
        bool markup;
    };
    QList<Entry> entries;
    // Index of the last entry, whose long text takes all remaining legend rows. It must match the
    // lists below, including their blank spacer entry.
    int sumEntry = 0;
    if (ShowsReverb()) {
        entries = {{QStringLiteral("T:"), LoadString(CCorrTableStrings::IDS_REVERB_TIME), false},
                   {k2Label, LoadString(CCorrTableStrings::IDS_ENV_CORRECTION), true},
                   {QString(), QString(), false},
                   {QStringLiteral("A-Net:"), LoadString(CCorrTableStrings::IDS_ANET_TEXT), false}};
        sumEntry = 3;
    } else {
        entries = {{LoadString(CCorrTableStrings::IDS_LABEL_LP_RSS), LoadString(CCorrTableStrings::IDS_RSS_LEVEL), true},
                   {LoadString(CCorrTableStrings::IDS_LABEL_LW_RSS), LoadString(CCorrTableStrings::IDS_RSS_POWER), true},
                   {k2Label, LoadString(CCorrTableStrings::IDS_ENV_CORRECTION), true},
                   {QString(), QString(), false},
                   {QStringLiteral("Sum A:"),
                    LoadString(m_bOctave ? CCorrTableStrings::IDS_SUM_OCTAVE : CCorrTableStrings::IDS_SUM_THIRD),
                    false}};
        sumEntry = 4;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const long row = legend + 1 + i;
        QuickSetText(0, row, entries[i].label);
        if (entries[i].markup)
            QuickSetCellType(0, row, m_nMultiFontIdx);
        QuickSetText(2, row, entries[i].text);
        // On the octave scale the reference-source legend has this entry at row 14 + 1 + 4 = 19,
        // so its text spans rows 19 to 21 and leaves the closing row 22 free.
        if (i == sumEntry) {
            JoinCells(2, row, kCols - 2, m_nRows - 2);
            QuickSetCellTypeEx(2, row, UGCT_NORMALMULTILINE);
        } else {
            JoinCells(2, row, kCols - 2, row);
        }
    }
}
