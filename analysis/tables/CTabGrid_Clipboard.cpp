// Copy and Paste: cell texts, whole measurements through the application's copy list,
// single values down a column and titles.
#include "analysis/tables/CTabGrid.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ValueLimits.h"
#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/ICopyBuffer.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
// Bounds of what Paste reads; the grid kit bounds the clipboard text as well.
constexpr qsizetype kMaxPasteChars = 1024 * 1024;
constexpr qsizetype kMaxPasteLines = 20000;
constexpr qsizetype kTabGridClipboardMaxTitleChars = 255;
constexpr qsizetype kTextBlockLines = 29; // the block is read up to line 28

// A paste refused warns, as every refusal does.
void RefuseTabGridClipboard(UINT nID) { AfxMessageBox(LoadString(nID), MB_OK | MB_ICONEXCLAMATION); }

// Measurement mode and description of a pasted data set for the table's list.
bool PastedSetup(UINT nListId, int* mode, int* description)
{
    switch (nListId) {
    case 122: *mode = CMeasSetup::MODE_SURFACE; *description = 5; return true;
    case 123: *mode = CMeasSetup::MODE_REFSOURCE; *description = 6; return true;
    case 124: *mode = CMeasSetup::MODE_REVERB; *description = 3; return true;
    case 125: *mode = CMeasSetup::MODE_BACKGROUND; *description = 2; return true;
    case 126: *mode = CMeasSetup::MODE_WORKSTATION; *description = 7; return true;
    default: return false;
    }
}

// Data sets that only the program made (none, manual input, text import) have no
// identity of their own to compare.
bool IsInstrumentData(const QPowerData& data)
{
    const int type = data.m_MeasSetup.GetInstrumentType(1);
    return type != 0 && type != CMeasSetup::INSTR_MANUAL && type != CMeasSetup::INSTR_TEXTIMPORT;
}

} // namespace

void CTabGrid::Copy()
{
    const bool groups = SyncGroupSelection();
    const QList<int> positions = CopySelectedGroups();
    if (!groups)
        return;
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    CPowerDataList* copies = list ? EmptiedCopyList() : nullptr;
    if (!copies)
        return;
    for (int pos : positions)
        if (const CPowerDataList::POSITION at = pos >= 1 ? list->FindIndex(pos) : 0)
            copies->AddTail(list->GetAt(at));
}

QList<int> CTabGrid::CopySelectedGroups()
{
    const QList<int> groups = m_arrSelGroups;
    CopySelected();
    EndGroupSelection();
    return groups;
}

CPowerDataList* CTabGrid::EmptiedCopyList()
{
    ICopyBuffer* buffer = GetCopyBuffer();
    if (!buffer)
        return nullptr;
    CPowerDataList& copies = buffer->GetCopyList();
    copies.RemoveAll();
    return &copies;
}

bool CTabGrid::ReadPasteText(QString* pText)
{
    const bool read = CopyFromClipBoard(pText) == UG_SUCCESS;
    // The grid kit reads no text over its own bound: the clipboard's size tells.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (pText->size() > kMaxPasteChars || (!read && clipboard && clipboard->text().size() > kMaxPasteChars)) {
        AfxMessageBox(LoadString(TableStrings::IDS_PASTE_OVER_SIZE), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!read || pText->isEmpty()) {
        RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
        return false;
    }
    return true;
}

void CTabGrid::Paste()
{
    QString text;
    if (!ReadPasteText(&text))
        return;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const bool groups = text.contains(QStringLiteral("\tS\tN"));
    const bool textBlock = !groups && text.contains(QStringLiteral("Partial\t"));
    // Values beyond the table's rows are refused by their count.
    if ((groups || textBlock) && text.count(QLatin1Char('\n')) > kMaxPasteLines) {
        RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
        return;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    const bool reverb = GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB);

    // Whole measurement groups copied from a table.
    if (groups) {
        if (lines.size() < 2) {
            RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
            return;
        }
        if (lines[1].contains(reverb ? QStringLiteral("Corr") : QStringLiteral("T"))) {
            RefuseTabGridClipboard(TableStrings::IDS_KIND_CONFLICT);
            return;
        }
        PasteMeasurements();
        return;
    }

    // A measurement text block of analysis software.
    if (textBlock) {
        if (lines.size() < kTextBlockLines) {
            RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
            return;
        }
        if (lines[17].contains(reverb ? QStringLiteral("Pa") : QStringLiteral("s"))) {
            RefuseTabGridClipboard(TableStrings::IDS_KIND_CONFLICT);
            return;
        }
        InsertTextMeasurements(text, &lines);
        return;
    }

    lines.removeLast(); // after the final line feed
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    // Tabs on a cell that takes values make a block of columns, which the paste refuses
    // with the size the column takes.
    if (row == 0 || (text.contains(QLatin1Char('\t')) && !TakesPastedValues(col, row))) {
        // A title pasted onto a measurement's title cell.
        if (row != 0 || col <= FIXED_COLS - 1) {
            RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
            return;
        }
        const QString title = lines.value(0).trimmed();
        if (title.contains(QLatin1Char('\t')))
            return;
        if (title.size() > kTabGridClipboardMaxTitleChars) {
            RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
            return;
        }
        if (ITabGridHost* host = GetHost())
            host->SetMeasTitle(col, title);
        return;
    }
    PasteValues(lines);
}

bool CTabGrid::TakesPastedValues(int col, long row) const
{
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    const bool reverb = GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB);
    const long param = cell.GetParam();
    return row > 1 && !cell.GetReadOnly() && (param == PARAM_VALUE || (!reverb && param == PARAM_CORRECTION));
}

void CTabGrid::PasteValues(const QStringList& lines)
{
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    ITabGridHost* host = GetHost();
    if (!TakesPastedValues(col, row) || !host) {
        RefuseTabGridClipboard(TableStrings::IDS_LOCKED_CELLS);
        return;
    }
    const int first = RowBand(row);
    if (first < 0)
        return;
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    const CValueCellRules& rules = GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB) ? CValueCellRules::ReverbTime()
                                   : cell.GetParam() == PARAM_CORRECTION            ? CValueCellRules::Correction()
                                                                                    : CValueCellRules::Level();
    // One column, down to the project's upper band.
    PasteBlock(lines, col, first, std::max(0, GetUpperBand() - first + 1), 1, rules);
}

void CTabGrid::PasteBlock(QStringList lines, int nCol, int nFirstBand, int nRows, int nCols,
                          const CValueCellRules& rules)
{
    ITabGridHost* host = GetHost();
    if (!host)
        return;
    // A text editor's closing line feed and a spreadsheet's empty last cell look alike:
    // empty lines after the last value are no rows.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        AfxMessageBox(LoadString(TableStrings::IDS_INVALID_FORMAT) + QStringLiteral("\n")
                          + LoadString(TableStrings::IDS_PASTE_ONLY_EMPTY),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, int(line.count(QLatin1Char('\t'))) + 1);
    if (lines.size() > nRows || width > nCols) {
        // Dropping what lies beyond the table would paste part of it without a word.
        AfxMessageBox(CStringTable::Format(TableStrings::IDS_PASTE_TOO_LARGE, RowsAndColumns(int(lines.size()), width),
                                           RowsAndColumns(nRows, nCols)),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QList<QStringList> block;
    for (const QString& line : lines)
        block.append(line.split(QLatin1Char('\t')));

    // Every field is read before the first value is stored, as a typed one is read.
    struct Pasted {
        int col;
        int band;
        double value;
    };
    QList<Pasted> values;
    QList<int> emptied; // bands that an empty field empties, in order
    int refused = 0;
    for (int i = 0; i < int(block.size()); ++i) {
        for (int j = 0; j < int(block[i].size()); ++j) {
            const QString& field = block[i][j];
            const ValueLimits::TypedValue typed = rules.Read(field);
            if (typed.kind == ValueLimits::TypedValue::NotANumber) {
                AfxMessageBox(CStringTable::Format(TableStrings::IDS_PASTED_NOT_A_NUMBER, field.trimmed(),
                                                   CNumberText::NoNumberReason(field)),
                              MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            // Outside the column's limits: storing no value would erase the measured one, so
            // its cell stays as it was. An empty field, or a zero where zero is no value,
            // removes the band's value.
            if (typed.kind == ValueLimits::TypedValue::Outside) {
                ++refused;
                continue;
            }
            if (field.trimmed().isEmpty() && !emptied.contains(nFirstBand + i))
                emptied.append(nFirstBand + i);
            values.append(
                {nCol + j, nFirstBand + i, typed.kind == ValueLimits::TypedValue::Value ? typed.value : NO_VALUE});
        }
    }
    // The last value stored recalculates.
    for (qsizetype k = 0; k < values.size(); ++k)
        host->SetMeasValue(values[k].col, values[k].value, values[k].band, false, k == values.size() - 1);
    QStringList told;
    if (refused > 0)
        told.append(CStringTable::Format(TableStrings::IDS_PASTED_VALUES_REFUSED, refused, rules.Limits().Text()));
    if (!emptied.isEmpty()) {
        QStringList names;
        for (int band : emptied)
            names.append(BandName(band));
        told.append(CStringTable::Format(emptied.size() == 1 ? TableStrings::IDS_PASTE_EMPTIED_BAND
                                                             : TableStrings::IDS_PASTE_EMPTIED_BANDS,
                                         names.join(QStringLiteral(", "))));
    }
    if (!told.isEmpty())
        AfxMessageBox(told.join(QStringLiteral("\n")), MB_OK | MB_ICONEXCLAMATION);
}

QString CTabGrid::BandName(int band) const
{
    const double f = BandTable::Frequency(band, GetBandFilter() == QSpectrum::FILTER_THIRD ? 0 : 1);
    const bool kilo = f >= 1000.0;
    QString number = QString::number(kilo ? f / 1000.0 : f, 'g', 4);
    number.replace(QLatin1Char('.'), CNumberText::DecimalSeparator());
    return number + (kilo ? QStringLiteral(" kHz") : QStringLiteral(" Hz"));
}

QString CTabGrid::RowsAndColumns(int nRows, int nCols)
{
    return QStringLiteral("%1 %2 and %3 %4")
        .arg(nRows)
        .arg(nRows == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
        .arg(nCols)
        .arg(nCols == 1 ? QStringLiteral("column") : QStringLiteral("columns"));
}

void CTabGrid::PasteMeasurements()
{
    CPowerDataList* list = nullptr;
    CVantoraDoc* doc = nullptr;
    ICopyBuffer* buffer = GetCopyBuffer();
    if (!GetListAndDoc(&list, &doc) || !buffer)
        return;
    const UINT id = GetDlgCtrlID();
    int mode = 0, description = 0;
    if (!PastedSetup(id, &mode, &description))
        return;
    // A snapshot: adding to the project must not change what is being pasted.
    const CPowerDataList copies = buffer->GetCopyList();
    const int wantedType = id == UINT(CVantoraDoc::LIST_REVERB) ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL;
    for (const QPowerData& data : copies) {
        // Levels never become reverberation times, nor the other way round, and no
        // data set changes its band scale.
        if (data.m_Spectrum.GetType() != wantedType) {
            RefuseTabGridClipboard(TableStrings::IDS_KIND_CONFLICT);
            return;
        }
        if (data.m_Spectrum.GetFilter() != doc->GetFilter()) {
            RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
            return;
        }
    }

    const qsizetype before = list->GetCount();
    for (QPowerData data : copies) {
        const bool instrument = IsInstrumentData(data);
        if (instrument) {
            bool identical = false;
            for (const QPowerData& e : *list)
                identical = identical
                    || (e.m_Time == data.m_Time
                        && e.m_MeasSetup.GetActivateChannel() == data.m_MeasSetup.GetActivateChannel());
            if (identical)
                continue;
        }
        AddMeasurement(QString(), false, true);
        data.m_MeasSetup.SetMeasurementMode(mode);
        data.m_MeasSetup.SetDescription(description, data.m_MeasSetup.GetActivateChannel());
        const qsizetype n = list->GetCount();
        if (doc->AddMeasurement(data, instrument) == 0 && list->GetCount() == n + 1)
            m_arrChanged.append(int(n));
    }
    doc->Recalc(int(id));
    if (GetNumberCols() >= 2)
        GotoCell(GetNumberCols() - 2, 0);
    if (list->GetCount() != before + copies.GetCount())
        RefuseTabGridClipboard(TableStrings::IDS_IDENTICAL_EXIST);
}
