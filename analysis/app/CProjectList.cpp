/*
 * Holds the documents in a vector of unique pointers, appended by Add and removed by Close. The
 * lookups hand out plain pointers, which are valid until that document is closed. The destructor
 * goes through CloseAll, so documents still open then also get their OnCloseDocument.
 */
#include "analysis/app/CProjectList.h"

#include <algorithm>

#include "analysis/model/CVantoraDoc.h"

CProjectList::CProjectList() = default;

CProjectList::~CProjectList() { CloseAll(); }

CVantoraDoc* CProjectList::Add(std::unique_ptr<CVantoraDoc> pDoc)
{
    if (!pDoc)
        return nullptr;
    m_docs.push_back(std::move(pDoc));
    return m_docs.back().get();
}

bool CProjectList::Close(CVantoraDoc* pDoc)
{
    auto it = std::find_if(m_docs.begin(), m_docs.end(), [pDoc](const auto& d) { return d.get() == pDoc; });
    if (it == m_docs.end())
        return false;
    // The document leaves the list before it is told, so code running inside OnCloseDocument no
    // longer finds it here and may change the list without upsetting the iterator. It is destroyed
    // when doc goes out of scope.
    std::unique_ptr<CVantoraDoc> doc = std::move(*it);
    m_docs.erase(it);
    doc->OnCloseDocument();
    return true;
}

void CProjectList::CloseAll()
{
    // Starts again from the front each time, so no iterator has to survive a Close.
    while (!m_docs.empty())
        Close(m_docs.front().get());
}

QList<CVantoraDoc*> CProjectList::Documents() const
{
    QList<CVantoraDoc*> docs;
    for (const auto& d : m_docs)
        docs.append(d.get());
    return docs;
}

CVantoraDoc* CProjectList::Last() const { return m_docs.empty() ? nullptr : m_docs.back().get(); }

bool CProjectList::Contains(const CVantoraDoc* pDoc) const
{
    return std::any_of(m_docs.begin(), m_docs.end(), [pDoc](const auto& d) { return d.get() == pDoc; });
}

CVantoraDoc* CProjectList::FindNumber(int nProjectNo, const CVantoraDoc* pExcept) const
{
    for (const auto& d : m_docs)
        if (d.get() != pExcept && d->m_nProjectNo == nProjectNo)
            return d.get();
    return nullptr;
}
