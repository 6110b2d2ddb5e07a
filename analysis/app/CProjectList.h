#pragma once
// The open projects in the order they were created or opened: the document list of
// the project template. It owns the documents; closing one runs its OnCloseDocument
// and destroys it.
#include <QList>

#include <memory>
#include <vector>

class CVantoraDoc;

class CProjectList {
public:
    CProjectList();
    ~CProjectList();
    CProjectList(const CProjectList&) = delete;
    CProjectList& operator=(const CProjectList&) = delete;

    CVantoraDoc* Add(std::unique_ptr<CVantoraDoc> pDoc);
    // False when pDoc is not in the list.
    bool Close(CVantoraDoc* pDoc);
    void CloseAll();

    QList<CVantoraDoc*> Documents() const;
    CVantoraDoc* Last() const;
    int Count() const { return int(m_docs.size()); }
    bool IsEmpty() const { return m_docs.empty(); }
    bool Contains(const CVantoraDoc* pDoc) const;
    // The open project with that number other than pExcept, else nullptr.
    CVantoraDoc* FindNumber(int nProjectNo, const CVantoraDoc* pExcept = nullptr) const;

private:
    std::vector<std::unique_ptr<CVantoraDoc>> m_docs;
};
