#pragma once
// The first view of every project: it lives in the project's hidden frame, shows
// nothing and is never active. File > Multiple Print reaching it goes on to the
// application's Multiple Print; Print, Print direct and the preview print nothing. Loops over a project's windows skip it as the first of its views.
#include <QWidget>

#include "platform/framework/docview/CView.h"

class CVantoraView : public QWidget, public CView {
    Q_OBJECT
public:
    // pApplication: where Multiple Print goes while no print host offers it; may be
    // nullptr.
    explicit CVantoraView(CCmdTarget* pApplication, QWidget* pParent = nullptr);

    const CRuntimeClass* GetRuntimeClass() const override { return &classCVantoraView; }
    static const CRuntimeClass classCVantoraView;

    void OnUpdate(CView*, qintptr, CObject*) override {}
    void OnFileMultiplePrint();

private:
    CCmdTarget* m_pApplication;
};
