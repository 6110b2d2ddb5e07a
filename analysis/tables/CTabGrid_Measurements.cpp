// Commands on whole measurements: add, delete, show as a graph.
#include "analysis/tables/CTabGrid.h"

#include <algorithm>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CMultiLineGraph.h"
#include "platform/meastool/QPowerData.h"

namespace {

// Adds, deletes and graphs whole measurements, keeping the table's columns in step with the
// document's list. The control id of the table tells which list it shows and so selects the mode,
// description and graph title. List position 0 holds the averages, and measurement k stands at
// position k and in column group k. Adding builds a blank manual measurement, hands it to the
// document and then sets up one more group. Deleting takes the selected groups from last to first,
// and both finish with a recalculation by the document.
struct ListSetup {
    int nMode;
    int nDescription;
};

// Measurement mode and description of a manual measurement of each list.
bool SetupForList(UINT nListId, ListSetup* setup)
{
    // For an unknown id the result is false and *setup is left untouched, so the caller must not
    // use it.
    switch (nListId) {
    case 122: *setup = {CMeasSetup::MODE_SURFACE, 5}; return true;
    case 123: *setup = {CMeasSetup::MODE_REFSOURCE, 6}; return true;
    case 124: *setup = {CMeasSetup::MODE_REVERB, 3}; return true;
    case 125: *setup = {CMeasSetup::MODE_BACKGROUND, 2}; return true;
    case 126: *setup = {CMeasSetup::MODE_WORKSTATION, 7}; return true;
    default: return false;
    }
}

// A blank manual measurement of the table's list.
QPowerData ManualMeasurement(const QString& title, UINT nListId, int nFilter)
{
    QPowerData data(nFilter);
    const bool reverb = nListId == UINT(CVantoraDoc::LIST_REVERB);
    data.m_Spectrum.SetType(reverb ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL);
    data.m_Spectrum.SetTitle(title);
    CMeasSetup& setup = data.m_MeasSetup;
    setup.ResetInstrumentValues();
    ListSetup list{};
    // For a list without an entry, mode and description stay as the reset left them.
    if (SetupForList(nListId, &list)) {
        setup.SetMeasurementMode(list.nMode);
        setup.SetDescription(list.nDescription, 1);
    }
    setup.SetActivateChannel(1);
    setup.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 1);
    setup.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 2);
    setup.SetLowerFreq(nFilter == QSpectrum::FILTER_THIRD ? 17 : 9);
    setup.SetUpperFreq(nFilter == QSpectrum::FILTER_THIRD ? 40 : 11);
    data.m_Time = CTime::currentDateTime();
    data.m_SNSpectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);

    // The user's correction spectra of channel 1; a band without correction yet takes
    // the correction as it is.
    IAppContext* app = GetAppContext();
    // Corrections apply to level measurements; a reverberation measurement gets none.
    if (!reverb && app) {
        const CAppSettings& s = app->GetSettings();
        QSpectrum& corr = data.m_CorrSpectrum;
        for (int k = 0; k < CAppSettings::kCorrections; ++k) {
            if (s.m_aCorrChannel[k] != CAppSettings::corrChannel1)
                continue;
            const QSpectrum& add = nFilter == QSpectrum::FILTER_THIRD ? s.m_aCorrSpec[k] : s.m_aCorrSpecOct[k];
            for (int band = 0; band < corr.GetNumOfFreq(); ++band) {
                // A band that no correction covers stays without a value instead of getting 0.
                if (!add.HasValue(band))
                    continue;
                // Corrections add up per band: the first, 1.5, is taken as it is, and a second of
                // -0.5 makes it 1.0.
                const double sum = add.GetSpecLine(band) + (corr.HasValue(band) ? corr.GetSpecLine(band) : 0.0);
                corr.InsertSpecLine(band, sum, 1, QSpectrum::MS_MEASURED);
            }
        }
    }
    return data;
}

} // namespace

// Makes room for one more group and fills its columns. With bAddToDocument false the document
// stays as it is and no recalculation runs.
void CTabGrid::AddMeasurement(const QString& title, bool bAddToDocument, bool bCheckDuplicate)
{
    ITabGridHost* host = GetHost();
    CVantoraDoc* doc = GetDoc();
    CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list || !doc)
        return;
    const UINT id = GetDlgCtrlID();
    // Counted before the document adds anything. With the averages and two measurements the list
    // has 3 elements, so the new one gets position 3.
    const int n = int(list->GetCount()); // the new measurement becomes list position n
    bool added = false;
    if (bAddToDocument) {
        const QPowerData data = ManualMeasurement(title, id, doc->GetFilter());
        // Success needs both a zero result and a list that has grown by exactly one; otherwise
        // position n is not noted as changed.
        added = doc->AddMeasurement(data, bCheckDuplicate) == 0 && list->GetCount() == n + 1;
        if (added)
            m_arrChanged.append(n);
    }

    const int w = GetGroupWidth();
    // The groups before the new one: for n = 3 there are two. BeginGroupColumns builds the group
    // after m_nGroups, which is then group 3.
    m_nGroups = std::max(0, n - 1);
    // For n = 3 and a width of 4 this gives 12 group columns and the closing column after the
    // fixed ones. An empty list still gets room for one group.
    SetNumberCols(FIXED_COLS + w * std::max(1, n) + 1, 0);
    AddMeasurementColumns(title);
    UpdateLastNavCol();

    ShowSwitchedColumns(w != 3);

    if (bAddToDocument) {
        doc->Recalc(int(id));
        // The last column of the new group, for example the fourth when the width is 4.
        const int last = GroupColumn(n) + w - 1;
        if (last < GetNumberCols()) {
            MoveToCell(last, 1);
            MoveToCell(last, 0);
        }
    }
}

void CTabGrid::DeleteMeasurement()
{
    // Only the measurements whose groups are shown selected.
    if (!SyncGroupSelection())
        return;
    CPowerDataList* list = nullptr;
    CVantoraDoc* doc = nullptr;
    // The question comes before the first change, so answering No leaves list, table and selection
    // alone.
    if (!GetListAndDoc(&list, &doc)
        || !ConfirmDeletion(TableStrings::IDS_DELETE_QUESTION, TableStrings::IDS_DELETE_CAPTION))
        return;

    const QList<int> groups = TakeSelectedGroups();
    const int w = GetGroupWidth();
    const UINT id = GetDlgCtrlID();
    // From the last to the first, so the positions still to go stay valid.
    for (auto it = groups.crbegin(); it != groups.crend(); ++it) {
        const CVantoraDoc::POSITION pos = list->FindIndex(*it);
        // A measurement the document does not remove keeps its columns, so groups and list stay
        // equal in number.
        if (*it < 1 || !pos || doc->RemoveMeasurement(int(id), pos) != 0)
            continue;
        if (GetNumberCols() >= FIXED_COLS + w + 1) {
            // Columns are cut at the right end, whichever measurement was removed. The groups left
            // therefore need the full recalculation at the end to show the right data.
            SetNumberCols(GetNumberCols() - w, 0);
            // The cut makes another column the last one, and it has to become the narrow closing
            // column.
            SetColWidth(GetNumberCols() - 1, 1);
            --m_nGroups;
        }
    }
    // The measurement after the first deleted one has moved up to this position. If none followed,
    // the column may be gone and the cell is not moved.
    const int col = GroupColumn(groups.first());
    if (col < GetNumberCols())
        MoveToCell(col, 0);
    EndGroupSelection();
    ClearSelections();
    LockColumns(FIXED_COLS);
    JoinLegendRows(GetNumberCols() - 2);
    // Comes last, when the number of columns fits the shortened list again.
    doc->Recalc(CVantoraDoc::HINT_ALL);
}

// Both outputs are written even when the result is false, and either may then be null.
bool CTabGrid::GetListAndDoc(CPowerDataList** list, CVantoraDoc** doc) const
{
    ITabGridHost* host = GetHost();
    *list = host ? host->GetList() : nullptr;
    *doc = GetDoc();
    return *list && *doc;
}

bool CTabGrid::ConfirmDeletion(unsigned nQuestion, unsigned nCaption)
{
    return CPromptService::MessageBox(LoadString(nQuestion), LoadString(nCaption), MB_YESNO | MB_ICONQUESTION)
           == IDYES;
}

// Returns the group numbers sorted and without duplicates: 3, 1, 3 becomes 1, 3. The caller walks
// them backwards, and a duplicate would delete a second measurement that had moved up.
// m_arrSelGroups itself is left for EndGroupSelection.
QList<int> CTabGrid::TakeSelectedGroups()
{
    QList<int> groups = m_arrSelGroups;
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    m_bGroupSel = false;
    return groups;
}

QString CTabGrid::GetGraphTitle() const
{
    // Registered before the first LoadString, which looks up these texts.
    TableStrings::Register();
    const CVantoraDoc* doc = GetDoc();
    QString list;
    switch (GetDlgCtrlID()) {
    case 122: list = LoadString(TableStrings::IDS_SURFACE_DATA); break;
    case 123: list = LoadString(TableStrings::IDS_REFERENCE_SOURCE); break;
    case 124: list = LoadString(TableStrings::IDS_REVERBERATION); break;
    case 125: list = LoadString(TableStrings::IDS_BACKGROUND_NOISE); break;
    case 126: list = LoadString(TableStrings::IDS_WORKSTATION); break;
    default: list = QStringLiteral("????"); break;
    }
    // Without a document the project number is shown as 0.
    return LoadString(TableStrings::IDS_PROJECT) + QString::number(doc ? doc->m_nProjectNo : 0)
        + QStringLiteral(" - ") + list;
}

// With false, ShowGraph draws a single spectrum only when a group is selected.
bool CTabGrid::GraphShowsSingle() const { return false; }

void CTabGrid::ShowGraph()
{
    ITabGridHost* host = GetHost();
    const CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!list || list->IsEmpty())
        return;
    const int pos = ColumnToListPos(GetCurrentCol());
    // The current column must belong to a list element even when the graph is to show the whole
    // list.
    const CPowerDataList::POSITION at = list->FindIndex(pos);
    if (!at)
        return;
    const QString title = GetGraphTitle();
    if (GraphShowsSingle() || SyncGroupSelection()) {
        // The last argument is false for position 0, the averages, and true for a measurement.
        list->GetAt(at).ShowGraph(title, GetLowerBand(), GetUpperBand(), pos != 0);
        return;
    }
    // The spectra are collected in list order, so the averages come first.
    QList<QSpectrum> spectra;
    for (const QPowerData& data : *list)
        spectra.append(data.m_Spectrum);
    CMultiLineGraph::ShowGraph(title, GetLowerBand(), GetUpperBand(), spectra);
}
