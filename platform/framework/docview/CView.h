#pragma once
// Base of the views: shows one document and is told of its changes through OnUpdate.
// Commands go to the view, then to its document, then to its next target.
#include "platform/framework/docview/CCmdTarget.h"

class CDocument;

class CView : public CCmdTarget {
public:
    CView() = default;
    ~CView() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCView; }
    static const CRuntimeClass classCView;

    CDocument* GetDocument() const { return m_pDocument; }

    // Once, after the view has joined its document: calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // A change of the document: lHint and pHint say what changed (0 and nullptr: all).
    virtual void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint);

    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
