// Copy and Paste of the comparison table: cell texts, whole measurements through the
// application's copy list, a block of values and a title.
#include "analysis/reports/comparison/CMultiplotTabGrid.h"

#include <QRegularExpression>

#include <algorithm>

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/comparison/CMultiplotInput.h"
#include "analysis/reports/comparison/CMultiplotStrings.h"
#include "analysis/tables/CValueCellRules.h"
#include "analysis/tables/ICopyBuffer.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
constexpr qsizetype kMaxTitleChars = 255;

// A paste refused warns, as every refusal does.
void Refuse(UINT nID) { AfxMessageBox(LoadString(nID), MB_OK | MB_ICONEXCLAMATION); }

// Whole measurement columns copied from a comparison table carry their numbering row
// ("#1", "#2" ...) as their second line.
bool HoldsMeasurementColumns(const QStringList& lines)
{
    static const QRegularExpression numbering(QStringLiteral("^#\\d+\\r?$"));
    if (lines.size() < 2)
        return false;
    for (const QString& field : lines[1].split(QLatin1Char('\t')))
        if (numbering.match(field.trimmed()).hasMatch())
            return true;
    return false;
}
} // namespace

void CMultiplotTabGrid::Copy()
{
    const bool measurements = HasMeasSelection();
    const QList<int> cols = CopySelectedGroups();
    CPowerDataList* copies = measurements ? EmptiedCopyList() : nullptr;
    if (!copies)
        return;
    for (int col : cols)
        if (const QPowerData* data = Measurement(col))
            copies->AddTail(*data);
}

void CMultiplotTabGrid::Paste()
{
    QString text;
    if (!ReadPasteText(&text))
        return;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    QStringList lines = text.split(QLatin1Char('\n'));
    if (HoldsMeasurementColumns(lines)) {
        PasteMeasurements();
        return;
    }
    lines.removeLast(); // after the final line feed
    text.chop(1);
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    const bool measurementCol = col >= 1 && col <= GetMeasurementCount() && col < GetNumberCols() - 1;
    const bool tab = text.contains(QLatin1Char('\t'));

    if (row != 0 && measurementCol && row >= 2 && row <= kLastBandRow) {
        PasteValues(lines);
        return;
    }
    if (!tab && row != 0) {
        Refuse(CMultiplotStrings::IDS_LOCKED_CELLS);
        return;
    }
    if (measurementCol && row == 0) {
        // One line without tabs is a title; anything else changes nothing.
        if (tab || lines.size() != 1)
            return;
        const QString title = lines[0].trimmed();
        if (title.size() > kMaxTitleChars) {
            Refuse(CMultiplotStrings::IDS_INVALID_FORMAT);
            return;
        }
        if (ITabGridHost* host = GetHost())
            host->SetMeasTitle(col, title);
        return;
    }
    Refuse(CMultiplotStrings::IDS_INVALID_FORMAT);
}

void CMultiplotTabGrid::PasteValues(const QStringList& lines)
{
    // A block: its lines go down the bands from the current cell, the fields of a line
    // across the measurements from the current one.
    const int col = GetCurrentCol();
    const int first = int(GetCurrentRow()) + kBandOffset;
    PasteBlock(lines, col, first, std::max(0, GetUpperBand() - first + 1), std::max(0, GetMeasurementCount() - col + 1),
               CMultiplotInput::Rules(GetGraphType()));
}

void CMultiplotTabGrid::PasteMeasurements()
{
    CPowerDataList* list = nullptr;
    CVantoraDoc* doc = nullptr;
    ICopyBuffer* buffer = GetCopyBuffer();
    if (!GetListAndDoc(&list, &doc) || !buffer)
        return;
    // A snapshot: adding to the project must not change what is being pasted.
    const CPowerDataList copies = buffer->GetCopyList();
    // The table's rows are 1/3-octave bands; octave data would land in the wrong rows.
    for (const QPowerData& data : copies) {
        if (data.m_Spectrum.GetFilter() != QSpectrum::FILTER_THIRD) {
            Refuse(CMultiplotStrings::IDS_INVALID_FORMAT);
            return;
        }
    }
    const qsizetype before = list->GetCount();
    for (const QPowerData& data : copies) {
        AddMeasurement(QString(), false, false);
        doc->AddMeasurement(data, true);
        m_arrChanged.append(int(list->GetCount()));
    }
    doc->Recalc(CVantoraDoc::LIST_MULTIPLOT);
    if (list->GetCount() - before < copies.GetCount())
        Refuse(CMultiplotStrings::IDS_LIMIT_REACHED);
}
