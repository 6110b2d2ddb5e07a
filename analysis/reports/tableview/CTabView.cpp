// Creation, update and the write-back of the measurement-table view.
#include "analysis/reports/tableview/CTabView.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/ReportStrings.h"
#include "analysis/tables/measurements/CLevelTabGrid.h"
#include "analysis/tables/measurements/COctLevelTabGrid.h"
#include "analysis/tables/measurements/COctReverbTabGrid.h"
#include "analysis/tables/measurements/CReverbTabGrid.h"
#include "platform/framework/docview/CDocument.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/ValueRounding.h"

// Shows one measurement list as a table and writes edits back into the project. The SetMeas
// methods turn a column into a list position with GroupOf and change that entry; for values and
// states they also note the position in the table's m_arrChanged. OnUpdate reads those notes: it
// refreshes just the noted groups if the table still fits the list, rebuilds it otherwise, and
// then clears them. The entry at list position 0 is not shown as a group, so groups count from 1.
const CRuntimeClass CTabView::classCTabView = {"CTabView", 0, &CTabView::CreateObject, &CView::classCView};

CObject* CTabView::CreateObject() { return static_cast<CView*>(new CTabView); }

CTabView::CTabView(QWidget* parent) : CGridView(parent)
{
    ReportStrings::Register();
    MapCommands();
}

CTabView::~CTabView()
{
    // A value typed but not yet stored goes into the project before the table goes.
    if (m_pGrid)
        m_pGrid->OnKillFocus(UG_GRID, nullptr);
    // The tables are child widgets as well as owned here. Deleting them now takes them out of the
    // child list before the QWidget destructor deletes what is left in it.
    m_pLegendGrid.reset();
    m_pGrid.reset();
}

int CTabView::Create(QWidget* pFrame)
{
    CVantoraDoc* doc = GetDocument();
    if (!doc)
        return -1;
    const UINT id = doc->m_nViewId;
    const int filter = doc->GetFilter();
    std::unique_ptr<CTabGrid> grid;
    if (id == UINT(CVantoraDoc::LIST_REVERB))
        grid = filter == 0 ? std::unique_ptr<CTabGrid>(std::make_unique<CReverbTabGrid>())
                           : std::make_unique<COctReverbTabGrid>();
    else if (id >= UINT(CVantoraDoc::LIST_SURFACE) && id <= UINT(CVantoraDoc::LIST_WORKSTATION))
        grid = filter == 0 ? std::unique_ptr<CTabGrid>(std::make_unique<CLevelTabGrid>())
                           : std::make_unique<COctLevelTabGrid>();
    // Tested before the view is moved to its frame, so a failed call leaves the view unchanged.
    if (!grid)
        return -1;
    if (pFrame)
        setParent(pFrame);
    m_pGrid = std::move(grid);
    m_pGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, id);
    m_pGrid->setGeometry(rect());
    // The legend page's table only prints; its margins stay those of its set-up.
    m_pLegendGrid = std::make_unique<CLevelTabGrid>();
    m_pLegendGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, id);
    m_pLegendGrid->setGeometry(0, 0, 0, 0);
    // Keeps the Tab key from moving the focus into a table that has no size.
    m_pLegendGrid->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_pGrid.get());
    show();
    return 0;
}

CUGCtrl* CTabView::ViewGrid() const { return m_pGrid.get(); }

bool CTabView::IsReverb() const { return GetControlId() == UINT(CVantoraDoc::LIST_REVERB); }

CPowerDataList* CTabView::GetList() const
{
    CVantoraDoc* doc = GetDocument();
    const UINT id = GetControlId();
    // The range is checked before the id goes to the document, so the comparison list yields null
    // here.
    if (!doc || id < UINT(CVantoraDoc::LIST_SURFACE) || id > UINT(CVantoraDoc::LIST_WORKSTATION))
        return nullptr;
    return doc->GetList(int(id));
}

QString CTabView::GetTableName(UINT nListId)
{
    ReportStrings::Register();
    switch (nListId) {
    case 122: return LoadString(ReportStrings::IDS_SURFACE_DATA);
    case 123: return LoadString(ReportStrings::IDS_REFERENCE_SOURCE);
    case 124: return LoadString(ReportStrings::IDS_REVERBERATION);
    case 125: return LoadString(ReportStrings::IDS_BACKGROUND_NOISE);
    case 126: return LoadString(ReportStrings::IDS_WORKSTATION);
    default: return QStringLiteral("?????");
    }
}

void CTabView::OnUpdate(CView*, qintptr lHint, CObject*)
{
    const UINT id = GetControlId();
    CVantoraDoc* doc = GetDocument();
    // Hint 0 concerns every list, any other hint only the list with that id. An update for another
    // list returns here and leaves the noted changes for later.
    if (!m_pGrid || !doc || (lHint != 0 && lHint != qintptr(id)))
        return;
    const QString project = doc->GetTitle().isEmpty() ? doc->m_sProjectName : doc->GetTitle();
    Frame()->setWindowTitle(project + QStringLiteral(" - ") + GetTableName(id));

    CPowerDataList* list = GetList();
    if (!list)
        return;
    // The entry at position 0 does not count: 4 entries make 3 groups. The clamp turns the -1 of
    // an empty list into 0.
    const int groups = int(std::max<qsizetype>(0, list->GetCount() - 1));
    QList<int>& changed = m_pGrid->m_arrChanged;
    // Only a table that still has one group per measurement can be refreshed.
    bool refresh = !changed.isEmpty() && m_pGrid->m_nGroups == groups;
    // One position out of range rules out the refresh for all. With 3 groups, positions 1 and 4
    // lead to a rebuild.
    for (int pos : changed)
        refresh = refresh && pos >= 1 && pos <= groups;
    if (refresh) {
        // Since changed refers to the table's own list, the loop runs over a copy and holds even
        // if that list is altered during the updates.
        const QList<int> positions = changed;
        for (int pos : positions)
            m_pGrid->UpdateMeasurement(pos);
    } else {
        Rebuild(list);
    }
    // Cleared after a rebuild too, or old positions would be taken for fresh changes at the next
    // update.
    changed.clear();
}

void CTabView::Rebuild(CPowerDataList* pList)
{
    CTabGrid& grid = *m_pGrid;
    // The current cell is remembered because the groups are about to be removed. It is set again
    // below only if the new table still has that column and row.
    const int col = grid.GetCurrentCol();
    const long row = grid.GetCurrentRow();
    grid.ClearGroups();
    // A false result means the table did not rebuild its groups in one go, so they are added one
    // by one.
    if (!grid.RebuildGroups(pList))
        AddGroups(grid, *pList);
    if (col < grid.GetNumberCols() && row < grid.GetNumberRows())
        grid.SetCurrentCell(col, row);
}

void CTabView::AddGroups(CTabGrid& grid, CPowerDataList& list)
{
    const int w = grid.GetGroupWidth();
    // The total is the fixed columns, w for each group and one closing column: with w = 4 and 3
    // groups, FIXED_COLS + 13. Reserving it up front suits the step-by-step growth below.
    grid.ReserveCols(CTabGrid::FIXED_COLS + w * int(std::max<qsizetype>(0, list.GetCount() - 1)) + 1);
    int g = 0;
    bool head = true;
    for (const QPowerData& data : list) {
        if (head) {
            head = false;
            continue;
        }
        // The table grows by one group before that group's columns are set up: FIXED_COLS + w + 1
        // for the first, w more for each further one.
        grid.SetNumberCols(CTabGrid::FIXED_COLS + w * (g + 1) + 1, 0);
        grid.SetRebuiltGroupData(&data);
        grid.AddMeasurementColumns(data.m_Spectrum.GetTitle());
        // The pointer refers to a list entry and is meant only for the call above, so it is taken
        // back before the next entry.
        grid.SetRebuiltGroupData(nullptr);
        ++g;
    }
    // Needed for a list without measurements, where the loop never sets the count; g is then 0 and
    // only the fixed columns and the closing one remain.
    grid.SetNumberCols(CTabGrid::FIXED_COLS + w * g + 1, 0);
    grid.SetColWidth(grid.GetNumberCols() - 1, 1);
    grid.UpdateLastNavCol();
    grid.FillTable(&list);
}

int CTabView::GroupOf(int nCol) const
{
    const CPowerDataList* list = GetList();
    if (!m_pGrid || !list)
        return 0;
    const int pos = m_pGrid->ColumnToListPos(nCol);
    // 0 can stand for no group because position 0 is not one. With 4 entries the valid positions
    // are 1 to 3.
    return pos >= 1 && pos < list->GetCount() ? pos : 0;
}

void CTabView::SetMeasValue(int nCol, double dValue, int nBand, bool bManual, bool bRecalc)
{
    CVantoraDoc* doc = GetDocument();
    CPowerDataList* list = GetList();
    const int n = GroupOf(nCol);
    if (!doc || !list || !n || !BandTable::IsValidBand(nBand, doc->GetFilter()))
        return;
    // The value column of a group, or the correction column of a level group.
    const int first = m_pGrid->GroupColumn(n);
    // In a level group the correction stands three columns after the value. A reverberation table
    // has none, so there the same column is turned away below.
    const bool correction = !IsReverb() && nCol == first + 3;
    if (nCol != first && !correction)
        return;

    // Noted before Recalc, because the update that follows reads m_arrChanged to decide between a
    // refresh and a rebuild.
    m_pGrid->m_arrChanged.append(n);
    QPowerData& data = list->GetAt(list->FindIndex(n));
    const bool value = HasValue(dValue);
    // A correction stays MS_MEASURED even when it is empty. A spectrum line without a value is
    // marked MS_NOVALUE, together with MS_MANUAL if it came in as manual, so that origin is kept.
    if (correction)
        data.m_CorrSpectrum.InsertSpecLine(nBand, value ? dValue : NO_VALUE, 1, QSpectrum::MS_MEASURED);
    else if (bManual)
        data.m_Spectrum.InsertSpecLine(nBand, value ? dValue : NO_VALUE, value ? 1 : 0,
                                       value ? QSpectrum::MS_MANUAL : QSpectrum::MS_MANUAL | QSpectrum::MS_NOVALUE);
    else
        data.m_Spectrum.InsertSpecLine(nBand, value ? dValue : NO_VALUE, value ? 1 : 0,
                                       value ? QSpectrum::MS_MEASURED : QSpectrum::MS_NOVALUE);
    // With bRecalc false a caller can write several values and recalculate once with the last; the
    // noted positions add up until then.
    if (bRecalc)
        doc->Recalc(int(GetControlId()));
}

void CTabView::SetMeasTitle(int nCol, const QString& sTitle)
{
    CVantoraDoc* doc = GetDocument();
    CPowerDataList* list = GetList();
    const int n = GroupOf(nCol);
    // Only the first column of a group accepts a title, unlike SetMeasStatus, which takes any
    // column that belongs to the group.
    if (!doc || !list || !n || nCol != m_pGrid->GroupColumn(n))
        return;
    const CVantoraDoc::POSITION pos = list->FindIndex(n);
    list->GetAt(pos).m_Spectrum.SetTitle(sTitle);
    // Included or not, the tree shows the title the table shows.
    doc->RenameTreeItem(int(GetControlId()), pos, sTitle);
    // A title change does not call Recalc, so the group is refreshed directly and not noted in
    // m_arrChanged.
    m_pGrid->UpdateMeasurement(n);
}

void CTabView::SetMeasStatus(int nCol, BYTE nStatus)
{
    CVantoraDoc* doc = GetDocument();
    CPowerDataList* list = GetList();
    const int n = GroupOf(nCol);
    // States above STATUS_EXCLUDED are dropped before anything is noted or changed.
    if (!doc || !list || !n || nStatus > QSpectrum::STATUS_EXCLUDED)
        return;
    m_pGrid->m_arrChanged.append(n);
    list->GetAt(list->FindIndex(n)).m_Spectrum.SetStatus(nStatus);
    doc->Recalc(int(GetControlId()));
}
