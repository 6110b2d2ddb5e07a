// Creation, updates and window of the test report view.
#include "analysis/reports/testreport/CReportView.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QResizeEvent>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGraph.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportGridFactory.h"
#include "analysis/reports/testreport/CReportViewStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

const CRuntimeClass CReportView::classCReportView = {"CReportView", 0, &CReportView::CreateObject,
                                                     &CView::classCView};

CObject* CReportView::CreateObject() { return static_cast<CView*>(new CReportView); }

CReportView::CReportView(QWidget* parent) : CGridView(parent)
{
    CReportViewStrings::Register();
    MapCommands();
}

CReportView::~CReportView()
{
    // Text typed but not yet stored goes into the project before the form goes; the
    // recalculation it may cause no longer reaches this view.
    m_bClosing = true;
    if (m_pGrid && m_pGrid->IsEditing())
        m_pGrid->OnKillFocus(UG_GRID, nullptr);
    delete m_pGrid.data();
    m_pGraph.reset();
}

CMultiplotReportGrid* CReportView::GetComparisonGrid() const
{
    return qobject_cast<CMultiplotReportGrid*>(m_pGrid.data());
}

bool CReportView::IsComparison() const
{
    const CVantoraDoc* doc = GetDocument();
    return doc && doc->IsMultiplot();
}

QString CReportView::GetReportName(StandardCode::Code nStandard)
{
    CReportViewStrings::Register();
    return LoadString(nStandard == CVantoraDoc::STANDARD_MULTIPLOT ? CReportViewStrings::IDS_RESULT_CHART
                                                                   : CReportViewStrings::IDS_TEST_REPORT);
}

// ---- creation and updates ------------------------------------------------------

int CReportView::Create(QWidget* pFrame)
{
    const CVantoraDoc* doc = GetDocument();
    if (!doc || m_pGrid)
        return -1;
    CReportGrid* grid = CReportGridFactory::Create(doc->m_ReportInfo.m_nStandard, this);
    if (!grid)
        return -1;
    if (pFrame)
        setParent(pFrame);
    m_pGrid = grid;
    m_pGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, doc->m_nViewId);
    m_pGrid->setGeometry(rect());
    setFocusProxy(m_pGrid);

    const IAppContext* app = GetAppContext();
    m_pGraph = std::make_unique<CReportGraph>(app ? app->StartDataDir() : QDir::tempPath());
    const QRect chart = m_pGrid->GetGraphRange().translated(kChartOffset, kChartOffset);
    if (!CreateChart(*m_pGraph, chart))
        AfxMessageBox(QString::fromLatin1(CReportViewStrings::kGraphFailed), MB_OK, 0);
    // The form reads this graph's own picture, never a file another report wrote.
    m_pGrid->SetGraphFile(m_pGraph->GetGraphFile());
    show();
    return 0;
}

bool CReportView::CreateChart(CReportGraph& graph, const QRect& rect) { return graph.Create(rect); }

void CReportView::OnInitialUpdate()
{
    if (const CVantoraDoc* doc = GetDocument(); doc && m_pGraph) {
        if (doc->IsMultiplot())
            m_pGraph->SetupComparison(*doc);
        else
            m_pGraph->SetupTestReport(*doc);
    }
    CView::OnInitialUpdate();
}

void CReportView::RefreshGraph(const CVantoraDoc& doc)
{
    if (CMultiplotReportGrid* comparison = GetComparisonGrid())
        m_bGraphWritten = comparison->RefreshComparison(*m_pGraph);
    else
        m_bGraphWritten = m_pGraph->RefreshTestReport(doc);
    m_pGrid->SetGraphFile(m_pGraph->GetGraphFile());
    // Without a new picture the cell must not go on showing the graph of older values.
    if (!m_bGraphWritten)
        m_pGrid->GetPictureType().ClearPicture();
}

void CReportView::OnUpdate(CView*, qintptr, CObject*)
{
    CVantoraDoc* doc = GetDocument();
    if (!doc || !m_pGrid || !m_pGraph || m_bClosing)
        return;
    Frame()->setWindowTitle(doc->GetTitle() + QStringLiteral(" - ") + GetReportName(doc->m_ReportInfo.m_nStandard));
    RefreshGraph(*doc);
    // The comparison refresh has loaded the fields and redrawn; it has no band table.
    if (!GetComparisonGrid())
        m_pGrid->Refresh();
}

// ---- window --------------------------------------------------------------------

void CReportView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_pGrid)
        return;
    m_pGrid->setGeometry(0, 0, event->size().width(), event->size().height());
    if (IsComparison())
        m_pGrid->viewport()->update();
}

void CReportView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_pGrid)
        m_pGrid->viewport()->update();
}

void CReportView::contextMenuEvent(QContextMenuEvent* event)
{
    // The form posts the event with (0, 0): the menu opens at the cursor.
    OnContextMenu(event->reason() == QContextMenuEvent::Other ? event->pos() : event->globalPos());
    event->accept();
}

CUGCtrl* CReportView::ViewGrid() const { return m_pGrid.data(); }
