// Creation, tables and updates of the result view.
#include "analysis/reports/results/CResultView.h"

#include <QContextMenuEvent>
#include <QResizeEvent>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/results/CResultTabGrid_3741.h"
#include "analysis/reports/results/CResultTabGrid_3743_1.h"
#include "analysis/reports/results/CResultTabGrid_3744.h"
#include "analysis/reports/results/CResultTabGrid_3745.h"
#include "analysis/reports/results/CResultTabGrid_3747.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "analysis/tables/corrections/CBgnCorrGrid.h"
#include "analysis/tables/corrections/CBgnCorrGrid_3745.h"
#include "analysis/tables/corrections/CBgnCorrGrid_Oct.h"
#include "analysis/tables/corrections/CBgnRssCorrGrid.h"
#include "analysis/tables/corrections/CBgnRssCorrGrid_Oct.h"
#include "analysis/tables/directivity/CDIGrid.h"
#include "analysis/tables/directivity/CDIGrid_3745.h"
#include "analysis/tables/directivity/CDIGrid_3745_Oct.h"
#include "analysis/tables/directivity/CDIGrid_Oct.h"
#include "analysis/tables/corrections/CK2CorrGrid.h"
#include "analysis/tables/corrections/CK2CorrGrid_Oct.h"
#include "analysis/tables/corrections/COctBgnCorrGrid_3745.h"
#include "platform/framework/strings/CStringTable.h"

// Shows one table computed from the project and refills it on each update. Create picks the table
// class from the view id, the standard and the band scale and adds a second, zero-sized table for
// the wide ones. OnUpdate then either pushes the report data into a result table or has another
// kind of table set itself up again. The choice is made once, so a table keeps its class while its
// contents change, and updates do nothing until Create has run.
const CRuntimeClass CResultView::classCResultView = {"CResultView", 0, &CResultView::CreateObject,
                                                     &CView::classCView};

CObject* CResultView::CreateObject() { return static_cast<CView*>(new CResultView); }

CResultView::CResultView(QWidget* parent) : CGridView(parent)
{
    CResultTabGridStrings::Register();
    MapCommands();
}

// A null window counts as focus leaving the table, so OnKillFocus closes the editor with its
// current text and commitRemarks stores it. That needs the table and the document, hence before
// the deletes.
CResultView::~CResultView()
{
    // Remarks typed but not yet stored go into the project before the table goes.
    if (CResultTabGrid* table = GetResultTable(); table && table->IsEditing())
        table->OnKillFocus(UG_GRID, nullptr);
    // The tables use this view as their host, so they go while it is still whole and not later
    // with the child widgets in the base destructor.
    delete m_pLegendGrid.data();
    delete m_pGrid.data();
}

// Also null before Create has made a table, as the cast passes a null pointer through. Callers use
// the result to tell a result table from the others.
CResultTabGrid* CResultView::GetResultTable() const { return qobject_cast<CResultTabGrid*>(m_pGrid.data()); }

// ---- tables --------------------------------------------------------------------

QString CResultView::GetTableName(UINT nViewId, StandardCode::Code nStandard)
{
    using S = CResultTabGridStrings;
    // This method is static and can run before a view exists, so it cannot rely on the constructor
    // having registered the strings.
    CResultTabGridStrings::Register();
    switch (nViewId) {
    case CVantoraDoc::VIEW_RESULT: return LoadString(S::IDS_RESULT_TABLE);
    case CVantoraDoc::VIEW_K1: return LoadString(S::IDS_K1_TABLE);
    case CVantoraDoc::VIEW_K1RSS: return LoadString(S::IDS_K1RSS_TABLE);
    case CVantoraDoc::VIEW_K2: return LoadString(S::IDS_K2_TABLE);
    case CVantoraDoc::VIEW_DI: return LoadString(nStandard == StandardCode::Iso3745 ? S::IDS_DI_TABLE : S::IDS_DIA_TABLE);
    default: return QStringLiteral("?????");
    }
}

namespace {
// Standards whose K1 tables list every position.
bool perPositionK1(StandardCode::Code nStandard)
{
    return StandardCode::ListsK1PerPosition(nStandard);
}
} // namespace

bool CResultView::IsWideTable(UINT nViewId, StandardCode::Code nStandard)
{
    // Directivity tables are wide under every standard; the K1 tables only when they list each
    // position. Create uses this answer to decide on the legend table and PageSetup passes it on.
    if (nViewId == CVantoraDoc::VIEW_DI)
        return true;
    return (nViewId == CVantoraDoc::VIEW_K1 || nViewId == CVantoraDoc::VIEW_K1RSS) && perPositionK1(nStandard);
}

CResultTabGrid* CResultView::CreateResultTable(StandardCode::Code nStandard)
{
    switch (nStandard) {
    case StandardCode::Iso3741_2010: return new CResultTabGrid_3741;
    case StandardCode::Iso3745: return new CResultTabGrid_3745;
    case StandardCode::Iso3743_1_2010:
    case StandardCode::Iso3743_1_1994: return new CResultTabGrid_3743_1;
    case StandardCode::Iso3747_2000:
    case StandardCode::Iso3747_2010: return new CResultTabGrid_3747;
    // A standard without a case of its own gets this form, so a new code that needs another layout
    // has to be added above.
    default: return new CResultTabGrid_3744;
    }
}

CUGCtrl* CResultView::CreateTable(UINT nViewId, StandardCode::Code nStandard, BandScale::Code nFilter)
{
    // In the choices below one branch is cast to CUGCtrl*, because the conditional operator needs
    // a common type and does not work one out from a shared base class.
    const bool bOctave = nFilter == BandScale::Octave;
    switch (nViewId) {
    case CVantoraDoc::VIEW_RESULT: return CreateResultTable(nStandard);
    case CVantoraDoc::VIEW_K1:
    case CVantoraDoc::VIEW_K1RSS:
        // This test comes first, so standards that list every position get the same table class
        // for both K1 ids. Only the remaining ones reach the special case for the reference source
        // under Iso3743_1_2010.
        if (perPositionK1(nStandard))
            return bOctave ? static_cast<CUGCtrl*>(new COctBgnCorrGrid_3745) : new CBgnCorrGrid_3745;
        if (nViewId == CVantoraDoc::VIEW_K1RSS && nStandard == StandardCode::Iso3743_1_2010)
            return bOctave ? static_cast<CUGCtrl*>(new CBgnRssCorrGrid_Oct) : new CBgnRssCorrGrid;
        return bOctave ? static_cast<CUGCtrl*>(new CBgnCorrGrid_Oct) : new CBgnCorrGrid;
    case CVantoraDoc::VIEW_K2: return bOctave ? static_cast<CUGCtrl*>(new CK2CorrGrid_Oct) : new CK2CorrGrid;
    case CVantoraDoc::VIEW_DI:
        if (nStandard == StandardCode::Iso3745)
            return bOctave ? static_cast<CUGCtrl*>(new CDIGrid_3745_Oct) : new CDIGrid_3745;
        return bOctave ? static_cast<CUGCtrl*>(new CDIGrid_Oct) : new CDIGrid;
    // An unknown id yields a plain table and not null, so Create can use the result without a
    // test.
    default: return new CUGCtrl;
    }
}

// ---- creation and updates ------------------------------------------------------

int CResultView::Create(QWidget* pFrame)
{
    const CVantoraDoc* doc = GetDocument();
    // A second call is refused as well, and the existing table stays as it is.
    if (!doc || m_pGrid)
        return -1;
    // Qt hides a widget when its parent changes, which is why show() is called at the end.
    if (pFrame)
        setParent(pFrame);
    const UINT nViewId = doc->m_nViewId;
    const StandardCode::Code nStandard = doc->m_ReportInfo.m_nStandard;
    const BandScale::Code nFilter = doc->GetBandScale();
    m_pGrid = CreateTable(nViewId, nStandard, nFilter);
    if (IsWideTable(nViewId, nStandard))
        m_pLegendGrid = CreateTable(nViewId, nStandard, nFilter);
    m_pGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, nViewId);
    if (m_pLegendGrid)
        m_pLegendGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, nViewId);
    // The table was created with an empty rectangle and gets the view's area here; later sizes
    // arrive through resizeEvent.
    m_pGrid->setGeometry(rect());
    if (m_pLegendGrid)
        m_pLegendGrid->setGeometry(0, 0, 0, 0);
    // Focus given to the view goes on to the table, so keys reach it.
    setFocusProxy(m_pGrid);
    show();
    return 0;
}

void CResultView::OnUpdate(CView*, qintptr, CObject*)
{
    CVantoraDoc* doc = GetDocument();
    if (!doc || !m_pGrid)
        return;
    Frame()->setWindowTitle(doc->GetTitle() + QStringLiteral(" - ")
                            + GetTableName(GetControlId(), doc->m_ReportInfo.m_nStandard));
    if (CResultTabGrid* table = GetResultTable()) {
        // The copy comes first: fill methods such as FillClimateBlock read the table's own
        // m_ReportInfo and would otherwise show the state before the update.
        table->m_ReportInfo = doc->m_ReportInfo;
        table->LoadFields();
        table->FillBandTable();
        table->SetResult();
        table->FillConditions();
    } else {
        m_pGrid->OnSetup();
    }
    m_pGrid->RedrawAll();
}

// ---- window --------------------------------------------------------------------

void CResultView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before Create, when there is no table yet.
    if (m_pGrid)
        m_pGrid->setGeometry(0, 0, event->size().width(), event->size().height());
    // The legend table only prints.
    if (m_pLegendGrid)
        m_pLegendGrid->setGeometry(0, 0, 0, 0);
}

void CResultView::contextMenuEvent(QContextMenuEvent* event)
{
    // The tables post the event with (0, 0): the menu opens at the cursor.
    OnContextMenu(event->reason() == QContextMenuEvent::Other ? event->pos() : event->globalPos());
    // Accepting the event keeps Qt from passing it on to the parent widget, which could answer
    // with a menu of its own.
    event->accept();
}

CUGCtrl* CResultView::ViewGrid() const { return m_pGrid.data(); }
