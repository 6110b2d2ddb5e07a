// Adding and deleting whole measurements of the comparison table.
#include "analysis/reports/comparison/CMultiplotTabGrid.h"

#include <algorithm>

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/comparison/CMultiplotInput.h"
#include "analysis/reports/comparison/CMultiplotStrings.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

void CMultiplotTabGrid::AddMeasurement(const QString& title, bool bAddToDocument, bool bCheckDuplicate)
{
    ITabGridHost* host = GetHost();
    CVantoraDoc* doc = GetDoc();
    CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list || !doc)
        return;
    const int n = int(list->GetCount());
    m_nGroups = n;
    if (n >= kMaxMeasurements)
        return;

    const int col = n + 1;
    JoinCells(col, 0, col, 0);
    JoinCells(col, -1, col, -1);
    SetNumberCols(n + 3, 0);
    m_nGroups = n + 1;

    if (bAddToDocument) {
        QPowerData data(QSpectrum::FILTER_THIRD);
        const int type = CMultiplotInput::IsReverb(doc->m_nGraphType) ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL;
        data.m_Spectrum.SetType(type);
        data.m_CorrSpectrum.SetType(type);
        data.m_Spectrum.SetTitle(title);
        data.m_Time = CTime::currentDateTime();
        // The next update refreshes column n, the last one before the addition; the new
        // column is formatted below and holds no values yet.
        m_arrChanged.append(n);
        doc->AddMeasurement(data, bCheckDuplicate);
    }

    FormatColumn(col, title);
    SetColWidth(GetNumberCols() - 1, 1);
    m_nLastNavCol = GetNumberCols() - 2;
    JoinBottomRow(1);

    if (bAddToDocument) {
        doc->Recalc(CVantoraDoc::HINT_ALL);
        // The new title can be typed at once.
        if (col < GetNumberCols()) {
            GotoCell(col, 1);
            GotoCell(col, 0);
        }
    }
}

void CMultiplotTabGrid::DeleteMeasurement()
{
    if (!HasMeasSelection())
        return;
    CPowerDataList* list = nullptr;
    CVantoraDoc* doc = nullptr;
    if (!GetListAndDoc(&list, &doc)
        || !ConfirmDeletion(CMultiplotStrings::IDS_DELETE_QUESTION, CMultiplotStrings::IDS_DELETE_CAPTION))
        return;

    const QList<int> cols = TakeSelectedGroups();
    // From the last to the first, so that the positions still to go stay valid.
    for (auto it = cols.crbegin(); it != cols.crend(); ++it) {
        if (const CVantoraDoc::POSITION pos = list->FindIndex(*it - 1))
            doc->RemoveMeasurement(CVantoraDoc::LIST_MULTIPLOT, pos);
        if (GetNumberCols() > 2)
            SetNumberCols(GetNumberCols() - 1, 0);
    }
    SetColWidth(GetNumberCols() - 1, 1);
    if (GetNumberCols() > 1)
        SetNumberCols(GetNumberCols() + 1, 0);
    const int col = cols.first();
    if (col < GetNumberCols())
        GotoCell(col, 0);
    EndGroupSelection();
    ClearSelections();
    LockColumns(1);
    doc->Recalc(CVantoraDoc::HINT_ALL);
}
