#pragma once
// The open projects in the order they were created or opened: the document list of
// the project template. It owns the documents, each living in the frame its factory
// made (the shell's hidden frame with the first view, CVantoraView); closing one runs
// its OnCloseDocument and destroys it with its frame.
#include <QList>

#include <memory>
#include <vector>

#include "analysis/app/workspace/core/IProjectFrameFactory.h"

class CVantoraDoc;

class CProjectList {
public:
    // pFrames: makes each project's frame; nullptr for projects without one.
    explicit CProjectList(IProjectFrameFactory* pFrames = nullptr);
    ~CProjectList();
    CProjectList(const CProjectList&) = delete;
    CProjectList& operator=(const CProjectList&) = delete;

    // Puts the project into its frame; its first view is then the frame's.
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
    struct Entry {
        std::unique_ptr<CVantoraDoc> doc;
        std::unique_ptr<IProjectFrame> frame;
    };
    IProjectFrameFactory* m_pFrames;
    std::vector<Entry> m_docs;
};
