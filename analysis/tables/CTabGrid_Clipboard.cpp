// Copy and Paste: cell texts, whole measurements through the application's copy list,
// single values down a column and titles.
#include "analysis/tables/CTabGrid.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ValueLimits.h"
#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/ICopyBuffer.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
// Bounds of what Paste reads; the grid kit bounds the clipboard text as well.
constexpr qsizetype kMaxPasteChars = 1024 * 1024;
constexpr qsizetype kMaxPasteLines = 20000;
constexpr qsizetype kTabGridClipboardMaxTitleChars = 255;
constexpr qsizetype kTextBlockLines = 29; // the block is read up to line 28

void RefuseTabGridClipboard(UINT nID) { AfxMessageBox(LoadString(nID), MB_OK); }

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

void CTabGrid::Paste()
{
    QString text;
    if (CopyFromClipBoard(&text) != UG_SUCCESS || text.isEmpty() || text.size() > kMaxPasteChars) {
        RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
        return;
    }
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    if (text.count(QLatin1Char('\n')) > kMaxPasteLines) {
        RefuseTabGridClipboard(TableStrings::IDS_INVALID_FORMAT);
        return;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    const bool reverb = GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB);

    // Whole measurement groups copied from a table.
    if (text.contains(QStringLiteral("\tS\tN"))) {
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
    if (text.contains(QStringLiteral("Partial\t"))) {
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
    if (text.contains(QLatin1Char('\t')) || row == 0) {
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

void CTabGrid::PasteValues(const QStringList& lines)
{
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    const bool reverb = GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB);
    const long param = cell.GetParam();
    const bool takes = row > 1 && !cell.GetReadOnly()
        && (param == PARAM_VALUE || (!reverb && param == PARAM_CORRECTION));
    ITabGridHost* host = GetHost();
    if (!takes || !host) {
        RefuseTabGridClipboard(TableStrings::IDS_LOCKED_CELLS);
        return;
    }
    const int first = RowBand(row);
    const int upper = GetUpperBand();
    if (first < 0 || first > upper)
        return;

    // Every value is read before the first one is stored, as a typed one is read.
    const CValueCellRules& rules = reverb                      ? CValueCellRules::ReverbTime()
                                   : param == PARAM_CORRECTION ? CValueCellRules::Correction()
                                                               : CValueCellRules::Level();
    const int count = int(std::min<qsizetype>(lines.size(), upper - first + 1));
    QList<std::pair<int, double>> values;
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        const ValueLimits::TypedValue typed = rules.Read(lines[i]);
        if (typed.kind == ValueLimits::TypedValue::NotANumber) {
            AfxMessageBox(CStringTable::Format(TableStrings::IDS_PASTED_NOT_A_NUMBER, lines[i].trimmed()), MB_OK);
            return;
        }
        // Outside the column's limits: storing no value would erase the measured one, so
        // its cell stays as it was. An empty line, or a zero where zero is no value,
        // removes the band's value.
        if (typed.kind == ValueLimits::TypedValue::Outside) {
            ++refused;
            continue;
        }
        values.append({first + i, typed.kind == ValueLimits::TypedValue::Value ? typed.value : NO_VALUE});
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        host->SetMeasValue(col, values[i].second, values[i].first, false, i == values.size() - 1);
    if (refused > 0)
        AfxMessageBox(CStringTable::Format(TableStrings::IDS_PASTED_VALUES_REFUSED, refused, rules.Limits().Text()),
                      MB_OK | MB_ICONEXCLAMATION);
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
