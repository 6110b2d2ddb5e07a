#pragma once
// Base of the documents: title, path name, modified flag and the views that show the
// document. The document does not own its views; a view leaves its document when it
// is destroyed, and a document that goes first detaches its views.
#include <QList>
#include <QString>

#include "platform/framework/docview/CCmdTarget.h"

class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCDocument; }
    static const CRuntimeClass classCDocument;

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path and, as title, its file name.
    virtual void SetPathName(const QString& path);

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // A view belongs to one document: adding it here takes it from any other.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const QList<CView*>& GetViews() const { return m_viewList; }

    // Calls OnUpdate of every view but pSender. Views added or removed by an OnUpdate
    // are respected: a removed view is not called, an added one waits for the next update.
    void UpdateAllViews(CView* pSender, qintptr lHint = 0, CObject* pHint = nullptr);

protected:
    // After a view was added or removed.
    virtual void OnChangedViewList() {}

private:
    friend class CView;
    void detachView(CView* pView); // from the view's destructor

    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    QList<CView*> m_viewList;
};
