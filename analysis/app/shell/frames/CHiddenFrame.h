#pragma once
// The frame in which a project document itself lives: it holds the project's
// CVantoraView and is never seen, whatever its activation asks.
#include <QWidget>

#include "analysis/app/workspace/core/IProjectFrameFactory.h"

class CCmdTarget;
class CDocument;
class CVantoraView;

class CHiddenFrame : public QWidget, public IProjectFrame {
    Q_OBJECT
public:
    // Makes the frame with its view and joins the view to pDoc as its next view (the
    // first, when the project has none yet).
    CHiddenFrame(CDocument& doc, CCmdTarget* pApplication);
    ~CHiddenFrame() override;

    CVantoraView* GetView() const { return m_pView; }
    // Always hidden.
    void ActivateFrame();

private:
    CVantoraView* m_pView;
};

// The frames of the program's projects; pApplication: where the hidden views send
// Multiple Print.
class CHiddenFrameFactory : public IProjectFrameFactory {
public:
    explicit CHiddenFrameFactory(CCmdTarget* pApplication) : m_pApplication(pApplication) {}
    std::unique_ptr<IProjectFrame> CreateFrame(CVantoraDoc& doc) override;

private:
    CCmdTarget* m_pApplication;
};
