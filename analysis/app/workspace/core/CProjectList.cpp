/*
 * Keeps each open project and its frame in one vector entry, in the order added, and on closing
 * takes the entry out of the list before either object is destroyed.
 */
#include "analysis/app/workspace/core/CProjectList.h"

#include <algorithm>

#include "analysis/model/document/CVantoraDoc.h"

CProjectList::CProjectList(IProjectFrameFactory* pFrames) : m_pFrames(pFrames) {}

CProjectList::~CProjectList() { CloseAll(); }

CVantoraDoc* CProjectList::Add(std::unique_ptr<CVantoraDoc> pDoc)
{
    if (!pDoc)
        return nullptr;
    std::unique_ptr<IProjectFrame> frame = m_pFrames ? m_pFrames->CreateFrame(*pDoc) : nullptr;
    // Only the owning pointer moves, so the document keeps its address and the returned pointer
    // stays good until Close.
    m_docs.push_back({std::move(pDoc), std::move(frame)});
    return m_docs.back().doc.get();
}

bool CProjectList::Close(CVantoraDoc* pDoc)
{
    auto it = std::find_if(m_docs.begin(), m_docs.end(), [pDoc](const Entry& e) { return e.doc.get() == pDoc; });
    if (it == m_docs.end())
        return false;
    Entry entry = std::move(*it);
    // Erased first, so that code run by OnCloseDocument no longer finds the project here; entry
    // keeps the document alive until the return, after its frame is gone.
    m_docs.erase(it);
    entry.doc->OnCloseDocument();
    entry.frame.reset();
    return true;
}

void CProjectList::CloseAll()
{
    // Close erases from the vector, so the front is fetched anew each round.
    while (!m_docs.empty())
        Close(m_docs.front().doc.get());
}

QList<CVantoraDoc*> CProjectList::Documents() const
{
    QList<CVantoraDoc*> docs;
    for (const Entry& e : m_docs)
        docs.append(e.doc.get());
    return docs;
}

CVantoraDoc* CProjectList::Last() const { return m_docs.empty() ? nullptr : m_docs.back().doc.get(); }

bool CProjectList::Contains(const CVantoraDoc* pDoc) const
{
    return std::any_of(m_docs.begin(), m_docs.end(), [pDoc](const Entry& e) { return e.doc.get() == pDoc; });
}

CVantoraDoc* CProjectList::FindNumber(int nProjectNo, const CVantoraDoc* pExcept) const
{
    for (const Entry& e : m_docs)
        if (e.doc.get() != pExcept && e.doc->m_nProjectNo == nProjectNo)
            return e.doc.get();
    return nullptr;
}
