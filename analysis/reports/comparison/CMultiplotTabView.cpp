// Creation, update and the write-back of the comparison view.
#include "analysis/reports/comparison/CMultiplotTabView.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/comparison/CMultiplotStrings.h"
#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/ValueRounding.h"

const CRuntimeClass CMultiplotTabView::classCMultiplotTabView = {"CMultiplotTabView", 0,
                                                                 &CMultiplotTabView::CreateObject, &CView::classCView};

// The cast selects the CView base, and the conversion to CObject* goes on from there.
CObject* CMultiplotTabView::CreateObject() { return static_cast<CView*>(new CMultiplotTabView); }

CMultiplotTabView::CMultiplotTabView(QWidget* parent) : CGridView(parent)
{
    CMultiplotStrings::Register();
    MapCommands();
}

CMultiplotTabView::~CMultiplotTabView()
{
    // A value typed but not yet stored goes into the project before the table goes.
    if (m_pGrid)
        m_pGrid->OnKillFocus(UG_GRID, nullptr);
    // Reset in the destructor body, so the table is destroyed while this object is still a
    // CMultiplotTabView and its overrides still answer.
    m_pGrid.reset();
}

int CMultiplotTabView::Create(QWidget* pFrame)
{
    // Tested before anything is changed: on failure the view keeps its old parent and has no
    // table.
    if (!GetDocument())
        return -1;
    if (pFrame)
        setParent(pFrame);
    m_pGrid = std::make_unique<CMultiplotTabGrid>();
    // The rectangle is empty because the next line gives the table the view's area.
    m_pGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, UINT(CVantoraDoc::LIST_MULTIPLOT));
    m_pGrid->setGeometry(rect());
    // Focus given to the view goes to the table, so keys reach the cells.
    setFocusProxy(m_pGrid.get());
    show();
    return 0;
}

CPowerDataList* CMultiplotTabView::GetList() const
{
    CVantoraDoc* doc = GetDocument();
    return doc ? doc->GetList(CVantoraDoc::LIST_MULTIPLOT) : nullptr;
}

CUGCtrl* CMultiplotTabView::ViewGrid() const { return m_pGrid.get(); }

void CMultiplotTabView::OnUpdate(CView*, qintptr lHint, CObject*)
{
    CVantoraDoc* doc = GetDocument();
    CPowerDataList* list = GetList();
    if (!m_pGrid || !doc || !list || (lHint != 0 && lHint != qintptr(CVantoraDoc::LIST_MULTIPLOT)))
        return;
    // A document without a title of its own is shown under its project name.
    const QString project = doc->GetTitle().isEmpty() ? doc->m_sProjectName : doc->GetTitle();
    Frame()->setWindowTitle(project + QStringLiteral(" - ") + LoadString(CMultiplotStrings::IDS_MULTIPLOT));

    CMultiplotTabGrid& grid = *m_pGrid;
    // Rebuild sizes the table from this count, so it has to start at zero.
    grid.m_nGroups = 0;
    const int n = int(list->GetCount());
    QList<int>& changed = grid.m_arrChanged;
    // Only a table that still has one column per measurement can be refreshed.
    bool refresh = !changed.isEmpty() && grid.GetNumberCols() == n + 2;
    // One column out of range turns the whole update into a rebuild. Adding to an empty list marks
    // column 0, for instance, and so ends up there.
    for (int col : changed)
        refresh = refresh && col >= 1 && col <= n;
    if (refresh) {
        // A copy, because changed refers to the table's own list and an entry added during the
        // loop would disturb the iteration.
        const QList<int> cols = changed;
        for (int col : cols)
            grid.UpdateMeasurement(col);
    } else {
        Rebuild(*list);
    }
    // Cleared after either path; a leftover entry could make the next update refresh that column
    // where a rebuild is due.
    changed.clear();
    grid.SetColWidth(grid.GetNumberCols() - 1, 1);
    grid.JoinBottomRow(2);
}

// Makes one column per measurement, then fills in the values. The current cell is read first,
// since resizing the table may move it.
void CMultiplotTabView::Rebuild(CPowerDataList& list)
{
    CMultiplotTabGrid& grid = *m_pGrid;
    const int col = grid.GetCurrentCol();
    const long row = grid.GetCurrentRow();
    grid.ReserveCols(grid.m_nGroups + int(list.GetCount()) + 2);
    for (const QPowerData& data : list) {
        // Room for the columns so far, one more, the band column and the narrow last one: a count
        // of 0 gives 3 columns.
        grid.SetNumberCols(grid.m_nGroups + 3, 0);
        grid.AddMeasurementColumns(data.m_Spectrum.GetTitle());
    }
    grid.FillTable(&list);
    // After a deletion the former cell may lie outside the table; it is then not restored.
    if (col < grid.GetNumberCols() && row < grid.GetNumberRows())
        grid.SetCurrentCell(col, row);
}

void CMultiplotTabView::SetMeasValue(int nCol, double dValue, int nBand, bool, bool bRecalc)
{
    CVantoraDoc* doc = GetDocument();
    CPowerDataList* list = GetList();
    if (!doc || !list || !m_pGrid)
        return;
    // Marked before the recalculation, so that the update that follows can refresh this column
    // alone.
    m_pGrid->m_arrChanged.append(nCol);
    // Column 3 is list index 2. Column 0 holds the frequencies and has no measurement, hence the
    // test before subtracting.
    const CVantoraDoc::POSITION pos = nCol >= 1 ? list->FindIndex(nCol - 1) : CVantoraDoc::POSITION(0);
    if (pos) {
        QSpectrum& s = list->GetAt(pos).m_Spectrum;
        // The table's bands are 1/3-octave bands; a spectrum on the octave scale keeps
        // its values.
        if (s.GetFilter() == QSpectrum::FILTER_THIRD && BandTable::IsValidBand(nBand, QSpectrum::FILTER_THIRD)) {
            if (HasValue(dValue))
                s.InsertSpecLine(nBand, dValue, 1, QSpectrum::MS_MEASURED);
            else
                s.InsertSpecLine(nBand, NO_VALUE, 0, QSpectrum::MS_NOVALUE);
        }
    }
    // Without bRecalc the column just stays marked, so a caller can store several values and
    // recalculate once.
    if (bRecalc)
        doc->Recalc(CVantoraDoc::LIST_MULTIPLOT);
}

// Carries a title to the spectrum, the project tree and the column heading. The column is
// refreshed directly here, without being marked as changed. Without a measurement at nCol nothing
// happens.
void CMultiplotTabView::SetMeasTitle(int nCol, const QString& sTitle)
{
    CVantoraDoc* doc = GetDocument();
    CPowerDataList* list = GetList();
    const CVantoraDoc::POSITION pos = list && nCol >= 1 ? list->FindIndex(nCol - 1) : CVantoraDoc::POSITION(0);
    if (!doc || !pos || !m_pGrid)
        return;
    list->GetAt(pos).m_Spectrum.SetTitle(sTitle);
    doc->RenameTreeItem(CVantoraDoc::LIST_MULTIPLOT, pos, sTitle);
    m_pGrid->UpdateMeasurement(nCol);
    doc->Recalc(CVantoraDoc::HINT_OPTIONS);
}

// Ignored here; SetMeasValue writes a band's status together with its value.
void CMultiplotTabView::SetMeasStatus(int, BYTE) {}
