/*
 * Places a view's document between the view's own map and its next target in command routing, and
 * takes a dying view off its document's list.
 */
#include "platform/framework/docview/CView.h"

#include "platform/framework/docview/CDocument.h"

const CRuntimeClass CView::classCView = {"CView", 0, nullptr, &CCmdTarget::classCCmdTarget};

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->detachView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* /*pSender*/, qintptr /*lHint*/, CObject* /*pHint*/) {}

bool CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The first target to return true ends the route.
    return DispatchOwn(nID, nCode, pCmdUI) || RouteTo(m_pDocument, nID, nCode, pCmdUI)
        || RouteTo(GetNextTarget(), nID, nCode, pCmdUI);
}
