// Layout of the correction spectra grid and its exchange with the spectra.
#include "analysis/tables/correctionspectra/CCorrGrid.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/TableGrid.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "analysis/tables/TableStrings.h"

// The string tables are registered here because OnSetup loads the frequency heading and the
// channel choices from them. The three fonts are kept as indexes, which OnSetup then gives to the
// cells.
CCorrGrid::CCorrGrid(QWidget* parent) : CUGCtrl(parent)
{
    CCorrTableStrings::Register();
    TableStrings::Register();
    m_cDecimal = CNumberText::DecimalSeparator();
    m_nFontDefault = AddFont(QStringLiteral("Arial"), 15, 400);
    m_nFontLabel = AddFont(QStringLiteral("Arial"), 15, 500);
    m_nFontHeading = AddFont(QStringLiteral("Arial"), 16, 600);
}

// Lays out the fixed parts first and fills in the spectra last, since SetSetupData writes into
// cells that already need their types and alignment.
void CCorrGrid::OnSetup()
{
    SetNumberCols(kCols, 0);
    SetNumberRows(kRows, 0);
    SetTH_Height(0);
    // The title, channel and button rows stay in place while the band rows scroll beneath them.
    LockRows(3);

    TableGrid::SetValueDefaults(*this, m_nFontDefault);
    SetGridLines(0);
    PrintSetOption(UG_PRINT_FRAME, 0);
    m_nNoteIdx = AddCellType(&m_NoteType);
    m_nButtonIdx = AddCellType(&m_ButtonType);
    m_nDropListIdx = AddCellType(&m_DropListType);

    QuickSetText(0, kTitleRow, LoadString(CCorrTableStrings::IDS_FREQUENCY));
    QuickSetFont(0, kTitleRow, m_nFontHeading);
    QuickSetAlignment(0, kTitleRow, UG_ALIGNCENTER | UG_ALIGNVCENTER);
    QuickSetText(0, kChannelRow, QStringLiteral("[Hz]"));
    QuickSetAlignment(0, kChannelRow, UG_ALIGNCENTER | UG_ALIGNVCENTER);
    for (int band = CCorrSetupData::kFirstBand; band <= CCorrSetupData::kLastBand; ++band) {
        // BandRow subtracts 14, so band 17 lands in row 3 and band 40 in row 26, which are
        // kFirstValueRow and kLastValueRow. A change to the band range has to keep these in step.
        const long row = BandRow(band);
        QuickSetNumber(0, row, BandTable::Frequency(band, QSpectrum::FILTER_THIRD), 0);
        QuickSetAlignment(0, row, UG_ALIGNRIGHT);
        QuickSetFont(0, row, m_nFontLabel);
    }
    for (long row = 0; row < kRows; ++row)
        SetRowHeight(row, 20);
    SetRowHeight(kTitleRow, 25);
    SetRowHeight(kRows - 1, 3);
    SetColWidth(0, 80);

    for (int col = kFirstSpecCol; col <= kLastSpecCol; ++col) {
        SetColWidth(col, 77);
        // Rows 0 to 26 of the spectrum columns are opened for editing; the closing row 27 is left
        // out.
        for (long row = 0; row < kRows - 1; ++row)
            QuickSetReadOnly(col, row, 0);
        QuickSetFont(col, kTitleRow, m_nFontHeading);
        QuickSetAlignment(col, kTitleRow, UG_ALIGNLEFT | UG_ALIGNVCENTER);
        QuickSetCellType(col, kTitleRow, m_nNoteIdx);
        QuickSetCellType(col, kChannelRow, m_nDropListIdx);
        // The label holds the choices as one text with line breaks, the same text that
        // CCorrSetupData::ChannelChoices splits for the menu.
        QuickSetLabelText(col, kChannelRow, LoadString(CCorrTableStrings::IDS_CHANNEL_CHOICES));
        QuickSetAlignment(col, kChannelRow, UG_ALIGNCENTER | UG_ALIGNVCENTER);
        QuickSetCellType(col, kButtonRow, m_nButtonIdx);
        QuickSetCellTypeEx(col, kButtonRow, CCorrButtonType::UGCT_BUTTONNOFOCUS);
        QuickSetText(col, kButtonRow, QStringLiteral("Init"));
        QuickSetAlignment(col, kButtonRow, UG_ALIGNCENTER | UG_ALIGNVCENTER);
        QuickSetBackColor(col, kButtonRow, QColor(210, 210, 210));
    }
    SetColWidth(kCols - 1, 3);
    // The loop runs one column past the last spectrum: the left border of the closing column is
    // the right edge of column 10.
    for (int col = kFirstSpecCol; col < kCols; ++col)
        for (long row = 0; row < kRows; ++row)
            QuickSetBorder(col, row, UG_BDR_LTHIN);

    // Without an application context the grid starts from a default set: no titles, no values and
    // the text of channel 0 in each column.
    const IAppContext* app = GetAppContext();
    SetSetupData(app ? CCorrSetupData::FromSettings(app->GetSettings(), m_cDecimal) : CCorrSetupData());
    // Loading is no edit. With the flag cleared, leaving the first cell writes nothing back.
    m_bEdited = false;
    RedrawAll();
}

// The title is set as text and as label, the pair that WriteBack restores after a title has been
// typed.
void CCorrGrid::SetTitle(int col, const QString& title)
{
    QuickSetText(col, kTitleRow, title);
    QuickSetLabelText(col, kTitleRow, title);
}

void CCorrGrid::SetSetupData(const CCorrSetupData& data)
{
    for (int i = 0; i < CCorrSetupData::kSpectra; ++i) {
        const int col = kFirstSpecCol + i;
        const CCorrSetupData::Column& c = data.m_aColumn[i];
        SetTitle(col, c.title);
        QuickSetText(col, kChannelRow, c.channel);
        // value(k) gives an empty text where a list is shorter than kBands, so a short column
        // leaves its remaining bands without a value.
        for (int k = 0; k < CCorrSetupData::kBands; ++k)
            SetValueText(col, kFirstValueRow + k, c.values.value(k));
    }
    RedrawAll();
}

// Column 1, row 3 is m_aHeld[0][0] and column 10, row 26 is m_aHeld[9][23]. The range check must
// come before the indexing; any other cell gives an empty text.
QString CCorrGrid::HeldText(int col, long row) const
{
    return IsSpecCol(col) && IsValueRow(row) ? m_aHeld[col - kFirstSpecCol][row - kFirstValueRow] : QString();
}

// Keeps the full text in m_aHeld and puts only the rounded form into the cell: "1.25" is held
// while 1.3 is shown. Values have to be set through here, or the two drift apart.
void CCorrGrid::SetValueText(int col, long row, const QString& text)
{
    if (!IsSpecCol(col) || !IsValueRow(row))
        return;
    m_aHeld[col - kFirstSpecCol][row - kFirstValueRow] = text;
    QuickSetText(col, row, CCorrSetupData::ShownText(text, m_cDecimal));
}

// Titles and channels are read from their cells, but values come from m_aHeld, so the rounding on
// screen never reaches the stored spectra. Assigning to c.values[k] relies on the constructor of
// CCorrSetupData having filled in kBands entries.
CCorrSetupData CCorrGrid::GetSetupData() const
{
    CCorrSetupData data;
    for (int i = 0; i < CCorrSetupData::kSpectra; ++i) {
        const int col = kFirstSpecCol + i;
        CCorrSetupData::Column& c = data.m_aColumn[i];
        c.title = QuickGetText(col, kTitleRow);
        c.channel = QuickGetText(col, kChannelRow);
        for (int k = 0; k < CCorrSetupData::kBands; ++k)
            c.values[k] = HeldText(col, kFirstValueRow + k);
    }
    return data;
}

void CCorrGrid::StoreCorrections()
{
    // The open edit is ended first; otherwise a value still in the editor would be missing from
    // what is stored.
    CommitEdit();
    if (IAppContext* app = GetAppContext())
        GetSetupData().StoreInto(app->GetSettings());
}
