/*
 * Keeps the view list and each view's m_pDocument in step when views are added, removed or
 * destroyed, and sends updates to the listed views.
 */
#include "platform/framework/docview/CDocument.h"

#include "platform/framework/files/CPathName.h"
#include "platform/framework/docview/CView.h"

const CRuntimeClass CDocument::classCDocument = {"CDocument", 0, nullptr, &CCmdTarget::classCCmdTarget};

CDocument::~CDocument()
{
    // Without this, a view outliving the document would call detachView on a destroyed object.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::SetPathName(const QString& path)
{
    m_strPathName = path;
    SetTitle(CPathName::FileName(path));
}

void CDocument::AddView(CView* pView)
{
    if (!pView || pView->m_pDocument == this)
        return;
    // Leaves the old document first, so that no view stands in two lists.
    if (pView->m_pDocument)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.append(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (!pView || pView->m_pDocument != this)
        return;
    m_viewList.removeAll(pView);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, qintptr lHint, CObject* pHint)
{
    // Iterates over a copy, since OnUpdate may change the list; the contains check skips views
    // removed meanwhile, before their pointer is used.
    const QList<CView*> views = m_viewList;
    for (CView* view : views) {
        if (view != pSender && m_viewList.contains(view))
            view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::detachView(CView* pView)
{
    m_viewList.removeAll(pView);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}
